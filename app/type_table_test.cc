/*
 * Checks the table against functions that work on the trees themselves: printing, mangling,
 * `isConcrete` and `compareJType` supply the expected answers for random types. Two further tests
 * cover what such a comparison leaves open, namely that equal types share one node and that
 * lengths stay computable and capped when the text grows exponentially.
 */
#include "app/type_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "app/instances.h"
#include "app/mangle.h"
#include "syntax/printer.h"
#include "syntax/type_order.h"

namespace velmo {
namespace {

JType param(std::string name, std::vector<JType> args) {
  return ParamType{std::move(name), std::move(args)};
}

// Small random types over few names, so that many of them are equal or share a long start.
JType randomType(std::mt19937& random, int depth) {
  // At depth 0 only the six leaves can be picked, which ends the recursion; above it, four picks
  // in ten make a parameterised type.
  const int pick = std::uniform_int_distribution<int>(0, depth > 0 ? 9 : 5)(random);
  switch (pick) {
    case 0:
      return JInt{};
    case 1:
      return JReal{};
    case 2:
      return JCustom{"List"};
    case 3:
      return JCustom{"Lis"};
    case 4:
      return TypeVar{'T'};
    case 5:
      return TypeVar{'a'};
    default: {
      std::vector<JType> args;
      const int count = std::uniform_int_distribution<int>(0, 2)(random);
      for (int i = 0; i < count; ++i) {
        args.push_back(randomType(random, depth - 1));
      }
      // Picks 7 and 9 give "List", 6 and 8 give "Li", so names that are prefixes of one another
      // meet, also across kinds.
      return param(pick % 2 ? "List" : "Li", std::move(args));
    }
  }
}

// The text of `type` once its concrete parameterised types have their plain names.
std::string plainText(const JType& type) {
  // `mangleTypes` takes a whole program, so the type travels as the return type of a native and is
  // read back from there.
  const Program program = mangleTypes({Topstmt(Native{Const::NotConstant, "n", {}, type})});
  return showJType(*program[0].getIf<Native>()->returns);
}

TEST(TypeTable, NumbersAndOrdersTypesAsTheTreeDoes) {
  // The fixed seed gives the same sequence of random numbers on each run.
  std::mt19937 random(7);
  std::vector<JType> types;
  for (int i = 0; i < 300; ++i) {
    types.push_back(randomType(random, 4));
  }
  TypeTable table;
  std::vector<TypeTable::Id> ids;
  for (const JType& type : types) {
    ids.push_back(table.idOf(type));
  }
  // The first round compares without ranks; the second repeats every check after some types have
  // been ranked.
  for (int round = 0; round < 2; ++round) {
    for (std::size_t i = 0; i < types.size(); ++i) {
      EXPECT_EQ(showJType(table.node(ids[i])), showJType(types[i]));
      EXPECT_EQ(table.plainLength(ids[i]), plainText(types[i]).size()) << showJType(types[i]);
      EXPECT_EQ(table.isConcrete(ids[i]), isConcrete({types[i]}));
      for (std::size_t j = 0; j < types.size(); ++j) {
        const auto expected = compareJType(types[i], types[j]);
        ASSERT_EQ(table.compare(ids[i], ids[j]), expected)
            << showJType(types[i]) << " vs " << showJType(types[j]) << " round " << round;
        // Two types must share a number exactly when the tree order calls them equal.
        ASSERT_EQ(ids[i] == ids[j], std::is_eq(expected));
      }
    }
    // Ranking some of them changes no comparison.
    std::vector<TypeTable::Id> some(ids.begin(), ids.begin() + 100);
    // This sort by number only brings duplicates together for `unique`; `rankTogether` needs
    // distinct types and sets its own order.
    std::sort(some.begin(), some.end());
    some.erase(std::unique(some.begin(), some.end()), some.end());
    table.rankTogether(some);
    for (std::size_t i = 1; i < some.size(); ++i) {
      EXPECT_TRUE(std::is_lt(table.compare(some[i - 1], some[i])));
    }
  }
}

TEST(TypeTable, BuildsEachNodeOnce) {
  TypeTable table;
  const TypeTable::Id integer = table.idOf(JType(JInt{}));
  const std::vector<TypeTable::Id> args = {integer, integer};
  const TypeTable::Id pair = table.param("Pair", args);
  EXPECT_EQ(table.param("Pair", args), pair);
  const JType built = table.node(pair);
  EXPECT_TRUE(built.getIf<ParamType>()->args[0].sameNode(built.getIf<ParamType>()->args[1]));
  EXPECT_EQ(table.idOf(param("Pair", {JInt{}, JInt{}})), pair);
  // Numbering a separately built equal tree just above must not have displaced the first node.
  EXPECT_TRUE(table.node(pair).sameNode(built));
  // A type met as a node is that node.
  const JType list = param("List", {JReal{}});
  EXPECT_TRUE(table.node(table.idOf(list)).sameNode(list));
}

TEST(TypeTable, MeasuresTypesWithoutWalkingThem) {
  TypeTable table;
  TypeTable::Id type = table.idOf(JType(JInt{}));
  // The finished type has 2^100 paths down to `integer`, so following each of them would never
  // finish.
  for (int i = 0; i < 100; ++i) {
    const std::vector<TypeTable::Id> args = {type, type};
    type = table.param("P", args);
  }
  // P_P_..._integer: each level doubles the text and adds "P", "_" and "_".
  EXPECT_EQ(table.plainLength(type), TypeTable::kHuge);
  EXPECT_TRUE(table.isConcrete(type));
  const std::vector<TypeTable::Id> args = {type, table.idOf(JType(TypeVar{'T'}))};
  EXPECT_FALSE(table.isConcrete(table.param("P", args)));
}

}  // namespace
}  // namespace velmo
