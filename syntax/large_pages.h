// Large pages for large buffers.
#ifndef VELMO_SYNTAX_LARGE_PAGES_H_
#define VELMO_SYNTAX_LARGE_PAGES_H_

#include <cstddef>
#include <cstdlib>
#include <new>

namespace velmo {

/// Buffers of at least this size are worth backing with large pages.
inline constexpr std::size_t kLargePageBytes = std::size_t{2} << 20;

/// Asks the system to back the whole large pages inside the `bytes` at `data` with large pages,
/// before they are first touched: a buffer of hundreds of megabytes then takes a few hundred
/// page faults instead of tens of thousands. A hint only: where the system has no such pages,
/// or declines, nothing changes.
void adviseLargePages(void* data, std::size_t bytes);

/// An allocator for the containers that grow large: an allocation of several large pages is
/// aligned to them and advised as `adviseLargePages` says; a smaller one is an ordinary one.
template <class T>
class LargePageAllocator {
  // At least what `new` gives every allocation, so that an arena's blocks of bytes are aligned
  // for every value it holds.
  static constexpr std::align_val_t kAlign{alignof(T) > __STDCPP_DEFAULT_NEW_ALIGNMENT__
                                               ? alignof(T)
                                               : __STDCPP_DEFAULT_NEW_ALIGNMENT__};
  // The size of an element (which may be a pointer).
  static constexpr std::size_t kSize = sizeof(T);  // NOLINT(bugprone-sizeof-expression)

 public:
  using value_type = T;

  LargePageAllocator() = default;
  template <class U>
  // NOLINTNEXTLINE(google-explicit-constructor): allocators of one kind convert.
  constexpr LargePageAllocator(const LargePageAllocator<U>&) noexcept {}

  T* allocate(std::size_t count) {
    if (count > static_cast<std::size_t>(-1) / 2 / kSize) {
      throw std::bad_alloc();
    }
    const std::size_t bytes = count * kSize;
    if (bytes < 2 * kLargePageBytes) {
      return static_cast<T*>(::operator new(bytes, kAlign));
    }
    const std::size_t rounded = (bytes + kLargePageBytes - 1) & ~(kLargePageBytes - 1);
    void* data = std::aligned_alloc(kLargePageBytes, rounded);
    if (data == nullptr) {
      throw std::bad_alloc();
    }
    adviseLargePages(data, rounded);
    return static_cast<T*>(data);
  }

  void deallocate(T* data, std::size_t count) noexcept {
    if (count * kSize < 2 * kLargePageBytes) {
      ::operator delete(data, kAlign);
    } else {
      std::free(data);
    }
  }

  friend bool operator==(const LargePageAllocator&, const LargePageAllocator&) { return true; }
};

}  // namespace velmo

#endif  // VELMO_SYNTAX_LARGE_PAGES_H_
