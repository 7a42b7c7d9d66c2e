/*
 * Tests the scanner at three levels: single characters, single longest-match steps, and whole
 * streams. The helpers drain a stream and write its tokens as one string, so that a table can pair
 * a source with the expected line. A token is shown or located with the help of its source text,
 * which is why the helpers pass both along. Further tests cover what a stream does after an error
 * or at its end, how copies of it behave, and where it stops when the text continues beyond the
 * view.
 */
#include "lexer/scanner.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "lexer/keywords.h"
#include "lexer/scan_result.h"
#include "lexer/token.h"
#include "syntax/fatal_error.h"

namespace velmo {
namespace {

using std::string_view_literals::operator""sv;

// Every token of `text` as "TKind payload", separated by ", "; a fatal error ends the list
// with "! message". `text` is followed by a NUL byte, as the stream needs.
std::string scanAll(std::string_view text) {
  std::string out;
  TokenStream tokens = scanTokens(text);
  Token token;
  try {
    // Tokens are appended as they arrive, so those before an error stay in the list: "a;" gives
    // "TSym a, ! lexical error".
    while (tokens.next(token)) {
      if (!out.empty()) {
        out += ", ";
      }
      out += showToken(text, token);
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
  Token token;
  // Errors are not caught here, so a source that does not scan fails the test that uses it.
  while (tokens.next(token)) {
    const TokenPos pos = getTokenPos(text, token);
    if (!out.empty()) {
      out += ' ';
    }
    out += std::string(tokenKindName(token.kind)) + "@" + std::to_string(pos.line) + ":" +
           std::to_string(pos.column) + "+" + std::to_string(pos.offset);
  }
  return out;
}

// The message of the fatal error that the next step of `tokens` raises, or "" when none.
std::string nextError(TokenStream& tokens) {
  Token token;
  try {
    // The returned flag is ignored: a token and the end of the text both lead to the empty string.
    tokens.next(token);
  } catch (const FatalError& error) {
    return error.what();
  }
  return "";
}

// The sources are views of string literals, which puts the required NUL byte right after each one.
// Those with NUL bytes inside carry the sv suffix, as their length would otherwise stop at the
// first NUL.
struct ScanCase {
  std::string_view source;
  std::string_view tokens;
};

TEST(ScanTokens, KindsAndPayloads) {
  // Many cases check how the longest match falls back. In "0xg" no hexadecimal digit follows, so
  // "0" is the integer and "xg" a name; in "foo_" the underscore is not taken into the name and
  // then starts no rule. "// don't" fails because the comment ends before the apostrophe and "'t"
  // is no character code. The value of 'Ab9z' is 65 * 2^24 + 98 * 2^16 + 57 * 2^8 + 122 =
  // 1096956282.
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

TEST(ScanTokens, EveryKeywordIsATKwdWithItsIndex) {
  for (std::size_t i = 0; i < keywords.size(); ++i) {
    const std::string keyword(keywords[i]);
    EXPECT_EQ(scanAll(keyword), "TKwd " + keyword);
    // A digit after the keyword makes a longer word, which must be a plain name and not a keyword
    // followed by an integer.
    EXPECT_EQ(scanAll(keyword + "2"), "TSym " + keyword + "2");
    TokenStream tokens = scanTokens(keyword);
    Token token;
    ASSERT_TRUE(tokens.next(token));
    // The token carries the keyword's index in the table, so the order of the table shows in the
    // tokens.
    EXPECT_EQ(token.keyword, i) << keyword;
  }
}

TEST(ScanTokens, Positions) {
  struct Case {
    std::string_view source;
    std::string_view positions;
  };
  // Lines and columns count from 1, offsets from 0. A tab moves to the next of the columns 9, 17
  // and so on: after "a" it leads from column 2 to 9, after eight letters from column 9 to 17.
  // Other bytes take one column each, so a byte-order mark puts the next token at column 4 and a
  // carriage return puts its line feed one column further on. Tabs inside strings count the same
  // way.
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

// One token with its text, as scanned from a text of its own.
struct Spelled {
  // Holds the shown form as a string of its own, so it can be kept after the text it was scanned
  // from is gone.
  std::string shown;
  std::size_t offset;
  std::size_t length;
};

std::vector<Spelled> spelledTokens(std::string_view text) {
  std::vector<Spelled> out;
  TokenStream tokens = scanTokens(text);
  Token token;
  while (tokens.next(token)) {
    // The offset is relative to the text passed in; a caller that places the text inside a larger
    // one has to shift it.
    out.push_back({showToken(text, token), token.offset, token.length});
  }
  return out;
}

TEST(ScanTokens, PiecesApartScanAsTheyDoAlone) {
  // Pieces of every rule, tabs and line feeds included; a comment runs to its line feed. Put
  // together with blanks between them, each scans to the tokens it gives alone, at its own
  // offset in the whole.
  constexpr std::string_view kPieces[] = {
      "x",  "ab_1", "if",  "\t",  "\n",  "\r\n",   " ",  "  \t ", "// c\tm\n",    "\"s\tt\\n\"",
      "12", "0x1F", "3.5", ".25", "'a'", "'abcd'", "<=", "(",     "\xEF\xBB\xBF", "-"};
  // The fixed seed and the plain remainder below give the same pieces on every run and with every
  // standard library, which the standard distributions would not promise.
  std::mt19937 random(20240611);
  for (int round = 0; round < 200; ++round) {
    std::string text;
    std::vector<Spelled> expected;
    for (int i = 0; i < 30; ++i) {
      const std::string piece(kPieces[random() % std::size(kPieces)]);
      for (Spelled alone : spelledTokens(piece)) {
        // At this point the text does not yet contain the piece, so its size is the offset at
        // which the piece will begin. Appending the piece first would shift the expected offsets
        // too far.
        alone.offset += text.size();
        expected.push_back(alone);
      }
      text += piece;
      // The blank keeps neighbours apart: "x" and "12" side by side would scan as the one name
      // "x12". The comment piece ends with its own line feed, so it cannot swallow the blank and
      // what follows.
      text += ' ';
    }
    const std::vector<Spelled> tokens = spelledTokens(text);
    // The sizes must agree before the loop below indexes both lists; the assertion ends the test
    // otherwise.
    ASSERT_EQ(tokens.size(), expected.size()) << text;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
      ASSERT_EQ(tokens[i].shown, expected[i].shown) << i << " in " << text;
      ASSERT_EQ(tokens[i].offset, expected[i].offset) << i << " in " << text;
      ASSERT_EQ(tokens[i].length, expected[i].length) << i << " in " << text;
    }
  }
}

TEST(ScanTokens, TokensBeforeABadSpotArriveFirst) {
  const std::string_view text = "x = 1\n# y";
  TokenStream tokens = scanTokens(text);
  Token token;
  // These four tokens cover everything up to the "#", which starts no rule.
  for (const std::string_view shown : {"TSym x", "TEquals", "TInt 1", "TNewline"}) {
    ASSERT_TRUE(tokens.next(token));
    EXPECT_EQ(showToken(text, token), shown);
  }
  EXPECT_EQ(nextError(tokens), "lexical error");
  // The stream stays at the bad spot.
  EXPECT_EQ(nextError(tokens), "lexical error");
}

TEST(ScanTokens, AnOutOfRangeRealFailsAgainWhenAskedAgain) {
  const std::string_view text =
      "x\n\n1"
      "000000000000000000000000000000000000000.";
  TokenStream tokens = scanTokens(text);
  Token token;
  ASSERT_TRUE(tokens.next(token));
  ASSERT_TRUE(tokens.next(token));
  ASSERT_TRUE(tokens.next(token));
  EXPECT_EQ(nextError(tokens), "Real literal out of range on line 3");
  // The failed literal is not passed over, so the second call reports the same line again and does
  // not go on to the end of the text.
  EXPECT_EQ(nextError(tokens), "Real literal out of range on line 3");
}

TEST(ScanTokens, TheEndStaysTheEnd) {
  TokenStream tokens = scanTokens("x");
  Token token;
  EXPECT_TRUE(tokens.next(token));
  EXPECT_FALSE(tokens.next(token));
  // Asking again after the end is allowed and changes nothing.
  EXPECT_FALSE(tokens.next(token));
}

TEST(ScanTokens, CopiesOfAStreamGoOnApartFromWhereItStood) {
  const std::string_view text = "ab cd";
  TokenStream first = scanTokens(text);
  Token token;
  ASSERT_TRUE(first.next(token));
  EXPECT_EQ(showToken(text, token), "TSym ab");
  // Taken after "ab", so the copy and the original both have "cd" ahead of them.
  const TokenStream copy = first;
  // The list and the loop variable are copies as well, so reading from `stream` moves neither
  // `first` nor `copy`.
  for (TokenStream stream : {first, copy}) {
    ASSERT_TRUE(stream.next(token));
    EXPECT_EQ(showToken(text, token), "TSym cd");
    EXPECT_FALSE(stream.next(token));
    EXPECT_EQ(stream.text(), text);
  }
  // Still delivers "cd", since the loop only advanced copies.
  ASSERT_TRUE(first.next(token));
  EXPECT_EQ(tokenText(text, token), "cd");
}

TEST(ScanTokens, EndsWhereTheTextEndsAtItsNul) {
  // Texts that go on after a NUL: the view ends at the NUL, and so do the tokens, even where
  // the characters after it would extend the last token.
  const std::string buffer(
      "ab\0cd1.\0"
      "5",
      9);
  // The bytes are "ab" at 0, NUL at 2, "cd1." at 3, NUL at 7 and "5" at 8. The buffer is made with
  // an explicit length because it would otherwise end at the first NUL.
  const std::string_view text = buffer;
  EXPECT_EQ(scanAll(text.substr(0, 2)), "TSym ab");
  // Covers offsets 3 to 6. The "5" beyond the NUL must not join the full stop to make a real.
  EXPECT_EQ(scanAll(text.substr(3, 4)), "TSym cd1, TDot");
  // The same full stop now follows a "1" at the start of the view, so the two form a real.
  EXPECT_EQ(scanAll(text.substr(5, 2)), "TReal 1");
  // Inside the view a NUL is an ordinary character.
  EXPECT_EQ(scanAll(text.substr(0, 7)), "TSym ab, ! lexical error");
}

TEST(NextChar, TheCharacterAtTheOffset) {
  EXPECT_EQ(nextChar("", ScanState{0}), std::nullopt);
  EXPECT_EQ(nextChar("ab", ScanState{2}), std::nullopt);
  // An offset beyond the end counts as the end too, not just the one equal to the size.
  EXPECT_EQ(nextChar("ab", ScanState{7}), std::nullopt);
  const auto tab = nextChar("\tx", ScanState{0});
  ASSERT_TRUE(tab.has_value());
  EXPECT_EQ(tab->first, '\t');
  EXPECT_EQ(tab->second.offset, 1U);
  const auto high = nextChar("x\xFF", ScanState{1});
  ASSERT_TRUE(high.has_value());
  // The character comes back unsigned, so this byte is 255 and not a negative number.
  EXPECT_EQ(high->first, 0xFF);
  EXPECT_EQ(high->second.offset, 2U);
  // The sv suffix makes this a text of length one; a plain "\0" would convert to an empty view.
  const auto nul = nextChar("\0"sv, ScanState{0});
  ASSERT_TRUE(nul.has_value());
  EXPECT_EQ(nul->first, 0);
}

TEST(ScanOne, OneLongestMatchStep) {
  const ScanResult end = scanOne("ab", ScanState{2});
  EXPECT_EQ(end.outcome, ScanOutcome::ScanEnd);
  // At the end and on an error the state after the step is the one it started from.
  EXPECT_EQ(end.after.offset, 2U);
  EXPECT_EQ(scanOne("", ScanState{0}).outcome, ScanOutcome::ScanEnd);
  const ScanResult error = scanOne("x _a", ScanState{2});
  EXPECT_EQ(error.outcome, ScanOutcome::ScanError);
  EXPECT_EQ(error.after.offset, 2U);

  const ScanResult blanks = scanOne("x \t x", ScanState{1});
  ASSERT_EQ(blanks.outcome, ScanOutcome::ScanSkip);
  // The run at offsets 1 to 3, blank, tab, blank, is skipped in a single step.
  EXPECT_EQ(blanks.after.offset, 4U);
  const ScanResult comment = scanOne("// it\nx", ScanState{0});
  ASSERT_EQ(comment.outcome, ScanOutcome::ScanSkip);
  // The comment ends before its line feed, which is left to become a token of its own.
  EXPECT_EQ(comment.after.offset, 5U);

  // "0x" without a hexadecimal digit: the match is the "0" alone, however far the step read.
  const ScanResult zero = scanOne("0xg", ScanState{0});
  ASSERT_EQ(zero.outcome, ScanOutcome::ScanToken);
  EXPECT_EQ(zero.length, 1U);
  EXPECT_EQ(zero.rule, TokenRule::kDecimalInteger);
  EXPECT_EQ(zero.after.offset, 1U);

  const ScanResult word = scanOne("c ab__ c", ScanState{2});
  ASSERT_EQ(word.outcome, ScanOutcome::ScanToken);
  // The trailing underscores are left out because no letter or digit follows them, so the match
  // goes back to "ab" and the next step starts at offset 4.
  EXPECT_EQ(word.length, 2U);
  EXPECT_EQ(word.rule, TokenRule::kIdentifier);
  EXPECT_EQ(word.after.offset, 4U);
}

TEST(ScanOne, EveryTokenRule) {
  struct Case {
    std::string_view text;
    TokenRule rule;
    std::size_t length;
  };
  // Nearly all texts continue with a character that tempts the rule to read too far, so the length
  // shows where it stops. "12.5." ends before the second full stop, "===" gives up its third sign,
  // and the string ends at the first quote without a backslash before it, six characters in.
  const Case cases[] = {
      {"\n\n", TokenRule::kLineFeed, 1},
      {"0123 ", TokenRule::kDecimalInteger, 4},
      {"0xaF9g", TokenRule::kHexInteger, 5},
      {"12.5.", TokenRule::kRealWithIntegerPart, 4},
      {"12..", TokenRule::kRealWithIntegerPart, 3},
      {".25.", TokenRule::kRealWithoutIntegerPart, 3},
      {"'a''", TokenRule::kCharCodeOfOne, 3},
      {"'a1B2'", TokenRule::kCharCodeOfFour, 6},
      {R"("a\"b"c")", TokenRule::kString, 6},
      {"a_1+", TokenRule::kIdentifier, 3},
      {"===", TokenRule::kCmpE, 2},
      {"!==", TokenRule::kCmpNE, 2},
      {">==", TokenRule::kCmpGE, 2},
      {"<==", TokenRule::kCmpLE, 2},
      {"><", TokenRule::kCmpG, 1},
      {"<>", TokenRule::kCmpL, 1},
      {"=!", TokenRule::kEquals, 1},
      {"++", TokenRule::kPlus, 1},
      {"--", TokenRule::kMinus, 1},
      {"**", TokenRule::kMul, 1},
      {"/ /", TokenRule::kDiv, 1},
      {"..", TokenRule::kDot, 1},
      {"((", TokenRule::kOpenParen, 1},
      {"))", TokenRule::kCloseParen, 1},
      {"[[", TokenRule::kOpenBracket, 1},
      {"]]", TokenRule::kCloseBracket, 1},
      {",,", TokenRule::kComma, 1},
  };
  for (const Case& c : cases) {
    const ScanResult step = scanOne(c.text, ScanState{0});
    // The rule and length are compared only once the step is known to have matched a token.
    ASSERT_EQ(step.outcome, ScanOutcome::ScanToken) << c.text;
    EXPECT_EQ(step.rule, c.rule) << c.text;
    EXPECT_EQ(step.length, c.length) << c.text;
    // Scanning starts at offset 0, so the offset after the step equals the length.
    EXPECT_EQ(step.after.offset, c.length) << c.text;
  }
}

}  // namespace
}  // namespace velmo
