/*
 * Fixes the exact text of dumped trees by comparing whole strings, first for a table of
 * expressions and then for types, statements and declarations. Lists stand in square brackets,
 * pairs in parentheses, and optional parts read `present(...)` or `absent`, so a change of format
 * has to be made in these strings as well.
 */
#include "syntax/tree_dump.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "syntax/ast.h"

namespace velmo {
namespace {

Expr var(std::string name) { return EVar{std::move(name)}; }
Expr num(long n) { return EInt{mpz_class(n)}; }

TEST(TreeDump, Expressions) {
  const struct {
    Expr expr;
    std::string dump;
  } cases[] = {
      {EBin{Binop::Add, EUnary{Unaryop::Not, var("a")}, var("b")},
       "EBin(Add,EUnary(Not,EVar(a)),EVar(b))"},
      {ECall{ParamType{"push", {JInt{}}}, {var("l"), num(1)}},
       "ECall(ParamType(push,[JInt]),[EVar(l),EInt(1)])"},
      {EMethod{JCustom{"list"}, "add", {}}, "EMethod(JCustom(list),add,[])"},
      {EArray{"a", EBin{Binop::CmpNE, num(0), ENull{}}}, "EArray(a,EBin(CmpNE,EInt(0),ENull))"},
      {EString{"say \\\"hi\\\", ok"}, "EString(\"say \\\"hi\\\", ok\")"},
      {EReal{0.05f}, "EReal(0.05)"},
      {EBool{false}, "EBool(false)"},
      {ECode{"main"}, "ECode(main)"},
      {EInt{mpz_class("123456789012345678901234567890")}, "EInt(123456789012345678901234567890)"},
  };
  // Among the cases, `ENull` prints without parentheses, the string keeps its backslashes as they
  // stand, and the last integer has 30 digits, more than 64 bits can hold.
  for (const auto& c : cases) {
    EXPECT_EQ(dumpExpr(c.expr), c.dump);
  }
}

TEST(TreeDump, TypesStatementsAndDeclarations) {
  EXPECT_EQ(dumpJType(ParamType{"Pair", {ParamType{"List", {TypeVar{'T'}}}, JReal{}}}),
            "ParamType(Pair,[ParamType(List,[TypeVar(T)]),JReal])");
  EXPECT_EQ(dumpStmt(Local{JInt{}, "x", num(1)}), "Local(JInt,x,present(EInt(1)))");
  // The elseif branch is a pair of condition and block, hence its parentheses, and the empty else
  // block prints as `[]`, not as `absent`.
  EXPECT_EQ(dumpStmt(If{var("c"), {Return{}}, {{var("d"), {Loop{{Exitwhen{var("e")}}}}}}, {}}),
            "If(EVar(c),[Return(absent)],[(EVar(d),[Loop([Exitwhen(EVar(e))])])],[])");
  EXPECT_EQ(dumpGlob(Global{Const::Constant, JString{}, "s", std::nullopt}),
            "Global(Constant,JString,s,absent)");
  EXPECT_EQ(dumpTop(Function{Const::NotConstant, TypeVar{'f'}, {}, std::nullopt, {}}),
            "Function(NotConstant,TypeVar(f),[],absent,[])");
  EXPECT_EQ(dumpProgram({Struct{JCustom{"P"}, {{JBool{}, "b"}, {JCode{}, "c"}}},
                         Native{Const::NotConstant, "n", {}, JInt{}}}),
            "[Struct(JCustom(P),[(JBool,b),(JCode,c)]),Native(NotConstant,n,[],present(JInt))]");
  EXPECT_EQ(dumpProgram({}), "[]");
}

}  // namespace
}  // namespace velmo
