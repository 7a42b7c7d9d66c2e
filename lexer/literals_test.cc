/*
 * Checks the literal conversions at the edges where their behaviour changes: 2^64 for integers,
 * eight characters for character codes, and ties, underflow and overflow for reals. Valid texts
 * are compared with exact values, malformed ones must throw FatalError, and values out of range
 * must give nullopt.
 */
#include "lexer/literals.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "syntax/fatal_error.h"

namespace velmo {
namespace {

constexpr std::uint64_t kMax64 = std::numeric_limits<std::uint64_t>::max();

TEST(IntegerValue, DecimalAndHexadecimalOfAnySize) {
  EXPECT_EQ(integerValue("0", 10), 0);
  EXPECT_EQ(integerValue("017", 10), 17);
  EXPECT_EQ(integerValue("9223372036854775807", 10), mpz_class("9223372036854775807"));
  // This and the next case sit on either side of 2^64: the first is the largest value that comes
  // through the 64-bit conversion, the second the smallest that GMP has to parse.
  EXPECT_EQ(integerValue("18446744073709551615", 10), mpz_class("18446744073709551615"));
  EXPECT_EQ(integerValue("18446744073709551616", 10), mpz_class("18446744073709551616"));
  EXPECT_EQ(integerValue("123456789012345678901234567890", 10),
            mpz_class("123456789012345678901234567890"));
  // Too long for the nineteen-digit loop, yet small: the general conversion skips the leading
  // zeros and still answers in 64 bits.
  EXPECT_EQ(integerValue("000000000000000000000000000042", 10), 42);
  mpz_class tenTo400;
  mpz_ui_pow_ui(tenTo400.get_mpz_t(), 10, 400);
  // Four hundred nines are 10^400 - 1, so the expected value is computed without a second long
  // literal.
  EXPECT_EQ(integerValue(std::string(400, '9'), 10), tenTo400 - 1);
  EXPECT_EQ(integerValue("1F", 16), 31);
  EXPECT_EQ(integerValue("FFff", 16), 65535);
  EXPECT_EQ(integerValue("ffffffffffffffff", 16), mpz_class("18446744073709551615"));
  EXPECT_EQ(integerValue("10000000000000000", 16), mpz_class("18446744073709551616"));
  EXPECT_EQ(integerValue("DeadBeefDeadBeefDeadBeef", 16),
            mpz_class("DEADBEEFDEADBEEFDEADBEEF", 16));
}

TEST(SmallIntegerValue, ExactlyTheValuesOf64Bits) {
  struct Case {
    std::string digits;
    int base;
    std::optional<std::uint64_t> value;
  };
  // Twenty digits may or may not fit, so length alone cannot decide: 18446744073709551615 is
  // returned and 18446744073709551616 is not.
  const Case cases[] = {
      {"0", 10, 0},
      {"00000000000000000000000000000000000000042", 10, 42},
      {"18446744073709551615", 10, kMax64},
      {"018446744073709551615", 10, kMax64},
      {"18446744073709551616", 10, std::nullopt},
      {"99999999999999999999", 10, std::nullopt},
      {std::string(400, '9'), 10, std::nullopt},
      {"fF", 16, 255},
      {"ffffffffffffffff", 16, kMax64},
      {"0000ffffffffffffffff", 16, kMax64},
      {"10000000000000000", 16, std::nullopt},
  };
  for (const Case& c : cases) {
    // The message is cut to 40 characters because one case has 400 digits.
    EXPECT_EQ(smallIntegerValue(c.digits, c.base), c.value) << c.digits.substr(0, 40);
  }
}

TEST(SmallIntegerValue, OnlyARunOfDigits) {
  // "1F" is a valid run in base 16 but not in base 10, and "0x1" shows that the caller has to
  // strip the prefix.
  for (const std::string_view digits : {"", "12a", "-1", "+1", " 1", "1 ", "0x1", "1F"}) {
    EXPECT_THROW(smallIntegerValue(digits, 10), FatalError) << digits;
    EXPECT_THROW(integerValue(digits, 10), FatalError) << digits;
  }
  // A run too long for 64 bits that goes on with something else.
  EXPECT_THROW(integerValue("123456789012345678901234567890x", 10), FatalError);
  EXPECT_THROW(integerValue("1G", 16), FatalError);
}

TEST(CharCodeValue, Base256FirstCharacterMostSignificant) {
  EXPECT_EQ(charCodeValue("''"), 0U);
  EXPECT_EQ(charCodeValue("'a'"), 97U);
  EXPECT_EQ(charCodeValue("'0'"), 48U);
  // The sum works out to 1633837924; reading the characters in the other order would give a
  // different number.
  EXPECT_EQ(charCodeValue("'abcd'"), ((97U * 256 + 98) * 256 + 99) * 256 + 100);
  EXPECT_EQ(charCodeValue("'zzzz'"), 0x7A7A7A7AU);
  EXPECT_EQ(charCodeValue("'\x01\x02\x03\x04\x05\x06\x07\x08'"), 0x0102030405060708U);
  // Bytes above 127 must count as 255 each, not as negative numbers.
  EXPECT_EQ(charCodeValue("'\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF'"), kMax64);
}

TEST(CharCodeValue, NoMoreThanEightCharacters) {
  // Nine characters would need 72 bits, and shifting them in would push the first one out of the
  // result.
  EXPECT_THROW(charCodeValue("'\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF'"), FatalError);
  EXPECT_THROW(charCodeValue("'"), FatalError);
  EXPECT_THROW(charCodeValue(""), FatalError);
}

TEST(RealValue, NearestSinglePrecisionValue) {
  struct Case {
    std::string literal;
    float value;
  };
  const std::string zeros400(400, '0');
  // From 2^24 = 16777216 on, neighbouring floats are 2 apart, so 16777217 and 16777219 are ties
  // and go to the even significands, 16777216 and 16777220. Any non-zero digit after the tie, even
  // behind 400 zeros, must tip the result upwards. The last case lies just below the tie between
  // the largest float and 2^128.
  const Case cases[] = {
      {"5.", 5.0F},
      {".5", 0.5F},
      {"0.", 0.0F},
      {"1.2", 1.2F},
      {"000123.4500", 123.45F},
      {"16777217.0", 16777216.0F},  // halfway between two floats: the even one
      {"16777219.0", 16777220.0F},
      {"16777217.00000000000000000000000000001", 16777218.0F},  // just above halfway
      {"16777217." + zeros400, 16777216.0F},
      {"16777217." + zeros400 + "1", 16777218.0F},
      {"1" + zeros400.substr(0, 38) + ".", 1e38F},
      {"0." + zeros400 + "1", 0.0F},  // underflows to zero, which is not an error
      {"000." + zeros400 + "1", 0.0F},
      {"0.00000000000000000000000000000000000000000000140129846432481707092372958328991613128",
       std::numeric_limits<float>::denorm_min()},
      {"340282346638528859811704183484516925440.0", std::numeric_limits<float>::max()},
      {"340282356779733661637539395458142568447.9999", std::numeric_limits<float>::max()},
  };
  for (const Case& c : cases) {
    const std::optional<float> value = realValue(c.literal);
    ASSERT_TRUE(value.has_value()) << c.literal.substr(0, 60);
    // Compared exactly, without a tolerance, because a result one float away is already wrong.
    EXPECT_EQ(*value, c.value) << c.literal.substr(0, 60);
  }
}

TEST(RealValue, NothingWhenTheNearestValueIsInfinite) {
  // Halfway between the largest float and 2^128 rounds to the even side, which is infinity.
  EXPECT_EQ(realValue("340282356779733661637539395458142568448.0"), std::nullopt);
  EXPECT_EQ(realValue("1" + std::string(39, '0') + "."), std::nullopt);
  // Leading zeros must not make the integer part look like zero, which would turn an overflow into
  // 0.0.
  EXPECT_EQ(realValue("000" + std::string(400, '9') + ".5"), std::nullopt);
}

TEST(RealValue, OnlyARealLiteral) {
  // Exponents are refused: conversion stops at the "e", which leaves text over.
  for (const std::string_view literal : {"", ".", "1.5x", "1e5", "1.5e3", "0x1.8"}) {
    EXPECT_THROW(realValue(literal), FatalError) << literal;
  }
}

}  // namespace
}  // namespace velmo
