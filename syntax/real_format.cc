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

// Below this many bits for the scale, every number of the digit loop fits in 128 bits: the
// loop never holds more than 20 times the scale, and fixing the estimated point may multiply
// the scale by 100.
constexpr double kNarrowScaleBits = 110;

// The decimal digits of a positive finite value and its exponent `point`, with the value
// approximated by 0.d1...dn x 10^point.
struct Digits {
  std::string digits;
  long point;
};

using Narrow = unsigned __int128;

Narrow pow10(Narrow, long exponent) {
  Narrow result = 1;
  for (long i = 0; i < exponent; ++i) {
    result *= 10;
  }
  return result;
}
mpz_class pow10(const mpz_class&, long exponent) {
  mpz_class result;
  mpz_ui_pow_ui(result.get_mpz_t(), 10, static_cast<unsigned long>(exponent));
  return result;
}

// Divides r by s, leaving the remainder in r; the quotient is a single digit.
unsigned takeDigit(Narrow& r, const Narrow& s) {
  const auto digit = static_cast<unsigned>(r / s);
  r %= s;
  return digit;
}
unsigned takeDigit(mpz_class& r, const mpz_class& s) {
  mpz_class digit;
  mpz_fdiv_qr(digit.get_mpz_t(), r.get_mpz_t(), r.get_mpz_t(), s.get_mpz_t());
  return static_cast<unsigned>(digit.get_ui());
}

// Free-format digit generation over exact integers. The value is r/s; the distances from it to
// its lower and upper rounding boundaries are lower/s and upper/s. Every step takes one digit
// of r/s and stops as soon as the digits so far, or the digits so far with the last one raised
// by one, lie strictly inside the boundaries; when both do, the nearer wins, the larger on a
// tie. Stopping at the first such step gives the shortest string. `Int` is exact either way:
// 128-bit integers where the numbers are known to fit, GMP integers elsewhere.
template <class Int>
Digits generate(std::uint32_t significand, int exponent, bool narrowBelow, long point) {
  // Units of a quarter of the value's last place, so that both boundaries are whole numbers.
  Int r = Int(significand) * 4;
  Int upper = 2;
  Int lower = narrowBelow ? 1 : 2;
  Int s = 1;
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
  if (point >= 0) {
    s *= pow10(s, point);
  } else {
    const Int scale = pow10(s, -point);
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
    auto digit = static_cast<char>('0' + takeDigit(r, s));
    const bool truncatedInside = r < lower;
    const bool raisedInside = r + upper > s;
    if (!truncatedInside && !raisedInside) {
      out.digits.push_back(digit);
      continue;
    }
    if (raisedInside && (!truncatedInside || r * 2 >= s)) {
      ++digit;
    }
    out.digits.push_back(digit);
    return out;
  }
}

Digits generate(std::uint32_t significand, int exponent, bool narrowBelow) {
  const double upperBoundary = std::ldexp(significand + 0.5, exponent);
  const long point = static_cast<long>(std::ceil(std::log10(upperBoundary)));
  const double scaleBits = (exponent < 2 ? 2 - exponent : 0) +
                           (point > 0 ? static_cast<double>(point) * std::log2(10.0) : 0);
  if (scaleBits < kNarrowScaleBits) {
    return generate<Narrow>(significand, exponent, narrowBelow, point);
  }
  return generate<mpz_class>(significand, exponent, narrowBelow, point);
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
  if (std::isnan(value)) {
    return "NaN";
  }
  const std::string sign = std::signbit(value) ? "-" : "";
  if (std::isinf(value)) {
    return sign + "Infinity";
  }
  if (value == 0) {
    return sign + "0.0";
  }

  const auto bits = std::bit_cast<std::uint32_t>(value);
  const auto biased = static_cast<int>((bits >> kMantissaBits) & 0xff);
  const std::uint32_t fraction = bits & ((std::uint32_t{1} << kMantissaBits) - 1);
  if (biased == 0) {
    return sign + layOut(generate(fraction, kMinExponent, false));
  }
  // Above a power of two, the gap to the next lower value is half the gap to the next higher.
  return sign + layOut(generate(fraction | (std::uint32_t{1} << kMantissaBits),
                                biased + kMinExponent - 1, fraction == 0 && biased > 1));
}

std::string_view RealTexts::text(float value) {
  const auto bits = std::bit_cast<std::uint32_t>(value);
  // The low bits of the significand and of the exponent tell apart most values seen together.
  Entry& entry = entries_[(bits ^ (bits >> 23) ^ (bits >> 11)) % entries_.size()];
  if (!entry.filled || entry.bits != bits) {
    entry.bits = bits;
    entry.filled = true;
    entry.text = formatReal(value);
  }
  return entry.text;
}

}  // namespace velmo
