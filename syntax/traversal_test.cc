#include "syntax/traversal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "syntax/ast.h"
#include "syntax/printer.h"
#include "syntax/tree_dump.h"

namespace velmo {
namespace {

JType param(std::string name, std::vector<JType> args) {
  return ParamType{std::move(name), std::move(args)};
}

// A compact rendering of a type, enough to read the traversal's results.
std::string render(const JType& type) {
  if (type.is<JInt>()) {
    return "integer";
  }
  if (type.is<JReal>()) {
    return "real";
  }
  if (const auto* custom = type.getIf<JCustom>()) {
    return custom->name;
  }
  if (const auto* var = type.getIf<TypeVar>()) {
    return std::string(1, var->name);
  }
  const auto& p = *type.getIf<ParamType>();
  std::string text = p.name + "<";
  for (std::size_t i = 0; i < p.args.size(); ++i) {
    text += (i ? "," : "") + render(p.args[i]);
  }
  return text + ">";
}

std::vector<std::string> renderAll(const std::vector<JType>& types) {
  std::vector<std::string> texts;
  for (const auto& t : types) {
    texts.push_back(render(t));
  }
  return texts;
}

TEST(CollectNodes, TypesInPreOrder) {
  const std::vector<JType> source{param("Pair", {param("List", {JInt{}}), JReal{}})};
  EXPECT_EQ(
      renderAll(collectNodes<JType>(source)),
      (std::vector<std::string>{"Pair<List<integer>,real>", "List<integer>", "integer", "real"}));
}

TEST(TransformNodes, BottomUpAndResultNotWalkedAgain) {
  const Topstmt native =
      Native{Const::NotConstant, "n", {}, param("Pair", {param("List", {JInt{}}), JReal{}})};
  std::vector<std::string> calls;
  const Topstmt result = transformNodes<JType>(
      [&](const JType& t) -> JType {
        calls.push_back(render(t));
        if (t.is<JInt>()) {
          return TypeVar{'T'};
        }
        return t;
      },
      native);
  EXPECT_EQ(calls, (std::vector<std::string>{"integer", "List<T>", "real", "Pair<List<T>,real>"}));
  EXPECT_EQ(render(*result.getIf<Native>()->returns), "Pair<List<T>,real>");
  EXPECT_EQ(render(*native.getIf<Native>()->returns), "Pair<List<integer>,real>");
}

TEST(TransformNodes, UnchangedValueKeepsItsNode) {
  const std::vector<JType> source{param("List", {JInt{}})};
  const auto result = transformNodes<JType>([](const JType& t) { return t; }, source);
  ASSERT_EQ(result.size(), 1u);
  EXPECT_TRUE(result[0].sameNode(source[0]));
}

Expr var(std::string name) { return EVar{std::move(name)}; }
Expr num(long n) { return EInt{mpz_class(n)}; }
Expr bin(Binop op, Expr left, Expr right) { return EBin{op, std::move(left), std::move(right)}; }
Topstmt function(std::vector<Stmt> body) {
  return Function{Const::NotConstant, JCustom{"main"}, {}, std::nullopt, std::move(body)};
}

std::vector<std::string> showAll(const std::vector<Expr>& exprs) {
  std::vector<std::string> texts;
  for (const auto& e : exprs) {
    texts.push_back(showExpr(e));
  }
  return texts;
}

// A statement by its kind, a leaf assignment by its target, so that orders read at a glance.
std::vector<std::string> labels(const std::vector<Stmt>& stmts) {
  std::vector<std::string> texts;
  for (const auto& s : stmts) {
    if (const auto* set = s.getIf<Set>()) {
      texts.push_back(set->target);
    } else {
      const std::string dump = dumpStmt(s);
      texts.push_back(dump.substr(0, dump.find('(')));
    }
  }
  return texts;
}

TEST(CollectNodes, TypesFromSeveralRoots) {
  const std::vector<JType> source{TypeVar{'T'}, param("List", {TypeVar{'U'}})};
  EXPECT_EQ(renderAll(collectNodes<JType>(source)),
            (std::vector<std::string>{"T", "List<U>", "U"}));
  const JType single = param("List", {JInt{}});
  EXPECT_EQ(renderAll(collectNodes<JType>(single)),
            (std::vector<std::string>{"List<integer>", "integer"}));
}

TEST(CollectNodes, EmptySources) {
  EXPECT_TRUE(collectNodes<Expr>(Program{}).empty());
  EXPECT_TRUE(collectNodes<JType>(std::vector<JType>{}).empty());
  EXPECT_TRUE(transformNodes<JType>([](const JType& t) { return t; }, Program{}).empty());
}

TEST(CollectNodes, StatementsInBlocks) {
  const Program program{function({Loop{{If{var("c"),
                                           {Set{"then", num(1)}},
                                           {{var("d"), {Set{"elseif", num(2)}}}},
                                           {Set{"else", num(3)}}}}},
                                  Return{}})};
  EXPECT_EQ(labels(collectNodes<Stmt>(program)),
            (std::vector<std::string>{"Loop", "If", "then", "elseif", "else", "Return"}));
}

TEST(CollectNodes, ExpressionsInOrder) {
  const Stmt call =
      Set{"x", ECall{param("f", {JInt{}}), {bin(Binop::Add, var("a"), var("b")), var("c")}}};
  EXPECT_EQ(showAll(collectNodes<Expr>(call)),
            (std::vector<std::string>{"f<integer>((a + b),c)", "(a + b)", "a", "b", "c"}));

  const Stmt cond = If{
      var("c0"), {Set{"x", var("e1")}}, {{var("c1"), {Return{var("e2")}}}}, {Exitwhen{var("e3")}}};
  EXPECT_EQ(showAll(collectNodes<Expr>(cond)),
            (std::vector<std::string>{"c0", "e1", "c1", "e2", "e3"}));

  // The two expressions of an array assignment, first before second.
  const Stmt setArray = SetArray{"a", bin(Binop::Mul, var("i"), num(2)), var("v")};
  EXPECT_EQ(showAll(collectNodes<Expr>(setArray)),
            (std::vector<std::string>{"(i * 2)", "i", "2", "v"}));
}

TEST(CollectNodes, OptionalParts) {
  const JType list = param("List", {JInt{}});
  const Stmt initialised = Local{list, "l", ECall{param("g", {JReal{}}), {num(1)}}};
  EXPECT_EQ(showAll(collectNodes<Expr>(initialised)),
            (std::vector<std::string>{"g<real>(1)", "1"}));
  EXPECT_EQ(labels(collectNodes<Stmt>(initialised)), (std::vector<std::string>{"Local"}));
  EXPECT_TRUE(collectNodes<Expr>(Stmt(Local{list, "l", std::nullopt})).empty());
  EXPECT_TRUE(collectNodes<Expr>(Stmt(Return{})).empty());

  const Program globals{
      Globals{{Global{Const::Constant, JInt{}, "a", bin(Binop::Sub, num(1), var("b"))},
               GlobalArray{JInt{}, "arr"}}}};
  EXPECT_EQ(showAll(collectNodes<Expr>(globals)), (std::vector<std::string>{"(1 - b)", "1", "b"}));
}

TEST(CollectNodes, TypesInCallsButNotNames) {
  const Program program{
      Type{"unit", JCustom{"handle"}},
      Native{Const::NotConstant, "GetUnit", {{JInt{}, "id"}}, JCustom{"unit"}},
      Function{Const::NotConstant,
               param("run", {TypeVar{'T'}}),
               {{TypeVar{'T'}, "x"}},
               JInt{},
               {Set{"p.x", ECall{param("push", {JInt{}}), {var("l"), ECode{"cb"}}}},
                Call{"print", {EMethod{JCustom{"list"}, "size", {EArray{"arr", num(0)}}}}},
                Return{num(1)}}},
      Struct{JCustom{"Pair"}, {{JInt{}, "fst"}, {JReal{}, "snd"}}}};
  EXPECT_EQ(
      renderAll(collectNodes<JType>(program)),
      (std::vector<std::string>{"handle", "integer", "unit", "run<T>", "T", "T", "integer",
                                "push<integer>", "integer", "list", "Pair", "integer", "real"}));
}

TEST(TransformNodes, ExpressionsBottomUp) {
  const Expr source = bin(Binop::Mul, bin(Binop::Add, var("a"), var("b")), var("c"));
  std::vector<std::string> calls;
  const Expr result = transformNodes<Expr>(
      [&](const Expr& e) -> Expr {
        calls.push_back(showExpr(e));
        if (const auto* v = e.getIf<EVar>()) {
          return EVar{v->name + "'"};
        }
        return e;
      },
      source);
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "(a' + b')", "c", "((a' + b') * c')"}));
  EXPECT_EQ(showExpr(result), "((a' + b') * c')");
  EXPECT_EQ(showExpr(source), "((a + b) * c)");

  // An array assignment is rewritten like any statement: its index before its value.
  calls.clear();
  transformNodes<Expr>(
      [&](const Expr& e) {
        calls.push_back(showExpr(e));
        return e;
      },
      Stmt(SetArray{"a", var("i"), var("v")}));
  EXPECT_EQ(calls, (std::vector<std::string>{"i", "v"}));
}

TEST(TransformNodes, SourceOfTheTargetTypeIsRewrittenLast) {
  std::vector<std::string> calls;
  const JType result = transformNodes<JType>(
      [&](const JType& t) {
        calls.push_back(render(t));
        return t;
      },
      param("List", {JInt{}}));
  EXPECT_EQ(calls, (std::vector<std::string>{"integer", "List<integer>"}));
}

TEST(TransformNodes, ReplacementIsNotWalkedAgain) {
  const Topstmt source = Function{Const::NotConstant,
                                  param("id", {TypeVar{'T'}}),
                                  {{TypeVar{'T'}, "x"}},
                                  TypeVar{'T'},
                                  {Return{var("x")}}};
  int calls = 0;
  const Topstmt result = transformNodes<JType>(
      [&](const JType& t) -> JType {
        ++calls;
        if (t.is<TypeVar>()) {
          return param("List", {t});
        }
        return t;
      },
      source);
  EXPECT_EQ(calls, 4);  // id<T>, its T, the parameter's T, the return type T
  EXPECT_EQ(showTop(result),
            "function id<List<T>> takes List<T> x returns List<T>\n\treturn x\nendfunction\n");
}

TEST(TransformNodes, EveryOccurrenceIsVisitedAndLeavesStayAsTheyWere) {
  const Topstmt source = Function{Const::Constant,
                                  JCustom{"f"},
                                  {{JInt{}, "a"}, {JInt{}, "b"}},
                                  std::nullopt,
                                  {Set{"s", EString{"q\\\"\\n"}}, Local{JReal{}, "r", EReal{0.5f}},
                                   Exitwhen{EUnary{Unaryop::Not, EBool{true}}}}};
  EXPECT_EQ(renderAll(collectNodes<JType>(source)),
            (std::vector<std::string>{"f", "integer", "integer", "real"}));
  int integers = 0;
  const Topstmt result = transformNodes<JType>(
      [&](const JType& t) {
        if (t.is<JInt>()) {
          ++integers;
        }
        return t;
      },
      source);
  EXPECT_EQ(integers, 2);
  EXPECT_TRUE(result.sameNode(source));
  EXPECT_EQ(dumpTop(result), dumpTop(source));
}

TEST(TransformNodes, UnchangedSubtreesAreShared) {
  const Stmt untouched = Set{"y", bin(Binop::Add, var("y"), num(1))};
  const Stmt typed = Local{TypeVar{'T'}, "t", std::nullopt};
  const Topstmt source =
      Function{Const::NotConstant, JCustom{"g"}, {{JInt{}, "y"}}, std::nullopt, {untouched, typed}};
  const Topstmt result = transformNodes<JType>(
      [](const JType& t) -> JType { return t.is<TypeVar>() ? JType(JInt{}) : t; }, source);
  const auto& body = result.getIf<Function>()->body;
  ASSERT_EQ(body.size(), 2u);
  EXPECT_TRUE(body[0].sameNode(untouched));
  EXPECT_FALSE(body[1].sameNode(typed));
  EXPECT_EQ(dumpStmt(body[1]), "Local(JInt,t,absent)");
  EXPECT_EQ(dumpStmt(source.getIf<Function>()->body[1]), "Local(TypeVar(T),t,absent)");
}

}  // namespace
}  // namespace velmo
