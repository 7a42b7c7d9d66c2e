#include "parser/terminals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lexer/keywords.h"

namespace velmo {
namespace {

using T = Grammar::token;

constexpr TokenPos kAt{0, 1, 1};

TEST(TerminalOf, GivesEveryTokenKindItsTerminal) {
  struct Case {
    Token token;
    Terminal terminal;
  };
  const std::vector<Case> cases = {
      {TInt{kAt, 5}, T::INT},
      {TReal{kAt, 2.5f}, T::REAL},
      {TString{kAt, "s"}, T::STRING},
      {TPlus{kAt}, T::PLUS},
      {TMinus{kAt}, T::MINUS},
      {TMul{kAt}, T::MUL},
      {TDiv{kAt}, T::DIV},
      {TCmpE{kAt}, T::CMP_E},
      {TCmpNE{kAt}, T::CMP_NE},
      {TCmpGE{kAt}, T::CMP_GE},
      {TCmpLE{kAt}, T::CMP_LE},
      {TCmpG{kAt}, T::CMP_G},
      {TCmpL{kAt}, T::CMP_L},
      {TOpenParen{kAt}, T::OPEN_PAREN},
      {TCloseParen{kAt}, T::CLOSE_PAREN},
      {TOpenBracket{kAt}, T::OPEN_BRACKET},
      {TCloseBracket{kAt}, T::CLOSE_BRACKET},
      {TComma{kAt}, T::COMMA},
      {TDot{kAt}, T::DOT},
      {TNewline{kAt}, T::NEWLINE},
      {TEquals{kAt}, T::EQUALS},
      {TSym{kAt, "x"}, T::ID},
      // Identifiers that only look like keywords.
      {TSym{kAt, "Real"}, T::ID},
      {TSym{kAt, "INTEGER"}, T::ID},
      {TKwd{kAt, "real"}, T::KW_REAL},
      {TKwd{kAt, "true"}, T::KW_TRUE},
      {TKwd{kAt, "false"}, T::KW_FALSE},
      {TKwd{kAt, "null"}, T::KW_NULL},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(terminalOf(c.token), c.terminal) << showToken(c.token);
  }
}

TEST(TerminalOf, GivesEachKeywordATerminalOfItsOwn) {
  std::vector<Terminal> seen;
  for (std::string_view text : keywords) {
    const Terminal terminal = terminalOf(TKwd{kAt, std::string(text)});
    EXPECT_NE(terminal, T::YYUNDEF) << text;
    EXPECT_NE(terminal, T::ID) << text;
    for (Terminal other : seen) {
      EXPECT_NE(terminal, other) << text;
    }
    seen.push_back(terminal);
  }
}

TEST(TerminalOf, MatchesKeywordsByExactText) {
  // Not a text the scanner makes a keyword of: no keyword terminal may answer for it.
  EXPECT_EQ(terminalOf(TKwd{kAt, "Real"}), T::YYUNDEF);
  EXPECT_EQ(terminalOf(TKwd{kAt, "rea"}), T::YYUNDEF);
  EXPECT_EQ(terminalOf(TKwd{kAt, "reals"}), T::YYUNDEF);
}

TEST(SymbolOf, CarriesValueAndPosition) {
  const TokenPos pos{7, 2, 3};
  Grammar::symbol_type id = symbolOf(Token{TSym{pos, "abc"}});
  EXPECT_EQ(id.kind(), Grammar::symbol_kind::S_ID);
  EXPECT_EQ(id.value.as<std::string>(), "abc");
  EXPECT_EQ(id.location, pos);

  Grammar::symbol_type number =
      symbolOf(Token{TInt{pos, mpz_class("123456789012345678901234567890")}});
  EXPECT_EQ(number.value.as<mpz_class>(), mpz_class("123456789012345678901234567890"));

  Grammar::symbol_type end = symbolOf(std::nullopt);
  EXPECT_EQ(end.kind(), Grammar::symbol_kind::S_YYEOF);
  EXPECT_FALSE(end.location.has_value());
}

}  // namespace
}  // namespace velmo
