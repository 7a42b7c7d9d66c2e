/*
 * Moves a buffer's text into a larger block whenever its inline callers run out of room.
 */
#include "syntax/text_buffer.h"

#include <algorithm>
#include <new>

#include <utility>
#include "syntax/large_pages.h"

namespace velmo {

void TextBuffer::grow(std::size_t more) {
  if (more > static_cast<std::size_t>(-1) / 2 - size_) {
    throw std::bad_alloc();
  }
  // With 250 of 256 bytes used, 10 more give max(260, 512, 256) = 512.
  const std::size_t capacity = std::max({size_ + more, capacity_ * 2, std::size_t{256}});
  std::unique_ptr<char[]> data = std::make_unique_for_overwrite<char[]>(capacity);
  if (capacity >= 2 * kLargePageBytes) {
    adviseLargePages(data.get(), capacity);
  }
  if (size_ != 0) {
    std::memcpy(data.get(), data_.get(), size_);
  }
  // Members change only here, so a failed allocation leaves the old text intact.
  data_ = std::move(data);
  capacity_ = capacity;
}

}  // namespace velmo
