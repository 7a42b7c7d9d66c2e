#include "lexer/token.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace velmo {
namespace {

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
      {std::string_view("\0\xFF", 2), {2, 1, 3}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(advanceOverText(startPos, c.text), c.after) << c.text;
  }
}

TEST(GetTokenPos, EveryKindCarriesItsPosition) {
  const TokenPos pos{11, 7, 3};
  const Token tokens[] = {
      TInt{pos, 5},      TReal{pos, 0.5F},   TString{pos, "s"}, TPlus{pos},      TMinus{pos},
      TMul{pos},         TDiv{pos},          TCmpE{pos},        TCmpNE{pos},     TCmpGE{pos},
      TCmpLE{pos},       TCmpG{pos},         TCmpL{pos},        TOpenParen{pos}, TCloseParen{pos},
      TOpenBracket{pos}, TCloseBracket{pos}, TComma{pos},       TDot{pos},       TNewline{pos},
      TEquals{pos},      TSym{pos, "x"},     TKwd{pos, "if"},
  };
  for (const Token& token : tokens) {
    EXPECT_EQ(getTokenPos(token), pos) << showToken(token);
  }
}

TEST(ShowToken, KindAndPayload) {
  const TokenPos pos = startPos;
  EXPECT_EQ(showToken(TInt{pos, mpz_class("123456789012345678901234567890")}),
            "TInt 123456789012345678901234567890");
  EXPECT_EQ(showToken(TReal{pos, 16777216.0F}), "TReal 16777216");
  EXPECT_EQ(showToken(TReal{pos, 0.1F}), "TReal 0.1");
  EXPECT_EQ(showToken(TString{pos, std::string("a\\n\t\0\xFF", 6)}),
            "TString a\\x5cn\\x09\\x00\\xff");
  EXPECT_EQ(showToken(TCloseBracket{pos}), "TCloseBracket");
  EXPECT_EQ(showToken(TKwd{pos, "endstruct"}), "TKwd endstruct");
}

}  // namespace
}  // namespace velmo
