/*
 * Checks instantiation on small parsed programs: where instances are placed, which templates a key
 * selects, how types are substituted and which failure is reported first. The fixture supplies one
 * tree, a shared program and builders for types and keys. Results are mostly compared as printed
 * text, while node identity is checked where unchanged declarations or types must be shared.
 */
#include "expand/instantiate.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "expand/expansion_testing.h"
#include "syntax/fatal_error.h"
#include "syntax/printer.h"

namespace velmo {
namespace {

using testing::print;

// Each test gets a fresh fixture, so nodes made by one test are not seen by another.
class Instantiate : public ::testing::Test {
 protected:
  JType param(std::string_view name, std::vector<JType> args) {
    return tree.make<ParamType>(name, std::span<const JType>(args));
  }
  InstanceKey key(std::string_view name, std::vector<JType> args) {
    return InstanceKey{param(name, std::move(args))};
  }
  // Success gives the printed program and failure gives "error: " with the message, so a call that
  // wrongly succeeds shows its output in the failed comparison.
  static std::string outcome(const std::function<Program()>& run) {
    try {
      return print(run());
    } catch (const FatalError& error) {
      return std::string("error: ") + error.what();
    }
  }

  // Members are initialised in the order of their declaration, so the tree must stay above the
  // program, which is parsed into it.
  Tree tree;
  const JType integer = TypeTable::integer();
  // Four declarations, of which a request for the function push may instantiate only the first.
  // The struct differs in kind, push<integer> has no variable, and Push<T> differs in case. The
  // first function uses T in its name, parameter, return type, local type, call arguments and as
  // the receiver of size, so a place missed by substitution shows up in the printed text.
  const Program program = testing::parse(tree,
                                         "function push<T> takes T x returns List<T>\n"
                                         "\tlocal List<T> l = link<T>(x)\n"
                                         "\tset v = T.size()\n"
                                         "\treturn l\n"
                                         "endfunction\n"
                                         "struct push<T>\n"
                                         "\tT item\n"
                                         "endstruct\n"
                                         "function push<integer> takes nothing returns nothing\n"
                                         "endfunction\n"
                                         "function Push<T> takes nothing returns nothing\n"
                                         "endfunction\n");
};

TEST_F(Instantiate, PutsEachInstanceBeforeItsTemplate) {
  const Program once = instantiateFunction(tree, key("push", {integer}), program);
  // Four declarations become five, because one template matches.
  ASSERT_EQ(once.size(), program.size() + 1);
  EXPECT_EQ(print(once.subspan(0, 1)),
            "function push<integer> takes integer x returns List<integer>\n"
            "\tlocal List<integer> l = link<integer>(x)\n"
            "\tset v = integer.size()\n"
            "\treturn l\n"
            "endfunction\n");
  // The originals follow the instance, moved by one place, and must be the same nodes and not
  // equal copies.
  for (std::size_t i = 0; i < program.size(); ++i) {
    EXPECT_TRUE(once[i + 1].sameNode(program[i]));
  }

  // A later instance goes after the earlier one, directly before the template.
  const Program twice =
      instantiateFunction(tree, key("push", {param("List", {TypeTable::real()})}), once);
  // The order is now push<integer>, push<List<real>>, push<T>, then the rest. The first instance
  // is concrete, so the second request did not instantiate it again.
  ASSERT_EQ(twice.size(), program.size() + 2);
  EXPECT_EQ(showJType(twice[0].as<Function>().name), "push<integer>");
  EXPECT_EQ(showJType(twice[1].as<Function>().name), "push<List<real>>");
  EXPECT_TRUE(twice[2].sameNode(program[0]));
}

// The function and the struct share the name push, so only the kind can tell them apart.
TEST_F(Instantiate, KeepsTheKindsApart) {
  const Program structs = instantiateStruct(tree, key("push", {integer}), program);
  ASSERT_EQ(structs.size(), program.size() + 1);
  // The struct template stood at index 1, so its instance takes that index and the function
  // template stays at 0.
  EXPECT_EQ(print(structs.subspan(1, 1)), "struct push<integer>\n\tinteger item\nendstruct\n");
  // Names are told apart by case, and a name without templates changes nothing.
  const Program none = instantiateFunction(tree, key("PUSH", {integer}), program);
  EXPECT_EQ(print(none), print(program));
}

// Both templates are named f but take one and two parameters, so no single key fits both. A
// failure for either key shows that the walk does not stop at the first template that matches.
TEST_F(Instantiate, MakesAnInstanceOfEveryTemplateOfTheName) {
  const Program two =
      testing::parse(tree,
                     "function f<T> takes nothing returns nothing\nendfunction\n"
                     "function f<T,U> takes nothing returns nothing\nendfunction\n");
  // Two arguments already fail against f<T>, the first template.
  EXPECT_EQ(outcome([&] {
              return instantiateFunction(tree, key("f", {integer, TypeTable::real()}), two);
            }),
            "error: Different length!");
  // One argument fits f<T>, so the error can come only from going on to f<T,U>.
  EXPECT_EQ(outcome([&] { return instantiateFunction(tree, key("f", {integer}), two); }),
            "error: Different length!");
}

// U occurs in the function body and in the struct member but not among the parameters, so matching
// f<integer> succeeds and binds only T. The failure then comes from substitution, whose message
// depends on the kind.
TEST_F(Instantiate, FailuresReportTheKindsMessage) {
  const Program failing = testing::parse(tree,
                                         "function f<T> takes nothing returns nothing\n"
                                         "\tset a = U(1)\n"
                                         "endfunction\n"
                                         "struct f<T>\n"
                                         "\tList<U> m\n"
                                         "endstruct\n");
  EXPECT_EQ(outcome([&] { return instantiateFunction(tree, key("f", {integer}), failing); }),
            "error: typevar not found");
  EXPECT_EQ(outcome([&] { return instantiateStruct(tree, key("f", {integer}), failing); }),
            "error: typevar not foudn");
  // The matching comes first.
  EXPECT_EQ(outcome([&] { return instantiateStruct(tree, key("f", {}), failing); }),
            "error: Different length!");
}

// The outer T becomes List<T>, whose inner T stays, and the U inside Map becomes integer although
// it lies one level deeper.
TEST_F(Instantiate, SubstituteReplacesVariablesAtEveryDepthOnce) {
  TypeBindings bindings;
  bindings.bind('T', param("List", {tree.make<TypeVar>('T')}));  // not replaced again
  bindings.bind('U', integer);
  const JType type =
      param("Pair", {tree.make<TypeVar>('T'), param("Map", {tree.make<TypeVar>('U'), integer})});
  EXPECT_EQ(showJType(substitute(tree.types(), type, bindings, TemplateKind::Function)),
            "Pair<List<T>,Map<integer,integer>>");
  // A concrete type is its own substitute; an unbound variable fails with its kind's message.
  EXPECT_TRUE(substitute(tree.types(), integer, bindings, TemplateKind::Struct).sameNode(integer));
  try {
    substitute(tree.types(), tree.make<TypeVar>('V'), bindings, TemplateKind::Struct);
    // Reached only when nothing was thrown; without it the test would pass silently in that case.
    ADD_FAILURE() << "no failure";
  } catch (const FatalError& error) {
    EXPECT_STREQ(error.what(), "typevar not foudn");
  }
}

// The first two declarations are templates and the other four are not: a name with concrete
// arguments, a plain name, an empty argument list and a native.
TEST_F(Instantiate, TemplateHeadOnlyForGenericNames) {
  const Program decls =
      testing::parse(tree,
                     "function f<T> takes nothing returns nothing\nendfunction\n"
                     "struct S<List<T>,integer>\nendstruct\n"
                     "function f<integer> takes nothing returns nothing\nendfunction\n"
                     "function f takes nothing returns nothing\nendfunction\n"
                     "struct Foo<>\nendstruct\n"
                     "native n takes nothing returns nothing\n");
  const auto function = templateHead(decls[0]);
  // The assertion ends the test here when there is no head, since the lines below dereference it.
  ASSERT_TRUE(function);
  EXPECT_EQ(function->kind, TemplateKind::Function);
  EXPECT_EQ(function->name, "f");
  const auto structure = templateHead(decls[1]);
  ASSERT_TRUE(structure);
  EXPECT_EQ(structure->kind, TemplateKind::Struct);
  // The parameters are wrapped in a type again only to print them. The concrete integer is kept
  // beside List<T>, so the head carries the whole argument list and not just the variables.
  EXPECT_EQ(showJType(tree.make<ParamType>("S", structure->params)), "S<List<T>,integer>");
  for (std::size_t i = 2; i < decls.size(); ++i) {
    EXPECT_FALSE(templateHead(decls[i])) << i;
  }
}

}  // namespace
}  // namespace velmo
