// A compact one-line rendering of syntax-tree values, for tests and debugging.
//
// Every node prints as its alternative's name followed by its fields in declaration order,
// in parentheses and separated by "," without blanks; an alternative without fields prints
// as its name alone. Lists print as "[a,b]", pairs as "(a,b)", an optional part as "absent"
// or "present(x)". Names and texts are copied as they are held; a string literal's text is
// put between double quotes, its escapes as written. Integers print in decimal, reals as the
// printer writes them, truth values as "true" and "false", operators and constness flags by
// their names. For example:
//   EBin(Add,EUnary(Not,EVar(a)),EVar(b))
//   ECall(ParamType(push,[JInt]),[EVar(l),EInt(1)])
//   Local(JInt,x,present(EInt(1)))
//   Function(NotConstant,TypeVar(f),[(JInt,a)],absent,[Return(absent)])
#ifndef VELMO_SYNTAX_TREE_DUMP_TESTING_H_
#define VELMO_SYNTAX_TREE_DUMP_TESTING_H_

#include <string>

#include "syntax/ast.h"

namespace velmo {

/// The one-line rendering of a type.
std::string dumpJType(JType type);
/// The one-line rendering of an expression.
std::string dumpExpr(Expr expr);
/// The one-line rendering of a statement, its blocks included.
std::string dumpStmt(Stmt stmt);
/// The one-line rendering of one declaration of a globals block.
std::string dumpGlob(Glob glob);
/// The one-line rendering of a top-level declaration.
std::string dumpTop(Topstmt top);
/// The one-line rendering of a whole program: its declarations as a list, "[]" when empty.
std::string dumpProgram(Program program);

}  // namespace velmo

#endif  // VELMO_SYNTAX_TREE_DUMP_TESTING_H_
