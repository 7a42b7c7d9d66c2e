/*
 * Checks the request functions on types built by hand and on one parsed program. The program test
 * runs the whole path, from the parser through `forEachRequest` to the sorted keys, which `show`
 * turns into one line of text for comparison. The `applyAll` test needs no tree.
 */
#include "expand/requests.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "expand/expansion_testing.h"
#include "syntax/printer.h"
#include "syntax/tree.h"
#include "syntax/tree_builder_testing.h"

namespace velmo {
namespace {

class Requests : public ::testing::Test, protected TreeBuilder {
 protected:
  static std::string show(const std::vector<InstanceKey>& keys) {
    std::string text;
    for (const InstanceKey key : keys) {
      // Keys are shown in the order given, so an expected text fixes their order and number as
      // well as their content.
      text += (text.empty() ? "" : " ") + showJType(key.type);
    }
    return text;
  }
};

TEST_F(Requests, IsConcreteLooksForTypeVariablesAtEveryDepth) {
  struct Case {
    std::vector<JType> types;
    bool concrete;
  };
  const std::vector<Case> cases = {
      {{}, true},
      {{integer(), custom("T"), param("Foo", {})}, true},
      {{var('T')}, false},
      {{integer(), param("Pair", {param("List", {real()}), param("List", {var('U')})})}, false},
      {{param("T", {integer()})}, true},  // a one-letter base name is no variable
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isConcrete(c.types), c.concrete);
    EXPECT_EQ(isGeneric(c.types), !c.concrete);
  }
}

TEST_F(Requests, IsConcreteLooksAtASharedPartOnce) {
  // Pair<Pair<...>> two hundred levels deep over one node per level: 2^200 paths.
  JType concrete = integer();
  JType generic = var('T');
  for (int i = 0; i < 200; ++i) {
    concrete = param("Pair", {concrete, concrete});
    generic = param("Pair", {generic, generic});
  }
  EXPECT_TRUE(isConcrete(tree.list({concrete})));
  // The concrete element stands first, so the test has to go on to the second to find the
  // variable.
  EXPECT_FALSE(isConcrete(tree.list({concrete, generic})));
}

TEST_F(Requests, KeysOrderByNameThenArguments) {
  // Each key is less than the next.
  const std::vector<JType> ascending = {
      param("List", {custom("zzz")}),
      param("List", {var('A')}),
      param("Pair", {}),
      param("Pair", {integer()}),
      param("Pair", {real()}),
      param("Pair", {real(), integer()}),
      param("Pair", {param("A", {})}),
      param("PairX", {}),
      param("push", {TypeTable::code()}),
      param("\xe9", {}),
  };
  // Comparing neighbours is enough for an ascending list: ten keys, nine pairs. The last name is
  // the byte 0xE9, which must compare as unsigned to follow push; as a negative signed char it
  // would sort before List.
  for (std::size_t i = 0; i + 1 < ascending.size(); ++i) {
    EXPECT_LT(InstanceKey{ascending[i]}, InstanceKey{ascending[i + 1]}) << i;
    EXPECT_FALSE(InstanceKey{ascending[i]} == InstanceKey{ascending[i + 1]}) << i;
  }
  const InstanceKey key{param("Pair", {param("List", {integer()})})};
  EXPECT_EQ(key.name(), "Pair");
  EXPECT_EQ(key, InstanceKey{param("Pair", {param("List", {integer()})})});
}

TEST_F(Requests, ComeFromConcreteCallsAndLocalsOnly) {
  const Program program =
      testing::parse(tree,
                     "globals\n"
                     "integer g = fromGlobal<integer>()\n"
                     "List<real> h\n"
                     "endglobals\n"
                     "struct S<T>\n"
                     "\tList<code> member\n"
                     "endstruct\n"
                     "function f<T> takes List<string> p returns List<boolean>\n"
                     "\tlocal List<T> generic\n"
                     "\tlocal List<integer> array arr\n"
                     "\tlocal Pair<List<integer>,real> nested\n"
                     "\tlocal List<integer> again = make<T>(1)\n"
                     "\tset a = Pair<integer,real>.method(make<integer>(b<>()), c<List<X>>())\n"
                     "\tif x then\n"
                     "\tloop\n"
                     "\tlocal Deep<integer> d = make<integer>()\n"
                     "\tendloop\n"
                     "\tendif\n"
                     "\tcall plain(function f)\n"
                     "endfunction\n");
  // make<integer> is called twice but listed once, and b<> counts although its argument list is
  // empty. make<T> and c<List<X>> still hold a variable, and plain is not parameterised, so they
  // ask for nothing.
  EXPECT_EQ(show(calledInstances(program)), "b<> fromGlobal<integer> make<integer>");
  // The local `again` gives List<integer>; the List<integer> inside `nested` is no request of its
  // own, because only the whole declared type is looked at.
  EXPECT_EQ(show(localInstances(program)), "Deep<integer> List<integer> Pair<List<integer>,real>");
}

TEST_F(Requests, ApplyAllFoldsFromTheLeft) {
  const std::vector<std::string> items = {"a", "b", "c"};
  auto step = [](const std::string& item, const std::string& so) { return "(" + so + item + ")"; };
  // The brackets record the order of the steps: s, (sa), ((sa)b), (((sa)b)c). The start is an
  // explicit std::string because it fixes the type of the running value, which must be able to
  // hold what the step returns.
  EXPECT_EQ(applyAll(step, items, std::string("s")), "(((sa)b)c)");
  EXPECT_EQ(applyAll(step, std::vector<std::string>{}, std::string("s")), "s");
}

}  // namespace
}  // namespace velmo
