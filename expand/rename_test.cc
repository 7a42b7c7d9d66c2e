/*
 * Checks that renaming turns concrete parameterised types into plain names and leaves those with a
 * type variable in their form. Single types pass through `mangleTypes` inside a small declaration
 * and also through `RenamingTypes`, so the built type and the written text are held to the same
 * expectation. Whole programs are parsed and renamed, then printed or tested with `notGeneric`;
 * shared types are compared by node.
 */
#include "expand/rename.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "expand/expansion_testing.h"
#include "syntax/printer.h"
#include "syntax/tree_builder_testing.h"

namespace velmo {
namespace {

using testing::print;

class Rename : public ::testing::Test, protected TreeBuilder {
 protected:
  // The renamed type, as the return type of a native.
  JType renamed(JType type) {
    // `mangleTypes` takes a whole program, so the type travels in a small declaration that holds
    // it and is read back from the same place.
    const Topstmt native = tree.make<Native>(Const::NotConstant, std::string_view("n"),
                                             List<TypedName>{}, Optional<JType>(type));
    return *mangleTypes(tree, tree.list({native}))[0].as<Native>().returns;
  }
};

TEST_F(Rename, ConcreteParameterisedTypesGetPlainNames) {
  const JType list = param("List", {integer()});
  struct Case {
    JType type;
    std::string text;
  };
  // One generic argument keeps the type around it generic: List<X> leaves Pair in angle brackets,
  // while the List<integer> beside it becomes List_integer. T<integer> is a parameterised type
  // whose name happens to be T, so it is renamed; the lone variable T is not.
  const std::vector<Case> cases = {
      {list, "List_integer"},
      {param("Pair", {list, TypeTable::real()}), "Pair_List_integer_real"},
      {param("Map", {TypeTable::string(), TypeTable::boolean()}), "Map_string_boolean"},
      {param("Pair", {custom("Node"), TypeTable::code()}), "Pair_Node_code"},
      {param("Foo", {}), "Foo_"},
      {param("T", {integer()}), "T_integer"},
      {param("List", {var('T')}), "List<T>"},
      {param("Pair", {param("List", {var('T')}), integer()}), "Pair<List<T>,integer>"},
      {param("Pair", {list, param("List", {var('X')})}), "Pair<List_integer,List<X>>"},
      {custom("List_integer"), "List_integer"},
      {var('T'), "T"},
  };
  for (const Case& c : cases) {
    const JType result = renamed(c.type);
    EXPECT_EQ(showJType(result), c.text);
    // Equal text does not tell which kind of node was built. An expected text without an angle
    // bracket means the parameterised type was concrete, so the result has to be a `JCustom`.
    if (c.text.find('<') == std::string::npos && c.type.is<ParamType>()) {
      EXPECT_TRUE(result.is<JCustom>()) << c.text;
    }
    // The printer of the expansion writes the same text without building the type.
    TextBuffer written;
    RenamingTypes().write(written, c.type);
    EXPECT_EQ(written.view(), c.text);
  }
}

TEST_F(Rename, EveryTypeOfEveryDeclaration) {
  const Program program =
      testing::parse(tree,
                     "type t extends Pair<integer,List<real>>\n"
                     "globals\n"
                     "List<integer> g = f<integer>(x)\n"
                     "List<code> array a\n"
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
  // Only S<T> and its member List<T> keep angle brackets. The else line comes from printing: the
  // parsed if has no else branch of its own.
  EXPECT_EQ(print(mangleTypes(tree, program)),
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

TEST_F(Rename, ASharedTypeOnce) {
  // P<P<...>> over one node per level: its text doubles with every level.
  JType shared = integer();
  for (int i = 0; i < 12; ++i) {
    shared = param("P", {shared, shared});
  }
  const Topstmt native = tree.make<Native>(
      Const::NotConstant, std::string_view("n"),
      tree.list({TypedName{shared, "a"}, TypedName{shared, "b"}}), Optional<JType>(shared));
  const Native& result = mangleTypes(tree, tree.list({native}))[0].as<Native>();
  // With L characters one level down, the name takes 2L + 3: "P_", the argument, "_" and the
  // argument again. From 7 for integer that gives 17, 37 and, after 12 levels, 40957.
  EXPECT_EQ(result.returns->as<JCustom>().name.size(), std::size_t{10 * 4096 - 3});
  EXPECT_TRUE(result.params[0].first.sameNode(*result.returns));
  EXPECT_TRUE(result.params[1].first.sameNode(*result.returns));
  // A generic one, far too long to print, keeps its form and its node.
  JType generic = var('T');
  // These are 201 distinct types but 2^200 paths from the top down to T, so a renaming that
  // followed each path would not finish in practice.
  for (int i = 0; i < 200; ++i) {
    generic = param("P", {generic, generic});
  }
  EXPECT_TRUE(renamed(generic).sameNode(generic));
}

TEST_F(Rename, NotGenericIsFalseForTemplatesOnly) {
  // Renaming comes first because `notGeneric` takes a function or struct named by any
  // parameterised type for a template: without it f<integer> and Foo<> would give false too.
  const Program program = mangleTypes(
      tree, testing::parse(tree,
                           "function f<T> takes nothing returns nothing\nendfunction\n"
                           "struct S<T>\nendstruct\n"
                           "function f<integer> takes nothing returns nothing\nendfunction\n"
                           "struct Foo<>\nendstruct\n"
                           "function f takes nothing returns nothing\nendfunction\n"
                           "struct S\nendstruct\n"
                           "type t extends integer\n"
                           "native n takes nothing returns nothing\n"
                           "globals\nendglobals\n"));
  std::vector<bool> kept;
  for (const Topstmt decl : program) {
    kept.push_back(notGeneric(decl));
  }
  EXPECT_EQ(kept, (std::vector<bool>{false, false, true, true, true, true, true, true, true}));
}

}  // namespace
}  // namespace velmo
