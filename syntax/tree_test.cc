/*
 * Checks how a `Tree` makes and keeps its nodes. Types are interned, so asking twice for an equal
 * type gives one node, while each expression made is a node of its own. Lists and texts are copied
 * in, and a release to an earlier mark gives back later nodes but not types or integers.
 * `sameNode` and `identity` test which node is held, and the dumps test what it holds.
 */
#include "syntax/tree.h"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "syntax/ast.h"
#include "syntax/tree_dump_testing.h"
#include "syntax/type_table.h"

namespace velmo {
namespace {

TEST(Tree, KeywordTypesAreTheSharedConstants) {
  Tree tree;
  EXPECT_TRUE(tree.make<JInt>().sameNode(TypeTable::integer()));
  EXPECT_TRUE(tree.make<JReal>().sameNode(TypeTable::real()));
  EXPECT_TRUE(tree.make<JString>().sameNode(TypeTable::string()));
  EXPECT_TRUE(tree.make<JBool>().sameNode(TypeTable::boolean()));
  EXPECT_TRUE(tree.make<JCode>().sameNode(TypeTable::code()));
  // Keyword types belong to no single tree: two trees give the very same node.
  Tree other;
  EXPECT_TRUE(other.make<JInt>().sameNode(tree.make<JInt>()));
}

TEST(Tree, TypesAreInternedAndOtherNodesNew) {
  Tree tree;
  const JType list = tree.make<ParamType>("List", tree.list({tree.make<TypeVar>('T')}));
  EXPECT_TRUE(list.sameNode(tree.make<ParamType>("List", tree.list({tree.make<TypeVar>('T')}))));
  EXPECT_TRUE(tree.make<JCustom>("unit").sameNode(tree.types().custom("unit")));
  // Equal content does not make two expressions one node: the dumps agree although the identities
  // differ.
  const Expr a = tree.make<EVar>("a");
  const Expr b = tree.make<EVar>("a");
  EXPECT_FALSE(a.sameNode(b));
  EXPECT_EQ(dumpExpr(a), dumpExpr(b));
}

TEST(Tree, EveryAlternativeTakesItsFieldsInOrder) {
  Tree tree;
  const JType integer = tree.make<JInt>();
  const Expr one = tree.make<EInt>(Integer::fromSmall(1));
  const List<Stmt> body = tree.list({tree.make<Return>(Optional<Expr>(one))});
  const Topstmt function =
      tree.make<Function>(Const::Constant, tree.make<JCustom>("f"),
                          tree.list<TypedName>({{integer, "x"}}), Optional<JType>(integer), body);
  EXPECT_EQ(dumpTop(function),
            "Function(Constant,JCustom(f),[(JInt,x)],present(JInt),[Return(present(EInt(1)))])");
  EXPECT_TRUE(function.is<Function>());
  // The index is the position of an alternative within its own kind, counted from 0, so `Function`
  // and `GlobalArray` are numbered independently. Moving an alternative changes these numbers.
  EXPECT_EQ(function.index(), 0U);
  EXPECT_EQ(tree.make<Struct>(integer, List<TypedName>{}).index(), 4U);
  EXPECT_EQ(tree.make<EMethod>(integer, "m", List<Expr>{}).index(), 11U);
  EXPECT_EQ(tree.make<Call>("c", List<Expr>{}).index(), 8U);
  EXPECT_EQ(tree.make<GlobalArray>(integer, "g").index(), 1U);
}

TEST(Tree, ListsAndTextsAreCopiedIntoTheTree) {
  Tree tree;
  std::vector<Expr> exprs{tree.make<EVar>("a"), tree.make<ENull>()};
  const List<Expr> held = tree.list(std::span<const Expr>(exprs));
  exprs.clear();
  // `clear` alone may leave the old elements readable in the vector's buffer; asking to drop the
  // buffer too makes a list that still pointed there more likely to show.
  exprs.shrink_to_fit();
  ASSERT_EQ(held.size(), 2U);
  EXPECT_EQ(dumpExpr(held[0]), "EVar(a)");
  EXPECT_EQ(dumpExpr(held[1]), "ENull");

  std::string name = "count";
  const std::string_view text = tree.text(name);
  name.assign(100, 'x');
  EXPECT_EQ(text, "count");
  EXPECT_EQ(dumpExpr(tree.make<EVar>(text)), "EVar(count)");
  EXPECT_TRUE(tree.list(std::span<const Expr>()).empty());
}

TEST(Tree, ReleaseGivesBackNodesButKeepsTypesAndIntegers) {
  Tree tree;
  const Expr kept = tree.make<EVar>("kept");
  // The mark is taken after `kept` and before everything else, so the release may touch only what
  // follows.
  const Arena::Mark mark = tree.mark();
  const Expr dropped = tree.make<EVar>("dropped");
  const JType type = tree.make<ParamType>("Box", tree.list({tree.make<JCustom>("Item")}));
  // 2 to the power 100 does not fit in 64 bits, so its digits must be held somewhere that outlives
  // the release.
  const Integer big = tree.integer(mpz_class(1) << 100);
  tree.release(mark);
  // A node made after the release takes the place of the one given back.
  const Expr again = tree.make<EVar>("again");
  // Only the identity of `dropped` may be used by now: its place holds `again`, so reading it as
  // an expression would not give the old variable.
  EXPECT_EQ(again.identity(), dropped.identity());
  EXPECT_EQ(dumpExpr(kept), "EVar(kept)");
  EXPECT_EQ(dumpExpr(again), "EVar(again)");
  // The type and the integer stay, and the type is still found.
  EXPECT_EQ(dumpJType(type), "ParamType(Box,[JCustom(Item)])");
  EXPECT_TRUE(type.sameNode(tree.make<ParamType>("Box", tree.list({tree.make<JCustom>("Item")}))));
  EXPECT_EQ(big.decimal(), "1267650600228229401496703205376");
}

}  // namespace
}  // namespace velmo
