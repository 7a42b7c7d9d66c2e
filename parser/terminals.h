// The grammar's terminals: what each token is to the parser.
#ifndef VELMO_PARSER_TERMINALS_H_
#define VELMO_PARSER_TERMINALS_H_

#include <optional>

#include "lexer/token.h"
#include "parser/grammar.hh"

namespace velmo {

/// A terminal of the grammar. `Grammar::token::YYEOF` stands for the end of the tokens, which
/// no token spells.
using Terminal = Grammar::token_kind_type;

/// The terminal of a token: `ID`, `INT`, `REAL`, `STRING` and `NEWLINE` for identifiers,
/// literals and line feeds, the operator or punctuation terminal of its mark, and for a keyword
/// the terminal of exactly its text (byte for byte). A keyword text outside the language, which
/// the scanner never produces, gives `Grammar::token::YYUNDEF`, at which every parse fails.
Terminal terminalOf(const Token& token);

/// The grammar symbol that the parser reads for the next token: the token's terminal with the
/// value of an identifier or literal, located at the token's position; the end of input,
/// without position, when there is no token.
Grammar::symbol_type symbolOf(std::optional<Token> token);

}  // namespace velmo

#endif  // VELMO_PARSER_TERMINALS_H_
