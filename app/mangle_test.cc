/*
 * Checks the renaming on single types, on a parsed program printed back and on types that share
 * nodes, then the template test that is asked after it. A single type travels as the return type
 * of a native, so that it passes through mangleTypes as part of a program. The sharing test
 * compares nodes as well as text, because renaming has to keep the sharing.
 */
#include "app/mangle.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/test_support.h"
#include "syntax/printer.h"

namespace velmo {
namespace {

using testing::parse;
using testing::print;

JType var(char name) { return TypeVar{name}; }
JType param(std::string name, std::vector<JType> args) {
  return ParamType{std::move(name), std::move(args)};
}

// The renamed type, as the return type of a native.
JType renamed(const JType& type) {
  const Program program = mangleTypes({Topstmt(Native{Const::NotConstant, "n", {}, type})});
  return *program[0].getIf<Native>()->returns;
}

TEST(MangleTypes, GivesConcreteParameterisedTypesPlainNames) {
  const JType list = param("List", {JInt{}});
  struct Case {
    JType type;
    std::string text;
  };
  // The rows include a nested type renamed from the inside out, an empty argument list, which
  // leaves the underscore of Foo_, and a mixed type whose concrete argument is renamed while the
  // whole stays parameterised.
  const std::vector<Case> cases = {
      {list, "List_integer"},
      {param("Pair", {list, JReal{}}), "Pair_List_integer_real"},
      {param("Map", {JString{}, JBool{}}), "Map_string_boolean"},
      {param("Pair", {JCustom{"Node"}, JCode{}}), "Pair_Node_code"},
      {param("Foo", {}), "Foo_"},
      {param("T", {JInt{}}), "T_integer"},
      {param("List", {var('T')}), "List<T>"},
      {param("Pair", {param("List", {var('T')}), JInt{}}), "Pair<List<T>,integer>"},
      {param("Pair", {list, param("List", {var('X')})}), "Pair<List_integer,List<X>>"},
      {JCustom{"List_integer"}, "List_integer"},
      {var('T'), "T"},
  };
  for (const Case& c : cases) {
    const JType result = renamed(c.type);
    EXPECT_EQ(showJType(result), c.text);
    // Text alone does not show which kind of type came back, so a parameterised row whose expected
    // text has no angle bracket must also have become a JCustom.
    if (c.text.find('<') == std::string::npos && c.type.is<ParamType>()) {
      EXPECT_TRUE(result.is<JCustom>()) << c.text;
    }
  }
}

TEST(MangleTypes, RenamesEveryTypeOfEveryDeclaration) {
  const Program program = parse(
      "type t extends Pair<integer,List<real>>\n"
      "globals\n"
      "\tList<integer> g = f<integer>(x)\n"
      "\tList<code> array a\n"
      "endglobals\n"
      "native n takes List<string> x returns Foo<>\n"
      "struct S<T>\n"
      "\tList<T> generic\n"
      "\tList<boolean> concrete\n"
      "endstruct\n"
      "function f<integer> takes List<integer> x returns Set<real>\n"
      "\tlocal Set<integer> array s\n"
      "\tif A<integer>.get(B<real>(1)) then\n"
      "\tlocal C<integer> c\n"
      "\tendif\n"
      "endfunction\n");
  // The expected text follows the printer's layout and not the input's: the if gains an else line
  // that the source does not have.
  EXPECT_EQ(print(mangleTypes(program)),
            "type t extends Pair_integer_List_real\n"
            "globals\n"
            "List_integer g = f_integer(x)\n"
            "List_code array a\n"
            "endglobals\n"
            "native n takes List_string x returns Foo_\n"
            "struct S<T>\n"
            "\tList<T> generic\n"
            "\tList_boolean concrete\n"
            "endstruct\n"
            "function f_integer takes List_integer x returns Set_real\n"
            "\tlocal Set_integer array s\n"
            "\tif A_integer.get(B_real(1)) then\n"
            "\tlocal C_integer c\n"
            "else\n"
            "endif\n"
            "endfunction\n");
}

TEST(MangleTypes, RenamesASharedTypeOnce) {
  // Pair<Pair<...>> over one node per level: its text doubles with every level.
  JType shared = JInt{};
  for (int i = 0; i < 12; ++i) {
    shared = param("P", {shared, shared});
  }
  const Program program = mangleTypes(
      {Topstmt(Native{Const::NotConstant, "n", {{shared, "a"}, {shared, "b"}}, shared})});
  const auto& native = *program[0].getIf<Native>();
  const auto& name = native.returns->getIf<JCustom>()->name;
  // If one level has length s, the next has 2s + 3, for P and two underscores. From the 7 letters
  // of integer, s + 3 starts at 10 and doubles 12 times, which gives 10 * 4096 - 3 = 40957.
  EXPECT_EQ(name.size(), std::size_t{10 * 4096 - 3});
  EXPECT_TRUE(native.params[0].first.sameNode(*native.returns));
  EXPECT_TRUE(native.params[1].first.sameNode(*native.returns));
  // A generic one, far too long to print, keeps its form and its node.
  JType generic = var('T');
  for (int i = 0; i < 200; ++i) {
    generic = param("P", {generic, generic});
  }
  // Followed path by path, this type has 2^200 leaves, so the test ends only because shared nodes
  // are not walked again.
  EXPECT_TRUE(renamed(generic).sameNode(generic));
}

TEST(NotGeneric, IsFalseForTemplatesOnly) {
  const Program program =
      mangleTypes(parse("function f<T> takes nothing returns nothing\nendfunction\n"
                        "struct S<T>\nendstruct\n"
                        "function f<integer> takes nothing returns nothing\nendfunction\n"
                        "struct Foo<>\nendstruct\n"
                        "function f takes nothing returns nothing\nendfunction\n"
                        "struct S\nendstruct\n"
                        "type t extends integer\n"
                        "native n takes nothing returns nothing\n"
                        "globals\nendglobals\n"));
  std::vector<bool> kept;
  for (const Topstmt& decl : program) {
    kept.push_back(notGeneric(decl));
  }
  // f<integer> and Foo<> have become f_integer and Foo_ by now and count as plain, which is why
  // mangleTypes runs before the question is asked.
  EXPECT_EQ(kept, (std::vector<bool>{false, false, true, true, true, true, true, true, true}));
}

}  // namespace
}  // namespace velmo
