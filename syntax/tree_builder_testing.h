// Short constructors of syntax-tree values, all made in one `Tree`, so that a test's tables
// read like the programs they stand for: `param("Pair", {integer(), var('a')})`,
// `bin(Binop::Add, ev("x"), num(1))`. A test fixture takes them by deriving from
// `TreeBuilder` beside `testing::Test`.
#ifndef VELMO_SYNTAX_TREE_BUILDER_TESTING_H_
#define VELMO_SYNTAX_TREE_BUILDER_TESTING_H_

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "syntax/ast.h"
#include "syntax/integer.h"
#include "syntax/tree.h"
#include "syntax/type_table.h"

namespace velmo {

class TreeBuilder {
 public:
  static JType integer() { return TypeTable::integer(); }
  static JType real() { return TypeTable::real(); }
  JType custom(std::string_view name) { return tree.make<JCustom>(name); }
  JType var(char name) { return tree.make<TypeVar>(name); }
  JType param(std::string_view name, std::initializer_list<JType> args) {
    return tree.make<ParamType>(name, tree.list(args));
  }
  JType param(std::string_view name, const std::vector<JType>& args) {
    return tree.make<ParamType>(name, tree.list(std::span<const JType>(args)));
  }
  List<JType> types(const std::vector<JType>& items) {
    return tree.list(std::span<const JType>(items));
  }

  Expr ev(std::string_view name) { return tree.make<EVar>(name); }
  Expr num(std::uint64_t n) { return tree.make<EInt>(Integer::fromSmall(n)); }
  Expr bin(Binop op, Expr left, Expr right) { return tree.make<EBin>(op, left, right); }
  Expr unary(Unaryop op, Expr operand) { return tree.make<EUnary>(op, operand); }
  List<Expr> exprs(std::initializer_list<Expr> items) { return tree.list(items); }

  List<Stmt> block(std::initializer_list<Stmt> items) { return tree.list(items); }
  List<TypedName> params(std::initializer_list<TypedName> items) { return tree.list(items); }
  List<ElseifBranch> elseifs(std::initializer_list<ElseifBranch> items) { return tree.list(items); }
  Stmt set(std::string_view target, Expr value) { return tree.make<Set>(target, value); }
  Stmt ret() { return tree.make<Return>(Optional<Expr>()); }

  Tree tree;
};

}  // namespace velmo

#endif  // VELMO_SYNTAX_TREE_BUILDER_TESTING_H_
