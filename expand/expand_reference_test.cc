// The expansion against the slow, obvious one, pass by pass over the whole program, on random
// programs.
#include "expand/expand_reference_testing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

#include "expand/expansion_testing.h"
#include "expand/program_generator_testing.h"
#include "syntax/tree.h"

namespace velmo {
namespace {

TEST(ExpansionMatchesTheLiteralPasses, OnRandomPrograms) {
  // Small bounds, so that runaway programs stop after a few passes.
  const ExpansionLimits limits{6, 4000};
  std::map<std::string, int> outcomes;
  for (std::uint32_t seed = 1; seed <= 400; ++seed) {
    Tree tree;
    const Program program = testing::ProgramGenerator(seed, tree).program();
    const std::string fast = testing::engineOutcome(tree, program, limits);
    ASSERT_EQ(fast, testing::referenceOutcome(tree, program, limits)) << "seed " << seed << "\n"
                                                                      << testing::print(program);
    ++outcomes[fast.starts_with("error: ") ? fast : "expanded"];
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
  Tree tree;
  const std::string text =
      "function id<T> takes T a returns T\n\treturn a\nendfunction\n"
      "function main takes nothing returns nothing\n\tlocal real r = id<real>(1.5)\nendfunction\n";
  const Program program = testing::parse(tree, text);
  EXPECT_EQ(
      testing::referenceOutcome(tree, program, {}),
      "function id_real takes real a returns real\n\treturn a\nendfunction\n"
      "function main takes nothing returns nothing\n\tlocal real r = id_real(1.5)\nendfunction\n"
      "\n");
  EXPECT_EQ(testing::referenceOutcome(tree, program, ExpansionLimits{0, 1000}),
            "error: Instantiation depth exceeded");
  EXPECT_EQ(testing::referenceOutcome(tree, program, {}), testing::expanded(text) + "\n");
}

}  // namespace
}  // namespace velmo
