// The values of literal texts.
#ifndef VELMO_LEXER_LITERALS_H_
#define VELMO_LEXER_LITERALS_H_

#include <gmpxx.h>

#include <cstdint>
#include <optional>
#include <string_view>

namespace velmo {

/// The value of a non-empty run of digits in `base`: 10 for a decimal literal, 16 for the
/// digits after "0x" of a hexadecimal one (either case), when it fits 64 bits. Leading zeros are
/// allowed. Nothing when the value needs more than 64 bits.
std::optional<std::uint64_t> smallIntegerValue(std::string_view digits, int base);

/// The value of a non-empty run of digits in `base`, as `smallIntegerValue`, of unbounded size.
mpz_class integerValue(std::string_view digits, int base);

/// The value of a character-code literal, apostrophes included: the characters between them,
/// each taken as its 8-bit code, read as the digits of a base-256 number with the first
/// character most significant ('a' is 97, 'ab' would be 97 * 256 + 98). The scanner makes them
/// of one or four characters; up to eight fit the result.
std::uint64_t charCodeValue(std::string_view literal);

/// The single-precision value nearest to a real literal (digits, a full stop, digits; either
/// run may be empty but not both), ties to even. A value too small for single precision is
/// 0.0; a value whose nearest single-precision value is infinite gives nothing.
std::optional<float> realValue(std::string_view literal);

}  // namespace velmo

#endif  // VELMO_LEXER_LITERALS_H_
