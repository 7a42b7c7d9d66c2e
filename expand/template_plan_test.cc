/*
 * Holds `TemplatePlan` to what building an instance outright gives: the same text and length, the
 * requests its bindings lead to, and the same failure messages. Each test makes a plan from a
 * parsed declaration and its head, then calls `bind` first, because printing, measuring and
 * collecting requests all look the variables up in the bindings it fills.
 */
#include "expand/template_plan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "expand/expansion_testing.h"
#include "expand/instantiate.h"
#include "expand/rename.h"
#include "syntax/fatal_error.h"
#include "syntax/printer.h"
#include "syntax/tree_builder_testing.h"

namespace velmo {
namespace {

class Plan : public ::testing::Test, protected TreeBuilder {
 protected:
  // The instance of `decl` for `args` as the literal instantiation prints it once renamed.
  std::string literal(Topstmt decl, const TemplateHead& head, List<JType> args) {
    // Types are renamed before printing because the plan writes plain names: Pair<integer,real>
    // stands in its text as Pair_integer_real.
    const Topstmt instance = instantiate(tree, decl, bindTypeVars(head.params, args), head.kind);
    return showTop(mangleTypes(tree, tree.list({instance}))[0]);
  }

  static std::uint64_t plainLength(JType type) {
    TextBuffer text;
    appendPlainName(text, type);
    return text.size();
  }
};

TEST_F(Plan, PrintsAndMeasuresAnInstanceAsTheLiteralInstanceIs) {
  const Program program =
      testing::parse(tree,
                     "function f<K,List<V>> takes Pair<K,V> p, V v returns Map<K,List<V>>\n"
                     "\tlocal Map<K,Pair<V,integer>> m = make<Map<K,V>>(K(1), V.get())\n"
                     "\tif K(2) > v then\n"
                     "\tset x = \"K<V>\"\n"
                     "\tendif\n"
                     "\treturn g<List<V>>(m)\n"
                     "endfunction\n"
                     "struct S<T,T>\n"
                     "\tT first\n"
                     "\tList<T> rest\n"
                     "endstruct\n");
  const JType pair = param("Pair", {TypeTable::integer(), TypeTable::real()});
  // A throw from `bind` would fail the test, so the parameter List<V> has to accept Set<real> and
  // Bar<code>: the base names may differ.
  const std::vector<std::vector<JType>> requests = {
      {TypeTable::integer(), param("Set", {TypeTable::real()})},
      {pair, param("List", {param("List", {pair})})},
      {param("Foo", {}), param("Bar", {TypeTable::code()})},
  };
  for (const Topstmt decl : program) {
    const TemplateHead head = *templateHead(decl);
    // One plan serves all the requests, so the later ones also show that `print` clears the names
    // and spans left by the instance before. It rewrites them on each call, hence the plan is not
    // const.
    TemplatePlan plan(decl, head);
    for (const std::vector<JType>& request : requests) {
      TypeBindings bindings;
      plan.bind(types(request), bindings);
      const std::string expected = literal(decl, head, types(request));
      TextBuffer printed;
      plan.print(printed, bindings);
      EXPECT_EQ(printed.view(), expected);
      // The length is computed without printing: a variable with three gaps, bound to integer,
      // adds 3 * 7 = 21 to the length of the text between the gaps.
      EXPECT_EQ(plan.textLength(bindings, plainLength), expected.size());
    }
  }
}

TEST_F(Plan, AsksForTheUsesThatHoldVariables) {
  const Program program = testing::parse(tree,
                                         "function f<T> takes nothing returns nothing\n"
                                         "\tlocal List<T> l = make<T>(g<integer>())\n"
                                         "\tlocal List<T> again\n"
                                         "\tlocal T t = T(1)\n"
                                         "\tlocal Pair<integer,real> p\n"
                                         "endfunction\n");
  const TemplateHead head = *templateHead(program[0]);
  const TemplatePlan plan(program[0], head);
  TypeBindings bindings;
  plan.bind(types({param("Set", {TypeTable::real()})}), bindings);
  std::vector<JType> calls;
  std::vector<JType> locals;
  // With T bound to Set<real>, the callee in T(1) and the type of `t` become requests themselves;
  // bound to integer, they would not be parameterised types and would drop out. The two locals of
  // type List<T> give one entry, since the plan keeps each distinct use once.
  plan.addRequests(bindings, tree.types(), calls, locals);
  // The entries are compared unsorted, so the expected list depends on the order in which the plan
  // first met the uses.
  std::vector<std::string> shown;
  for (const JType call : calls) {
    shown.push_back("call " + showJType(call));
  }
  for (const JType local : locals) {
    shown.push_back("local " + showJType(local));
  }
  // g<integer> and Pair<integer,real> ask the same in every instance; the template asks for them.
  EXPECT_EQ(shown, (std::vector<std::string>{"call make<Set<real>>", "call Set<real>",
                                             "local List<Set<real>>", "local Set<real>"}));
}

TEST_F(Plan, BindingFailsAsInstantiationDoes) {
  const Program program = testing::parse(tree,
                                         "function f<T,integer> takes nothing returns nothing\n"
                                         "\tlocal U u\n"
                                         "endfunction\n"
                                         "struct S<List<T>>\n"
                                         "\tT m\n"
                                         "endstruct\n");
  struct Case {
    std::size_t decl;
    std::vector<JType> args;
    const char* message;
  };
  // The unbound U is reported only after the arguments match, so the third row needs integer in
  // second place. In the last two rows the failure comes from inside List<T>: real has no
  // arguments to match, and Set<> has none where List<T> has one.
  const std::vector<Case> cases = {
      {0, {TypeTable::real()}, "Different length!"},
      {0, {TypeTable::real(), TypeTable::real()}, "Type argument mismatch"},
      {0, {TypeTable::real(), TypeTable::integer()}, "typevar not found"},
      {1, {TypeTable::real()}, "Type argument mismatch"},
      {1, {param("Set", {})}, "Different length!"},
  };
  for (const Case& c : cases) {
    const Topstmt decl = program[c.decl];
    // Made outside the try block: an unbound variable is no failure until `bind` is called.
    const TemplatePlan plan(decl, *templateHead(decl));
    TypeBindings bindings;
    try {
      plan.bind(types(c.args), bindings);
      ADD_FAILURE() << "no failure for " << c.message;
    } catch (const FatalError& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

}  // namespace
}  // namespace velmo
