// The expansion done the slow, obvious way, pass by pass over the whole program, against the
// real one on random programs.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

#include "app/expand.h"
#include "app/expand_reference_testing.h"
#include "app/program_generator.h"
#include "app/test_support.h"

namespace velmo {
namespace {

TEST(ExpansionMatchesTheLiteralPasses, OnRandomPrograms) {
  // Small bounds, so that runaway programs stop after a few passes.
  const ExpansionLimits limits{6, 4000};
  std::map<std::string, int> outcomes;
  for (std::uint32_t seed = 1; seed <= 250; ++seed) {
    const Program program = testing::ProgramGenerator(seed).program();
    const std::string fast =
        testing::outcome([&] { return expandGenerics({}, {}, program, limits); });
    const std::string slow =
        testing::outcome([&] { return testing::referenceExpandGenerics(program, limits); });
    ASSERT_EQ(fast, slow) << "seed " << seed << "\n" << testing::print(program);
    const std::string fastAll = testing::outcome([&] { return transformProgram(program, limits); });
    ASSERT_EQ(fastAll,
              testing::outcome([&] { return testing::referenceTransformProgram(program, limits); }))
        << "seed " << seed << "\n"
        << testing::print(program);
    ++outcomes[fastAll.starts_with("error: ") ? fastAll : "expanded"];
  }
  // The programs reach every way that the expansion ends.
  for (const char* expected :
       {"expanded", "error: Different length!", "error: typevar not found",
        "error: typevar not foudn", "error: Type argument mismatch",
        "error: Instantiation depth exceeded", "error: Expansion too large"}) {
    EXPECT_GT(outcomes[expected], 0) << expected;
  }
}

TEST(ReferenceOutcome, IsTheCommandsTextOrTheError) {
  const Program program = testing::parse(
      "function id<T> takes T a returns T\n\treturn a\nendfunction\n"
      "function main takes nothing returns nothing\n\tlocal real r = id<real>(1.5)\nendfunction\n");
  EXPECT_EQ(
      testing::referenceOutcome(program, {}),
      "function id_real takes real a returns real\n\treturn a\nendfunction\n"
      "function main takes nothing returns nothing\n\tlocal real r = id_real(1.5)\nendfunction\n"
      "\n");
  EXPECT_EQ(testing::referenceOutcome(program, ExpansionLimits{0, 1000}),
            "error: Instantiation depth exceeded");
}

}  // namespace
}  // namespace velmo
