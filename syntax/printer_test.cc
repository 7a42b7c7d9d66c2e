/*
 * Compares printed text with expected strings, on trees built through the fixture's helpers. The
 * table-driven tests pair a tree value with its text and go through the string-returning
 * functions, while others drive a `Printer` directly to see that it appends, can be reused and
 * hands types to its writer. The last two tests build their expected text in loops, one for an
 * expression nested to the right and one for a chain leaning to the left, because the printer
 * recurses along the first and loops along the second.
 */
#include "syntax/printer.h"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "syntax/ast.h"
#include "syntax/text_buffer.h"
#include "syntax/tree.h"
#include "syntax/tree_builder_testing.h"

namespace velmo {
namespace {

// Builds trees in one `Tree`, so that the tables read like the programs they print.
class PrinterTest : public testing::Test, protected TreeBuilder {};

// The literals 1.50F and 0x10 come out as 1.5 and 16, because the tree holds their values and not
// their spelling.
TEST_F(PrinterTest, WorkedExample) {
  const Topstmt step = tree.make<Function>(
      Const::NotConstant, custom("step"), params({{integer(), "a"}}), Optional<JType>(integer()),
      block({tree.make<Local>(real(), "r", tree.make<EReal>(1.50F)),
             tree.make<If>(bin(Binop::CmpG, ev("a"), num(0x10)),
                           block({tree.make<Set>("a", bin(Binop::Sub, ev("a"), num(1)))}),
                           List<ElseifBranch>{}, List<Stmt>{}),
             tree.make<Return>(ev("a"))}));
  EXPECT_EQ(showTop(step),
            "function step takes integer a returns integer\n"
            "\tlocal real r = 1.5\n"
            "\tif (a > 16) then\n"
            "\tset a = (a - 1)\n"
            "else\n"
            "endif\n"
            "\treturn a\n"
            "endfunction\n");
  // A printer appends to what the buffer holds, and serves one print after another.
  SourceTypes types;
  Printer printer(types);
  TextBuffer out;
  out += "x";
  printer.top(out, step);
  printer.top(out, step);
  // The leading "x" would be lost if a print cleared the buffer, and the equal second copy shows
  // that the first print leaves nothing behind that changes the next.
  EXPECT_EQ(out.view(), "x" + showTop(step) + showTop(step));
}

TEST_F(PrinterTest, Declarations) {
  const struct {
    Topstmt top;
    std::string_view text;
  } cases[] = {
      // A constant function prints like any other; no parameters and no return type.
      {tree.make<Function>(Const::Constant, var('f'), List<TypedName>{}, Optional<JType>(),
                           List<Stmt>{}),
       "function f takes nothing returns nothing\nendfunction\n"},
      {tree.make<Function>(Const::NotConstant, param("push", {var('T')}),
                           params({{param("List", {var('T')}), "l"}, {var('T'), "x"}}),
                           Optional<JType>(TypeTable::boolean()), List<Stmt>{}),
       "function push<T> takes List<T> l, T x returns boolean\nendfunction\n"},
      {tree.make<Struct>(custom("Empty"), List<TypedName>{}), "struct Empty\nendstruct\n"},
      {tree.make<Struct>(param("Pair", {var('A'), var('B')}),
                         params({{var('A'), "fst"}, {TypeTable::code(), "snd"}})),
       "struct Pair<A,B>\n\tA fst\n\tcode snd\nendstruct\n"},
      {tree.make<Type>("unit", custom("handle")), "type unit extends handle\n"},
      {tree.make<Globals>(List<Glob>{}), "globals\nendglobals\n"},
      {tree.make<Globals>(tree.list(
           {tree.make<Global>(Const::NotConstant, integer(), "count", Optional<Expr>()),
            tree.make<Global>(Const::Constant, real(), "kPi", tree.make<EReal>(3.14159265358979F)),
            tree.make<GlobalArray>(custom("unit"), "units")})),
       "globals\ninteger count\nconstant real kPi = 3.1415927\nunit array units\n"
       "endglobals\n"},
      {tree.make<Native>(Const::NotConstant, "GetUnit", List<TypedName>{},
                         Optional<JType>(custom("unit"))),
       "native GetUnit takes nothing returns unit\n"},
      {tree.make<Native>(Const::Constant, "Sin",
                         params({{real(), "x"}, {TypeTable::string(), "s"}}), Optional<JType>()),
       "constant native Sin takes real x, string s returns nothing\n"},
  };
  // `EXPECT_EQ` lets the loop go on after a mismatch, so one run reports all the rows that differ.
  for (const auto& c : cases) {
    EXPECT_EQ(showTop(c.top), c.text);
  }
}

// The target "p.first.x" is a single name to the printer, which copies its dots like other bytes.
// The condition "not go" has no parentheses, since only binary operations bring their own. An
// elseif branch with an empty block prints just its header line, directly followed by the next
// branch or by "else".
TEST_F(PrinterTest, Statements) {
  const struct {
    Stmt stmt;
    std::string_view text;
  } cases[] = {
      {tree.make<Local>(param("List", {integer()}), "l", Optional<Expr>()),
       "local List<integer> l\n"},
      {tree.make<LocalArray>(integer(), "a"), "local integer array a\n"},
      {tree.make<Call>("print", exprs({ev("a"), num(2)})), "call print(a,2)\n"},
      {tree.make<Call>("tick", List<Expr>{}), "call tick()\n"},
      {tree.make<SetArray>("a", num(1), ev("x")), "set a[1] = x\n"},
      {tree.make<Set>("p.first.x", num(0)), "set p.first.x = 0\n"},
      {ret(), "return\n"},
      {tree.make<Exitwhen>(unary(Unaryop::Not, ev("go"))), "exitwhen not go\n"},
      {tree.make<If>(ev("c"), List<Stmt>{}, List<ElseifBranch>{}, List<Stmt>{}),
       "if c then\nelse\nendif\n"},
      {tree.make<If>(
           ev("c"), block({ret()}),
           elseifs({{ev("d"), block({tree.make<Set>("x", num(1))})}, {ev("e"), List<Stmt>{}}}),
           block({tree.make<Loop>(block({tree.make<Exitwhen>(ev("f"))}))})),
       "if c then\n\treturn\nelseif d then\n\tset x = 1\nelseif e then\nelse\n"
       "\tloop\n\texitwhen f\nendloop\nendif\n"},
      {tree.make<Loop>(List<Stmt>{}), "loop\nendloop\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(showStmt(c.stmt), c.text);
  }

  // A statement in a loop in an if in a function body gets one TAB, not three.
  const Topstmt nested =
      tree.make<Function>(Const::NotConstant, custom("g"), List<TypedName>{}, Optional<JType>(),
                          block({tree.make<If>(ev("c"), block({tree.make<Loop>(block({ret()}))}),
                                               List<ElseifBranch>{}, List<Stmt>{})}));
  // The lines "endloop", "else" and "endif" have no tab at all, although the statements they close
  // stand inside blocks: a block indents only the first line of each statement.
  EXPECT_EQ(showTop(nested),
            "function g takes nothing returns nothing\n\tif c then\n\tloop\n\treturn\nendloop\n"
            "else\nendif\nendfunction\n");
  // An empty block gives no bytes, not even a line end.
  EXPECT_EQ(showBlock(List<Stmt>{}), "");
  EXPECT_EQ(showBlock(block({ret(), tree.make<Return>(num(1))})), "\treturn\n\treturn 1\n");
  // The elseif line itself stays at the margin; the tab comes from printing the branch's block.
  EXPECT_EQ(showElseif({ev("d"), block({ret()})}), "elseif d then\n\treturn\n");
}

// In "((a - ((b * c) / d)) + e)" the outer chain puts "+" and "-" on the spine. While the right
// operand of "-" prints, "/" and "*" lie above them and are removed again before the outer chain
// goes on with " + e)".
TEST_F(PrinterTest, Expressions) {
  // The literal rows cover the edges of the number and string texts. 18446744073709551615 is the
  // largest 64-bit unsigned value, and the integer after it, 2 to the power of 128, has to be
  // built through `mpz_class`. 10000000.0 must appear without an exponent. The escaped string
  // holds backslashes followed by letters, which are printed unchanged, and the \xE9 bytes are not
  // valid UTF-8 on their own, so they show that text is copied without being decoded.
  const struct {
    Expr expr;
    std::string_view text;
  } cases[] = {
      {bin(Binop::Add, ev("a"), bin(Binop::Mul, ev("b"), ev("c"))), "(a + (b * c))"},
      {bin(Binop::Div, bin(Binop::Sub, ev("a"), ev("b")), ev("c")), "((a - b) / c)"},
      // Chains down the left operands inside the right operands of other chains.
      {bin(Binop::Add,
           bin(Binop::Sub, ev("a"), bin(Binop::Div, bin(Binop::Mul, ev("b"), ev("c")), ev("d"))),
           ev("e")),
       "((a - ((b * c) / d)) + e)"},
      {bin(Binop::Or,
           bin(Binop::And, ev("p"), unary(Unaryop::Not, bin(Binop::Or, ev("q"), ev("r")))),
           tree.make<ECall>(
               custom("f"),
               exprs({bin(Binop::Add, bin(Binop::Add, num(1), num(2)), num(3)), ev("s")}))),
       "((p and not (q or r)) or f(((1 + 2) + 3),s))"},
      {unary(Unaryop::Neg, ev("x")), "- x"},
      {unary(Unaryop::Not, bin(Binop::CmpE, ev("a"), ev("b"))), "not (a == b)"},
      {unary(Unaryop::Neg, unary(Unaryop::Neg, num(1))), "- - 1"},
      {tree.make<ECall>(custom("f"), List<Expr>{}), "f()"},
      {tree.make<ECall>(var('f'), exprs({ev("x")})), "f(x)"},
      {tree.make<ECall>(param("push", {integer()}), exprs({ev("l"), num(1)})),
       "push<integer>(l,1)"},
      {tree.make<ECall>(param("mk", {}), List<Expr>{}), "mk<>()"},
      {tree.make<EMethod>(custom("list"), "add", exprs({num(1), num(2)})), "list.add(1,2)"},
      {tree.make<EMethod>(param("List", {real()}), "create", List<Expr>{}), "List<real>.create()"},
      {tree.make<EArray>("a", bin(Binop::Add, ev("i"), num(1))), "a[(i + 1)]"},
      {tree.make<EBool>(true), "true"},
      {tree.make<EBool>(false), "false"},
      {tree.make<ENull>(), "null"},
      {tree.make<ECode>("main"), "function main"},
      {tree.make<EString>(""), "\"\""},
      {tree.make<EString>("a\\\"b\\\\c\\n\\t\\b\\f\\r"), "\"a\\\"b\\\\c\\n\\t\\b\\f\\r\""},
      {tree.make<EString>("\xE9t\xE9"), "\"\xE9t\xE9\""},
      {num(0), "0"},
      {num(31), "31"},
      {num(18446744073709551615U), "18446744073709551615"},
      {tree.make<EInt>(tree.integer(mpz_class("340282366920938463463374607431768211456"))),
       "340282366920938463463374607431768211456"},
      {tree.make<EReal>(10000000.0F), "10000000.0"},
      {tree.make<EReal>(0.05F), "0.05"},
      {tree.make<EReal>(INFINITY), "Infinity"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(showExpr(c.expr), c.text);
  }
}

TEST_F(PrinterTest, OperatorsAndTypes) {
  // The texts are paired with the enumerators by name, so a printer table whose order no longer
  // matches the enum shows up here.
  const std::vector<std::pair<Binop, std::string>> binops{
      {Binop::Add, "+"},    {Binop::Mul, "*"},   {Binop::Sub, "-"},   {Binop::Div, "/"},
      {Binop::Or, "or"},    {Binop::And, "and"}, {Binop::CmpE, "=="}, {Binop::CmpGE, ">="},
      {Binop::CmpLE, "<="}, {Binop::CmpG, ">"},  {Binop::CmpL, "<"},  {Binop::CmpNE, "!="}};
  for (const auto& [op, text] : binops) {
    EXPECT_EQ(showBinop(op), text);
    // The same text has to appear inside an expression, where the printer adds the blanks and
    // parentheses: "or" gives "(a or b)".
    EXPECT_EQ(showExpr(bin(op, ev("a"), ev("b"))), "(a " + text + " b)");
  }
  EXPECT_EQ(showUnaryop(Unaryop::Not), "not");
  EXPECT_EQ(showUnaryop(Unaryop::Neg), "-");

  // "List_integer" is one plain name, underscore included, whereas the last row nests one type
  // with arguments in another and needs the recursion.
  const std::vector<std::pair<JType, std::string>> types{
      {integer(), "integer"},
      {real(), "real"},
      {TypeTable::string(), "string"},
      {TypeTable::boolean(), "boolean"},
      {TypeTable::code(), "code"},
      {custom("List_integer"), "List_integer"},
      {var('T'), "T"},
      {param("Foo", {}), "Foo<>"},
      {param("Pair", {param("List", {integer()}), real()}), "Pair<List<integer>,real>"},
  };
  for (const auto& [type, text] : types) {
    EXPECT_EQ(showJType(type), text);
    TextBuffer out;
    // Starting with a non-empty buffer shows that the type is appended and does not replace what
    // is there.
    out += "<";
    appendJType(out, type);
    EXPECT_EQ(out.view(), "<" + text);
  }

  EXPECT_EQ(showParams(List<TypedName>{}), "nothing");
  EXPECT_EQ(showParams(params({{integer(), "a"}, {param("List", {var('T')}), "b"}})),
            "integer a, List<T> b");
}

// Writes every type in brackets, so that the output shows which types reach the writer whole.
class BracketTypes final : public TypeWriter {
 public:
  // Calls `appendJType` for the inside, which does not come back to this method, so type arguments
  // get no brackets of their own: [List<T>] and not [List<[T]>].
  void write(TextBuffer& out, JType type) override {
    out += '[';
    appendJType(out, type);
    out += ']';
  }
};

TEST_F(PrinterTest, EveryTypeGoesToTheTypeWriterWhole) {
  // One type with an argument is used in many positions, so that a part handed over separately
  // would show as brackets in the wrong place.
  const JType list = param("List", {var('T')});
  const Program program = tree.list(
      {tree.make<Type>("unit", custom("handle")),
       tree.make<Native>(Const::NotConstant, "N", params({{integer(), "i"}}),
                         Optional<JType>(real())),
       tree.make<Globals>(
           tree.list({tree.make<Global>(Const::Constant, list, "g", Optional<Expr>()),
                      tree.make<GlobalArray>(integer(), "a")})),
       tree.make<Struct>(param("Box", {var('T')}), params({{list, "items"}})),
       tree.make<Function>(
           Const::NotConstant, param("f", {var('T')}), params({{list, "l"}}), Optional<JType>(list),
           block({tree.make<Local>(list, "x",
                                   tree.make<ECall>(param("g", {integer()}), List<Expr>{})),
                  tree.make<LocalArray>(real(), "r"),
                  tree.make<Call>("c", exprs({tree.make<EMethod>(list, "m", List<Expr>{})})),
                  tree.make<Return>(Optional<Expr>())}))});
  BracketTypes types;
  Printer printer(types);
  TextBuffer out;
  // A single printer and buffer take the whole program. No separator is needed between
  // declarations, since each ends its own last line.
  for (const Topstmt top : program) {
    printer.top(out, top);
  }
  // What has no brackets is a plain name: "unit", the native "N" and the "c" of the call
  // statement. The struct's and the function's names and the callee "g<integer>" are types and do
  // have them.
  EXPECT_EQ(out.view(),
            "type unit extends [handle]\n"
            "native N takes [integer] i returns [real]\n"
            "globals\nconstant [List<T>] g\n[integer] array a\nendglobals\n"
            "struct [Box<T>]\n\t[List<T>] items\nendstruct\n"
            "function [f<T>] takes [List<T>] l returns [List<T>]\n"
            "\tlocal [List<T>] x = [g<integer>]()\n"
            "\tlocal [real] array r\n"
            "\tcall c([List<T>].m())\n"
            "\treturn\n"
            "endfunction\n");
}

// Printing appends into one buffer, so a deeply nested expression prints in full.
TEST_F(PrinterTest, DeepNesting) {
  // The nesting is in the right operand, so each level is a further round of calls between `expr`
  // and `binaryChain`, with one link per level on the spine. The spine grows to 1000 entries while
  // the outer calls are still using theirs.
  constexpr int kDepth = 1000;
  Expr expr = ev("x");
  for (int i = 0; i < kDepth; ++i) {
    expr = bin(Binop::Add, num(static_cast<std::uint64_t>(i % 10)), expr);
  }
  std::string expected;
  // Counts down because the operation built last is the outermost and prints first: with i = 999
  // the text starts "(9 + (8 + ".
  for (int i = kDepth - 1; i >= 0; --i) {
    expected += "(" + std::to_string(i % 10) + " + ";
  }
  // No operation can close before the innermost operand is written, so all the closing parentheses
  // stand together at the end.
  expected += "x" + std::string(kDepth, ')');
  EXPECT_EQ(showExpr(expr), expected);
}

// A sum of a million terms leans left all the way down, and prints without recursing along it.
TEST_F(PrinterTest, AVeryLongLeftLeaningChain) {
  constexpr int kTerms = 1'000'000;
  constexpr Binop kOps[] = {Binop::Add, Binop::Sub, Binop::Mul, Binop::Or};
  Expr expr = ev("x");
  std::string tail;
  // Each round wraps the expression so far as the left operand, which is also the order of
  // printing, so `tail` can grow along with the tree. The first round has i = 1 and picks
  // `Binop::Sub`, adding " - 1)"; i = 4 comes back to `Binop::Add` and adds " + 4)".
  for (int i = 1; i < kTerms; ++i) {
    const Binop op = kOps[i % 4];
    expr = bin(op, expr, num(static_cast<std::uint64_t>(i % 10)));
    tail += ' ';
    tail += showBinop(op);
    tail += ' ';
    tail += static_cast<char>('0' + i % 10);
    tail += ')';
  }
  // A million terms are joined by 999,999 operations, and each opens one parenthesis before the
  // "x".
  const std::string expected = std::string(kTerms - 1, '(') + "x" + tail;
  EXPECT_EQ(showExpr(expr), expected);
  // Inside a statement, with a short chain after it through the same printer.
  SourceTypes types;
  Printer printer(types);
  TextBuffer out;
  printer.stmt(out, tree.make<Set>("s", expr));
  printer.expr(out, bin(Binop::Add, bin(Binop::Add, ev("a"), ev("b")), ev("c")));
  // The statement adds just its prefix and line end around the long chain. The short chain then
  // prints with exactly its own two pairs of parentheses, although the same printer has just held
  // 999,999 links.
  EXPECT_EQ(out.view(), "set s = " + expected + "\n((a + b) + c)");
}

}  // namespace
}  // namespace velmo
