// The scanner: source text to tokens, one at a time.
#ifndef VELMO_LEXER_SCANNER_H_
#define VELMO_LEXER_SCANNER_H_

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "lexer/scan_result.h"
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

 private:
  // The scanner reads a copy of the text followed by a NUL byte, where it checks for the end;
  // the copy lives on the heap so that moving the stream keeps `state_` pointing into it.
  std::unique_ptr<char[]> text_;
  ScanState state_;
};

/// The token sequence of `text`.
TokenStream scanTokens(std::string_view text);

/// The first remaining character of `state` and the state after it, whose position is the
/// `advancePos` of the old one over that character; nothing when no text remains.
std::optional<std::pair<unsigned char, ScanState>> nextChar(ScanState state);

/// One longest-match step at `state`: the end of the text, the lexical error, the text skipped
/// by a byte-order mark, line comment or run of blanks, or the token rule that matched and the
/// token's length. It reads beyond the match only as far as a longer match is still possible.
ScanResult scanOne(ScanState state);

/// The token that `rule` yields for its text `text` found at `pos`: keywords told from other
/// identifiers, literals converted to their values, a string's quotes dropped. Raises the fatal
/// error "Real literal out of range on line N" for a real literal whose nearest single-precision
/// value is infinite.
Token makeToken(TokenRule rule, TokenPos pos, std::string_view text);

}  // namespace velmo

#endif  // VELMO_LEXER_SCANNER_H_
