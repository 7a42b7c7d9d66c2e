#include "syntax/printer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "syntax/ast.h"

namespace velmo {
namespace {

Expr var(std::string name) { return EVar{std::move(name)}; }
Expr num(long n) { return EInt{mpz_class(n)}; }
Expr bin(Binop op, Expr left, Expr right) { return EBin{op, std::move(left), std::move(right)}; }
JType custom(std::string name) { return JCustom{std::move(name)}; }
JType param(std::string name, std::vector<JType> args) {
  return ParamType{std::move(name), std::move(args)};
}

TEST(Printer, WorkedExample) {
  const Topstmt step = Function{Const::NotConstant,
                                custom("step"),
                                {{JInt{}, "a"}},
                                JInt{},
                                {Local{JReal{}, "r", EReal{1.50f}},
                                 If{bin(Binop::CmpG, var("a"), num(0x10)),
                                    {Set{"a", bin(Binop::Sub, var("a"), num(1))}},
                                    {},
                                    {}},
                                 Return{var("a")}}};
  EXPECT_EQ(showTop(step),
            "function step takes integer a returns integer\n"
            "\tlocal real r = 1.5\n"
            "\tif (a > 16) then\n"
            "\tset a = (a - 1)\n"
            "else\n"
            "endif\n"
            "\treturn a\n"
            "endfunction\n");
  std::string out = "x";
  appendTop(out, step);
  EXPECT_EQ(out, "x" + showTop(step));
}

TEST(Printer, Declarations) {
  const struct {
    Topstmt top;
    std::string text;
  } cases[] = {
      // A constant function prints like any other; no parameters and no return type.
      {Function{Const::Constant, TypeVar{'f'}, {}, std::nullopt, {}},
       "function f takes nothing returns nothing\nendfunction\n"},
      {Function{Const::NotConstant,
                param("push", {TypeVar{'T'}}),
                {{param("List", {TypeVar{'T'}}), "l"}, {TypeVar{'T'}, "x"}},
                JBool{},
                {}},
       "function push<T> takes List<T> l, T x returns boolean\nendfunction\n"},
      {Struct{custom("Empty"), {}}, "struct Empty\nendstruct\n"},
      {Struct{param("Pair", {TypeVar{'A'}, TypeVar{'B'}}),
              {{TypeVar{'A'}, "fst"}, {JCode{}, "snd"}}},
       "struct Pair<A,B>\n\tA fst\n\tcode snd\nendstruct\n"},
      {Type{"unit", custom("handle")}, "type unit extends handle\n"},
      {Globals{{}}, "globals\nendglobals\n"},
      {Globals{{Global{Const::NotConstant, JInt{}, "count", std::nullopt},
                Global{Const::Constant, JReal{}, "kPi", EReal{3.14159265358979f}},
                GlobalArray{custom("unit"), "units"}}},
       "globals\ninteger count\nconstant real kPi = 3.1415927\nunit array units\n"
       "endglobals\n"},
      {Native{Const::NotConstant, "GetUnit", {}, custom("unit")},
       "native GetUnit takes nothing returns unit\n"},
      {Native{Const::Constant, "Sin", {{JReal{}, "x"}, {JString{}, "s"}}, std::nullopt},
       "constant native Sin takes real x, string s returns nothing\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(showTop(c.top), c.text);
  }
}

TEST(Printer, Statements) {
  const struct {
    Stmt stmt;
    std::string text;
  } cases[] = {
      {Local{param("List", {JInt{}}), "l", std::nullopt}, "local List<integer> l\n"},
      {LocalArray{JInt{}, "a"}, "local integer array a\n"},
      {Call{"print", {var("a"), num(2)}}, "call print(a,2)\n"},
      {Call{"tick", {}}, "call tick()\n"},
      {SetArray{"a", num(1), var("x")}, "set a[1] = x\n"},
      {Set{"p.first.x", num(0)}, "set p.first.x = 0\n"},
      {Return{}, "return\n"},
      {Exitwhen{EUnary{Unaryop::Not, var("go")}}, "exitwhen not go\n"},
      {If{var("c"), {}, {}, {}}, "if c then\nelse\nendif\n"},
      {If{var("c"),
          {Return{}},
          {{var("d"), {Set{"x", num(1)}}}, {var("e"), {}}},
          {Loop{{Exitwhen{var("f")}}}}},
       "if c then\n\treturn\nelseif d then\n\tset x = 1\nelseif e then\nelse\n"
       "\tloop\n\texitwhen f\nendloop\nendif\n"},
      {Loop{{}}, "loop\nendloop\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(showStmt(c.stmt), c.text);
  }

  // A statement in a loop in an if in a function body gets one TAB, not three.
  const Topstmt nested = Function{Const::NotConstant,
                                  custom("g"),
                                  {},
                                  std::nullopt,
                                  {If{var("c"), {Loop{{Return{}}}}, {}, {}}}};
  EXPECT_EQ(showTop(nested),
            "function g takes nothing returns nothing\n\tif c then\n\tloop\n\treturn\nendloop\n"
            "else\nendif\nendfunction\n");
  EXPECT_EQ(showBlock({}), "");
  EXPECT_EQ(showBlock({Return{}, Return{num(1)}}), "\treturn\n\treturn 1\n");
  EXPECT_EQ(showElseif({var("d"), {Return{}}}), "elseif d then\n\treturn\n");
}

TEST(Printer, Expressions) {
  const struct {
    Expr expr;
    std::string text;
  } cases[] = {
      {bin(Binop::Add, var("a"), bin(Binop::Mul, var("b"), var("c"))), "(a + (b * c))"},
      {bin(Binop::Div, bin(Binop::Sub, var("a"), var("b")), var("c")), "((a - b) / c)"},
      {EUnary{Unaryop::Neg, var("x")}, "- x"},
      {EUnary{Unaryop::Not, bin(Binop::CmpE, var("a"), var("b"))}, "not (a == b)"},
      {EUnary{Unaryop::Neg, EUnary{Unaryop::Neg, num(1)}}, "- - 1"},
      {ECall{custom("f"), {}}, "f()"},
      {ECall{TypeVar{'f'}, {var("x")}}, "f(x)"},
      {ECall{param("push", {JInt{}}), {var("l"), num(1)}}, "push<integer>(l,1)"},
      {ECall{param("mk", {}), {}}, "mk<>()"},
      {EMethod{custom("list"), "add", {num(1), num(2)}}, "list.add(1,2)"},
      {EMethod{param("List", {JReal{}}), "create", {}}, "List<real>.create()"},
      {EArray{"a", bin(Binop::Add, var("i"), num(1))}, "a[(i + 1)]"},
      {EBool{true}, "true"},
      {EBool{false}, "false"},
      {ENull{}, "null"},
      {ECode{"main"}, "function main"},
      {EString{""}, "\"\""},
      {EString{"a\\\"b\\\\c\\n\\t\\b\\f\\r"}, "\"a\\\"b\\\\c\\n\\t\\b\\f\\r\""},
      {EString{"\xE9t\xE9"}, "\"\xE9t\xE9\""},
      {num(0), "0"},
      {num(31), "31"},
      {EInt{mpz_class("340282366920938463463374607431768211456")},
       "340282366920938463463374607431768211456"},
      {EReal{10000000.0f}, "10000000.0"},
      {EReal{0.05f}, "0.05"},
      {EReal{INFINITY}, "Infinity"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(showExpr(c.expr), c.text);
  }
}

TEST(Printer, OperatorsAndTypes) {
  const std::vector<std::pair<Binop, std::string>> binops{
      {Binop::Add, "+"},    {Binop::Mul, "*"},   {Binop::Sub, "-"},   {Binop::Div, "/"},
      {Binop::Or, "or"},    {Binop::And, "and"}, {Binop::CmpE, "=="}, {Binop::CmpGE, ">="},
      {Binop::CmpLE, "<="}, {Binop::CmpG, ">"},  {Binop::CmpL, "<"},  {Binop::CmpNE, "!="}};
  for (const auto& [op, text] : binops) {
    EXPECT_EQ(showBinop(op), text);
  }
  EXPECT_EQ(showUnaryop(Unaryop::Not), "not");
  EXPECT_EQ(showUnaryop(Unaryop::Neg), "-");

  const std::vector<std::pair<JType, std::string>> types{
      {JInt{}, "integer"},
      {JReal{}, "real"},
      {JString{}, "string"},
      {JBool{}, "boolean"},
      {JCode{}, "code"},
      {custom("List_integer"), "List_integer"},
      {TypeVar{'T'}, "T"},
      {param("Foo", {}), "Foo<>"},
      {param("Pair", {param("List", {JInt{}}), JReal{}}), "Pair<List<integer>,real>"},
  };
  for (const auto& [type, text] : types) {
    EXPECT_EQ(showJType(type), text);
  }

  EXPECT_EQ(showParams({}), "nothing");
  EXPECT_EQ(showParams({{JInt{}, "a"}, {param("List", {TypeVar{'T'}}), "b"}}),
            "integer a, List<T> b");
}

// Printing appends into one buffer, so a deeply nested expression prints in full.
TEST(Printer, DeepNesting) {
  constexpr int kDepth = 1000;
  Expr expr = var("x");
  for (int i = 0; i < kDepth; ++i) {
    expr = bin(Binop::Add, num(i % 10), expr);
  }
  std::string expected;
  for (int i = kDepth - 1; i >= 0; --i) {
    expected += "(" + std::to_string(i % 10) + " + ";
  }
  expected += "x" + std::string(kDepth, ')');
  EXPECT_EQ(showExpr(expr), expected);
}

}  // namespace
}  // namespace velmo
