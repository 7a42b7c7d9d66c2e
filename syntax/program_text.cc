#include "syntax/program_text.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <utility>

namespace velmo {

ProgramText::ProgramText(TextBuffer buffer) : buffer_(std::move(buffer)), view_(buffer_.view()) {}

std::optional<ProgramText> ProgramText::mapFile(int fd, std::size_t offset, std::size_t size) {
  const long page = sysconf(_SC_PAGESIZE);
  if (page <= 0 || offset % static_cast<std::size_t>(page) != 0 ||
      size > SIZE_MAX - 2 * static_cast<std::size_t>(page)) {
    return std::nullopt;
  }
  // Room for the text and at least one byte more, all of it reading as zeros at first; the
  // file goes over its start. The bytes of the file's last page beyond its end read as zeros,
  // and when the text fills its last page, the byte after it is the first of a page of room:
  // either way the text is followed by a NUL byte.
  const auto pageBytes = static_cast<std::size_t>(page);
  const std::size_t bytes = (size + 1 + pageBytes - 1) / pageBytes * pageBytes;
  void* room = mmap(nullptr, bytes, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (room == MAP_FAILED) {
    return std::nullopt;
  }
  if (size != 0 && mmap(room, size, PROT_READ, MAP_PRIVATE | MAP_FIXED, fd,
                        static_cast<off_t>(offset)) == MAP_FAILED) {
    munmap(room, bytes);
    return std::nullopt;
  }
  ProgramText text;
  text.mapping_ = room;
  text.mappedBytes_ = bytes;
  text.view_ = std::string_view(static_cast<const char*>(room), size);
  return text;
}

ProgramText::ProgramText(ProgramText&& other) noexcept
    : buffer_(std::move(other.buffer_)),
      mapping_(std::exchange(other.mapping_, nullptr)),
      mappedBytes_(std::exchange(other.mappedBytes_, 0)),
      view_(std::exchange(other.view_, std::string_view(""))) {}

ProgramText& ProgramText::operator=(ProgramText&& other) noexcept {
  if (this != &other) {
    unmap();
    buffer_ = std::move(other.buffer_);
    mapping_ = std::exchange(other.mapping_, nullptr);
    mappedBytes_ = std::exchange(other.mappedBytes_, 0);
    view_ = std::exchange(other.view_, std::string_view(""));
  }
  return *this;
}

ProgramText::~ProgramText() { unmap(); }

void ProgramText::unmap() {
  if (mapping_ != nullptr) {
    munmap(mapping_, mappedBytes_);
    mapping_ = nullptr;
    mappedBytes_ = 0;
  }
}

}  // namespace velmo
