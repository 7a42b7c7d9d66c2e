#include "syntax/real_format.h"

#include <gmpxx.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

namespace velmo {
namespace {

constexpr int kMantissaBits = 23;
constexpr int kMinExponent = -149;  // of the least significant bit of a subnormal

// The decimal digits of a positive finite value and its exponent `point`, with the value
// approximated by 0.d1...dn x 10^point.
struct Digits {
  std::string digits;
  long point;
};

mpz_class pow10(unsigned long exponent) {
  mpz_class result;
  mpz_ui_pow_ui(result.get_mpz_t(), 10, exponent);
  return result;
}

// Free-format digit generation over exact integers. The value is r/s; the distances from it to
// its lower and upper rounding boundaries are lower/s and upper/s. Every step takes one digit
// of r/s and stops as soon as the digits so far, or the digits so far with the last one raised
// by one, lie strictly inside the boundaries; when both do, the nearer wins, the larger on a
// tie. Stopping at the first such step gives the shortest string.
Digits generate(std::uint32_t significand, int exponent, bool narrowBelow) {
  // Units of a quarter of the value's last place, so that both boundaries are whole numbers.
  mpz_class r = mpz_class(significand) * 4;
  mpz_class upper = 2;
  mpz_class lower = narrowBelow ? 1 : 2;
  mpz_class s = 1;
  const int unitExponent = exponent - 2;
  if (unitExponent >= 0) {
    r <<= unitExponent;
    upper <<= unitExponent;
    lower <<= unitExponent;
  } else {
    s <<= -unitExponent;
  }

  // Scale so that the upper boundary lies in (0.1, 1] of s: the first digit is then the one of
  // 10^(point-1), and no digit string of this point can reach the boundary from above.
  const double estimate = std::ceil(std::log10(std::ldexp(significand + 0.5, exponent)));
  long point = static_cast<long>(estimate);
  if (point >= 0) {
    s *= pow10(static_cast<unsigned long>(point));
  } else {
    const mpz_class scale = pow10(static_cast<unsigned long>(-point));
    r *= scale;
    upper *= scale;
    lower *= scale;
  }
  while (r + upper > s) {
    s *= 10;
    ++point;
  }
  while ((r + upper) * 10 <= s) {
    r *= 10;
    upper *= 10;
    lower *= 10;
    --point;
  }

  Digits out{{}, point};
  while (true) {
    r *= 10;
    upper *= 10;
    lower *= 10;
    mpz_class digit;
    mpz_fdiv_qr(digit.get_mpz_t(), r.get_mpz_t(), r.get_mpz_t(), s.get_mpz_t());
    auto d = static_cast<char>('0' + digit.get_ui());
    const bool truncatedInside = r < lower;
    const bool raisedInside = r + upper > s;
    if (!truncatedInside && !raisedInside) {
      out.digits.push_back(d);
      continue;
    }
    if (raisedInside && (!truncatedInside || 2 * r >= s)) ++d;
    out.digits.push_back(d);
    return out;
  }
}

std::string layOut(const Digits& value) {
  const std::string& digits = value.digits;
  const long count = static_cast<long>(digits.size());
  if (value.point <= 0) {
    return "0." + std::string(static_cast<std::size_t>(-value.point), '0') + digits;
  }
  if (value.point >= count) {
    return digits + std::string(static_cast<std::size_t>(value.point - count), '0') + ".0";
  }
  const auto whole = static_cast<std::size_t>(value.point);
  return digits.substr(0, whole) + "." + digits.substr(whole);
}

}  // namespace

std::string formatReal(float value) {
  if (std::isnan(value)) return "NaN";
  const std::string sign = std::signbit(value) ? "-" : "";
  if (std::isinf(value)) return sign + "Infinity";
  if (value == 0) return sign + "0.0";

  const auto bits = std::bit_cast<std::uint32_t>(value);
  const auto biased = static_cast<int>((bits >> kMantissaBits) & 0xff);
  const std::uint32_t fraction = bits & ((std::uint32_t{1} << kMantissaBits) - 1);
  if (biased == 0) return sign + layOut(generate(fraction, kMinExponent, false));
  // Above a power of two, the gap to the next lower value is half the gap to the next higher.
  return sign + layOut(generate(fraction | (std::uint32_t{1} << kMantissaBits),
                                biased + kMinExponent - 1, fraction == 0 && biased > 1));
}

}  // namespace velmo
