/*
 * Converts literal texts to values. Integers are tried in 64 bits first and go to GMP only when
 * they do not fit, so the 64-bit conversion is also where stray characters are caught. Malformed
 * text throws FatalError, while a well-formed integer or real that is too large gives nullopt.
 */
#include "lexer/literals.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <string>
#include <system_error>

#include "syntax/fatal_error.h"

namespace velmo {
namespace {

// 256^8 is 2^64: up to eight characters fit 64 bits.
constexpr std::size_t kMaxCharCode = 8;

[[noreturn]] void notDigits(const char* function) {
  throw FatalError(std::string(function) + ": not a run of digits");
}

}  // namespace

std::optional<std::uint64_t> smallIntegerValue(std::string_view digits, int base) {
  // Nineteen decimal digits always fit: most literals are read here, without the general
  // conversion.
  constexpr std::size_t kSafeDecimals = 19;
  if (base == 10 && !digits.empty() && digits.size() <= kSafeDecimals) {
    std::uint64_t value = 0;
    for (const char c : digits) {
      // A character below '0' wraps to a huge unsigned number, so the one test against 9 rejects
      // it too.
      const auto digit = static_cast<unsigned>(c - '0');
      if (digit > 9) {
        notDigits("smallIntegerValue");
      }
      value = value * 10 + digit;
    }
    return value;
  }
  std::uint64_t value = 0;
  const char* const end = digits.data() + digits.size();
  const auto [stop, ec] = std::from_chars(digits.data(), end, value, base);
  // from_chars runs past all the digits even when they overflow, so a stray character is noticed
  // after a run of any length. Empty input leaves stop at end and shows up only as
  // invalid_argument.
  if (stop != end || ec == std::errc::invalid_argument) {
    notDigits("smallIntegerValue");
  }
  if (ec == std::errc::result_out_of_range) {
    return std::nullopt;
  }
  return value;
}

mpz_class integerValue(std::string_view digits, int base) {
  if (const std::optional<std::uint64_t> small = smallIntegerValue(digits, base)) {
    mpz_class value;
    mpz_import(value.get_mpz_t(), 1, -1, sizeof *small, 0, 0, &*small);
    return value;
  }
  // The digits are already checked here; GMP's own parser would skip blanks.
  return mpz_class(std::string(digits), base);
}

std::uint64_t charCodeValue(std::string_view literal) {
  // The short case is tested first because size() - 2 is unsigned and would wrap.
  if (literal.size() < 2 || literal.size() - 2 > kMaxCharCode) {
    throw FatalError("charCodeValue: not a character-code literal");
  }
  std::uint64_t value = 0;
  for (const char c : literal.substr(1, literal.size() - 2)) {
    // Without the cast a byte such as 0xFF could sign-extend over the characters before it.
    value = value << 8 | static_cast<unsigned char>(c);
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
  // Only empty text gets here, since with nothing to read stop equals end.
  if (ec != std::errc()) {
    throw FatalError("realValue: not a real literal");
  }
  return value;
}

}  // namespace velmo
