#include "lexer/literals.h"

#include <gmp.h>

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "syntax/fatal_error.h"

namespace velmo {

namespace {

// Runs short enough to fit 64 bits are converted without building a NUL-terminated copy.
constexpr std::size_t kMaxShortDecimal = 19;
constexpr std::size_t kMaxShortHex = 16;
// 256^8 is 2^64: up to eight characters fit 64 bits.
constexpr std::size_t kMaxShortCharCode = 8;

mpz_class fromUint64(std::uint64_t value) {
  static_assert(sizeof(unsigned long) == sizeof(std::uint64_t), "mpz needs 64-bit longs here");
  return mpz_class(static_cast<unsigned long>(value));
}

}  // namespace

mpz_class integerValue(std::string_view digits, int base) {
  const std::size_t maxShort = base == 16 ? kMaxShortHex : kMaxShortDecimal;
  if (digits.size() <= maxShort) {
    std::uint64_t value = 0;
    const auto [end, ec] =
        std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    if (ec != std::errc() || end != digits.data() + digits.size() || digits.empty()) {
      throw FatalError("integerValue: not a run of digits");
    }
    return fromUint64(value);
  }
  mpz_class value;
  if (mpz_set_str(value.get_mpz_t(), std::string(digits).c_str(), base) != 0) {
    throw FatalError("integerValue: not a run of digits");
  }
  return value;
}

mpz_class charCodeValue(std::string_view literal) {
  if (literal.size() < 2) {
    throw FatalError("charCodeValue: not a character-code literal");
  }
  const std::string_view chars = literal.substr(1, literal.size() - 2);
  if (chars.size() <= kMaxShortCharCode) {
    std::uint64_t value = 0;
    for (const char c : chars) {
      value = value << 8 | static_cast<unsigned char>(c);
    }
    return fromUint64(value);
  }
  mpz_class value;
  for (const char c : chars) {
    value <<= 8;
    value += static_cast<unsigned char>(c);
  }
  return value;
}

std::optional<float> realValue(std::string_view literal) {
  float value = 0.0F;
  const char* const end = literal.data() + literal.size();
  const auto [stop, ec] = std::from_chars(literal.data(), end, value, std::chars_format::fixed);
  if (stop != end) {
    throw FatalError("realValue: not a real literal");
  }
  if (ec == std::errc::result_out_of_range) {
    // Out of range either way; the literal has no exponent, so it is too large exactly when
    // its integer part is not zero.
    const std::string_view integerPart = literal.substr(0, literal.find('.'));
    const bool tooLarge =
        std::any_of(integerPart.begin(), integerPart.end(), [](char c) { return c != '0'; });
    if (tooLarge) {
      return std::nullopt;
    }
    return 0.0F;
  }
  if (ec != std::errc()) {
    throw FatalError("realValue: not a real literal");
  }
  return value;
}

}  // namespace velmo
