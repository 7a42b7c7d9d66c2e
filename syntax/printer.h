// The source printer: syntax-tree values back to program text of the language.
//
// Every declaration and every statement prints as whole lines, each ending in "\n"; a
// statement inside a block gets one TAB in front, whatever the depth of the block. Every
// binary operation carries its own parentheses, so no precedence is needed to read the text
// back. Names and literal texts are copied byte for byte.
#ifndef VELMO_SYNTAX_PRINTER_H_
#define VELMO_SYNTAX_PRINTER_H_

#include <cstddef>
#include <string>
#include <vector>

#include "syntax/ast.h"
#include "syntax/real_format.h"
#include "syntax/text_buffer.h"

namespace velmo {

/// How a printer writes the types of what it prints: every type that stands on its own in a
/// declaration, statement or expression (a name, a parameter's type, a callee...) is handed to
/// `write` whole. The source form is `SourceTypes`; the expansion writes types under their plain
/// names.
class TypeWriter {
 public:
  virtual void write(TextBuffer& out, JType type) = 0;

 protected:
  TypeWriter() = default;
  TypeWriter(const TypeWriter&) = default;
  TypeWriter& operator=(const TypeWriter&) = default;
  ~TypeWriter() = default;
};

/// Types as the source writes them (`showJType`).
class SourceTypes final : public TypeWriter {
 public:
  void write(TextBuffer& out, JType type) override;
};

/// Appends the text of `type`: a keyword type, a name, a type variable's one character, or a
/// name with its type arguments in angle brackets separated by "," alone
/// (Pair<List<integer>,real>).
void appendJType(TextBuffer& out, JType type);

/// Prints declarations, statements and expressions, appending to one buffer, so that a whole
/// program prints into one string and a deep expression costs its length once. Keeps the texts
/// of the reals it has printed, so one printer serves a whole run best.
class Printer {
 public:
  explicit Printer(TypeWriter& types) : types_(types) {}

  /// The text of one top-level declaration, as one or more whole lines:
  ///   function NAME takes PARAMS returns TYPE|nothing / block / endfunction
  ///   struct NAME / one TAB-indented "TYPE NAME" line per member / endstruct
  ///   [constant ]native NAME takes PARAMS returns TYPE|nothing
  ///   type NAME extends TYPE
  ///   globals / one line per global / endglobals
  /// A global prints as "[constant ]TYPE NAME[ = VALUE]", a global array as
  /// "TYPE array NAME". A function's "constant" is not printed.
  void top(TextBuffer& out, Topstmt top);
  /// The text of one statement, as one or more whole lines. An if statement always has its
  /// "else" line, even when its else block is empty. A local array prints as
  /// "local TYPE array NAME", a call statement as "call NAME(ARG,ARG)", an array assignment
  /// as "set NAME[INDEX] = VALUE".
  void stmt(TextBuffer& out, Stmt stmt);
  /// Each statement of the block in order, with one TAB in front.
  void block(TextBuffer& out, List<Stmt> block);
  /// "elseif CONDITION then" on a line of its own, then the branch's block.
  void elseif(TextBuffer& out, const ElseifBranch& branch);
  /// The text of an expression, on one line: binary operations in parentheses with one blank
  /// around the operator, unary operators followed by one blank, arguments separated by ","
  /// alone, integers in full decimal, reals in their shortest fixed-notation display, string
  /// literals between double quotes with their escapes as written.
  void expr(TextBuffer& out, Expr expr);
  /// A parameter list: "nothing" when empty, otherwise "TYPE NAME" for each parameter,
  /// separated by ", ".
  void params(TextBuffer& out, List<TypedName> params);

 private:
  void binaryChain(TextBuffer& out, const EBin& top);
  void args(TextBuffer& out, List<Expr> args);
  void init(TextBuffer& out, Optional<Expr> init);
  void signature(TextBuffer& out, List<TypedName> params, Optional<JType> returns);
  void glob(TextBuffer& out, Glob glob);

  TypeWriter& types_;
  RealTexts reals_;
  std::vector<const EBin*> spine_;  // the left operands of the chains being printed
};

/// The text of one top-level declaration (see `Printer::top`).
std::string showTop(Topstmt top);
/// The text of one statement (see `Printer::stmt`).
std::string showStmt(Stmt stmt);
/// Each statement of the block in order, with one TAB in front; empty for an empty block.
std::string showBlock(List<Stmt> block);
/// "elseif CONDITION then" on a line of its own, then the branch's block.
std::string showElseif(const ElseifBranch& branch);
/// The text of an expression (see `Printer::expr`).
std::string showExpr(Expr expr);
/// The text of a binary operator: "+", "*", "-", "/", "or", "and", "==", ">=", "<=", ">", "<",
/// "!=".
std::string showBinop(Binop op);
/// The text of a unary operator: "not" or "-".
std::string showUnaryop(Unaryop op);
/// The text of a type (see `appendJType`).
std::string showJType(JType type);
/// A parameter list: "nothing" when empty, otherwise "TYPE NAME" for each parameter,
/// separated by ", ".
std::string showParams(List<TypedName> params);

}  // namespace velmo

#endif  // VELMO_SYNTAX_PRINTER_H_
