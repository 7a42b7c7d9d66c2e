/*
 * Pairs template parameters with type arguments and compares the outcome with expected text, then
 * checks how such pairs become bindings. The table of cases goes through `pairsOf`, which turns
 * both a pairing and a `FatalError` into one string, so successes and failures share a single
 * comparison. The second test works on `TypeBindings` directly, since replacement and order show
 * only there.
 */
#include "expand/matching.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "syntax/fatal_error.h"
#include "syntax/printer.h"
#include "syntax/tree.h"
#include "syntax/tree_builder_testing.h"

namespace velmo {
namespace {

class Matching : public ::testing::Test, protected TreeBuilder {
 protected:
  // The pairs of `maptype` as "T=integer U=real", or the failure's message.
  std::string pairsOf(const std::vector<JType>& formals, const std::vector<JType>& actuals) {
    try {
      std::string text;
      for (const auto& [name, type] : maptype(types(formals), types(actuals))) {
        // The text is empty only before the first pair, so a space goes between pairs and none
        // leads; no pairs at all give "".
        text += (text.empty() ? "" : " ") + std::string(1, name) + "=" + showJType(type);
      }
      return text;
    } catch (const FatalError& error) {
      return error.what();
    }
  }
};

TEST_F(Matching, MaptypePairsParametersWithArguments) {
  const JType listOfInteger = param("List", {integer()});
  struct Case {
    std::vector<JType> formals;
    std::vector<JType> actuals;
    std::string pairs;
  };
  // A repeated variable keeps both its pairs here, and the base names of parameterised types are
  // not compared: List<T> against Set<integer> still gives T=integer.
  const std::vector<Case> cases = {
      {{}, {}, ""},
      {{var('T'), var('U')}, {listOfInteger, real()}, "T=List<integer> U=real"},
      {{var('T'), var('T')}, {integer(), real()}, "T=integer T=real"},
      {{param("List", {var('T')})}, {param("Set", {integer()})}, "T=integer"},
      {{param("P", {var('T'), param("Q", {var('U')})})},
       {param("R", {integer(), param("S", {real()})})},
       "T=integer U=real"},
      {{var('T'), integer()}, {real(), integer()}, "T=real"},
      {{custom("Foo"), var('T')}, {custom("Foo"), integer()}, "T=integer"},
      // The lengths of a list before its elements, at every level.
      {{var('T')}, {}, "Different length!"},
      {{}, {integer()}, "Different length!"},
      {{integer(), var('T')}, {real()}, "Different length!"},
      {{param("List", {var('T'), var('U')})}, {param("Set", {integer()})}, "Different length!"},
      // The pairings without a rule.
      {{var('T'), integer()}, {real(), real()}, "Type argument mismatch"},
      {{custom("Foo")}, {custom("Bar")}, "Type argument mismatch"},
      {{param("List", {var('T')})}, {integer()}, "Type argument mismatch"},
      {{integer()}, {param("List", {})}, "Type argument mismatch"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pairsOf(c.formals, c.actuals), c.pairs)
        << showJType(param("f", c.formals)) << " as " << showJType(param("f", c.actuals));
  }
}

TEST_F(Matching, ALaterBindingReplacesAnEarlierOne) {
  // The third pair binds T again: real takes the place of integer, and two bindings remain from
  // three pairs.
  const TypeBindings bindings = bindTypeVars(types({var('T'), var('U'), var('T')}),
                                             types({integer(), TypeTable::string(), real()}));
  ASSERT_EQ(bindings.size(), 2u);
  EXPECT_EQ(showJType(*bindings.find('T')), "real");
  EXPECT_EQ(showJType(*bindings.find('U')), "string");
  EXPECT_FALSE(bindings.contains('V'));
  // In the order of the characters, by their unsigned codes.
  TypeBindings some;
  // As unsigned codes these are 233, 98 and 65, bound from high to low so that insertion order
  // cannot pass for the sorted one. Compared as signed char, the first would be negative and come
  // before A.
  some.bind('\xe9', integer());
  some.bind('b', integer());
  some.bind('A', real());
  std::string order;
  for (const auto& [var, type] : some) {
    order += var;
  }
  EXPECT_EQ(order, "Ab\xe9");
}

}  // namespace
}  // namespace velmo
