/*
 * Checks the walks over syntax trees: collecting the nodes of a chosen type, calling a function on
 * them, rewriting them bottom-up or only at the outermost places, and handling the direct fields
 * of a single node. Tests build small trees with the fixture's short constructors and mostly
 * compare printed text in sequence, so that order is checked along with content. Rewrites are also
 * compared by node identity, because an unchanged part must come back as the same node and not as
 * an equal copy. The fixture's tree holds the nodes, so they are valid only during their own test.
 */
#include "syntax/traversal.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "syntax/ast.h"
#include "syntax/printer.h"
#include "syntax/tree.h"
#include "syntax/tree_builder_testing.h"
#include "syntax/tree_dump_testing.h"

namespace velmo {
namespace {

// Builds trees in one `Tree`, so that the tests read like the programs they stand for.
class TraversalTest : public testing::Test, protected TreeBuilder {
 protected:
  // Wraps `body` in a function without parameters or return type, for tests that look only at
  // statements. Its name is a `JCustom`, so a walk over types would still meet `main`.
  Topstmt function(List<Stmt> body) {
    return tree.make<Function>(Const::NotConstant, custom("main"), List<TypedName>{},
                               Optional<JType>(), body);
  }
};

// Prints each type with its arguments and keeps the order, so `List<integer>` followed by
// `integer` tells a parent from its argument.
template <class T>
std::vector<std::string> shownTypes(const std::vector<T>& types) {
  std::vector<std::string> texts;
  for (const JType t : types) {
    texts.push_back(showJType(t));
  }
  return texts;
}

std::vector<std::string> shownExprs(const std::vector<Expr>& exprs) {
  std::vector<std::string> texts;
  for (const Expr e : exprs) {
    texts.push_back(showExpr(e));
  }
  return texts;
}

// A statement by its kind, a leaf assignment by its target, so that orders read at a glance.
std::vector<std::string> labels(const std::vector<Stmt>& stmts) {
  std::vector<std::string> texts;
  for (const Stmt s : stmts) {
    if (const auto* set = s.getIf<Set>()) {
      texts.emplace_back(set->target);
    } else {
      // The dump begins with the alternative's name, so cutting at the first parenthesis turns
      // `Return(absent)` into `Return`. Without a parenthesis, `find` gives `npos` and the whole
      // dump is kept.
      const std::string dump = dumpStmt(s);
      texts.push_back(dump.substr(0, dump.find('(')));
    }
  }
  return texts;
}

using Texts = std::vector<std::string>;

// A parent comes before its arguments, and the first argument is walked to its end before the
// second begins, so `integer` inside the list precedes `real`.
TEST_F(TraversalTest, CollectsTypesInPreOrder) {
  // A `List` made from a vector points at the vector's own elements, so `source` must be a named
  // value that outlives the walk.
  const std::vector<JType> source{param("Pair", {param("List", {integer()}), real()})};
  EXPECT_EQ(shownTypes(collectNodes<JType>(List<JType>(source))),
            (Texts{"Pair<List<integer>,real>", "List<integer>", "integer", "real"}));
}

TEST_F(TraversalTest, CollectsTypesFromSeveralRoots) {
  const std::vector<JType> source{var('T'), param("List", {var('U')})};
  EXPECT_EQ(shownTypes(collectNodes<JType>(List<JType>(source))), (Texts{"T", "List<U>", "U"}));
  // A single type is a source as well as a list is, and it counts as the first node of its own
  // walk.
  const JType single = param("List", {integer()});
  EXPECT_EQ(shownTypes(collectNodes<JType>(single)), (Texts{"List<integer>", "integer"}));
}

// An empty program, an empty list and an absent optional part each give an empty result, and a
// rewrite of an empty program gives an empty program.
TEST_F(TraversalTest, EmptySources) {
  EXPECT_TRUE(collectNodes<Expr>(Program{}).empty());
  EXPECT_TRUE(collectNodes<JType>(List<JType>{}).empty());
  EXPECT_TRUE(collectNodes<Expr>(Optional<Expr>{}).empty());
  const Program none = transformNodes<JType>(
      tree, [](JType t) { return t; }, Program{});
  EXPECT_TRUE(none.empty());
}

// The order follows the nesting: the loop, the `If` inside it, its branches from then through
// elseif to else, and last the `Return` after the loop. The enclosing function is a `Topstmt`, not
// a `Stmt`, so it has no label in the result.
TEST_F(TraversalTest, CollectsStatementsInBlocks) {
  const Stmt cond = tree.make<If>(ev("c"), block({set("then", num(1))}),
                                  elseifs({{ev("d"), block({set("elseif", num(2))})}}),
                                  block({set("else", num(3))}));
  const Program program = tree.list({function(block({tree.make<Loop>(block({cond})), ret()}))});
  EXPECT_EQ(labels(collectNodes<Stmt>(program)),
            (Texts{"Loop", "If", "then", "elseif", "else", "Return"}));
}

TEST_F(TraversalTest, CollectsExpressionsInOrder) {
  const Stmt call = set("x", tree.make<ECall>(param("f", {integer()}),
                                              exprs({bin(Binop::Add, ev("a"), ev("b")), ev("c")})));
  // The `integer` in `f<integer>` shows in the text of the call but is a type, so it has no entry
  // of its own among the expressions.
  EXPECT_EQ(shownExprs(collectNodes<Expr>(call)),
            (Texts{"f<integer>((a + b),c)", "(a + b)", "a", "b", "c"}));

  const Stmt cond = tree.make<If>(ev("c0"), block({set("x", ev("e1"))}),
                                  elseifs({{ev("c1"), block({tree.make<Return>(ev("e2"))})}}),
                                  block({tree.make<Exitwhen>(ev("e3"))}));
  // Each condition comes just before the block that it guards: `c0` then `e1`, `c1` then `e2`. The
  // else block has no condition and ends the list with `e3`.
  EXPECT_EQ(shownExprs(collectNodes<Expr>(cond)), (Texts{"c0", "e1", "c1", "e2", "e3"}));

  // The two expressions of an array assignment, index before value.
  const Stmt setArray = tree.make<SetArray>("a", bin(Binop::Mul, ev("i"), num(2)), ev("v"));
  EXPECT_EQ(shownExprs(collectNodes<Expr>(setArray)), (Texts{"(i * 2)", "i", "2", "v"}));
}

TEST_F(TraversalTest, CollectsFromOptionalParts) {
  const JType list = param("List", {integer()});
  const Stmt initialised =
      tree.make<Local>(list, "l", tree.make<ECall>(param("g", {real()}), exprs({num(1)})));
  EXPECT_EQ(shownExprs(collectNodes<Expr>(initialised)), (Texts{"g<real>(1)", "1"}));
  EXPECT_EQ(labels(collectNodes<Stmt>(initialised)), (Texts{"Local"}));
  // An absent part adds nothing: neither a local without an initial value nor a return without a
  // result yields an expression.
  EXPECT_TRUE(collectNodes<Expr>(tree.make<Local>(list, "l", Optional<Expr>())).empty());
  EXPECT_TRUE(collectNodes<Expr>(ret()).empty());

  const Program globals = tree.list({tree.make<Globals>(tree.list(
      {tree.make<Global>(Const::Constant, integer(), "a", bin(Binop::Sub, num(1), ev("b"))),
       tree.make<GlobalArray>(integer(), "arr")}))});
  // Only the constant's value yields entries, since the array beside it is declared without any
  // expression.
  EXPECT_EQ(shownExprs(collectNodes<Expr>(globals)), (Texts{"(1 - b)", "1", "b"}));
  EXPECT_EQ(shownExprs(collectNodes<Expr>(Optional<Expr>(ev("o")))), (Texts{"o"}));
}

TEST_F(TraversalTest, CollectsTypesInCallsButNotNames) {
  const Program program = tree.list(
      {tree.make<Type>("unit", custom("handle")),
       tree.make<Native>(Const::NotConstant, "GetUnit", params({{integer(), "id"}}),
                         Optional<JType>(custom("unit"))),
       tree.make<Function>(
           Const::NotConstant, param("run", {var('T')}), params({{var('T'), "x"}}),
           Optional<JType>(integer()),
           block({set("p.x", tree.make<ECall>(param("push", {integer()}),
                                              exprs({ev("l"), tree.make<ECode>("cb")}))),
                  tree.make<Call>("print", exprs({tree.make<EMethod>(
                                               custom("list"), "size",
                                               exprs({tree.make<EArray>("arr", num(0))}))})),
                  tree.make<Return>(num(1))})),
       tree.make<Struct>(custom("Pair"), params({{integer(), "fst"}, {real(), "snd"}}))});
  // Names of functions and structs, callees in expressions and receivers of methods are held as
  // types, so `run<T>`, `push<integer>`, `Pair` and `list` appear. Names held as plain text do
  // not: `GetUnit`, `print`, `size`, `arr` and `cb` leave no entry. The `unit` listed here is the
  // return type of the native, not the name given to `Type`.
  EXPECT_EQ(shownTypes(collectNodes<JType>(program)),
            (Texts{"handle", "integer", "unit", "run<T>", "T", "T", "integer", "push<integer>",
                   "integer", "list", "Pair", "integer", "real"}));
}

TEST_F(TraversalTest, ForEachNodeVisitsEveryPlaceInPreOrder) {
  // One node standing in two places is visited in both.
  const Expr shared = ev("s");
  const Expr source = bin(Binop::Add, bin(Binop::Mul, shared, num(2)), shared);
  Texts visited;
  forEachNode<Expr>(source, [&](Expr e) { visited.push_back(showExpr(e)); });
  EXPECT_EQ(visited, (Texts{"((s * 2) + s)", "(s * 2)", "s", "2", "s"}));
  // Operators are nodes of the walk too, in the order of their places.
  std::vector<Binop> ops;
  forEachNode<Binop>(source, [&](Binop op) { ops.push_back(op); });
  // The outer `Add` precedes the nested `Mul` because an `EBin` holds its operator ahead of both
  // operands.
  EXPECT_EQ(ops, (std::vector<Binop>{Binop::Add, Binop::Mul}));
}

TEST_F(TraversalTest, TransformsBottomUpAndLeavesTheSourceAsItWas) {
  const Topstmt native =
      tree.make<Native>(Const::NotConstant, "n", List<TypedName>{},
                        Optional<JType>(param("Pair", {param("List", {integer()}), real()})));
  Texts calls;
  const Topstmt result = transformNodes<JType>(
      tree,
      [&](JType t) -> JType {
        calls.push_back(showJType(t));
        return t.is<JInt>() ? var('T') : t;
      },
      native);
  // The function receives a type after its arguments were rewritten. Once `integer` has become
  // `T`, the list arrives as `List<T>`, and the pair around it as `Pair<List<T>,real>`.
  EXPECT_EQ(calls, (Texts{"integer", "List<T>", "real", "Pair<List<T>,real>"}));
  EXPECT_EQ(showJType(*result.as<Native>().returns), "Pair<List<T>,real>");
  // The rewrite makes new nodes along the changed path, so the native it started from still refers
  // to the old type.
  EXPECT_EQ(showJType(*native.as<Native>().returns), "Pair<List<integer>,real>");
}

TEST_F(TraversalTest, AnUnchangedValueKeepsItsNode) {
  const std::vector<JType> source{param("List", {integer()})};
  const List<JType> result = transformNodes<JType>(
      tree, [](JType t) { return t; }, List<JType>(source));
  ASSERT_EQ(result.size(), 1U);
  EXPECT_TRUE(result[0].sameNode(source[0]));
  // Types are interned, so `sameNode` would hold even for a type that was made again. Comparing
  // the data pointers is what shows that the list itself was not copied.
  EXPECT_EQ(result.data(), source.data());
}

TEST_F(TraversalTest, TransformsExpressionsBottomUp) {
  const Expr source = bin(Binop::Mul, bin(Binop::Add, ev("a"), ev("b")), ev("c"));
  Texts calls;
  const Expr result = transformNodes<Expr>(
      tree,
      [&](Expr e) -> Expr {
        calls.push_back(showExpr(e));
        if (const auto* v = e.getIf<EVar>()) {
          // `make` holds a name without copying it, and the joined string is a temporary, so
          // `text` must first store the characters in the tree.
          return tree.make<EVar>(tree.text(std::string(v->name) + "'"));
        }
        return e;
      },
      source);
  // The sum reaches the function with both operands already renamed, and `c` has its turn only
  // when the left operand is finished. The product comes last, built from the new parts.
  EXPECT_EQ(calls, (Texts{"a", "b", "(a' + b')", "c", "((a' + b') * c')"}));
  EXPECT_EQ(showExpr(result), "((a' + b') * c')");
  EXPECT_EQ(showExpr(source), "((a + b) * c)");

  // An array assignment is rewritten like any statement: its index before its value.
  calls.clear();
  transformNodes<Expr>(
      tree,
      [&](Expr e) {
        calls.push_back(showExpr(e));
        return e;
      },
      tree.make<SetArray>("a", ev("i"), ev("v")));
  EXPECT_EQ(calls, (Texts{"i", "v"}));
}

// When the source has the target type itself, the function is called on it too, after everything
// inside it.
TEST_F(TraversalTest, ASourceOfTheTargetTypeIsRewrittenLast) {
  Texts calls;
  transformNodes<JType>(
      tree,
      [&](JType t) {
        calls.push_back(showJType(t));
        return t;
      },
      param("List", {integer()}));
  EXPECT_EQ(calls, (Texts{"integer", "List<integer>"}));
}

TEST_F(TraversalTest, AReplacementIsNotWalkedAgain) {
  const Topstmt source =
      tree.make<Function>(Const::NotConstant, param("id", {var('T')}), params({{var('T'), "x"}}),
                          Optional<JType>(var('T')), block({tree.make<Return>(ev("x"))}));
  int calls = 0;
  const Topstmt result = transformNodes<JType>(
      tree,
      [&](JType t) -> JType {
        ++calls;
        // The replacement contains the same `T` that was matched. If it were walked again, that
        // `T` would be wrapped once more, and so on without end.
        return t.is<TypeVar>() ? param("List", {t}) : t;
      },
      source);
  EXPECT_EQ(calls, 4);  // id<T>, its T, the parameter's T, the return type T
  // `id<T>` is not a `TypeVar` and is returned as it came, yet it prints as `id<List<T>>` because
  // its argument was replaced before the function saw it.
  EXPECT_EQ(showTop(result),
            "function id<List<T>> takes List<T> x returns List<T>\n\treturn x\nendfunction\n");
}

TEST_F(TraversalTest, EveryOccurrenceIsVisitedAndLeavesStayAsTheyWere) {
  const Topstmt source = tree.make<Function>(
      Const::Constant, custom("f"), params({{integer(), "a"}, {integer(), "b"}}), Optional<JType>(),
      block({set("s", tree.make<EString>("q\\\"\\n")),
             tree.make<Local>(real(), "r", tree.make<EReal>(0.5F)),
             tree.make<Exitwhen>(tree.make<EUnary>(Unaryop::Not, tree.make<EBool>(true)))}));
  EXPECT_EQ(shownTypes(collectNodes<JType>(source)), (Texts{"f", "integer", "integer", "real"}));
  int integers = 0;
  const Topstmt result = transformNodes<JType>(
      tree,
      [&](JType t) {
        integers += t.is<JInt>() ? 1 : 0;
        return t;
      },
      source);
  // Both parameters use the one interned `integer` node, but calls are made per place and not per
  // node, which gives 2.
  EXPECT_EQ(integers, 2);
  // Every type was returned as it came, so no node on the way up had to be made again and the
  // declaration itself comes back.
  EXPECT_TRUE(result.sameNode(source));
  EXPECT_EQ(dumpTop(result), dumpTop(source));
}

TEST_F(TraversalTest, UnchangedSubtreesAreShared) {
  const Stmt untouched = set("y", bin(Binop::Add, ev("y"), num(1)));
  const Stmt typed = tree.make<Local>(var('T'), "t", Optional<Expr>());
  const Topstmt source =
      tree.make<Function>(Const::NotConstant, custom("g"), params({{integer(), "y"}}),
                          Optional<JType>(), block({untouched, typed}));
  // Only the `T` of `typed` differs after this call. The parameter's `integer` is returned
  // unchanged, so the function and its body list are new while the parts without a change are
  // shared.
  const Topstmt result = transformNodes<JType>(
      tree, [](JType t) { return t.is<TypeVar>() ? integer() : t; }, source);
  const List<Stmt> body = result.as<Function>().body;
  ASSERT_EQ(body.size(), 2U);
  EXPECT_TRUE(body[0].sameNode(untouched));
  EXPECT_FALSE(body[1].sameNode(typed));
  EXPECT_EQ(dumpStmt(body[1]), "Local(JInt,t,absent)");
  // The source function keeps its own body, in which the local still has type `T`.
  EXPECT_EQ(dumpStmt(source.as<Function>().body[1]), "Local(TypeVar(T),t,absent)");
  // The parameter list had nothing to change: the same list.
  EXPECT_EQ(result.as<Function>().params.data(), source.as<Function>().params.data());
}

TEST_F(TraversalTest, OutermostNodesComeWholeInTheOrderOfTheFields) {
  const Stmt source = tree.make<If>(
      bin(Binop::CmpE, tree.make<ECall>(param("f", {integer()}), exprs({ev("a")})), ev("b")),
      block({tree.make<Local>(param("Pair", {param("List", {var('T')}), real()}), "p",
                              tree.make<EMethod>(custom("Box"), "make", exprs({})))}),
      List<ElseifBranch>{}, List<Stmt>{});
  Texts types;
  forEachOutermost<JType>(source, [&](JType t) { types.push_back(showJType(t)); });
  // The walk stops at a node of the target type, so `f<integer>` comes whole and its `integer` is
  // not given separately. Nodes of other kinds are still entered, which is how the types inside
  // the condition and the initial value are found.
  EXPECT_EQ(types, (Texts{"f<integer>", "Pair<List<T>,real>", "Box"}));
  Texts outer;
  forEachOutermost<Expr>(source, [&](Expr e) { outer.push_back(showExpr(e)); });
  // The comparison is handed over as one expression, so neither the call in it nor `a` and `b` are
  // listed.
  EXPECT_EQ(outer, (Texts{"(f<integer>(a) == b)", "Box.make()"}));
  // The source itself, when it is of the target type.
  Texts self;
  forEachOutermost<JType>(param("List", {integer()}),
                          [&](JType t) { self.push_back(showJType(t)); });
  EXPECT_EQ(self, (Texts{"List<integer>"}));
}

TEST_F(TraversalTest, TransformOutermostReplacesOnlyTheOutermostNodes) {
  const Expr kept = ev("kept");
  const Stmt source = tree.make<Call>(
      "print", exprs({bin(Binop::Add, ev("a"), ev("b")), kept,
                      tree.make<EUnary>(Unaryop::Neg, bin(Binop::Sub, ev("c"), ev("d")))}));
  // Every outermost binary operation becomes its left operand; `f` alone decides what
  // becomes of the operations inside.
  Texts calls;
  const Stmt result = transformOutermost<Expr>(
      tree,
      [&](Expr e) -> Expr {
        calls.push_back(showExpr(e));
        const auto* b = e.getIf<EBin>();
        return b != nullptr ? b->left : e;
      },
      source);
  // The third argument is a unary expression and is itself the outermost one. The function returns
  // it as it is, so the subtraction inside is not offered and keeps both operands.
  EXPECT_EQ(calls, (Texts{"(a + b)", "kept", "- (c - d)"}));
  EXPECT_EQ(showStmt(result), "call print(a,kept,- (c - d))\n");
  // The call is a new node because its first argument changed, but the argument returned unchanged
  // is still the same node.
  EXPECT_TRUE(result.as<Call>().args[1].sameNode(kept));
  EXPECT_EQ(showStmt(source), "call print((a + b),kept,- (c - d))\n");
  // Nothing replaced: the same node.
  const Stmt same = transformOutermost<Expr>(
      tree, [](Expr e) { return e; }, source);
  EXPECT_TRUE(same.sameNode(source));
}

TEST_F(TraversalTest, TraverseAndRebuildChildren) {
  const Stmt local = tree.make<Local>(integer(), "x", num(1));
  int fields = 0;
  // Only the direct fields are visited: the type, the name and the optional value make 3, and the
  // `1` inside the value is not counted. The visitor is generic because those fields differ in
  // type.
  traverseChildren(local, [&](const auto&) { ++fields; });
  EXPECT_EQ(fields, 3);
  // `ENull` has no fields, so the visitor is not called and the count stays at 3.
  traverseChildren(tree.make<ENull>(), [&](const auto&) { ++fields; });
  EXPECT_EQ(fields, 3);

  // Every replacement identical: the value itself.
  const auto keep = [](const auto& field) { return field; };
  EXPECT_TRUE(rebuildChildren(tree, local, keep).sameNode(local));
  // One field replaced: a new node of the same alternative with the others as they were.
  const Stmt changed = rebuildChildren(tree, local, [&](const auto& field) {
    using Field = std::remove_cvref_t<decltype(field)>;
    // The replacement must have the type of the field it stands for. With `if constexpr` the
    // return type is deduced separately for each field type, whereas a plain `if` would give two
    // conflicting return types for the name and the value.
    if constexpr (std::is_same_v<Field, JType>) {
      return real();
    } else {
      return field;
    }
  });
  EXPECT_FALSE(changed.sameNode(local));
  EXPECT_EQ(dumpStmt(changed), "Local(JReal,x,present(EInt(1)))");
  EXPECT_EQ(dumpStmt(local), "Local(JInt,x,present(EInt(1)))");
}

}  // namespace
}  // namespace velmo
