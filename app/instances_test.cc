/*
 * Checks how requests are recognised, ordered and gathered, and how applyAll folds. Types and keys
 * are built by hand for the first two, while the gathering test parses one program that mixes uses
 * that count with uses that do not, and compares the printed keys.
 */
#include "app/instances.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/test_support.h"
#include "syntax/printer.h"

namespace velmo {
namespace {

JType var(char name) { return TypeVar{name}; }
JType param(std::string name, std::vector<JType> args) {
  return ParamType{std::move(name), std::move(args)};
}

std::string show(const std::vector<InstanceKey>& keys) {
  std::string text;
  for (const InstanceKey& key : keys) {
    text += (text.empty() ? "" : " ") + showJType(param(key.name, key.args));
  }
  return text;
}

TEST(IsConcrete, LooksForTypeVariablesAtEveryDepth) {
  struct Case {
    std::vector<JType> types;
    bool concrete;
  };
  const std::vector<Case> cases = {
      {{}, true},
      {{JInt{}, JCustom{"T"}, param("Foo", {})}, true},
      {{var('T')}, false},
      {{JInt{}, param("Pair", {param("List", {JReal{}}), param("List", {var('U')})})}, false},
      {{param("T", {JInt{}})}, true},  // a one-letter base name is no variable
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isConcrete(c.types), c.concrete);
    EXPECT_EQ(isGeneric(c.types), !c.concrete);
  }
}

TEST(IsConcrete, LooksAtASharedPartOnce) {
  // Pair<Pair<...>> two hundred levels deep over one node per level: 2^200 paths.
  JType concrete = JInt{};
  JType generic = var('T');
  for (int i = 0; i < 200; ++i) {
    concrete = param("Pair", {concrete, concrete});
    generic = param("Pair", {generic, generic});
  }
  EXPECT_TRUE(isConcrete({concrete}));
  // The concrete tree comes first, so its recorded nodes must not hide the variable at the bottom
  // of the second.
  EXPECT_FALSE(isConcrete({concrete, generic}));
}

TEST(InstanceKey, OrdersByNameThenArguments) {
  // Each key is less than the next.
  const std::vector<InstanceKey> ascending = {
      {"List", {JCustom{"zzz"}}},
      {"List", {var('A')}},
      {"Pair", {}},
      {"Pair", {JInt{}}},
      {"Pair", {JReal{}}},
      {"Pair", {JReal{}, JInt{}}},
      {"Pair", {param("A", {})}},
      {"PairX", {}},
      {"push", {JCode{}}},
      {"\xe9", {}},
  };
  // Neighbours suffice if the order is transitive. The last key holds character code 233, which
  // must sort after the p of push (112) and so has to be compared as unsigned.
  for (std::size_t i = 0; i + 1 < ascending.size(); ++i) {
    EXPECT_LT(ascending[i], ascending[i + 1]) << i;
    EXPECT_FALSE(ascending[i] == ascending[i + 1]) << i;
  }
  EXPECT_EQ((InstanceKey{"Pair", {param("List", {JInt{}})}}),
            (InstanceKey{"Pair", {param("List", {JInt{}})}}));
}

TEST(Requests, ComeFromConcreteCallsAndLocalsOnly) {
  const Program program = testing::parse(
      "globals\n"
      "\tinteger g = fromGlobal<integer>()\n"
      "\tList<real> h\n"
      "endglobals\n"
      "struct S<T>\n"
      "\tList<code> member\n"
      "endstruct\n"
      "function f<T> takes List<string> p returns List<boolean> \n"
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
  // make<integer> is called twice and listed once, b<> counts because its empty argument list is
  // concrete, and make<T> and c<List<X>> are left out for their variables.
  EXPECT_EQ(show(calledInstances(program)), "b<> fromGlobal<integer> make<integer>");
  // List<integer> comes from the local named again, not from the array arr. The global, member,
  // parameter and return types are missing because they are not local variable statements.
  EXPECT_EQ(show(localInstances(program)), "Deep<integer> List<integer> Pair<List<integer>,real>");
}

TEST(ApplyAll, FoldsFromTheLeft) {
  const std::vector<std::string> items = {"a", "b", "c"};
  auto step = [](const std::string& item, const std::string& so) { return "(" + so + item + ")"; };
  // The item is the first argument of step and the accumulated value the second.
  EXPECT_EQ(applyAll(step, items, std::string("s")), "(((sa)b)c)");
  EXPECT_EQ(applyAll(step, std::vector<std::string>{}, std::string("s")), "s");
}

}  // namespace
}  // namespace velmo
