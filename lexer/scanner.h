// The scanner: source text to tokens, one at a time.
#ifndef VELMO_LEXER_SCANNER_H_
#define VELMO_LEXER_SCANNER_H_

#include <optional>
#include <string_view>

#include "lexer/token.h"

namespace velmo {

/// The tokens of one source text, produced on demand. The text must outlive the stream.
class TokenStream {
 public:
  explicit TokenStream(std::string_view text);

  /// The next token, or nothing after the last one. Raises the fatal error "lexical error"
  /// when the text at the current point starts no token; every token before that point has
  /// been delivered by then.
  std::optional<Token> next();

  // (the scanner's state follows)
};

/// The token sequence of `text`.
TokenStream scanTokens(std::string_view text);

}  // namespace velmo

#endif  // VELMO_LEXER_SCANNER_H_
