// Growing arrays of plain values that the system moves instead of copying.
#ifndef VELMO_SYNTAX_PAGE_ARRAY_H_
#define VELMO_SYNTAX_PAGE_ARRAY_H_

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace velmo {

namespace page_memory {

/// At least `bytes` of memory, aligned for every value; large pieces are whole large pages,
/// advised as `adviseLargePages` says. Raises `std::bad_alloc` when there is none.
void* allocate(std::size_t bytes);
/// The memory `data` of `oldBytes`, made `newBytes` large (more than `oldBytes`), holding what
/// it held. A large piece grows where it is or is moved by the system: its pages are neither
/// copied nor taken afresh. Raises `std::bad_alloc` when there is none, leaving `data` as it was.
void* reallocate(void* data, std::size_t oldBytes, std::size_t newBytes);
/// Gives back `data` of `bytes`, as `allocate` or `reallocate` gave it; null does nothing.
void release(void* data, std::size_t bytes) noexcept;

}  // namespace page_memory

/// A growing array of trivially copyable values, for the tables that grow to millions of
/// entries, one by type number: growing it never copies what it holds nor touches fresh memory
/// for it, where a vector that doubles copies everything and touches twice what it keeps.
template <class T>
class PageArray {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                "a page array moves its values as bytes");
  static_assert(alignof(T) <= alignof(std::max_align_t));
  // The size of a value (which may be a pointer).
  static constexpr std::size_t kSize = sizeof(T);  // NOLINT(bugprone-sizeof-expression)

 public:
  PageArray() = default;
  /// `count` copies of `value`.
  PageArray(std::size_t count, const T& value) { resize(count, value); }
  /// The `items`, in order.
  PageArray(std::initializer_list<T> items) {
    reserve(items.size());
    for (const T& item : items) {
      push_back(item);
    }
  }
  PageArray(const PageArray&) = delete;
  PageArray& operator=(const PageArray&) = delete;
  PageArray(PageArray&& other) noexcept
      : data_(std::exchange(other.data_, nullptr)),
        size_(std::exchange(other.size_, 0)),
        capacity_(std::exchange(other.capacity_, 0)) {}
  PageArray& operator=(PageArray&& other) noexcept {
    if (this != &other) {
      page_memory::release(data_, capacity_ * kSize);
      data_ = std::exchange(other.data_, nullptr);
      size_ = std::exchange(other.size_, 0);
      capacity_ = std::exchange(other.capacity_, 0);
    }
    return *this;
  }
  ~PageArray() { page_memory::release(data_, capacity_ * kSize); }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::size_t capacity() const { return capacity_; }

  T& operator[](std::size_t i) { return data_[i]; }
  const T& operator[](std::size_t i) const { return data_[i]; }
  T* begin() { return data_; }
  T* end() { return data_ + size_; }
  const T* begin() const { return data_; }
  const T* end() const { return data_ + size_; }

  void push_back(const T& value) {
    if (size_ == capacity_) {
      grow(size_ + 1);
    }
    std::construct_at(data_ + size_, value);
    ++size_;
  }

  /// Makes room for `count` values without changing what the array holds.
  void reserve(std::size_t count) {
    if (count > capacity_) {
      grow(count);
    }
  }

  /// Makes the array `count` long: the values past the old end are copies of `value`.
  void resize(std::size_t count, const T& value = T{}) {
    reserve(count);
    for (std::size_t i = size_; i < count; ++i) {
      std::construct_at(data_ + i, value);
    }
    size_ = count;
  }

 private:
  // At least `count` values, and at least twice as many as before.
  void grow(std::size_t count) {
    constexpr std::size_t kMost = static_cast<std::size_t>(-1) / 4 / kSize;
    if (count > kMost) {
      throw std::bad_alloc();
    }
    std::size_t capacity = capacity_ < kMost / 2 ? capacity_ * 2 : kMost;
    capacity = std::max({capacity, count, std::size_t{16}});
    data_ = static_cast<T*>(
        data_ == nullptr ? page_memory::allocate(capacity * kSize)
                         : page_memory::reallocate(data_, capacity_ * kSize, capacity * kSize));
    capacity_ = capacity;
  }

  T* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace velmo

#endif  // VELMO_SYNTAX_PAGE_ARRAY_H_
