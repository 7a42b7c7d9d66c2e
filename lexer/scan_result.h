// The outcome of one scanning step.
#ifndef VELMO_LEXER_SCAN_RESULT_H_
#define VELMO_LEXER_SCAN_RESULT_H_

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>

#include "lexer/token.h"

namespace velmo {

/// Where the scanner stands: the position of the next character and the text not yet scanned.
/// The byte just past the end of `rest` must be readable and be NUL (as it is after the text of
/// a `std::string` or a string literal): it marks where the scanner checks for the end of the
/// text. NUL bytes inside `rest` are ordinary characters.
struct ScanState {
  TokenPos pos;
  std::string_view rest;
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

/// No text remains.
struct ScanEnd {};
/// Text remains, and no rule matches any non-empty prefix of it.
struct ScanError {};
/// A skipping rule (byte-order mark, line comment, blanks) matched; `after` follows the skipped
/// text.
struct ScanSkip {
  ScanState after;
};
/// A token rule matched the first `length` characters; `after` follows them.
struct ScanToken {
  ScanState after;
  std::size_t length;
  TokenRule rule;
};

/// The outcome of one longest-match step.
using ScanResult = std::variant<ScanEnd, ScanError, ScanSkip, ScanToken>;

}  // namespace velmo

#endif  // VELMO_LEXER_SCAN_RESULT_H_
