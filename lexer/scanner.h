// The scanner: source text to tokens, one at a time.
#ifndef VELMO_LEXER_SCANNER_H_
#define VELMO_LEXER_SCANNER_H_

#include <optional>
#include <string_view>
#include <utility>

#include "lexer/scan_result.h"
#include "lexer/token.h"

namespace velmo {

/// The tokens of one source text, produced on demand.
class TokenStream {
 public:
  /// The tokens of `text`. The byte just past its end must be readable and be NUL (as it is
  /// after the text of a `std::string` or a string literal): the scanner checks for the end of
  /// the text there, so NUL bytes inside the text are ordinary characters. `text` must outlive
  /// the stream.
  explicit TokenStream(std::string_view text) : text_(text), state_{0} {}

  /// Puts the next token in `token` and returns true, or returns false after the last one.
  /// Raises the fatal error "lexical error" when the text at the current point starts no token,
  /// and "Real literal out of range on line N" for a real literal whose nearest
  /// single-precision value is infinite; every token before that point has been delivered by
  /// then, and asking again raises again.
  bool next(Token& token);

  /// The text that the tokens are read from.
  std::string_view text() const { return text_; }

 private:
  std::string_view text_;
  ScanState state_;
};

/// The token sequence of `text` (see `TokenStream`).
inline TokenStream scanTokens(std::string_view text) { return TokenStream(text); }

/// The character at `state` in `text` and the state after it; nothing when no text remains.
std::optional<std::pair<unsigned char, ScanState>> nextChar(std::string_view text, ScanState state);

/// One longest-match step at `state` in `text` (which must be followed by a NUL byte, as for
/// `TokenStream`): the end of the text, the lexical error, the text skipped by a byte-order mark,
/// line comment or run of blanks, or the token rule that matched and the token's length. It
/// reads beyond the match only as far as a longer match is still possible.
ScanResult scanOne(std::string_view text, ScanState state);

}  // namespace velmo

#endif  // VELMO_LEXER_SCANNER_H_
