/*
 * Tests the mapping from tokens to terminals and the reading of tokens with their values. The
 * `TerminalOf` tests scan short texts or build tokens by hand, then compare terminal names or
 * numbers. The `NextTerminal` test drives one parse context through a whole line of input and
 * beyond its end, checking values and start offsets on the way.
 */
#include "parser/terminals.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "lexer/keywords.h"
#include "lexer/scanner.h"
#include "parser/parse_context.h"
#include "parser/parser.h"
#include "syntax/tree.h"

namespace velmo {
namespace {

// The one token that `text` spells.
Token onlyToken(const std::string& text) {
  TokenStream tokens(text);
  Token token{};
  EXPECT_TRUE(tokens.next(token)) << text;
  Token after{};
  // A second token means that the text was split, so a case such as "real_1" also proves that it
  // scans as one piece.
  EXPECT_FALSE(tokens.next(after)) << text;
  return token;
}

std::string terminalNameOf(const std::string& text) {
  return terminalName(terminalOf(onlyToken(text)));
}

TEST(TerminalOf, GivesEveryTokenKindItsTerminal) {
  // `terminal` includes the quotes that `terminalName` puts around keywords and marks; they tell
  // the keyword "real" from the literal terminal REAL.
  struct Case {
    std::string text;
    std::string_view terminal;
  };
  const std::vector<Case> cases = {
      {"5", "INT"},
      {"0x1F", "INT"},
      {"'a'", "INT"},
      {"2.5", "REAL"},
      {".5", "REAL"},
      {"\"s\"", "STRING"},
      {"+", "\"+\""},
      {"-", "\"-\""},
      {"*", "\"*\""},
      {"/", "\"/\""},
      {"==", "\"==\""},
      {"!=", "\"!=\""},
      {">=", "\">=\""},
      {"<=", "\"<=\""},
      {">", "\">\""},
      {"<", "\"<\""},
      {"(", "\"(\""},
      {")", "\")\""},
      {"[", "\"[\""},
      {"]", "\"]\""},
      {",", "\",\""},
      {".", "\".\""},
      {"\n", "NEWLINE"},
      {"=", "\"=\""},
      {"x", "ID"},
      // Identifiers that only look like keywords.
      {"Real", "ID"},
      {"INTEGER", "ID"},
      {"rea", "ID"},
      {"reals", "ID"},
      {"real_1", "ID"},
      // Keywords that stand for values are keyword terminals.
      {"real", "\"real\""},
      {"true", "\"true\""},
      {"false", "\"false\""},
      {"null", "\"null\""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(terminalNameOf(c.text), c.terminal) << c.text;
  }
}

// `terminalOf` adds the keyword's index to `TOK_KW_LOCAL`, so `keywords` and the grammar must
// agree in order. The header's static assertion compares only the count; two swapped keywords
// would be caught here.
TEST(TerminalOf, GivesEachKeywordTheTerminalOfItsText) {
  for (std::size_t i = 0; i < keywords.size(); ++i) {
    const std::string text(keywords[i]);
    const Token token = onlyToken(text);
    ASSERT_EQ(token.kind, TokenKind::TKwd) << text;
    ASSERT_EQ(token.keyword, i) << text;
    EXPECT_EQ(terminalName(terminalOf(token)), "\"" + text + "\"");
  }
}

TEST(TerminalOf, GivesEveryKindAndKeywordATerminalOfItsOwn) {
  std::set<int> terminals;
  for (std::size_t kind = 0; kind < static_cast<std::size_t>(TokenKind::TKwd); ++kind) {
    // Only the kind matters to `terminalOf` here, so the other fields are arbitrary.
    terminals.insert(terminalOf(Token{static_cast<TokenKind>(kind), 0, 1, 0, 0}));
  }
  for (std::size_t i = 0; i < keywords.size(); ++i) {
    terminals.insert(terminalOf(Token{TokenKind::TKwd, static_cast<std::uint8_t>(i), 1, 0, 0}));
  }
  // A set drops duplicates, so two tokens sharing a terminal would make it smaller than the number
  // of kinds and keywords put in.
  EXPECT_EQ(terminals.size(), static_cast<std::size_t>(TokenKind::TKwd) + keywords.size());
  EXPECT_EQ(terminals.count(TOK_YYEOF), 0u);
  EXPECT_EQ(terminals.count(TOK_VELMO_YYUNDEF), 0u);
  EXPECT_EQ(terminals.count(TOK_VELMO_YYerror), 0u);
}

// Discards the declarations: `nextTerminal` never builds one.
class NoDeclarations final : public DeclarationSink {
 public:
  void declaration(Topstmt, bool) override { ADD_FAILURE() << "a declaration"; }
};

// Where the context's last token starts, as its syntax error tells: nothing at the end.
std::optional<std::size_t> lookaheadOffset(const ParseContext& context) {
  try {
    // The offset is read back through the error that the context raises at its lookahead.
    context.failAtLookahead();
  } catch (const SyntaxError& e) {
    return e.offset();
  }
  // Without this failure, a call that raised nothing would look like the end of the input, which
  // also gives an empty offset.
  ADD_FAILURE() << "no syntax error";
  return std::nullopt;
}

TEST(NextTerminal, ReadsTheValueAndTheStartOfEachToken) {
  // The offsets below follow from this text: the string literal takes 4 to 9, the 30 digits 11 to
  // 40, the line feed 41, and after a space `0x1F` starts at 43.
  const std::string text =
      "abc \"q\\\"t\" 123456789012345678901234567890\n"
      " 0x1F 'A' 2.5 18446744073709551615 +";
  TokenStream tokens(text);
  Tree tree;
  NoDeclarations sink;
  ParseContext context(tokens, tree, sink);
  // Reused for all reads: `nextTerminal` sets just the member that fits the token, so each check
  // reads the one belonging to its terminal.
  SemanticValue value;

  ASSERT_EQ(nextTerminal(context, value), TOK_ID);
  EXPECT_EQ(std::string_view(value.text), "abc");
  EXPECT_EQ(lookaheadOffset(context), 0u);

  ASSERT_EQ(nextTerminal(context, value), TOK_STRING);
  // Only the outer quotes are cut off; the backslash of the escape stays in the value.
  EXPECT_EQ(std::string_view(value.text), "q\\\"t");
  EXPECT_EQ(lookaheadOffset(context), 4u);

  ASSERT_EQ(nextTerminal(context, value), TOK_INT);
  // Thirty digits exceed 64 bits, so this value takes the path through `tree`.
  EXPECT_FALSE(value.integer.isSmall());
  EXPECT_EQ(value.integer.decimal(), "123456789012345678901234567890");
  EXPECT_EQ(lookaheadOffset(context), 11u);

  ASSERT_EQ(nextTerminal(context, value), TOK_NEWLINE);
  EXPECT_EQ(lookaheadOffset(context), 41u);

  ASSERT_EQ(nextTerminal(context, value), TOK_INT);
  EXPECT_EQ(value.integer.decimal(), "31");
  EXPECT_EQ(lookaheadOffset(context), 43u);

  ASSERT_EQ(nextTerminal(context, value), TOK_INT);
  EXPECT_EQ(value.integer.decimal(), "65");

  ASSERT_EQ(nextTerminal(context, value), TOK_REAL);
  EXPECT_EQ(value.real, 2.5F);

  ASSERT_EQ(nextTerminal(context, value), TOK_INT);
  // 2^64 - 1 is the largest value that fits in 64 bits, the upper edge of the small form.
  EXPECT_TRUE(value.integer.isSmall());
  EXPECT_EQ(value.integer.decimal(), "18446744073709551615");

  ASSERT_EQ(nextTerminal(context, value), TOK_PLUS);
  EXPECT_EQ(lookaheadOffset(context), text.size() - 1);

  EXPECT_EQ(nextTerminal(context, value), TOK_YYEOF);
  // At the end the lookahead is cleared, so the offset of the plus sign must not linger.
  EXPECT_EQ(lookaheadOffset(context), std::nullopt);
}

}  // namespace
}  // namespace velmo
