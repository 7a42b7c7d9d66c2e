#include "syntax/arena.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velmo {
namespace {

// A piece handed out by the arena, filled with a pattern of its own.
struct Piece {
  unsigned char* data;
  std::size_t bytes;
  unsigned char pattern;
};

Piece fill(Arena& arena, std::size_t bytes, std::size_t align, unsigned char pattern) {
  auto* data = static_cast<unsigned char*>(arena.allocate(bytes, align));
  std::memset(data, pattern, bytes);
  return {data, bytes, pattern};
}

// Whether every piece still holds its pattern: no later piece was laid over it.
bool intact(const std::vector<Piece>& pieces) {
  for (const Piece& piece : pieces) {
    for (std::size_t i = 0; i < piece.bytes; ++i) {
      if (piece.data[i] != piece.pattern) {
        return false;
      }
    }
  }
  return true;
}

std::uintptr_t address(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

TEST(Arena, PiecesAreAlignedAndApart) {
  // Sizes and alignments mixed at random, across many blocks and requests larger than a block.
  Arena arena;
  std::mt19937 random(17);
  std::vector<Piece> pieces;
  for (int i = 0; i < 20000; ++i) {
    const std::size_t align = std::size_t{1} << (random() % 5);  // 1 to 16
    const std::size_t bytes = i % 1000 == 999 ? 100000 + random() % 3000000 : random() % 40;
    const Piece piece = fill(arena, bytes, align, static_cast<unsigned char>(i));
    ASSERT_EQ(address(piece.data) % align, 0U) << bytes << " bytes aligned to " << align;
    pieces.push_back(piece);
  }
  EXPECT_TRUE(intact(pieces));
  static_assert(alignof(std::max_align_t) >= 16);
}

TEST(Arena, ALargeRequestGetsABlockOfItsOwnSize) {
  Arena arena;
  const Piece small = fill(arena, 10, 1, 1);
  constexpr std::size_t kLarge = std::size_t{64} << 20;  // far beyond the largest block
  const Piece large = fill(arena, kLarge, 16, 2);
  EXPECT_GE(arena.reservedBytes(), kLarge);
  EXPECT_LT(arena.reservedBytes(), kLarge + (std::size_t{4} << 20));
  const Piece after = fill(arena, 10, 8, 3);
  EXPECT_TRUE(intact({small, large, after}));
}

TEST(Arena, ARequestLargerThanMemoryFailsAndLeavesTheArenaAsItWas) {
  Arena arena;
  auto* first = static_cast<unsigned char*>(arena.allocate(100, 1));
  std::memset(first, 0xAB, 100);
  EXPECT_THROW(arena.allocate(static_cast<std::size_t>(-1) - 50, 1), std::bad_alloc);
  // What comes next lies apart from what came before.
  auto* next = static_cast<unsigned char*>(arena.allocate(8, 8));
  EXPECT_TRUE(next >= first + 100 || next + 8 <= first);
  std::memset(next, 0, 8);
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(first[i], 0xAB);
  }
}

TEST(Arena, ReleaseGivesBackWhatCameAfterTheMark) {
  Arena arena;
  const Piece before = fill(arena, 100, 8, 0xAA);
  const Arena::Mark mark = arena.mark();
  const Piece first = fill(arena, 24, 8, 0xBB);
  fill(arena, 5000, 8, 0xBB);
  arena.release(mark);
  // The next request at the same alignment reuses the place, and what came before stays.
  const Piece again = fill(arena, 24, 8, 0xCC);
  EXPECT_EQ(again.data, first.data);
  EXPECT_TRUE(intact({before, again}));
}

TEST(Arena, ReleasedBlocksAreUsedAgain) {
  // A run that builds and releases the same amount again and again takes no more memory after
  // the first round: the blocks stay and are filled again from the first one.
  Arena arena;
  const Arena::Mark start = arena.mark();  // before the first block
  std::size_t reserved = 0;
  std::vector<unsigned char*> firstRound;
  for (int round = 0; round < 5; ++round) {
    arena.release(start);
    std::vector<Piece> pieces;
    for (int i = 0; i < 30000; ++i) {
      pieces.push_back(fill(arena, 48, 8, static_cast<unsigned char>(round * 7 + i)));
    }
    ASSERT_TRUE(intact(pieces));
    if (round == 0) {
      reserved = arena.reservedBytes();
      firstRound.push_back(pieces.front().data);
    } else {
      EXPECT_EQ(arena.reservedBytes(), reserved) << round;
      EXPECT_EQ(pieces.front().data, firstRound.front()) << round;
    }
  }
  EXPECT_GT(reserved, std::size_t{30000} * 48);
}

TEST(Arena, ALargeRequestAfterAReleaseSkipsTheBlocksTooSmallForIt) {
  Arena arena;
  const Arena::Mark start = arena.mark();
  const Piece first = fill(arena, 64, 8, 1);
  for (int i = 1; i < 10000; ++i) {
    fill(arena, 64, 8, 1);  // several blocks, the later ones larger
  }
  const std::size_t reserved = arena.reservedBytes();
  arena.release(start);
  // Larger than the first block but not the largest: one of the blocks already held serves.
  const Piece large = fill(arena, 100000, 8, 2);
  EXPECT_EQ(arena.reservedBytes(), reserved);
  // The blocks skipped are used again after the next release.
  arena.release(start);
  const Piece small = fill(arena, 8, 8, 3);
  EXPECT_EQ(small.data, first.data);
  EXPECT_NE(small.data, large.data);
  EXPECT_EQ(arena.reservedBytes(), reserved);
}

TEST(Arena, MarksNest) {
  Arena arena;
  const Piece kept = fill(arena, 40, 8, 1);
  const Arena::Mark outer = arena.mark();
  const Piece middle = fill(arena, 20000, 8, 2);  // into a new block
  const Arena::Mark inner = arena.mark();
  fill(arena, 30000, 8, 3);
  arena.release(inner);
  const Piece innerAgain = fill(arena, 16, 8, 4);
  EXPECT_TRUE(intact({kept, middle, innerAgain}));
  arena.release(outer);
  const Piece outerAgain = fill(arena, 16, 8, 5);
  EXPECT_EQ(outerAgain.data, kept.data + 40);
  EXPECT_TRUE(intact({kept, outerAgain}));
}

struct Triple {
  std::uint64_t a;
  std::uint32_t b;
  char c;
};

TEST(Arena, MakeAndCopy) {
  Arena arena;
  const Triple* triple = arena.make<Triple>(std::uint64_t{1} << 40, 7U, 'x');
  EXPECT_EQ(address(triple) % alignof(Triple), 0U);
  EXPECT_EQ(triple->a, std::uint64_t{1} << 40);
  EXPECT_EQ(triple->b, 7U);
  EXPECT_EQ(triple->c, 'x');

  std::vector<std::uint32_t> numbers{1, 2, 3};
  const std::span<const std::uint32_t> copied = arena.copy(std::span<const std::uint32_t>(numbers));
  numbers.assign({9, 9, 9});
  EXPECT_EQ(std::vector<std::uint32_t>(copied.begin(), copied.end()),
            (std::vector<std::uint32_t>{1, 2, 3}));
  EXPECT_TRUE(arena.copy(std::span<const std::uint32_t>()).empty());

  std::string name = "name";
  const std::string_view held = arena.copy(std::string_view(name));
  name = "else";
  EXPECT_EQ(held, "name");
  EXPECT_NE(held.data(), name.data());
  EXPECT_TRUE(arena.copy(std::string_view()).empty());
}

}  // namespace
}  // namespace velmo
