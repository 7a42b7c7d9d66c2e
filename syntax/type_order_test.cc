#include "syntax/type_order.h"

#include <gtest/gtest.h>

#include <compare>
#include <string>
#include <vector>

#include "syntax/ast.h"
#include "syntax/printer.h"

namespace velmo {
namespace {

JType custom(std::string name) { return JCustom{std::move(name)}; }
JType param(std::string name, std::vector<JType> args) {
  return ParamType{std::move(name), std::move(args)};
}

// Each row: a is less than b.
TEST(CompareJType, Less) {
  const struct {
    JType a;
    JType b;
  } cases[] = {
      // Alternatives in declaration order, whatever their fields.
      {JInt{}, JReal{}},
      {JReal{}, JString{}},
      {JString{}, JBool{}},
      {JBool{}, JCode{}},
      {JCode{}, custom("")},
      {JInt{}, param("A", {})},
      {custom("zzz"), TypeVar{'A'}},
      {TypeVar{'A'}, param("A", {})},
      {custom("\xff"), TypeVar{'\0'}},
      // Names: unsigned codes, a proper prefix first.
      {TypeVar{'T'}, TypeVar{'a'}},
      {TypeVar{'z'}, TypeVar{'\x80'}},
      {custom("List"), custom("list")},
      {custom("Pair"), custom("PairX")},
      {custom(""), custom("a")},
      {custom("List_9"), custom("List_A")},
      {custom("List_Z"), custom("List__")},
      {custom("List__"), custom("List_a")},
      {custom("zz"), custom("\xe9t\xe9")},
      {custom(std::string("a\0b", 3)), custom("ab")},
      // Parameterised types: the name first, then the arguments, a proper prefix first.
      {param("List", {}), param("List", {JInt{}})},
      {param("List", {JInt{}}), param("List", {JReal{}})},
      {param("List", {JReal{}}), param("List", {JReal{}, JInt{}})},
      {param("A", {JCode{}}), param("B", {})},
      {param("L", {custom("Foo")}), param("L", {TypeVar{'T'}})},
      {param("P", {param("L", {JInt{}}), JReal{}}), param("P", {param("L", {JInt{}}), JBool{}})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(showJType(c.a) + " < " + showJType(c.b));
    EXPECT_EQ(compareJType(c.a, c.b), std::strong_ordering::less);
    EXPECT_EQ(compareJType(c.b, c.a), std::strong_ordering::greater);
    EXPECT_FALSE(equalJType(c.a, c.b));
    EXPECT_FALSE(equalJType(c.b, c.a));
  }
}

TEST(CompareJType, Equal) {
  const struct {
    JType a;
    JType b;
  } cases[] = {
      {JInt{}, JInt{}},
      {JCode{}, JCode{}},
      {custom("List"), custom("List")},
      {TypeVar{'T'}, TypeVar{'T'}},
      {param("Foo", {}), param("Foo", {})},
      {param("Pair", {param("List", {JInt{}}), JReal{}}),
       param("Pair", {param("List", {JInt{}}), JReal{}})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(showJType(c.a));
    EXPECT_EQ(compareJType(c.a, c.b), std::strong_ordering::equal);
    EXPECT_TRUE(equalJType(c.a, c.b));
  }
  // Same text, different alternatives.
  EXPECT_FALSE(equalJType(TypeVar{'T'}, custom("T")));
  EXPECT_FALSE(equalJType(param("List", {}), custom("List")));
}

TEST(CompareNames, UnsignedCodesAndPrefixes) {
  EXPECT_EQ(compareNames("", ""), std::strong_ordering::equal);
  EXPECT_EQ(compareNames("", "a"), std::strong_ordering::less);
  EXPECT_EQ(compareNames("ab", "a"), std::strong_ordering::greater);
  EXPECT_EQ(compareNames("a\x7f", "a\x80"), std::strong_ordering::less);
  EXPECT_EQ(compareNames("\xff", "\xfe\xff"), std::strong_ordering::greater);
}

TEST(CompareJTypes, ElementByElement) {
  EXPECT_EQ(compareJTypes({}, {}), std::strong_ordering::equal);
  EXPECT_EQ(compareJTypes({}, {JInt{}}), std::strong_ordering::less);
  EXPECT_EQ(compareJTypes({JReal{}, JInt{}}, {JReal{}}), std::strong_ordering::greater);
  EXPECT_EQ(compareJTypes({custom("Foo")}, {TypeVar{'T'}}), std::strong_ordering::less);
  EXPECT_EQ(compareJTypes({JInt{}, param("L", {JInt{}})}, {JInt{}, param("L", {JInt{}})}),
            std::strong_ordering::equal);
}

}  // namespace
}  // namespace velmo
