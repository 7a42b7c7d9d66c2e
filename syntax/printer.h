// The source printer: syntax-tree values back to program text of the language.
//
// Every declaration and every statement prints as whole lines, each ending in "\n"; a
// statement inside a block gets one TAB in front, whatever the depth of the block. Every
// binary operation carries its own parentheses, so no precedence is needed to read the text
// back. Names and literal texts are copied byte for byte.
#ifndef VELMO_SYNTAX_PRINTER_H_
#define VELMO_SYNTAX_PRINTER_H_

#include <string>
#include <vector>

#include "syntax/ast.h"

namespace velmo {

/// Appends the text of one top-level declaration to `out`: the same text as `showTop`, built
/// in place so that a whole program prints into one buffer.
void appendTop(std::string& out, const Topstmt& top);

/// The text of one top-level declaration, as one or more whole lines:
///   function NAME takes PARAMS returns TYPE|nothing / block / endfunction
///   struct NAME / one TAB-indented "TYPE NAME" line per member / endstruct
///   [constant ]native NAME takes PARAMS returns TYPE|nothing
///   type NAME extends TYPE
///   globals / one line per global / endglobals
/// A global prints as "[constant ]TYPE NAME[ = VALUE]", a global array as "TYPE array NAME".
/// A function's "constant" is not printed.
std::string showTop(const Topstmt& top);

/// The text of one statement, as one or more whole lines. An if statement always has its
/// "else" line, even when its else block is empty. A local array prints as
/// "local TYPE array NAME", a call statement as "call NAME(ARG,ARG)", an array assignment as
/// "set NAME[INDEX] = VALUE".
std::string showStmt(const Stmt& stmt);

/// Each statement of the block in order, with one TAB in front; empty for an empty block.
std::string showBlock(const std::vector<Stmt>& block);

/// "elseif CONDITION then" on a line of its own, then the branch's block.
std::string showElseif(const ElseifBranch& branch);

/// The text of an expression, on one line: binary operations in parentheses with one blank
/// around the operator, unary operators followed by one blank, arguments separated by ","
/// alone, integers in full decimal, reals in their shortest fixed-notation display, string
/// literals between double quotes with their escapes as written.
std::string showExpr(const Expr& expr);

/// The text of a binary operator: "+", "*", "-", "/", "or", "and", "==", ">=", "<=", ">", "<",
/// "!=".
std::string showBinop(Binop op);

/// The text of a unary operator: "not" or "-".
std::string showUnaryop(Unaryop op);

/// The text of a type: a keyword type, a name, a type variable's one character, or a name
/// with its type arguments in angle brackets separated by "," alone (Pair<List<integer>,real>).
std::string showJType(const JType& type);

/// A parameter list: "nothing" when empty, otherwise "TYPE NAME" for each parameter,
/// separated by ", ".
std::string showParams(const std::vector<TypedName>& params);

}  // namespace velmo

#endif  // VELMO_SYNTAX_PRINTER_H_
