/*
 * Makes an `Integer` from a GMP number, small when 64 bits are enough and otherwise kept in the
 * tree.
 */
#include "syntax/tree.h"

namespace velmo {

Integer Tree::integer(const mpz_class& value) {
  if (mpz_sizeinbase(value.get_mpz_t(), 2) <= 64) {
    // For zero, `mpz_export` writes nothing, so this initial value is the result.
    std::uint64_t small = 0;
    mpz_export(&small, nullptr, -1, sizeof small, 0, 0, value.get_mpz_t());
    return Integer::fromSmall(small);
  }
  // A deque does not move its elements when it grows at the end, so the stored pointer stays
  // valid.
  return Integer::fromBig(&bigIntegers_.emplace_back(value));
}

}  // namespace velmo
