// The text of a real literal's value.
#ifndef VELMO_SYNTAX_REAL_FORMAT_H_
#define VELMO_SYNTAX_REAL_FORMAT_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace velmo {

/// The display of a single-precision value as a real literal of the language: the shortest
/// decimal digit string that lies strictly between the value's two rounding boundaries (the
/// midpoints to its neighbouring single-precision values, both excluded); of two equally short
/// strings the one nearer to the value, of two equally near the larger. Always in fixed
/// notation with at least one digit on each side of the point, never with an exponent, since
/// the language's real literal has none: 0.05 gives "0.05", 1e7 gives "10000000.0". Zero gives
/// "0.0", an infinite value "Infinity", NaN "NaN"; a negative value gets a leading "-". The text
/// reads back as the same value.
std::string formatReal(float value);

/// The texts of `formatReal`, remembered for the values met last: a program writes the same few
/// reals again and again, and finding a value's shortest digits costs far more than a lookup.
class RealTexts {
 public:
  /// `formatReal(value)`, valid until the next call.
  std::string_view text(float value);

 private:
  struct Entry {
    std::uint32_t bits = 0;
    bool filled = false;
    std::string text;
  };
  std::array<Entry, 64> entries_;
};

}  // namespace velmo

#endif  // VELMO_SYNTAX_REAL_FORMAT_H_
