#include "lexer/scanner.h"

#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "lexer/keywords.h"
#include "lexer/scan_result.h"
#include "lexer/token.h"
#include "syntax/fatal_error.h"

namespace velmo {
namespace {

using std::string_view_literals::operator""sv;

// Every token of `text` as "TKind payload", separated by ", "; a fatal error ends the list
// with "! message".
std::string scanAll(std::string_view text) {
  std::string out;
  TokenStream tokens = scanTokens(text);
  try {
    while (std::optional<Token> token = tokens.next()) {
      if (!out.empty()) {
        out += ", ";
      }
      out += showToken(*token);
    }
  } catch (const FatalError& error) {
    if (!out.empty()) {
      out += ", ";
    }
    out += "! ";
    out += error.what();
  }
  return out;
}

// Every token's kind and position as "TKind@line:column+offset", separated by blanks.
std::string scanPositions(std::string_view text) {
  std::string out;
  TokenStream tokens = scanTokens(text);
  while (std::optional<Token> token = tokens.next()) {
    const TokenPos pos = getTokenPos(*token);
    if (!out.empty()) {
      out += ' ';
    }
    out += std::string(tokenKindName(*token)) + "@" + std::to_string(pos.line) + ":" +
           std::to_string(pos.column) + "+" + std::to_string(pos.offset);
  }
  return out;
}

struct ScanCase {
  std::string_view source;
  std::string_view tokens;
};

TEST(ScanTokens, KindsAndPayloads) {
  const ScanCase cases[] = {
      // Nothing but skipped text.
      {"", ""},
      {" \t\r  ", ""},
      {"// a comment", ""},
      {"\xEF\xBB\xBF", ""},
      {"\xEF\xBB\xBF // x\r", ""},
      // Integers.
      {"0", "TInt 0"},
      {"017", "TInt 17"},
      {"123456789012345678901234567890", "TInt 123456789012345678901234567890"},
      {"0x1F", "TInt 31"},
      {"0xFFff", "TInt 65535"},
      {"0xg", "TInt 0, TSym xg"},
      {"0X1", "TInt 0, TSym X1"},
      {"00x1", "TInt 0, TSym x1"},
      {"0x", "TInt 0, TSym x"},
      {"-5", "TMinus, TInt 5"},
      {"12abc", "TInt 12, TSym abc"},
      // Reals.
      {"5.", "TReal 5"},
      {".5", "TReal 0.5"},
      {"16777217.0", "TReal 16777216"},
      {"1.e5", "TReal 1, TSym e5"},
      {"1.5e3", "TReal 1.5, TSym e3"},
      {"1.2.3", "TReal 1.2, TReal 0.3"},
      {"a.5", "TSym a, TReal 0.5"},
      {"5..", "TReal 5, TDot"},
      {".", "TDot"},
      {"..5", "TDot, TReal 0.5"},
      {"340282356779733661637539395458142568447.0", "TReal 3.4028235e+38"},
      {"340282356779733661637539395458142568448.0", "! Real literal out of range on line 1"},
      {"x\n\n1000000000000000000000000000000000000000.",
       "TSym x, TNewline, TNewline, "
       "! Real literal out of range on line 3"},
      // Character codes.
      {"'a'", "TInt 97"},
      {"'7'", "TInt 55"},
      {"'Ab9z'", "TInt 1096956282"},
      {"'a''b'", "TInt 97, TInt 98"},
      {"''", "! lexical error"},
      {"'ab'", "! lexical error"},
      {"' '", "! lexical error"},
      {"'abc'", "! lexical error"},
      {"'abcde'", "! lexical error"},
      {"'_'", "! lexical error"},
      {"'", "! lexical error"},
      {"x 'a", "TSym x, ! lexical error"},
      // Strings: escapes stay as written.
      {R"("")", "TString "},
      {R"("a b")", "TString a b"},
      {R"("\"\\\b\f\n\r\t")", R"(TString \x5c"\x5c\x5c\x5cb\x5cf\x5cn\x5cr\x5ct)"},
      {"\"\t\r\x80\xFF\"", "TString \\x09\\x0d\\x80\\xff"},
      {R"("a\qb")", "! lexical error"},
      {R"("abc)", "! lexical error"},
      {"\"ab\ncd\"", "! lexical error"},
      {R"(x "a\")", "TSym x, ! lexical error"},
      // Identifiers and keywords.
      {"a", "TSym a"},
      {"a__b a1_2b", "TSym a__b, TSym a1_2b"},
      {"foo_", "TSym foo, ! lexical error"},
      {"_a", "! lexical error"},
      {"if", "TKwd if"},
      {"If ifx endfunction2", "TSym If, TSym ifx, TSym endfunction2"},
      {"true false null", "TKwd true, TKwd false, TKwd null"},
      // Operators.
      {"<<=", "TCmpL, TCmpLE"},
      {"=>", "TEquals, TCmpG"},
      {"== != >= <= > < =", "TCmpE, TCmpNE, TCmpGE, TCmpLE, TCmpG, TCmpL, TEquals"},
      {"+-*/.()[],",
       "TPlus, TMinus, TMul, TDiv, TDot, TOpenParen, TCloseParen, TOpenBracket, "
       "TCloseBracket, TComma"},
      {"a//b\nc/ /d", "TSym a, TNewline, TSym c, TDiv, TDiv, TSym d"},
      {"! =", "! lexical error"},
      {"!", "! lexical error"},
      // Comments end before an apostrophe.
      {"// don't", "! lexical error"},
      {"// 'a'\n", "TInt 97, TNewline"},
      {"x // it's\ny", "TSym x, ! lexical error"},
      // Byte-order marks anywhere; a partial one is an error.
      {"x\xEF\xBB\xBFy", "TSym x, TSym y"},
      {"\xEF\xBB", "! lexical error"},
      {"\xEF\xBBx", "! lexical error"},
      // Characters that start no rule.
      {"#", "! lexical error"},
      {"a;", "TSym a, ! lexical error"},
      {"$ : { } \f \v", "! lexical error"},
      {"\x80", "! lexical error"},
      {"\xFF", "! lexical error"},
      // NUL is an ordinary character, not the end of the text.
      {"\"a\0b\""sv, "TString a\\x00b"},
      {"// \0\x80\xFF\nx"sv, "TNewline, TSym x"},
      {"x\0y"sv, "TSym x, ! lexical error"},
      {"x\0"sv, "TSym x, ! lexical error"},
      {"\0"sv, "! lexical error"},
  };
  for (const ScanCase& c : cases) {
    EXPECT_EQ(scanAll(c.source), c.tokens) << c.source;
  }
}

TEST(ScanTokens, EveryKeywordIsATKwd) {
  for (const std::string_view keyword : keywords) {
    EXPECT_EQ(scanAll(keyword), "TKwd " + std::string(keyword));
    EXPECT_EQ(scanAll(std::string(keyword) + "2"), "TSym " + std::string(keyword) + "2");
  }
}

TEST(ScanTokens, Positions) {
  struct Case {
    std::string_view source;
    std::string_view positions;
  };
  const Case cases[] = {
      {"a\tb", "TSym@1:1+0 TSym@1:9+2"},
      {"abcdefg\tx", "TSym@1:1+0 TSym@1:9+8"},
      {"abcdefgh\tx", "TSym@1:1+0 TSym@1:17+9"},
      {"a\t\tb", "TSym@1:1+0 TSym@1:17+3"},
      {"a\r\nb\r\n", "TSym@1:1+0 TNewline@1:3+2 TSym@2:1+3 TNewline@2:3+5"},
      {"\xEF\xBB\xBFx", "TSym@1:4+3"},
      {"x\xEF\xBB\xBFy", "TSym@1:1+0 TSym@1:5+4"},
      {"// comment\nx", "TNewline@1:11+10 TSym@2:1+11"},
      {"\"a\tb\" c", "TString@1:1+0 TSym@1:12+6"},
      {"a\n  -b", "TSym@1:1+0 TNewline@1:2+1 TMinus@2:3+4 TSym@2:4+5"},
      {"\n\n\n\n\n\n\t* / . >= <",
       "TNewline@1:1+0 TNewline@2:1+1 TNewline@3:1+2 TNewline@4:1+3 "
       "TNewline@5:1+4 TNewline@6:1+5 TMul@7:9+7 TDiv@7:11+9 "
       "TDot@7:13+11 TCmpGE@7:15+13 TCmpL@7:18+16"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(scanPositions(c.source), c.positions) << c.source;
  }
}

TEST(ScanTokens, PositionsAgreeWithAdvancePosOverTheTextBefore) {
  // Texts put together from pieces of every rule, tabs and line feeds included.
  constexpr std::string_view kPieces[] = {
      "x",  "ab_1", "if",  "\t",  "\n",  "\r\n",   " ",  "  \t ", "// c\tm",      "\"s\tt\\n\"",
      "12", "0x1F", "3.5", ".25", "'a'", "'abcd'", "<=", "(",     "\xEF\xBB\xBF", "-"};
  std::mt19937 random(20240611);
  for (int round = 0; round < 200; ++round) {
    std::string text;
    for (int i = 0; i < 30; ++i) {
      text += kPieces[random() % std::size(kPieces)];
      text += ' ';
    }
    TokenStream tokens = scanTokens(text);
    while (const std::optional<Token> token = tokens.next()) {
      const TokenPos pos = getTokenPos(*token);
      ASSERT_EQ(pos, advancePosOver(startPos, std::string_view(text).substr(0, pos.offset)))
          << showToken(*token) << " in " << text;
    }
  }
}

TEST(ScanTokens, TokensBeforeABadSpotArriveFirst) {
  TokenStream tokens = scanTokens("x = 1\n# y");
  EXPECT_EQ(showToken(*tokens.next()), "TSym x");
  EXPECT_EQ(showToken(*tokens.next()), "TEquals");
  EXPECT_EQ(showToken(*tokens.next()), "TInt 1");
  EXPECT_EQ(showToken(*tokens.next()), "TNewline");
  EXPECT_THROW(
      {
        try {
          tokens.next();
        } catch (const FatalError& error) {
          EXPECT_STREQ(error.what(), "lexical error");
          throw;
        }
      },
      FatalError);
  // The stream stays at the bad spot.
  EXPECT_THROW(tokens.next(), FatalError);
}

TEST(ScanTokens, TheEndStaysTheEnd) {
  TokenStream tokens = scanTokens("x");
  EXPECT_TRUE(tokens.next().has_value());
  EXPECT_FALSE(tokens.next().has_value());
  EXPECT_FALSE(tokens.next().has_value());
}

TEST(ScanTokens, AMovedStreamGoesOn) {
  TokenStream first = scanTokens("ab cd");
  EXPECT_EQ(showToken(*first.next()), "TSym ab");
  TokenStream second = std::move(first);
  EXPECT_EQ(showToken(*second.next()), "TSym cd");
  EXPECT_FALSE(second.next().has_value());
}

TEST(ScanTokens, ReadsNoFurtherThanTheViewEnds) {
  // The view stops before a character that would extend the last token.
  const std::string_view text = "abc1.5";
  EXPECT_EQ(scanAll(text.substr(0, 2)), "TSym ab");
  EXPECT_EQ(scanAll(text.substr(3, 2)), "TReal 1");
}

TEST(NextChar, AdvancesThePosition) {
  EXPECT_EQ(nextChar({startPos, ""}), std::nullopt);
  const auto tab = nextChar({startPos, "\tx"});
  ASSERT_TRUE(tab.has_value());
  EXPECT_EQ(tab->first, '\t');
  EXPECT_EQ(tab->second.pos, (TokenPos{1, 1, 9}));
  EXPECT_EQ(tab->second.rest, "x");
  const auto high = nextChar({startPos, "\xFF"});
  ASSERT_TRUE(high.has_value());
  EXPECT_EQ(high->first, 0xFF);
}

TEST(ScanOne, OneLongestMatchStep) {
  EXPECT_TRUE(std::holds_alternative<ScanEnd>(scanOne({startPos, ""})));
  EXPECT_TRUE(std::holds_alternative<ScanError>(scanOne({startPos, "_a"})));

  const ScanResult blanks = scanOne({startPos, " \t x"});
  ASSERT_TRUE(std::holds_alternative<ScanSkip>(blanks));
  EXPECT_EQ(std::get<ScanSkip>(blanks).after.pos, (TokenPos{3, 1, 10}));
  EXPECT_EQ(std::get<ScanSkip>(blanks).after.rest, "x");

  // "0x" without a hexadecimal digit: the match is the "0" alone, however far the step read.
  const ScanResult zero = scanOne({startPos, "0xg"});
  ASSERT_TRUE(std::holds_alternative<ScanToken>(zero));
  EXPECT_EQ(std::get<ScanToken>(zero).length, 1U);
  EXPECT_EQ(std::get<ScanToken>(zero).rule, TokenRule::kDecimalInteger);
  EXPECT_EQ(std::get<ScanToken>(zero).after.rest, "xg");

  const ScanResult word = scanOne({startPos, "ab__ c"});
  ASSERT_TRUE(std::holds_alternative<ScanToken>(word));
  EXPECT_EQ(std::get<ScanToken>(word).length, 2U);
  EXPECT_EQ(std::get<ScanToken>(word).rule, TokenRule::kIdentifier);
}

}  // namespace
}  // namespace velmo
