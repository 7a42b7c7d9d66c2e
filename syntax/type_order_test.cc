#include "syntax/type_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <compare>
#include <cstddef>
#include <initializer_list>
#include <random>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "syntax/ast.h"
#include "syntax/printer.h"
#include "syntax/tree_dump_testing.h"
#include "syntax/type_table.h"

namespace velmo {
namespace {

using std::string_view_literals::operator""sv;

// Types of one table, built the way the tables below write them.
class Types {
 public:
  JType integer() const { return TypeTable::integer(); }
  JType real() const { return TypeTable::real(); }
  JType string() const { return TypeTable::string(); }
  JType boolean() const { return TypeTable::boolean(); }
  JType code() const { return TypeTable::code(); }
  JType custom(std::string_view name) { return table.custom(name); }
  JType var(char name) { return table.var(name); }
  JType param(std::string_view name, std::initializer_list<JType> args) {
    return table.param(name, List<JType>(args.begin(), args.size()));
  }

  TypeTable table;
};

struct OrderCase {
  JType a;
  JType b;
};

void expectLess(const OrderCase& c) {
  SCOPED_TRACE(dumpJType(c.a) + " < " + dumpJType(c.b));
  EXPECT_EQ(compareJType(c.a, c.b), std::strong_ordering::less);
  EXPECT_EQ(compareJType(c.b, c.a), std::strong_ordering::greater);
  EXPECT_FALSE(equalJType(c.a, c.b));
  EXPECT_FALSE(equalJType(c.b, c.a));
}

// Each row: a is less than b. Within one table and, walking the types in full, across two.
TEST(CompareJType, Less) {
  Types x;
  Types y;
  for (const bool across : {false, true}) {
    Types& o = across ? y : x;
    const OrderCase cases[] = {
        // Alternatives in declaration order, whatever their fields.
        {x.integer(), o.real()},
        {x.real(), o.string()},
        {x.string(), o.boolean()},
        {x.boolean(), o.code()},
        {x.code(), o.custom("")},
        {x.integer(), o.param("A", {})},
        {x.custom("zzz"), o.var('A')},
        {x.var('A'), o.param("A", {})},
        {x.custom("\xff"), o.var('\0')},
        // Names: unsigned codes, a proper prefix first.
        {x.var('T'), o.var('a')},
        {x.var('z'), o.var('\x80')},
        {x.custom("List"), o.custom("list")},
        {x.custom("Pair"), o.custom("PairX")},
        {x.custom(""), o.custom("a")},
        {x.custom("List_9"), o.custom("List_A")},
        {x.custom("List_Z"), o.custom("List__")},
        {x.custom("List__"), o.custom("List_a")},
        {x.custom("zz"), o.custom("\xe9t\xe9")},
        {x.custom("a\0b"sv), o.custom("ab")},
        {x.custom("a"), o.custom("a\0"sv)},
        {x.custom("LongNamePrefix"), o.custom("LongNamePrefixA")},
        {x.custom("LongNamePrefixA"), o.custom("LongNamePrefixB")},
        // Parameterised types: the name first, then the arguments, a proper prefix first.
        {x.param("List", {}), o.param("List", {o.integer()})},
        {x.param("List", {x.integer()}), o.param("List", {o.real()})},
        {x.param("List", {x.real()}), o.param("List", {o.real(), o.integer()})},
        {x.param("A", {x.code()}), o.param("B", {})},
        {x.param("L", {x.custom("Foo")}), o.param("L", {o.var('T')})},
        {x.param("P", {x.param("L", {x.integer()}), x.real()}),
         o.param("P", {o.param("L", {o.integer()}), o.boolean()})},
        {x.param("LongNamePrefixA", {x.code()}), o.param("LongNamePrefixB", {o.integer()})},
    };
    for (const OrderCase& c : cases) {
      expectLess(c);
    }
  }
}

TEST(CompareJType, Equal) {
  Types x;
  Types y;
  for (const bool across : {false, true}) {
    Types& o = across ? y : x;
    const OrderCase cases[] = {
        {x.integer(), o.integer()},
        {x.code(), o.code()},
        {x.custom("List"), o.custom("List")},
        {x.custom(""), o.custom("")},
        {x.var('T'), o.var('T')},
        {x.param("Foo", {}), o.param("Foo", {})},
        {x.param("Pair", {x.param("List", {x.integer()}), x.real()}),
         o.param("Pair", {o.param("List", {o.integer()}), o.real()})},
    };
    for (const OrderCase& c : cases) {
      SCOPED_TRACE(dumpJType(c.a));
      EXPECT_EQ(compareJType(c.a, c.b), std::strong_ordering::equal);
      EXPECT_TRUE(equalJType(c.a, c.b));
      // Within one table, equal types are one node.
      EXPECT_EQ(c.a.sameNode(c.b), !across || c.a.index() < 5);
    }
  }
  // Same text, different alternatives.
  EXPECT_FALSE(equalJType(x.var('T'), x.custom("T")));
  EXPECT_FALSE(equalJType(x.param("List", {}), x.custom("List")));
}

TEST(CompareNames, UnsignedCodesAndPrefixes) {
  EXPECT_EQ(compareNames("", ""), std::strong_ordering::equal);
  EXPECT_EQ(compareNames("", "a"), std::strong_ordering::less);
  EXPECT_EQ(compareNames("ab", "a"), std::strong_ordering::greater);
  EXPECT_EQ(compareNames("a\x7f", "a\x80"), std::strong_ordering::less);
  EXPECT_EQ(compareNames("\xff", "\xfe\xff"), std::strong_ordering::greater);
  EXPECT_EQ(compareNames("a\0"sv, "a"), std::strong_ordering::greater);
}

TEST(CompareJTypes, ElementByElement) {
  Types t;
  const auto list = [](std::initializer_list<JType> types) { return std::vector<JType>(types); };
  EXPECT_EQ(compareJTypes({}, {}), std::strong_ordering::equal);
  EXPECT_EQ(compareJTypes({}, list({t.integer()})), std::strong_ordering::less);
  EXPECT_EQ(compareJTypes(list({t.real(), t.integer()}), list({t.real()})),
            std::strong_ordering::greater);
  EXPECT_EQ(compareJTypes(list({t.custom("Foo")}), list({t.var('T')})), std::strong_ordering::less);
  EXPECT_EQ(compareJTypes(list({t.integer(), t.param("L", {t.integer()})}),
                          list({t.integer(), t.param("L", {t.integer()})})),
            std::strong_ordering::equal);
}

// Random types of varied shapes, over the names below.
class RandomTypes {
 public:
  explicit RandomTypes(TypeTable& table, unsigned seed) : table_(table), random_(seed) {}

  JType type(int depth) {
    switch (pick(depth > 0 ? 10 : 7)) {
      case 0:
        return keyword();
      case 1:
      case 2:
        return table_.custom(name());
      case 3:
        return table_.var(kVars[pick(std::size(kVars))]);
      default: {
        std::vector<JType> args(pick(4));
        for (JType& arg : args) {
          arg = type(depth - 1);
        }
        return table_.param(name(), args);
      }
    }
  }

  // A type `name<args>` whose arguments come from `from`, as instances asking for instances
  // of their own arguments make them.
  JType over(const std::vector<JType>& from) {
    std::vector<JType> args(pick(4));
    for (JType& arg : args) {
      arg = pick(5) == 0 ? type(1) : from[pick(from.size())];
    }
    return table_.param(name(), args);
  }

  // A type `name<args>` of at most two arguments, all from `from`: a request of a pass whose
  // arguments the pass before made.
  JType request(const std::vector<JType>& from) {
    std::vector<JType> args(pick(3));
    for (JType& arg : args) {
      arg = from[pick(from.size())];
    }
    // Few names (as few as a sort of requests takes by their names' ranks), still with
    // prefixes, long shared beginnings, NUL and bytes beyond ASCII.
    return table_.param(kNames[3 + pick(std::size(kNames) - 3)], args);
  }

  std::size_t pick(std::size_t n) { return random_() % n; }

 private:
  // Prefixes of each other; names that agree in their first seven characters or more; bytes
  // beyond ASCII and NUL bytes.
  static constexpr std::string_view kNames[] = {"L",
                                                "Li",
                                                "List",
                                                "List_",
                                                "Lisu",
                                                "Pair",
                                                "PairTwo",
                                                "PairTwoX",
                                                "PairTwoXY",
                                                "LongNamePrefix",
                                                "LongNamePrefixA",
                                                "LongNamePrefixB",
                                                "LongNamePrefixAB",
                                                "LongName\xffX",
                                                "LongName\x7fX",
                                                "\xe9t\xe9",
                                                "a",
                                                std::string_view("a\0", 2),
                                                std::string_view("a\0b", 3)};
  static constexpr char kVars[] = {'A', 'T', 'U', 'a', '\x80', '\0'};

  JType keyword() {
    const JType keywords[] = {TypeTable::integer(), TypeTable::real(), TypeTable::string(),
                              TypeTable::boolean(), TypeTable::code()};
    return keywords[pick(std::size(keywords))];
  }
  std::string_view name() { return kNames[pick(std::size(kNames))]; }

  TypeTable& table_;
  std::mt19937 random_;
};

// The distinct types of `types`, in the order they first come.
std::vector<JType> distinct(const std::vector<JType>& types) {
  std::unordered_set<const void*> seen;
  std::vector<JType> out;
  for (const JType type : types) {
    if (seen.insert(type.identity()).second) {
      out.push_back(type);
    }
  }
  return out;
}

// The types one after the other, each by its one-line dump, which tells every two types apart.
std::string shown(const std::vector<JType>& types) {
  std::string out;
  for (const JType type : types) {
    out += dumpJType(type);
    out += ' ';
  }
  return out;
}

// `ranks` sorts `types` as the order of types does, and orders every pair of them as it does.
void expectSortedAsTheOrderOfTypes(const TypeRanks& ranks, const std::vector<JType>& types) {
  std::vector<JType> expected = types;
  std::sort(expected.begin(), expected.end(),
            [](JType a, JType b) { return std::is_lt(compareJType(a, b)); });
  std::vector<JType> sorted = types;
  std::shuffle(sorted.begin(), sorted.end(), std::mt19937(static_cast<unsigned>(types.size())));
  ranks.sort(sorted);
  ASSERT_EQ(shown(sorted), shown(expected));
  for (std::size_t i = 0; i < types.size(); i += 7) {
    for (std::size_t j = 0; j < types.size(); j += 3) {
      ASSERT_EQ(compareJType(types[i], types[j], ranks), compareJType(types[i], types[j]))
          << dumpJType(types[i]) << " against " << dumpJType(types[j]);
    }
  }
}

TEST(TypeRanks, SortsAsTheOrderOfTypes) {
  TypeTable table;
  RandomTypes random(table, 11);
  std::vector<JType> types;
  for (int i = 0; i < 3000; ++i) {
    types.push_back(random.type(3));
  }
  const TypeRanks ranks;  // no round yet
  expectSortedAsTheOrderOfTypes(ranks, distinct(types));
  expectSortedAsTheOrderOfTypes(ranks, {});
  expectSortedAsTheOrderOfTypes(ranks, {TypeTable::integer()});
}

TEST(TypeRanks, SortsAsTheOrderOfTypesRoundAfterRound) {
  // Each round sorts types made over those of the round before, and some from further back,
  // which are no longer placed.
  TypeTable table;
  RandomTypes random(table, 23);
  TypeRanks ranks;
  std::vector<JType> all;
  std::vector<JType> previous;
  for (int i = 0; i < 300; ++i) {
    previous.push_back(random.type(2));
  }
  previous = distinct(previous);
  ranks.rankTogether(previous);
  all = previous;
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE(round);
    std::vector<JType> next;
    for (int i = 0; i < 400; ++i) {
      next.push_back(random.over(random.pick(4) == 0 ? all : previous));
    }
    next = distinct(next);
    expectSortedAsTheOrderOfTypes(ranks, next);
    // Placed again: some types of this round were placed in the round before.
    next.insert(next.end(), previous.begin(), previous.begin() + 20);
    next = distinct(next);
    std::vector<JType> placed = next;
    ranks.rankTogether(placed);
    std::vector<JType> expected = next;
    std::sort(expected.begin(), expected.end(),
              [](JType a, JType b) { return std::is_lt(compareJType(a, b)); });
    ASSERT_EQ(shown(placed), shown(expected));
    expectSortedAsTheOrderOfTypes(ranks, next);
    expectSortedAsTheOrderOfTypes(ranks, distinct(all));
    all.insert(all.end(), next.begin(), next.end());
    previous = next;
  }
}

TEST(TypeRanks, SortsRequestsOverTheLatestRound) {
  // Names that agree in their first bytes or differ beyond ASCII, at most two arguments, all of
  // them placed: the order of the names, then of the arguments' places, a shorter list first.
  TypeTable table;
  RandomTypes random(table, 31);
  std::vector<JType> previous;
  for (int i = 0; i < 400; ++i) {
    previous.push_back(random.type(2));
  }
  previous = distinct(previous);
  TypeRanks ranks;
  ranks.rankTogether(previous);
  std::vector<JType> requests;
  for (int i = 0; i < 3000; ++i) {
    requests.push_back(random.request(previous));
  }
  expectSortedAsTheOrderOfTypes(ranks, distinct(requests));
}

TEST(TypeRanks, PlacedTogetherGivesTheOrderOfTheRound) {
  Types t;
  TypeRanks ranks;
  const JType a = t.custom("A");
  const JType b = t.custom("B");
  const JType c = t.custom("C");
  std::strong_ordering order = std::strong_ordering::equal;
  EXPECT_FALSE(ranks.placedTogether(a, b, order));
  std::vector<JType> first{c, a};
  ranks.rankTogether(first);
  EXPECT_EQ(shown(first), "JCustom(A) JCustom(C) ");
  ASSERT_TRUE(ranks.placedTogether(c, a, order));
  EXPECT_EQ(order, std::strong_ordering::greater);
  EXPECT_FALSE(ranks.placedTogether(a, b, order));
  // Placed again in a later round, `a` is no longer together with `c`.
  std::vector<JType> second{b, a};
  ranks.rankTogether(second);
  EXPECT_FALSE(ranks.placedTogether(a, c, order));
  ASSERT_TRUE(ranks.placedTogether(a, b, order));
  EXPECT_EQ(order, std::strong_ordering::less);
  EXPECT_EQ(compareJType(c, a, ranks), std::strong_ordering::greater);
}

}  // namespace
}  // namespace velmo
