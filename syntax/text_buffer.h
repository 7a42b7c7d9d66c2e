// A growing buffer of text that the printer appends to piece by piece.
#ifndef VELMO_SYNTAX_TEXT_BUFFER_H_
#define VELMO_SYNTAX_TEXT_BUFFER_H_

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace velmo {

/// Text built by appending, most of it in small pieces. Appending is inline and checks the room
/// left once, so that a short piece costs a few instructions; the buffer grows by doubling.
class TextBuffer {
 public:
  TextBuffer() = default;
  /// An empty buffer with room for `bytes` before it first grows.
  explicit TextBuffer(std::size_t bytes) { reserve(bytes); }
  /// A moved-from buffer is empty.
  TextBuffer(TextBuffer&& other) noexcept
      : data_(std::move(other.data_)),
        size_(std::exchange(other.size_, 0)),
        capacity_(std::exchange(other.capacity_, 0)) {}
  TextBuffer& operator=(TextBuffer&& other) noexcept {
    data_ = std::move(other.data_);
    size_ = std::exchange(other.size_, 0);
    capacity_ = std::exchange(other.capacity_, 0);
    return *this;
  }

  void append(const char* data, std::size_t bytes) {
    if (bytes == 0) {
      return;  // `data` may be null then, as for an empty view
    }
    if (bytes > capacity_ - size_) {
      grow(bytes);
    }
    std::memcpy(data_.get() + size_, data, bytes);
    size_ += bytes;
  }
  TextBuffer& operator+=(std::string_view text) {
    append(text.data(), text.size());
    return *this;
  }
  TextBuffer& operator+=(char c) {
    if (size_ == capacity_) {
      grow(1);
    }
    data_[size_++] = c;
    return *this;
  }
  /// Appends `count` copies of `c`.
  void append(std::size_t count, char c) {
    if (count == 0) {
      return;
    }
    if (count > capacity_ - size_) {
      grow(count);
    }
    std::memset(data_.get() + size_, c, count);
    size_ += count;
  }

  std::size_t size() const { return size_; }
  /// How much the buffer holds before it next grows.
  std::size_t capacity() const { return capacity_; }
  bool empty() const { return size_ == 0; }
  std::string_view view() const { return {data_.get(), size_}; }
  std::string str() const { return std::string(view()); }
  /// Drops the text from `size` on.
  void truncate(std::size_t size) { size_ = size < size_ ? size : size_; }
  void clear() { size_ = 0; }
  /// Makes room for `bytes` in all without growing again.
  void reserve(std::size_t bytes) {
    if (bytes > capacity_) {
      grow(bytes - size_);
    }
  }
  /// Room for at least `bytes` more after the text, to be written in place (as `read` does) and
  /// then taken into the text with `extend`. Valid until the buffer next grows.
  char* room(std::size_t bytes) {
    if (bytes > capacity_ - size_) {
      grow(bytes);
    }
    return data_.get() + size_;
  }
  /// Takes the `bytes` written into `room` into the text.
  void extend(std::size_t bytes) { size_ += bytes; }
  /// Puts a NUL byte just after the text, not part of it, where a scanner looks for the end;
  /// it stays there until the text changes.
  void terminate() { *room(1) = '\0'; }

 private:
  // Makes room for at least `more` bytes beyond the text.
  void grow(std::size_t more);

  std::unique_ptr<char[]> data_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace velmo

#endif  // VELMO_SYNTAX_TEXT_BUFFER_H_
