/*
 * Checks position arithmetic and token rendering against results written out by hand. Stepping
 * with advancePos is tested first on its own and then serves as the yardstick for positionOf and
 * lineOf. Tokens are built directly instead of being scanned, so their offset and length must be
 * made to fit the text they are used with.
 */
#include "lexer/token.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace velmo {
namespace {

using std::string_view_literals::operator""sv;

// Takes the starting position as a parameter, unlike positionOf, and so gives the tests a second
// route to the same result.
TokenPos advanceOverText(TokenPos pos, std::string_view text) {
  for (const char c : text) {
    pos = advancePos(pos, static_cast<unsigned char>(c));
  }
  return pos;
}

TEST(AdvancePos, LineFeedTabAndOtherCharacters) {
  struct Case {
    std::string_view text;
    TokenPos after;
  };
  // The last text needs the sv suffix: built from a plain literal, the view would end at the NUL
  // and hold no characters.
  const Case cases[] = {
      {"", {0, 1, 1}},
      {"a", {1, 1, 2}},
      {"\n", {1, 2, 1}},
      {"ab\ncd", {5, 2, 3}},
      {"\r", {1, 1, 2}},
      {"\t", {1, 1, 9}},
      {"a\t", {2, 1, 9}},
      {"abcdefg\t", {8, 1, 9}},    // a tab at column 8 reaches the first stop
      {"abcdefgh\t", {9, 1, 17}},  // a tab at column 9 goes on to the next
      {"\t\t", {2, 1, 17}},
      {"ab\n\t", {4, 2, 9}},
      {"\xEF\xBB\xBF", {3, 1, 4}},
      {"\0\xFF"sv, {2, 1, 3}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(advanceOverText(startPos, c.text), c.after) << c.text;
  }
}

// Positions past the range of the fields wrap around instead of overflowing.
TEST(AdvancePos, WrapsAroundAtTheEndOfTheFields) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  // All three fields start at their maximum, so each case shows which of them a character moves:
  // 'a' leaves the line alone, and a line feed resets the column instead of wrapping it.
  const TokenPos far{kMax, kMax, kMax};
  EXPECT_EQ(advancePos(far, 'a'), (TokenPos{kMin, kMax, kMin}));
  EXPECT_EQ(advancePos(far, '\n'), (TokenPos{kMin, kMin, 1}));
  // The next tab stop after column 2^31 - 1 is column 2^31 + 1.
  EXPECT_EQ(advancePos(far, '\t'), (TokenPos{kMin, kMax, kMin + 1}));
}

TEST(PositionOf, AdvancePosOverTheTextBefore) {
  const std::string_view text =
      "ab\n\tc\r\n\n  d\xEF\xBB\xBF"
      "e";
  // The bound is inclusive because the position just after the last character is valid too.
  for (std::size_t offset = 0; offset <= text.size(); ++offset) {
    const TokenPos expected = advanceOverText(startPos, text.substr(0, offset));
    EXPECT_EQ(positionOf(text, offset), expected) << offset;
    EXPECT_EQ(lineOf(text, offset), expected.line) << offset;
  }
  EXPECT_EQ(positionOf("", 0), startPos);
  EXPECT_EQ(lineOf("", 0), 1);
}

TEST(GetTokenPos, ThePositionOfTheFirstCharacter) {
  // A token of every kind at offset 11: line 3, column 9 after the tab.
  const std::string_view text = "a\nbc\n\t  \t  x  ";
  // After the second line feed the column goes 1, 9 by the tab, 11 by two blanks, 17 by the next
  // tab and 19 by two more blanks.
  const TokenPos pos{11, 3, 19};
  for (int kind = 0; kind <= static_cast<int>(TokenKind::TKwd); ++kind) {
    // Only the offset should matter to getTokenPos, so the kind varies while the other fields stay
    // fixed.
    const Token token{static_cast<TokenKind>(kind), 0, 1, 11, 0.0F};
    EXPECT_EQ(getTokenPos(text, token), pos) << tokenKindName(token.kind);
  }
  EXPECT_EQ(getTokenPos(text, Token{TokenKind::TSym, 0, 1, 0, 0.0F}), startPos);
}

TEST(ShowToken, KindAndPayload) {
  struct Case {
    std::string_view text;  // the token is the text from offset 2 on, after "; "
    TokenKind kind;
    float real;
    std::string_view shown;
  };
  // A real is shown from the token's field, not from its spelling: 16777217.0 with the field
  // 16777216 prints as 16777216.
  const Case cases[] = {
      {"; 123456789012345678901234567890", TokenKind::TInt, 0.0F,
       "TInt 123456789012345678901234567890"},
      {"; 007", TokenKind::TInt, 0.0F, "TInt 7"},
      {"; 0x1F", TokenKind::TInt, 0.0F, "TInt 31"},
      {"; 0xDeadBeefDeadBeefDeadBeef", TokenKind::TInt, 0.0F, "TInt 68915718021581205938132336367"},
      {"; 'a'", TokenKind::TInt, 0.0F, "TInt 97"},
      {"; 'abcd'", TokenKind::TInt, 0.0F, "TInt 1633837924"},
      {"; 16777217.0", TokenKind::TReal, 16777216.0F, "TReal 16777216"},
      {"; .1", TokenKind::TReal, 0.1F, "TReal 0.1"},
      {"; \"\"", TokenKind::TString, 0.0F, "TString "},
      {"; \"a\\n\t\0\xFF\""sv, TokenKind::TString, 0.0F, "TString a\\x5cn\\x09\\x00\\xff"},
      {"; ]", TokenKind::TCloseBracket, 0.0F, "TCloseBracket"},
      {"; \n", TokenKind::TNewline, 0.0F, "TNewline"},
      {"; a_1", TokenKind::TSym, 0.0F, "TSym a_1"},
      {"; endstruct", TokenKind::TKwd, 0.0F, "TKwd endstruct"},
  };
  for (const Case& c : cases) {
    // The two characters before the token make a rendering that ignored the offset fail. For ";
    // 007" the length is 5 - 2 = 3.
    const Token token{c.kind, 0, c.text.size() - 2, 2, c.real};
    EXPECT_EQ(tokenText(c.text, token), c.text.substr(2));
    EXPECT_EQ(showToken(c.text, token), c.shown) << c.text;
  }
}

}  // namespace
}  // namespace velmo
