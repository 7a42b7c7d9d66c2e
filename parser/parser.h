// The parser: source text to the program's declarations, with the first syntax error by line.
#ifndef VELMO_PARSER_PARSER_H_
#define VELMO_PARSER_PARSER_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "lexer/scanner.h"
#include "lexer/token.h"
#include "syntax/ast.h"
#include "syntax/fatal_error.h"
#include "syntax/tree.h"

namespace velmo {

/// What is done with each declaration as soon as the parser has read it.
class DeclarationSink {
 public:
  /// `decl` is the next declaration of the program, in source order, built in the parse's
  /// tree. `holdsParamType` tells whether a parameterised type was read anywhere in it; when it
  /// is false, no type in it has type arguments.
  virtual void declaration(Topstmt decl, bool holdsParamType) = 0;

 protected:
  DeclarationSink() = default;
  DeclarationSink(const DeclarationSink&) = default;
  DeclarationSink& operator=(const DeclarationSink&) = default;
  ~DeclarationSink() = default;
};

/// The error of a parse that failed at a token: "Parse error on line N" with the token's line,
/// or "Parse error at end of input". Knows where the failing token starts.
class SyntaxError : public FatalError {
 public:
  SyntaxError(const std::string& message, std::optional<std::size_t> offset)
      : FatalError(message), offset_(offset) {}
  /// The offset of the failing token in the text; nothing at the end of the tokens.
  std::optional<std::size_t> offset() const { return offset_; }

 private:
  std::optional<std::size_t> offset_;
};

/// Parses the program that `tokens` spell, building its declarations in `tree` and handing each
/// to `sink` as soon as it is complete. When it returns, the whole program was accepted.
///
/// A token is asked for only when the parser needs it as its lookahead, so nothing after the
/// failing token is ever read: of a syntax error and an error of the scanner, the one that
/// comes first in the text is the one raised. A syntax error raises `SyntaxError` (see
/// `parseError`); an error of the scanner passes through unchanged. Nesting is limited by memory
/// only.
void parse(TokenStream& tokens, Tree& tree, DeclarationSink& sink);

/// The declarations of the program `text` in source order, built in `tree`: `parse` over the
/// tokens that `scanTokens` produces from it. `text` must be followed by a NUL byte, as for
/// `TokenStream`.
Program parseProgram(std::string_view text, Tree& tree);

/// Raises the syntax error of a parse of `text` that failed at the token at offset `failing`:
/// "Parse error on line N" with the token's line, or "Parse error at end of input" when the
/// parse failed at the end of the tokens (`failing` holds nothing). A line feed stands on the
/// line it ends.
[[noreturn]] void parseError(std::string_view text, std::optional<std::size_t> failing);

/// The line of a position, counted from 1.
std::int32_t posLine(TokenPos pos);

/// A name written as a type by itself: a type variable when it has exactly one character, else
/// a plain named type.
JType typeName(Tree& tree, std::string_view text);

}  // namespace velmo

#endif  // VELMO_PARSER_PARSER_H_
