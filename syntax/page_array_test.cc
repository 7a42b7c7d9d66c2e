#include "syntax/page_array.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <utility>

namespace velmo {
namespace {

struct Entry {
  std::uint32_t id;
  std::uint32_t hash;
};

// Whether `array` holds entries 0 to `count` - 1, each made from its index.
bool holdsIndices(const PageArray<Entry>& array, std::size_t count) {
  if (array.size() != count) {
    return false;
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (array[i].id != i || array[i].hash != ~static_cast<std::uint32_t>(i)) {
      return false;
    }
  }
  return true;
}

TEST(PageArray, KeepsItsValuesAsItGrowsFromTheHeapIntoMappedPages) {
  // Past the size of many large pages: growth from the heap, into mapped pages, and within them.
  constexpr std::size_t kCount = (std::size_t{24} << 20) / sizeof(Entry);
  PageArray<Entry> array;
  for (std::size_t i = 0; i < kCount; ++i) {
    array.push_back(Entry{static_cast<std::uint32_t>(i), ~static_cast<std::uint32_t>(i)});
    // Every step of growth, checked once it happened.
    if ((i & (i + 1)) == 0) {
      ASSERT_TRUE(holdsIndices(array, i + 1)) << i;
    }
  }
  EXPECT_TRUE(holdsIndices(array, kCount));
  EXPECT_GE(array.capacity(), kCount);
}

TEST(PageArray, ResizeFillsOnlyWhatIsNew) {
  PageArray<std::uint64_t> array(3, 7);
  array.resize(2);
  array.resize(std::size_t{1} << 20, 9);
  ASSERT_EQ(array.size(), std::size_t{1} << 20);
  EXPECT_EQ(array[0], 7U);
  EXPECT_EQ(array[1], 7U);
  EXPECT_EQ(array[2], 9U);
  EXPECT_EQ(array[array.size() - 1], 9U);
  array.resize(array.size() + 1);
  EXPECT_EQ(array[array.size() - 1], 0U);
}

TEST(PageArray, MovesWithoutCopying) {
  PageArray<int> array{1, 2, 3};
  const int* data = array.begin();
  PageArray<int> moved(std::move(array));
  EXPECT_EQ(moved.begin(), data);
  EXPECT_EQ(moved.size(), 3U);
  PageArray<int> other{4};
  other = std::move(moved);
  EXPECT_EQ(other.begin(), data);
  EXPECT_EQ(other[2], 3);
  // NOLINTNEXTLINE(bugprone-use-after-move): a moved-from array is empty and usable.
  EXPECT_TRUE(moved.empty());
  moved.push_back(5);
  EXPECT_EQ(moved[0], 5);
}

}  // namespace
}  // namespace velmo
