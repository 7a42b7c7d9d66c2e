// A region of memory that hands out space by bumping a pointer and gives it back all at once.
#ifndef VELMO_SYNTAX_ARENA_H_
#define VELMO_SYNTAX_ARENA_H_

#include <cstddef>
#include <cstring>
#include <memory>
#include <new>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace velmo {

/// Memory for values that are never destroyed one by one: tree nodes, their lists and names.
///
/// Allocation bumps a pointer inside a block; a new block is taken when one is full. Nothing is
/// freed alone: `release` gives back everything allocated since a `mark`, and the blocks stay
/// for reuse, so a program parsed one declaration at a time keeps reusing the same warm memory.
/// Only trivially destructible values are held, so giving memory back runs no code.
class Arena {
 public:
  /// A point in the arena's history, to go back to with `release`.
  struct Mark {
    std::size_t block;
    std::size_t used;
  };

  /// An arena whose blocks grow up to `largestBlockBytes` (those of several large pages are
  /// mapped in large pages, see syntax/page_array.h).
  explicit Arena(std::size_t largestBlockBytes = std::size_t{1} << 20)
      : largestBlock_(largestBlockBytes) {}
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;
  ~Arena();

  /// `bytes` of uninitialised memory aligned to `align` (a power of two at most that of
  /// `std::max_align_t`). Raises `std::bad_alloc` when no memory is left.
  void* allocate(std::size_t bytes, std::size_t align) {
    std::size_t start = (used_ + align - 1) & ~(align - 1);
    if (start > capacity_ || bytes > capacity_ - start) {
      nextBlock(bytes);
      start = 0;
    }
    used_ = start + bytes;
    return base_ + start;
  }

  /// A new `T` built from `args`, living as long as the arena (or until released).
  template <class T, class... Args>
  T* make(Args&&... args) {
    static_assert(std::is_trivially_destructible_v<T>, "the arena never runs destructors");
    return ::new (allocate(sizeof(T), alignof(T))) T{std::forward<Args>(args)...};
  }

  /// A copy of `items` in the arena.
  template <class T>
  std::span<const T> copy(std::span<const T> items) {
    static_assert(std::is_trivially_copyable_v<T>, "arena lists hold plain values");
    if (items.empty()) {
      return {};
    }
    void* place = allocate(items.size_bytes(), alignof(T));
    std::memcpy(place, items.data(), items.size_bytes());
    return {static_cast<const T*>(place), items.size()};
  }

  /// A copy of `text` in the arena.
  std::string_view copy(std::string_view text) {
    if (text.empty()) {
      return {};
    }
    char* place = static_cast<char*>(allocate(text.size(), 1));
    std::memcpy(place, text.data(), text.size());
    return {place, text.size()};
  }

  /// The current point, for a later `release`.
  Mark mark() const { return Mark{block_, used_}; }

  /// Gives back everything allocated since `mark` was taken; what was allocated before stays.
  void release(Mark mark) {
    block_ = mark.block;
    used_ = mark.used;
    if (block_ < blocks_.size()) {
      base_ = blocks_[block_].data;
      capacity_ = blocks_[block_].size;
    } else {
      base_ = nullptr;
      capacity_ = 0;
    }
  }

  /// The bytes of all blocks taken so far, used or not.
  std::size_t reservedBytes() const;

 private:
  struct Block {
    std::byte* data;
    std::size_t size;
  };

  // Moves on to the next block that holds `bytes`, taking a new one when none is left.
  void nextBlock(std::size_t bytes);

  std::size_t largestBlock_;
  std::vector<Block> blocks_;
  std::size_t block_ = 0;  // the block in use; blocks_.size() before the first
  std::byte* base_ = nullptr;
  std::size_t used_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace velmo

#endif  // VELMO_SYNTAX_ARENA_H_
