/*
 * Checks the two forms of an integer around their border at 2^64, both as made directly and as the
 * tree makes them from GNU MP values. The tests that need big values declare their own tree first,
 * since such an integer only points at a value the tree owns. They cover the choice of form, the
 * printed digits, equality and the lifetime of big values.
 */
#include "syntax/integer.h"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "syntax/text_buffer.h"
#include "syntax/tree.h"

namespace velmo {
namespace {

constexpr std::uint64_t kMax64 = std::numeric_limits<std::uint64_t>::max();

TEST(Integer, ValueInitialisedIsZero) {
  const Integer zero{};
  EXPECT_TRUE(zero.isSmall());
  EXPECT_EQ(zero.smallValue(), 0U);
  EXPECT_EQ(zero.decimal(), "0");
  EXPECT_EQ(zero, Integer::fromSmall(0));
}

// The tree holds a value as 64 bits exactly when it fits them.
TEST(Integer, SmallUpTo64BitsAndBigBeyond) {
  Tree tree;
  // The fourth and fifth cases are 2^64 - 1 and 2^64, the last small value and the first big one.
  const struct {
    const char* decimal;
    bool small;
  } cases[] = {
      {"0", true},
      {"1", true},
      {"4294967296", true},
      {"18446744073709551615", true},
      {"18446744073709551616", false},
      {"340282366920938463463374607431768211456", false},
      {"123456789012345678901234567890123456789012345678901234567890", false},
  };
  for (const auto& c : cases) {
    const Integer value = tree.integer(mpz_class(c.decimal));
    EXPECT_EQ(value.isSmall(), c.small) << c.decimal;
    EXPECT_EQ(value.decimal(), c.decimal);
    if (c.small) {
      EXPECT_EQ(mpz_class(std::to_string(value.smallValue())), mpz_class(c.decimal));
    } else {
      EXPECT_EQ(value.bigValue(), mpz_class(c.decimal));
    }
  }
  EXPECT_EQ(tree.integer(mpz_class("18446744073709551615")).smallValue(), kMax64);
}

TEST(Integer, AppendsItsDecimalDigits) {
  Tree tree;
  TextBuffer out;
  // Starting with text in the buffer shows that appendDecimal adds to it and does not replace it.
  out += "x=";
  Integer::fromSmall(kMax64).appendDecimal(out);
  out += ' ';
  Integer::fromSmall(0).appendDecimal(out);
  out += ' ';
  Integer::fromSmall(1000).appendDecimal(out);
  out += ' ';
  tree.integer(mpz_class(1) << 64).appendDecimal(out);
  EXPECT_EQ(out.view(), "x=18446744073709551615 0 1000 18446744073709551616");
}

TEST(Integer, EqualByValue) {
  Tree tree;
  const mpz_class big = (mpz_class(1) << 70) + 5;
  // Two big values held apart are equal when their values are.
  EXPECT_EQ(tree.integer(big), tree.integer(big));
  EXPECT_FALSE(tree.integer(big) == tree.integer(big + 1));
  EXPECT_EQ(tree.integer(mpz_class(42)), Integer::fromSmall(42));
  EXPECT_FALSE(Integer::fromSmall(42) == Integer::fromSmall(43));
  // A big value keeps 0 in its small word, so here only the check of the form tells the two apart.
  EXPECT_FALSE(Integer::fromSmall(0) == tree.integer(mpz_class(1) << 64));
  EXPECT_FALSE(Integer::fromSmall(kMax64) == tree.integer(mpz_class(1) << 64));
  // A big value equal to a small one in its low 64 bits is not equal to it.
  EXPECT_FALSE(Integer::fromSmall(5) == tree.integer((mpz_class(1) << 64) + 5));
}

TEST(Integer, BigValuesLiveAsLongAsTheTree) {
  Tree tree;
  std::vector<Integer> values;
  for (int i = 0; i < 1000; ++i) {
    // The shifts run from 64 to 1063, so every value is at least 2^64 and held as big, which
    // bigValue() below relies on.
    mpz_class value = mpz_class(1) << (64 + i);
    values.push_back(tree.integer(value));
    value = 0;  // the tree holds a copy
  }
  for (int i = 0; i < 1000; ++i) {
    ASSERT_EQ(values[static_cast<std::size_t>(i)].bigValue(), mpz_class(1) << (64 + i)) << i;
  }
}

}  // namespace
}  // namespace velmo
