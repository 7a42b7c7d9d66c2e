/*
 * Checks that a type table gives back one node for equal types and different nodes for types that
 * differ in kind, name or arguments. Handles are compared with `sameNode` and names by the address
 * of their characters, since equal text alone would not show that a thing is held once. Each test
 * makes its own table, so numbering starts afresh after the keyword types. Where `id()` or
 * `size()` is checked the order of calls matters, because a type gets its number when first made.
 */
#include "syntax/type_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "syntax/ast.h"
#include "syntax/printer.h"

namespace velmo {
namespace {

using std::string_view_literals::operator""sv;

// The array behind a braced list lives only until the full expression with the call ends. That is
// long enough, because `paramOfHeld` keeps `arena_.copy(args)` in a new node.
JType param(TypeTable& types, std::string_view name, std::initializer_list<JType> args) {
  return types.param(name, List<JType>(args.begin(), args.size()));
}

TEST(TypeTable, KeywordTypesAreTypesZeroToFour) {
  const TypeTable types;
  const JType keywords[] = {TypeTable::integer(), TypeTable::real(), TypeTable::string(),
                            TypeTable::boolean(), TypeTable::code()};
  for (std::uint32_t id = 0; id < 5; ++id) {
    EXPECT_EQ(keywords[id].id(), id);
    EXPECT_EQ(keywords[id].index(), id);  // JInt to JCode, in declaration order
    EXPECT_TRUE(keywords[id].concrete());
  }
  // The keyword nodes are constants that no table makes, yet they count: `next_` starts at 5.
  EXPECT_EQ(types.size(), 5U);
}

TEST(TypeTable, EqualTypesAreTheSameNode) {
  TypeTable types;
  const JType t = types.var('T');
  const JType list = param(types, "List", {t});
  const JType pair = param(types, "Pair", {list, TypeTable::real()});
  // Made again from fresh texts and lists: the same nodes.
  const std::string listName = "List";
  EXPECT_TRUE(types.var('T').sameNode(t));
  EXPECT_TRUE(param(types, listName, {types.var('T')}).sameNode(list));
  EXPECT_TRUE(param(types, std::string("Pair"), {param(types, "List", {t}), TypeTable::real()})
                  .sameNode(pair));
  // Both calls reach the same place in `recentNames_`, so whichever runs second is answered there
  // without a walk through the index.
  EXPECT_TRUE(types.custom(std::string("unit")).sameNode(types.custom("unit")));
  EXPECT_TRUE(types.paramLike(pair, std::vector<JType>{list, TypeTable::real()}).sameNode(pair));
  // Types that differ anywhere are different nodes.
  const JType different[] = {
      t,
      types.var('U'),
      types.custom("T"),
      types.custom("List"),
      list,
      param(types, "List", {}),
      param(types, "List", {TypeTable::integer()}),
      param(types, "List", {t, t}),
      param(types, "Lisp", {t}),
      pair,
      param(types, "Pair", {TypeTable::real(), list}),
      types.paramLike(list, std::vector<JType>{TypeTable::real()}),
  };
  // Every ordered pair is compared, so an entry equal to another one fails the test: a new case
  // must differ from all those listed.
  for (std::size_t i = 0; i < std::size(different); ++i) {
    for (std::size_t j = 0; j < std::size(different); ++j) {
      EXPECT_EQ(different[i].sameNode(different[j]), i == j)
          << showJType(different[i]) << " and " << showJType(different[j]);
    }
  }
}

TEST(TypeTable, TheEmptyArgumentListIsATypeOfItsOwn) {
  TypeTable types;
  const JType empty = param(types, "Foo", {});
  EXPECT_TRUE(empty.is<ParamType>());
  EXPECT_TRUE(empty.as<ParamType>().args.empty());
  EXPECT_TRUE(empty.concrete());
  EXPECT_TRUE(types.param("Foo", List<JType>()).sameNode(empty));
  EXPECT_TRUE(types.paramLike(param(types, "Foo", {types.var('T')}), {}).sameNode(empty));
  // The named type Foo came into being to hold the name of the first instance; it shares the
  // characters but not the kind.
  EXPECT_FALSE(types.custom("Foo").sameNode(empty));
  EXPECT_EQ(showJType(empty), "Foo<>");
}

TEST(TypeTable, NumbersAreDenseFromZero) {
  TypeTable types;
  std::vector<JType> made{TypeTable::integer(), TypeTable::real(), TypeTable::string(),
                          TypeTable::boolean(), TypeTable::code()};
  const std::uint32_t before = types.size();
  const JType a = types.custom("A");
  EXPECT_EQ(a.id(), before);
  EXPECT_EQ(types.size(), before + 1);
  types.custom("A");  // made again: no new number
  EXPECT_EQ(types.size(), before + 1);
  // A parameterised type also holds its name as a named type of the table.
  const JType box = param(types, "Box", {a});
  // `param` takes in the name before it makes the instance, so two numbers go: with `before` at 5,
  // A is 5, Box is 6 and Box<A> is 7, which makes the size 8.
  EXPECT_EQ(types.size(), before + 3);
  EXPECT_EQ(types.custom("Box").id(), before + 1);
  EXPECT_EQ(box.id(), before + 2);
  made.insert(made.end(), {a, types.custom("Box"), box});
  for (char c = 'a'; c <= 'e'; ++c) {
    made.push_back(types.var(c));
    made.push_back(types.custom(std::string(3, c)));
    made.push_back(param(types, "Box", {made.back()}));
  }
  std::set<std::uint32_t> ids;
  for (const JType type : made) {
    ids.insert(type.id());
  }
  // Eight types and five rounds of three new ones make 23. That many distinct numbers with 0 as
  // the lowest and 22 as the highest leave no gap.
  ASSERT_EQ(ids.size(), types.size());
  EXPECT_EQ(*ids.begin(), 0U);
  EXPECT_EQ(*ids.rbegin(), types.size() - 1);
}

TEST(TypeTable, ConcreteExactlyWithoutATypeVariableAtAnyDepth) {
  TypeTable types;
  const JType t = types.var('T');
  // A node's flag is worked out once, from the flags of its direct arguments, so the variable in
  // C<T> has to pass through B and A one level at a time.
  const JType deep = param(types, "A", {param(types, "B", {param(types, "C", {t})})});
  const struct {
    JType type;
    bool concrete;
  } cases[] = {
      {TypeTable::code(), true},
      {types.custom("T"), true},
      {t, false},
      {types.var('\0'), false},
      {param(types, "List", {}), true},
      {param(types, "List", {TypeTable::integer()}), true},
      {param(types, "List", {t}), false},
      {param(types, "Pair", {TypeTable::integer(), t}), false},
      {param(types, "Pair", {param(types, "List", {types.custom("unit")}), TypeTable::real()}),
       true},
      {deep, false},
      {param(types, "D", {TypeTable::integer(), deep, TypeTable::real()}), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.type.concrete(), c.concrete) << showJType(c.type);
  }
}

TEST(TypeTable, NamesAreHeldOnceAndOwnedByTheTable) {
  TypeTable types;
  std::string text = "Pair";
  const JType custom = types.custom(text);
  const JType pair = param(types, text, {TypeTable::integer()});
  text.assign("Xxxx");  // the table does not refer to the text it was given
  const std::string_view held = custom.as<JCustom>().name;
  EXPECT_EQ(held, "Pair");
  EXPECT_EQ(pair.as<ParamType>().name.data(), held.data());
  EXPECT_EQ(param(types, "Pair", {TypeTable::real()}).as<ParamType>().name.data(), held.data());
  EXPECT_EQ(types.name("Pair").data(), held.data());
  EXPECT_NE(types.name("Pair2").data(), held.data());
  EXPECT_EQ(types.name("Pair2"), "Pair2");
  // Names are compared as bytes, NUL bytes and all, and the empty name has an address too.
  EXPECT_NE(types.name("a\0b"sv).data(), types.name("a").data());
  EXPECT_EQ(types.name("a\0b"sv), "a\0b"sv);
  EXPECT_NE(types.name("").data(), nullptr);
  EXPECT_EQ(types.name("").data(), types.custom("").as<JCustom>().name.data());
  EXPECT_EQ(types.name("").size(), 0U);
}

TEST(TypeTable, EveryTypeVariableCharacter) {
  TypeTable types;
  std::vector<JType> vars;
  for (int c = 0; c < 256; ++c) {
    vars.push_back(types.var(static_cast<char>(c)));
  }
  for (int c = 0; c < 256; ++c) {
    const JType var = types.var(static_cast<char>(c));
    EXPECT_TRUE(var.sameNode(vars[static_cast<std::size_t>(c)])) << c;
    // Where `char` is signed, 200 is stored as -56; the cast brings back 200. `var` makes the same
    // cast before it indexes `vars_`.
    EXPECT_EQ(static_cast<unsigned char>(var.as<TypeVar>().name), c);
    EXPECT_FALSE(var.concrete());
  }
  EXPECT_EQ(types.size(), 5U + 256U);
}

TEST(TypeTable, ManyTypesAreAllFoundAgain) {
  // Enough types for the index to grow several times, type variables among them, and
  // instances that differ only in their newest argument, as instantiation makes them.
  TypeTable types;
  std::vector<JType> made;
  std::vector<std::vector<JType>> argsOf;
  JType previous = TypeTable::integer();
  for (int i = 0; i < 20000; ++i) {
    std::vector<JType> args;
    switch (i % 4) {
      case 0:
        made.push_back(types.custom("T" + std::to_string(i)));
        break;
      case 1:
        made.push_back(types.var(static_cast<char>(i / 4 % 256)));
        break;
      default:
        // `made` holds i entries here and i is at least 2, so i / 2 is in range. Taking `previous`
        // nests each instance one level deeper than the last, so none repeats an earlier one.
        args = {made[static_cast<std::size_t>(i) / 2], previous};
        made.push_back(types.param(i % 4 == 2 ? "Pair" : "Map", args));
        previous = made.back();
        break;
    }
    // Named types and variables push an empty list, which keeps `argsOf` in step with `made`.
    argsOf.push_back(args);
  }
  // By now the table holds 15263 types and its chains have doubled four times, from 1024 to 16384,
  // so this pass looks types up in chains that `split` has rearranged. The 512 places of
  // `recentNames_` cannot hold all 5002 names, so many of them must be found through the index.
  for (std::size_t i = 0; i < made.size(); ++i) {
    JType again;
    switch (i % 4) {
      case 0:
        again = types.custom("T" + std::to_string(i));
        break;
      case 1:
        again = types.var(static_cast<char>(i / 4 % 256));
        break;
      default:
        again = types.param(i % 4 == 2 ? "Pair" : "Map", argsOf[i]);
        break;
    }
    ASSERT_TRUE(again.sameNode(made[i])) << i << " " << showJType(made[i]);
  }
}

}  // namespace
}  // namespace velmo
