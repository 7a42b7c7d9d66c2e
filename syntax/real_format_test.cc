#include "syntax/real_format.h"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace velmo {
namespace {

// The exact value of a float.
mpq_class exact(float x) { return mpq_class(static_cast<double>(x)); }

mpq_class pow10q(long exponent) {
  mpz_class p;
  mpz_ui_pow_ui(p.get_mpz_t(), 10, static_cast<unsigned long>(std::labs(exponent)));
  return exponent >= 0 ? mpq_class(p) : mpq_class(1) / mpq_class(p);
}

// The reference: the value of the shortest decimal strictly between the midpoints to the
// neighbouring floats, the nearer of equally short ones, the larger of equally near ones.
// Plain search: for each length, every decade that the interval can reach (it lies within half
// and one and a half times the value), and in it the candidates next to the value from below
// and above, clamped to the decade.
struct Reference {
  mpq_class value;
  int length = 0;
};

Reference reference(float x) {
  const mpq_class v = exact(x);
  const float below = std::nextafter(x, 0.0f);
  const float above = std::nextafter(x, std::numeric_limits<float>::infinity());
  const mpq_class next = std::isinf(above) ? mpq_class(mpz_class(1) << 128) : exact(above);
  const mpq_class low = (exact(below) + v) / 2;
  const mpq_class high = (v + next) / 2;
  const long magnitude = static_cast<long>(std::floor(std::log10(static_cast<double>(x))));
  for (int n = 1; n <= 12; ++n) {
    bool found = false;
    Reference best;
    mpq_class bestDistance;
    const mpz_class smallest = pow10q(n - 1).get_num();
    const mpz_class largest = pow10q(n).get_num() - 1;
    for (long p = magnitude - n; p <= magnitude - n + 2; ++p) {
      const mpq_class step = pow10q(p);
      const mpq_class ratio = v / step;
      mpz_class c;
      mpz_fdiv_q(c.get_mpz_t(), ratio.get_num_mpz_t(), ratio.get_den_mpz_t());
      for (const mpz_class& d :
           {mpz_class(c - 1), c, mpz_class(c + 1), mpz_class(c + 2), smallest, largest}) {
        if (d < smallest || d > largest) {
          continue;
        }
        const mpq_class candidate = d * step;
        if (candidate <= low || candidate >= high) {
          continue;
        }
        const mpq_class distance = abs(candidate - v);
        if (!found || distance < bestDistance ||
            (distance == bestDistance && candidate > best.value)) {
          found = true;
          best = {candidate, n};
          bestDistance = distance;
        }
      }
    }
    if (found) {
      return best;
    }
  }
  ADD_FAILURE() << "no decimal found for " << x;
  return {};
}

// Checks the layout (digits, ".", digits; no superfluous zeros), the value against the
// reference, and that the text reads back as the same float.
void expectShortestFixed(float x) {
  SCOPED_TRACE(testing::Message() << "bits 0x" << std::hex << std::bit_cast<std::uint32_t>(x));
  const std::string text = formatReal(x);
  const auto dot = text.find('.');
  ASSERT_NE(dot, std::string::npos) << text;
  const std::string whole = text.substr(0, dot);
  const std::string fraction = text.substr(dot + 1);
  ASSERT_FALSE(whole.empty()) << text;
  ASSERT_FALSE(fraction.empty()) << text;
  ASSERT_EQ(whole.find_first_not_of("0123456789"), std::string::npos) << text;
  ASSERT_EQ(fraction.find_first_not_of("0123456789"), std::string::npos) << text;
  EXPECT_TRUE(whole == "0" || whole[0] != '0') << text;
  EXPECT_TRUE(fraction == "0" || fraction.back() != '0') << text;

  const Reference expected = reference(x);
  const mpz_class digits(whole + fraction, 10);
  const mpq_class shown = digits * pow10q(-static_cast<long>(fraction.size()));
  EXPECT_EQ(shown, expected.value) << text << " expected " << expected.value.get_d();

  float back = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), back);
  EXPECT_EQ(error, std::errc()) << text;
  EXPECT_EQ(end, text.data() + text.size()) << text;
  EXPECT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(x)) << text;
}

TEST(FormatReal, Examples) {
  const struct {
    float value;
    std::string text;
  } cases[] = {
      {0.1f, "0.1"},
      {1.50f, "1.5"},
      {100.0f, "100.0"},
      {9999999.0f, "9999999.0"},
      {1e7f, "10000000.0"},
      {12345678.0f, "12345678.0"},
      {0.05f, "0.05"},
      {0.01f, "0.01"},
      {3.14159265358979f, "3.1415927"},
      {16777217.0f, "16777216.0"},
      {1e-6f, "0.000001"},
      {1.0f, "1.0"},
      // An exact midpoint with an even mantissa is excluded: 1.173e9 would round back here.
      {1172999936.0f, "1172999900.0"},
      {33554488.0f, "33554488.0"},
      // A tie between two shortest candidates goes to the larger.
      {2097152.25f, "2097152.3"},
      {std::ldexp(1.0f, -12), "0.00024414063"},
      {std::numeric_limits<float>::max(), "340282350000000000000000000000000000000.0"},
      {std::numeric_limits<float>::denorm_min(), "0.000000000000000000000000000000000000000000001"},
      {0.0f, "0.0"},
      {std::numeric_limits<float>::infinity(), "Infinity"},
      {-2.5f, "-2.5"},
      {-0.0f, "-0.0"},
      {-std::numeric_limits<float>::infinity(), "-Infinity"},
      {std::numeric_limits<float>::quiet_NaN(), "NaN"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formatReal(c.value), c.text) << c.value;
  }
}

TEST(FormatReal, MidpointsAndTies) {
  for (const float x : {1172999936.0f, 33554488.0f, 94029296.0f, 2097152.25f, std::ldexp(1.0f, -12),
                        356176128.0f, 8388609.0f, 0.3f, 1e10f, 1e-10f}) {
    expectShortestFixed(x);
  }
}

TEST(FormatReal, PowersOfTwoAndTheirNeighbours) {
  for (int e = -149; e <= 127; ++e) {
    const float x = std::ldexp(1.0f, e);
    expectShortestFixed(x);
    if (e > -149) {
      expectShortestFixed(std::nextafter(x, 0.0f));
    }
    expectShortestFixed(std::nextafter(x, std::numeric_limits<float>::infinity()));
  }
}

TEST(FormatReal, SubnormalsAndExtremes) {
  // The smallest subnormals have the widest intervals relative to their size.
  for (std::uint32_t bits = 1; bits <= 400; ++bits) {
    expectShortestFixed(std::bit_cast<float>(bits));
  }
  for (std::uint32_t bits = 0x7fffff; bits > 0x7fff00; --bits) {
    expectShortestFixed(std::bit_cast<float>(bits));  // the largest subnormals
  }
  const std::uint32_t maxBits = std::bit_cast<std::uint32_t>(std::numeric_limits<float>::max());
  for (std::uint32_t bits = maxBits; bits > maxBits - 100; --bits) {
    expectShortestFixed(std::bit_cast<float>(bits));
  }
}

std::vector<float> randomFloats(std::size_t count, std::uint32_t seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<std::uint32_t> bits(1, 0x7f7fffff);  // positive and finite
  std::vector<float> values(count);
  for (auto& v : values) {
    v = std::bit_cast<float>(bits(random));
  }
  return values;
}

TEST(FormatReal, RandomAgainstReference) {
  for (const float x : randomFloats(1000, 20240611)) {
    expectShortestFixed(x);
  }
}

TEST(FormatReal, RandomReadBack) {
  for (const float x : randomFloats(10000, 7)) {
    const std::string text = formatReal(x);
    float back = 0;
    std::from_chars(text.data(), text.data() + text.size(), back);
    ASSERT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(x)) << text;
  }
}

TEST(RealTexts, TheTextsOfFormatReal) {
  // Values that come again and again among many that share a place in the memory of texts;
  // zeros of both signs, infinities and NaN among them.
  std::vector<float> values{0.0f,
                            -0.0f,
                            1.5f,
                            -1.5f,
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN(),
                            0.1f,
                            1e-6f};
  const std::vector<float> others = randomFloats(500, 3);
  values.insert(values.end(), others.begin(), others.end());
  std::mt19937 random(9);
  RealTexts texts;
  for (int i = 0; i < 20000; ++i) {
    const float x = values[random() % (i % 3 == 0 ? values.size() : 12)];
    ASSERT_EQ(texts.text(x), formatReal(x)) << std::bit_cast<std::uint32_t>(x);
  }
}

// A larger sweep, left out of the regular run for its minutes of work: run it with
// --gtest_also_run_disabled_tests.
TEST(FormatReal, DISABLED_MillionsAgainstReference) {
  for (const float x : randomFloats(3000000, 99)) {
    expectShortestFixed(x);
  }
}

}  // namespace
}  // namespace velmo
