// The grammar's terminals: what each token is to the parser.
#ifndef VELMO_PARSER_TERMINALS_H_
#define VELMO_PARSER_TERMINALS_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "lexer/keywords.h"
#include "lexer/literals.h"
#include "lexer/token.h"
#include "parser/grammar.hh"
#include "parser/parse_context.h"

namespace velmo {

namespace terminal_table {

// The terminal of each kind of token but the keywords, in the order of the kinds.
inline constexpr std::array<int, 22> kKindTerminals{
    TOK_INT,           TOK_REAL,       TOK_STRING,      TOK_PLUS,
    TOK_MINUS,         TOK_MUL,        TOK_DIV,         TOK_CMP_E,
    TOK_CMP_NE,        TOK_CMP_GE,     TOK_CMP_LE,      TOK_CMP_G,
    TOK_CMP_L,         TOK_OPEN_PAREN, TOK_CLOSE_PAREN, TOK_OPEN_BRACKET,
    TOK_CLOSE_BRACKET, TOK_COMMA,      TOK_DOT,         TOK_NEWLINE,
    TOK_EQUALS,        TOK_ID};
static_assert(kKindTerminals.size() == static_cast<std::size_t>(TokenKind::TKwd));

// The grammar numbers the keyword terminals in the order of `keywords`.
static_assert(TOK_KW_ENDSTRUCT - TOK_KW_LOCAL + 1 == static_cast<int>(keywords.size()));

}  // namespace terminal_table

/// The terminal of a token, as the grammar numbers it: `TOK_ID`, `TOK_INT`, `TOK_REAL`,
/// `TOK_STRING` and `TOK_NEWLINE` for identifiers, literals and line feeds, the operator or
/// punctuation terminal of its mark, and for a keyword the terminal of exactly its text.
/// `TOK_YYEOF` stands for the end of the tokens, which no token spells.
inline int terminalOf(const Token& token) {
  if (token.kind == TokenKind::TKwd) {
    return TOK_KW_LOCAL + token.keyword;
  }
  return terminal_table::kKindTerminals[static_cast<std::size_t>(token.kind)];
}

/// The grammar's name of a terminal: ID, INT, ... for the named ones, the text in double quotes
/// ("\"local\"", "\"+\"") for keywords and marks.
const char* terminalName(int terminal);

/// The value of an integer literal's text (decimal, hexadecimal or a character code), in `tree`.
inline Integer integerOf(std::string_view spelled, Tree& tree) {
  if (spelled.front() == '\'') {
    return Integer::fromSmall(charCodeValue(spelled));
  }
  const bool hex = spelled.size() > 2 && spelled[1] == 'x';
  const std::string_view digits = hex ? spelled.substr(2) : spelled;
  const int base = hex ? 16 : 10;
  if (const std::optional<std::uint64_t> small = smallIntegerValue(digits, base)) {
    return Integer::fromSmall(*small);
  }
  return tree.integer(integerValue(digits, base));
}

/// Reads the next token of the parse: its terminal, with the value that the grammar reads
/// (the text of an identifier or string literal, the value of a number) in `value`.
inline int nextTerminal(ParseContext& context, SemanticValue& value) {
  Token token;
  if (!context.tokens().next(token)) {
    context.setLookahead(std::nullopt);
    return TOK_YYEOF;
  }
  context.setLookahead(token.offset);
  const std::string_view spelled = tokenText(context.tokens().text(), token);
  switch (token.kind) {
    case TokenKind::TSym:
      value.text = TokenText{spelled.data(), spelled.size()};
      break;
    case TokenKind::TString:
      value.text = TokenText{spelled.data() + 1, spelled.size() - 2};
      break;
    case TokenKind::TInt:
      value.integer = integerOf(spelled, context.tree);
      break;
    case TokenKind::TReal:
      value.real = token.real;
      break;
    default:
      break;
  }
  return terminalOf(token);
}

}  // namespace velmo

#endif  // VELMO_PARSER_TERMINALS_H_
