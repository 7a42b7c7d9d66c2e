// The value of an integer literal: unbounded, never negative.
#ifndef VELMO_SYNTAX_INTEGER_H_
#define VELMO_SYNTAX_INTEGER_H_

#include <gmpxx.h>

#include <cstdint>
#include <string>

#include "syntax/text_buffer.h"

namespace velmo {

/// A non-negative integer of unbounded size. A value that fits 64 bits is held as one; a larger
/// one refers to a GNU MP integer that its owner (the tree, syntax/tree.h) keeps for as long as
/// the tree lives. Trivially copyable, like the tree's handles; default-constructed it is 0.
class Integer {
 public:
  constexpr Integer() = default;

  /// The value `value`.
  static constexpr Integer fromSmall(std::uint64_t value) { return Integer(value, nullptr); }
  /// The value of `*value`, which must not fit 64 bits and must outlive every copy.
  static Integer fromBig(const mpz_class* value) { return Integer(0, value); }

  /// Whether the value fits 64 bits (and is held as one).
  bool isSmall() const { return big_ == nullptr; }
  std::uint64_t smallValue() const { return small_; }
  const mpz_class& bigValue() const { return *big_; }

  /// Appends the value in decimal: no sign, no leading zeros, "0" for zero.
  void appendDecimal(TextBuffer& out) const;
  /// The value in decimal.
  std::string decimal() const;

  friend bool operator==(const Integer& a, const Integer& b);

 private:
  constexpr Integer(std::uint64_t small, const mpz_class* big) : small_(small), big_(big) {}

  std::uint64_t small_ = 0;
  const mpz_class* big_ = nullptr;
};

}  // namespace velmo

#endif  // VELMO_SYNTAX_INTEGER_H_
