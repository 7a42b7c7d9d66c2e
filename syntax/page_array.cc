/*
 * Gets, grows and gives back raw memory from two sources: the heap below 4 MiB, and anonymous
 * mappings rounded up to whole 2 MiB pages from there on. The source is not recorded but worked
 * out again from the byte count, so callers must pass the size they last asked for. A piece that
 * grows past the limit is copied once, from the heap into a mapping.
 */
#include "syntax/page_array.h"

#include <sys/mman.h>

#include <cstdlib>
#include <cstring>

#include "syntax/large_pages.h"

namespace velmo::page_memory {
namespace {

// Pieces of at least this size are mapped by themselves, in whole large pages; smaller ones
// come from the ordinary heap.
constexpr std::size_t kMappedBytes = 2 * kLargePageBytes;

bool isMapped(std::size_t bytes) { return bytes >= kMappedBytes; }

std::size_t mappedSize(std::size_t bytes) {
  return (bytes + kLargePageBytes - 1) & ~(kLargePageBytes - 1);
}

void* map(std::size_t bytes) {
  void* data =
      mmap(nullptr, mappedSize(bytes), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (data == MAP_FAILED) {
    throw std::bad_alloc();
  }
  adviseLargePages(data, mappedSize(bytes));
  return data;
}

}  // namespace

void* allocate(std::size_t bytes) {
  if (isMapped(bytes)) {
    return map(bytes);
  }
  void* data = std::malloc(bytes);
  if (data == nullptr) {
    throw std::bad_alloc();
  }
  return data;
}

void* reallocate(void* data, std::size_t oldBytes, std::size_t newBytes) {
  // The new size is the larger one, so the old piece is on the heap too.
  if (!isMapped(newBytes)) {
    void* grown = std::realloc(data, newBytes);
    if (grown == nullptr) {
      throw std::bad_alloc();
    }
    return grown;
  }
  if (!isMapped(oldBytes)) {
    void* grown = map(newBytes);
    std::memcpy(grown, data, oldBytes);
    std::free(data);
    return grown;
  }
  // Growing from 4.5 to 5.5 MiB stays inside the same 6 MiB mapping, so nothing needs to change.
  if (mappedSize(newBytes) == mappedSize(oldBytes)) {
    return data;
  }
#ifdef MREMAP_MAYMOVE
  void* grown = mremap(data, mappedSize(oldBytes), mappedSize(newBytes), MREMAP_MAYMOVE);
  if (grown == MAP_FAILED) {
    throw std::bad_alloc();
  }
  adviseLargePages(grown, mappedSize(newBytes));
#else
  void* grown = map(newBytes);
  std::memcpy(grown, data, oldBytes);
  munmap(data, mappedSize(oldBytes));
#endif
  return grown;
}

void release(void* data, std::size_t bytes) noexcept {
  if (data == nullptr) {
    return;
  }
  if (isMapped(bytes)) {
    munmap(data, mappedSize(bytes));
  } else {
    std::free(data);
  }
}

}  // namespace velmo::page_memory
