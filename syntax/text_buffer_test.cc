#include "syntax/text_buffer.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <string>
#include <string_view>
#include <utility>

namespace velmo {
namespace {

TEST(TextBuffer, AppendsLikeAString) {
  // Pieces of every kind and size, empty ones included, across many growths; the same
  // appended to a string. The first piece is not empty (see NothingAppendedToABufferThatNeverGrew).
  TextBuffer buffer;
  buffer += "start";
  std::string expected = "start";
  std::mt19937 random(5);
  for (int i = 0; i < 5000; ++i) {
    const auto c = static_cast<char>('a' + random() % 26);
    switch (random() % 4) {
      case 0:
        buffer += c;
        expected += c;
        break;
      case 1: {
        const std::string piece(random() % 300, c);
        buffer += piece;
        expected += piece;
        break;
      }
      case 2: {
        const std::size_t count = random() % 5 == 0 ? random() % 5000 : random() % 3;
        buffer.append(count, c);
        expected.append(count, c);
        break;
      }
      default: {
        const std::string piece = std::to_string(random());
        buffer.append(piece.data(), piece.size());
        expected += piece;
        break;
      }
    }
    ASSERT_EQ(buffer.size(), expected.size());
  }
  EXPECT_EQ(buffer.view(), expected);
  EXPECT_EQ(buffer.str(), expected);
}

// Appending nothing to a buffer that has never grown must not hand its null pointer to memcpy or
// memset, which the undefined-behaviour sanitizer rejects; showJType of a named type with the
// empty name does it.
TEST(TextBuffer, NothingAppendedToABufferThatNeverGrew) {
  TextBuffer buffer;
  buffer += std::string_view();
  buffer += "";
  buffer.append(0, 'x');
  EXPECT_TRUE(buffer.empty());
  EXPECT_EQ(buffer.view(), "");
}

TEST(TextBuffer, AMovedFromBufferIsEmptyAndUsable) {
  TextBuffer from;
  from += "hello";
  TextBuffer to(std::move(from));
  EXPECT_EQ(to.view(), "hello");
  EXPECT_TRUE(from.empty());  // NOLINT(bugprone-use-after-move): what a move leaves is specified
  from += "again";
  EXPECT_EQ(from.view(), "again");
  TextBuffer other;
  other += "old";
  other = std::move(to);
  EXPECT_EQ(other.view(), "hello");
  EXPECT_TRUE(to.empty());  // NOLINT(bugprone-use-after-move)
  other += '!';
  EXPECT_EQ(other.view(), "hello!");
}

TEST(TextBuffer, OnePieceLargerThanTwiceTheRoom) {
  TextBuffer buffer;
  buffer += "ab";
  const std::string large(100000, 'x');
  buffer += large;
  buffer += 'c';
  EXPECT_EQ(buffer.view(), "ab" + large + "c");
}

TEST(TextBuffer, ReservedRoomTakesTheTextWithoutMovingIt) {
  for (const std::size_t room : {std::size_t{1}, std::size_t{256}, std::size_t{10000}}) {
    TextBuffer buffer(room);
    buffer += 'a';
    const char* const place = buffer.view().data();
    buffer.append(room - 1, 'b');
    EXPECT_EQ(buffer.view().data(), place) << room;
    EXPECT_EQ(buffer.size(), room);
  }
  // Reserving counts the text already there.
  TextBuffer buffer;
  buffer.append(300, 'a');
  buffer.reserve(5000);
  const char* const place = buffer.view().data();
  buffer.append(4700, 'b');
  EXPECT_EQ(buffer.view().data(), place);
  EXPECT_EQ(buffer.view(), std::string(300, 'a') + std::string(4700, 'b'));
}

TEST(TextBuffer, TruncateAndClear) {
  TextBuffer buffer;
  EXPECT_TRUE(buffer.empty());
  EXPECT_EQ(buffer.view(), "");
  buffer += "abcdef";
  buffer.truncate(10);  // beyond the text: nothing changes
  EXPECT_EQ(buffer.view(), "abcdef");
  buffer.truncate(3);
  EXPECT_EQ(buffer.view(), "abc");
  buffer += "xy";
  EXPECT_EQ(buffer.view(), "abcxy");
  buffer.clear();
  EXPECT_TRUE(buffer.empty());
  buffer += "z";
  EXPECT_EQ(buffer.view(), "z");
}

}  // namespace
}  // namespace velmo
