// The parser: source text to the program's declarations, with the first syntax error by line.
#ifndef VELMO_PARSER_PARSER_H_
#define VELMO_PARSER_PARSER_H_

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "lexer/token.h"
#include "syntax/ast.h"

namespace velmo {

/// A sequence of tokens handed out one at a time: each call gives the next token, or nothing
/// once the sequence is exhausted. It may raise a `FatalError` instead of giving a token.
using TokenSource = std::function<std::optional<Token>()>;

/// The declarations of the program that `nextToken` spells, in source order.
///
/// A token is asked for only when the parser needs it as its lookahead, so nothing after the
/// failing token is ever read: of a syntax error and an error raised by `nextToken`, the one
/// that comes first in the token sequence is the one raised. A syntax error raises as
/// `parseError` says; an error of `nextToken` passes through unchanged. Nesting is limited by
/// memory only.
Program parse(const TokenSource& nextToken);

/// The declarations of the program `text`: `parse` over the tokens that `scanTokens` produces
/// from it. Raises the scanner's "lexical error" or the syntax error of the first token that
/// cannot continue the program, whichever comes first in the text.
Program parseProgram(std::string_view text);

/// Raises the syntax error of a parse that failed at the token at `failing`: "Parse error on
/// line N" with the token's line, or "Parse error at end of input" when the parse failed at the
/// end of the tokens (`failing` holds nothing). A line feed stands on the line it ends.
[[noreturn]] void parseError(const std::optional<TokenPos>& failing);

/// The line of a position, counted from 1.
std::int32_t posLine(TokenPos pos);

/// A name written as a type by itself: a type variable when it has exactly one character, else
/// a plain named type.
JType typeName(const std::string& text);

}  // namespace velmo

#endif  // VELMO_PARSER_PARSER_H_
