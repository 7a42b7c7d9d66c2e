/*
 * Prints and compares integers in whichever form they are held: the 64-bit word, or the GNU MP
 * value when the big pointer is set.
 */
#include "syntax/integer.h"

#include <array>
#include <charconv>

namespace velmo {

void Integer::appendDecimal(TextBuffer& out) const {
  if (big_ != nullptr) {
    out += std::string_view(big_->get_str());
    return;
  }
  std::array<char, 20> digits;  // 2^64 - 1 has 20 digits
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), small_).ptr;
  out.append(digits.data(), static_cast<std::size_t>(end - digits.data()));
}

std::string Integer::decimal() const {
  TextBuffer out;
  appendDecimal(out);
  return out.str();
}

bool operator==(const Integer& a, const Integer& b) {
  if (a.isSmall() != b.isSmall()) {
    return false;  // a big value never fits 64 bits
  }
  // Big values compare by number, not by pointer, so separately stored copies are equal.
  return a.isSmall() ? a.small_ == b.small_ : *a.big_ == *b.big_;
}

}  // namespace velmo
