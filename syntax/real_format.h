// The text of a real literal's value.
#ifndef VELMO_SYNTAX_REAL_FORMAT_H_
#define VELMO_SYNTAX_REAL_FORMAT_H_

#include <string>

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

}  // namespace velmo

#endif  // VELMO_SYNTAX_REAL_FORMAT_H_
