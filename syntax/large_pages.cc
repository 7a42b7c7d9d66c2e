#include "syntax/large_pages.h"

#include <sys/mman.h>

#include <cstdint>

namespace velmo {

void adviseLargePages(void* data, std::size_t bytes) {
#ifdef MADV_HUGEPAGE
  // The whole large pages inside: from the first boundary on, up to the last one.
  const auto start = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t first = (start + kLargePageBytes - 1) & ~(kLargePageBytes - 1);
  const std::uintptr_t end = (start + bytes) & ~(kLargePageBytes - 1);
  if (end > first) {
    madvise(static_cast<char*>(data) + (first - start), end - first, MADV_HUGEPAGE);
  }
#else
  (void)data;
  (void)bytes;
#endif
}

}  // namespace velmo
