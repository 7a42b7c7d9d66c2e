/*
 * Checks the one-line dumps of syntax trees against lines written out by hand. The fixture builds
 * each value in a `Tree` with the short helpers of `TreeBuilder`, and the dump function for its
 * kind must give the expected text to the character. A field out of order, a blank after a comma
 * or a missing bracket therefore fails here; the tree and type-order tests read their own results
 * through the same dumps.
 */
#include "syntax/tree_dump_testing.h"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "syntax/ast.h"
#include "syntax/tree.h"
#include "syntax/tree_builder_testing.h"

namespace velmo {
namespace {

// Builds trees in one `Tree`, so that the tables read like the dumps they give.
class TreeDumpTest : public testing::Test, protected TreeBuilder {};

TEST_F(TreeDumpTest, Expressions) {
  // The string row holds backslashes before its inner quotes, and the dump must repeat them as
  // they are, neither resolved nor escaped again. The two large integers sit on either side of a
  // limit: 18446744073709551615 is the greatest 64-bit unsigned value, while the thirty-digit one
  // needs `mpz_class`.
  const struct {
    Expr expr;
    std::string_view dump;
  } cases[] = {
      {tree.make<EBin>(Binop::Add, tree.make<EUnary>(Unaryop::Not, ev("a")), ev("b")),
       "EBin(Add,EUnary(Not,EVar(a)),EVar(b))"},
      {tree.make<ECall>(param("push", {TypeTable::integer()}), tree.list({ev("l"), num(1)})),
       "ECall(ParamType(push,[JInt]),[EVar(l),EInt(1)])"},
      {tree.make<EMethod>(tree.make<JCustom>("list"), "add", List<Expr>{}),
       "EMethod(JCustom(list),add,[])"},
      {tree.make<EArray>("a", tree.make<EBin>(Binop::CmpNE, num(0), tree.make<ENull>())),
       "EArray(a,EBin(CmpNE,EInt(0),ENull))"},
      {tree.make<EString>("say \\\"hi\\\", ok"), "EString(\"say \\\"hi\\\", ok\")"},
      {tree.make<EString>(""), "EString(\"\")"},
      {tree.make<EReal>(0.05F), "EReal(0.05)"},
      {tree.make<EBool>(false), "EBool(false)"},
      {tree.make<ECode>("main"), "ECode(main)"},
      {tree.make<EInt>(tree.integer(mpz_class("123456789012345678901234567890"))),
       "EInt(123456789012345678901234567890)"},
      {tree.make<EInt>(Integer::fromSmall(18446744073709551615U)), "EInt(18446744073709551615)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(dumpExpr(c.expr), c.dump);
  }
}

TEST_F(TreeDumpTest, TypesStatementsAndDeclarations) {
  EXPECT_EQ(dumpJType(param("Pair", {param("List", {tree.make<TypeVar>('T')}), TypeTable::real()})),
            "ParamType(Pair,[ParamType(List,[TypeVar(T)]),JReal])");
  EXPECT_EQ(dumpJType(param("Foo", {})), "ParamType(Foo,[])");
  EXPECT_EQ(dumpStmt(tree.make<Local>(TypeTable::integer(), "x", num(1))),
            "Local(JInt,x,present(EInt(1)))");
  // The elseif branches print as pairs inside a list, hence "[(" and ")]" around the single
  // branch. The missing else part is an empty list, not an optional, so it prints "[]" where the
  // bare return prints "absent".
  EXPECT_EQ(dumpStmt(tree.make<If>(
                ev("c"), block({tree.make<Return>(Optional<Expr>())}),
                tree.list<ElseifBranch>(
                    {{ev("d"), block({tree.make<Loop>(block({tree.make<Exitwhen>(ev("e"))}))})}}),
                List<Stmt>{})),
            "If(EVar(c),[Return(absent)],[(EVar(d),[Loop([Exitwhen(EVar(e))])])],[])");
  EXPECT_EQ(dumpStmt(tree.make<SetArray>("a", num(1), ev("v"))), "SetArray(a,EInt(1),EVar(v))");
  EXPECT_EQ(
      dumpGlob(tree.make<Global>(Const::Constant, TypeTable::string(), "s", Optional<Expr>())),
      "Global(Constant,JString,s,absent)");
  // The name of a function is itself a type node and prints as `TypeVar(f)`; the native below
  // holds plain text and prints `n`.
  EXPECT_EQ(dumpTop(tree.make<Function>(Const::NotConstant, tree.make<TypeVar>('f'),
                                        List<TypedName>{}, Optional<JType>(), List<Stmt>{})),
            "Function(NotConstant,TypeVar(f),[],absent,[])");
  EXPECT_EQ(
      dumpProgram(tree.list({tree.make<Struct>(tree.make<JCustom>("P"),
                                               tree.list<TypedName>({{TypeTable::boolean(), "b"},
                                                                     {TypeTable::code(), "c"}})),
                             tree.make<Native>(Const::NotConstant, "n", List<TypedName>{},
                                               Optional<JType>(TypeTable::integer()))})),
      "[Struct(JCustom(P),[(JBool,b),(JCode,c)]),Native(NotConstant,n,[],present(JInt))]");
  EXPECT_EQ(dumpProgram(Program{}), "[]");
}

}  // namespace
}  // namespace velmo
