/*
 * Checks matching, binding, copying and the recognition of templates. Matching is compared as text
 * in which a failure's message stands in place of the pairs, so good and failing inputs share one
 * table. The copying tests parse small programs and look at the position, printed form and node
 * identity of declarations, which shows both what was added and that the rest was left alone.
 */
#include "app/instantiate.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/test_support.h"
#include "syntax/fatal_error.h"
#include "syntax/printer.h"

namespace velmo {
namespace {

using testing::outcome;
using testing::parse;
using testing::print;

JType var(char name) { return TypeVar{name}; }
JType param(std::string name, std::vector<JType> args) {
  return ParamType{std::move(name), std::move(args)};
}

// The pairs of `maptype` as "T=integer U=real", or the failure's message.
std::string pairsOf(const std::vector<JType>& formals, const std::vector<JType>& actuals) {
  try {
    std::string text;
    for (const auto& [name, type] : maptype(formals, actuals)) {
      text += (text.empty() ? "" : " ") + std::string(1, name) + "=" + showJType(type);
    }
    return text;
  } catch (const FatalError& error) {
    return error.what();
  }
}

TEST(Maptype, PairsParametersWithArguments) {
  const JType list = param("List", {JInt{}});
  struct Case {
    std::vector<JType> formals;
    std::vector<JType> actuals;
    std::string pairs;
  };
  // Integer and T against a lone real differ in both length and first element, and the length is
  // what must be reported. Swapping the two checks would turn that row into a type mismatch.
  const std::vector<Case> cases = {
      {{}, {}, ""},
      {{var('T'), var('U')}, {list, JReal{}}, "T=List<integer> U=real"},
      {{var('T'), var('T')}, {JInt{}, JReal{}}, "T=integer T=real"},
      {{param("List", {var('T')})}, {param("Set", {JInt{}})}, "T=integer"},
      {{param("P", {var('T'), param("Q", {var('U')})})},
       {param("R", {JInt{}, param("S", {JReal{}})})},
       "T=integer U=real"},
      {{var('T'), JInt{}}, {JReal{}, JInt{}}, "T=real"},
      {{JCustom{"Foo"}, var('T')}, {JCustom{"Foo"}, JInt{}}, "T=integer"},
      // The lengths of a list before its elements, at every level.
      {{var('T')}, {}, "Different length!"},
      {{}, {JInt{}}, "Different length!"},
      {{JInt{}, var('T')}, {JReal{}}, "Different length!"},
      {{param("List", {var('T'), var('U')})}, {param("Set", {JInt{}})}, "Different length!"},
      // The pairings without a rule.
      {{var('T'), JInt{}}, {JReal{}, JReal{}}, "Type argument mismatch"},
      {{JCustom{"Foo"}}, {JCustom{"Bar"}}, "Type argument mismatch"},
      {{param("List", {var('T')})}, {JInt{}}, "Type argument mismatch"},
      {{JInt{}}, {param("List", {})}, "Type argument mismatch"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pairsOf(c.formals, c.actuals), c.pairs)
        << showJType(param("f", c.formals)) << " as " << showJType(param("f", c.actuals));
  }
}

TEST(BindTypeVars, LaterBindingReplacesEarlier) {
  // T is bound to integer, U to string and then T again to real, so two entries remain from three
  // pairs.
  const TypeBindings bindings =
      bindTypeVars({var('T'), var('U'), var('T')}, {JInt{}, JString{}, JReal{}});
  ASSERT_EQ(bindings.size(), 2u);
  EXPECT_EQ(showJType(bindings.at('T')), "real");
  EXPECT_EQ(showJType(bindings.at('U')), "string");
}

// Next to the function template push<T> stand near misses: a struct of the same name, a function
// whose name is already concrete, and a name in another case. Each test gets its own fixture
// object and so a freshly parsed program. The indices used in the tests follow the order of the
// text, so a declaration added here shifts them.
class Instantiate : public ::testing::Test {
 protected:
  const Program program = parse(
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
  const Program once = instantiateFunction({"push", {JInt{}}}, program);
  // Exactly one more: the struct, the concrete push<integer> and Push<T> are not templates for
  // this request.
  ASSERT_EQ(once.size(), program.size() + 1);
  // The variable is replaced in the name, parameter, return type, local type, callee and even the
  // object of T.size().
  EXPECT_EQ(print({once[0]}),
            "function push<integer> takes integer x returns List<integer>\n"
            "\tlocal List<integer> l = link<integer>(x)\n"
            "\tset v = integer.size()\n"
            "\treturn l\n"
            "endfunction\n");
  for (std::size_t i = 0; i < program.size(); ++i) {
    // This asks for more than equal text: the old declarations must be passed on, not rebuilt.
    EXPECT_TRUE(once[i + 1].sameNode(program[i]));
  }

  // A later instance goes after the earlier one, directly before the template.
  const Program twice = instantiateFunction({"push", {param("List", {JReal{}})}}, once);
  ASSERT_EQ(twice.size(), program.size() + 2);
  EXPECT_EQ(showJType(twice[0].getIf<Function>()->name), "push<integer>");
  EXPECT_EQ(showJType(twice[1].getIf<Function>()->name), "push<List<real>>");
  EXPECT_TRUE(twice[2].sameNode(program[0]));
}

TEST(InstantiateFunction, MakesAnInstanceOfEveryTemplateOfTheName) {
  const Program program = parse(
      "function f<T> takes nothing returns nothing\nendfunction\n"
      "function f<T,U> takes nothing returns nothing\nendfunction\n");
  // Two arguments fit f<T,U> but not f<T>, which stands first; the argument count does not choose
  // among templates of one name.
  EXPECT_EQ(outcome([&] {
              return instantiateFunction({"f", {JInt{}, JReal{}}}, program);
            }),
            "error: Different length!");
  // Here f<T> matches and the failure comes from f<T,U> after it.
  EXPECT_EQ(outcome([&] {
              return instantiateFunction({"f", {JInt{}}}, program);
            }),
            "error: Different length!");
}

TEST_F(Instantiate, KeepsTheKindsApart) {
  const Program structs = instantiateStruct({"push", {JInt{}}}, program);
  ASSERT_EQ(structs.size(), program.size() + 1);
  // Index 1 is the struct's copy, since the function push<T> at index 0 is left alone.
  EXPECT_EQ(print({structs[1]}), "struct push<integer>\n\tinteger item\nendstruct\n");
  // Names are told apart by case, and a name without templates changes nothing.
  const Program none = instantiateFunction({"PUSH", {JInt{}}}, program);
  EXPECT_EQ(print(none), print(program));
}

TEST(InstantiateFailures, ReportTheKindsMessage) {
  // U is not a parameter of either template, so binding T to integer leaves it open.
  const Program program = parse(
      "function f<T> takes nothing returns nothing\n"
      "\tset a = U(1)\n"
      "endfunction\n"
      "struct f<T>\n"
      "\tList<U> m\n"
      "endstruct\n");
  EXPECT_EQ(outcome([&] {
              return instantiateFunction({"f", {JInt{}}}, program);
            }),
            "error: typevar not found");
  EXPECT_EQ(outcome([&] {
              return instantiateStruct({"f", {JInt{}}}, program);
            }),
            "error: typevar not foudn");
  // The matching comes first.
  EXPECT_EQ(outcome([&] {
              // Two failures are possible here, the empty argument list and the unbound U, and
              // only the length is reported.
              return instantiateStruct({"f", {}}, program);
            }),
            "error: Different length!");
}

TEST(TemplateHead, OnlyForGenericNames) {
  const Program program = parse(
      "function f<T> takes nothing returns nothing\nendfunction\n"
      "struct S<List<T>,integer>\nendstruct\n"
      "function f<integer> takes nothing returns nothing\nendfunction\n"
      "function f takes nothing returns nothing\nendfunction\n"
      "struct Foo<>\nendstruct\n"
      "native n takes nothing returns nothing\n");
  const auto function = templateHead(program[0]);
  ASSERT_TRUE(function);
  EXPECT_EQ(function->kind, TemplateKind::Function);
  EXPECT_EQ(function->name, "f");
  const auto structure = templateHead(program[1]);
  ASSERT_TRUE(structure);
  EXPECT_EQ(structure->kind, TemplateKind::Struct);
  // A variable nested in List<T> is enough, and the concrete integer beside it stays among the
  // parameters.
  EXPECT_EQ(showJType(param("S", structure->params)), "S<List<T>,integer>");
  // The remaining four are a concrete f<integer>, a plain f, the empty Foo<> and a native.
  for (std::size_t i = 2; i < program.size(); ++i) {
    EXPECT_FALSE(templateHead(program[i])) << i;
  }
}

}  // namespace
}  // namespace velmo
