// The outcome of one scanning step.
#ifndef VELMO_LEXER_SCAN_RESULT_H_
#define VELMO_LEXER_SCAN_RESULT_H_

#include <cstddef>
#include <cstdint>

namespace velmo {

/// Where the scanner stands in its text: the offset of the next character, the text from there
/// on being what is not yet scanned. The line and column of the point follow from the text
/// before it (`positionOf`) and are worked out only when a message needs them.
struct ScanState {
  std::size_t offset;
};

/// The token rule that a step matched. The operator rule is recorded by the operator it matched.
enum class TokenRule : std::uint8_t {
  kLineFeed,
  kDecimalInteger,
  kHexInteger,
  kRealWithIntegerPart,
  kRealWithoutIntegerPart,
  kCharCodeOfOne,
  kCharCodeOfFour,
  kString,
  kIdentifier,
  kCmpE,
  kCmpNE,
  kCmpGE,
  kCmpLE,
  kCmpG,
  kCmpL,
  kEquals,
  kPlus,
  kMinus,
  kMul,
  kDiv,
  kDot,
  kOpenParen,
  kCloseParen,
  kOpenBracket,
  kCloseBracket,
  kComma,
};

/// Which of the four outcomes a step had.
enum class ScanOutcome : std::uint8_t {
  ScanEnd,    ///< no text remains
  ScanError,  ///< text remains, and no rule matches any non-empty prefix of it
  ScanSkip,   ///< a skipping rule (byte-order mark, line comment, blanks) matched
  ScanToken,  ///< a token rule matched the first `length` characters
};

/// The outcome of one longest-match step: for `ScanSkip` the state after the skipped text, for
/// `ScanToken` also the token's length and its rule.
struct ScanResult {
  ScanOutcome outcome;
  TokenRule rule;
  std::size_t length;
  ScanState after;
};

}  // namespace velmo

#endif  // VELMO_LEXER_SCAN_RESULT_H_
