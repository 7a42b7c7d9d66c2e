// The syntax tree of a program: declarations, globals, statements, expressions, operators and
// types.
//
// Every family of the tree (`JType`, `Expr`, `Stmt`, `Glob`, `Topstmt`) is a closed set of
// alternatives held behind a shared, immutable handle: copying a handle shares the subtree, and
// no operation ever changes a node once it is built. Each alternative is a plain struct whose
// members are its fields in declaration order; `fields()` presents them in that order to the
// generic traversal (traversal.h). The families whose alternatives carry no data (`Const`,
// `Unaryop`, `Binop`) are enumerations.
#ifndef VELMO_SYNTAX_AST_H_
#define VELMO_SYNTAX_AST_H_

#include <gmpxx.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace velmo {

/// The constness flag of functions, natives and globals.
enum class Const { Constant, NotConstant };

/// The unary operators: "not" and arithmetic negation.
enum class Unaryop { Not, Neg };

/// The binary operators, in their fixed order.
enum class Binop { Add, Mul, Sub, Div, Or, And, CmpE, CmpGE, CmpLE, CmpG, CmpL, CmpNE };

/// A shared, immutable handle to one node of a tree family whose alternatives are `Alts`.
///
/// A handle is built from any of its alternatives and never changes afterwards. Copies share
/// the node. A default-constructed (or moved-from) handle holds no node and may only be
/// assigned to or destroyed.
template <class Family, class... Alts>
class Handle {
 public:
  using Node = std::variant<Alts...>;

  Handle() = default;

  template <class Alt>
  requires(std::is_same_v<std::remove_cvref_t<Alt>, Alts> || ...)
      // A node converts implicitly to its family; the constraint keeps this off the copy and move
      // constructors.
      // NOLINTNEXTLINE(google-explicit-constructor,bugprone-forwarding-reference-overload)
      Handle(Alt&& alt)
      : node_(std::make_shared<const Node>(std::in_place_type<std::remove_cvref_t<Alt>>,
                                           std::forward<Alt>(alt))) {}

  /// The node's alternative, for `std::visit`.
  const Node& node() const { return *node_; }
  /// The index of the node's alternative in declaration order, from 0.
  std::size_t index() const { return node_->index(); }
  /// The node as alternative `Alt`, or null when it is another alternative.
  template <class Alt>
  const Alt* getIf() const {
    return std::get_if<Alt>(node_.get());
  }
  template <class Alt>
  bool is() const {
    return std::holds_alternative<Alt>(*node_);
  }
  /// True when both handles share one node (not a structural comparison).
  bool sameNode(const Handle& other) const { return node_ == other.node_; }
  /// An address that stands for the shared node as long as some handle holds it.
  const void* identity() const { return node_.get(); }

 private:
  std::shared_ptr<const Node> node_;
};

// Every alternative, so that the families can be defined before the alternatives that hold them.
struct JInt;
struct JReal;
struct JString;
struct JBool;
struct JCode;
struct JCustom;
struct TypeVar;
struct ParamType;
struct EInt;
struct EReal;
struct EString;
struct EBool;
struct ENull;
struct EVar;
struct ECode;
struct EArray;
struct EBin;
struct EUnary;
struct ECall;
struct EMethod;
struct Local;
struct LocalArray;
struct If;
struct Loop;
struct Exitwhen;
struct Return;
struct Set;
struct SetArray;
struct Call;
struct Global;
struct GlobalArray;
struct Function;
struct Type;
struct Globals;
struct Native;
struct Struct;

/// A type: `JInt`, `JReal`, `JString`, `JBool`, `JCode`, `JCustom`, `TypeVar` or `ParamType`.
class JType
    : public Handle<JType, JInt, JReal, JString, JBool, JCode, JCustom, TypeVar, ParamType> {
 public:
  using Handle::Handle;
};

/// An expression.
class Expr : public Handle<Expr, EInt, EReal, EString, EBool, ENull, EVar, ECode, EArray, EBin,
                           EUnary, ECall, EMethod> {
 public:
  using Handle::Handle;
};

/// A statement.
class Stmt
    : public Handle<Stmt, Local, LocalArray, If, Loop, Exitwhen, Return, Set, SetArray, Call> {
 public:
  using Handle::Handle;
};

/// One declaration of a globals block.
class Glob : public Handle<Glob, Global, GlobalArray> {
 public:
  using Handle::Handle;
};

/// A top-level declaration.
class Topstmt : public Handle<Topstmt, Function, Type, Globals, Native, Struct> {
 public:
  using Handle::Handle;
};

/// A parameter or a struct member: its type and its name.
using TypedName = std::pair<JType, std::string>;

/// One "elseif" branch of a conditional: its condition and its block.
using ElseifBranch = std::pair<Expr, std::vector<Stmt>>;

/// A program: its declarations in source order.
using Program = std::vector<Topstmt>;

// ---------------------------------------------------------------------------------------------
// Types. Also the form of the names of functions and structs, of the callee of a call and of
// the receiver of a method call.

struct JInt {
  auto fields() const { return std::tie(); }
};
struct JReal {
  auto fields() const { return std::tie(); }
};
struct JString {
  auto fields() const { return std::tie(); }
};
struct JBool {
  auto fields() const { return std::tie(); }
};
struct JCode {
  auto fields() const { return std::tie(); }
};
/// A named type without type arguments.
struct JCustom {
  std::string name;
  auto fields() const { return std::tie(name); }
};
/// A type variable: a type name of exactly one character.
struct TypeVar {
  char name;
  auto fields() const { return std::tie(name); }
};
/// A name with type arguments (possibly none, as in Foo<>).
struct ParamType {
  std::string name;
  std::vector<JType> args;
  auto fields() const { return std::tie(name, args); }
};

// ---------------------------------------------------------------------------------------------
// Expressions.

/// An integer literal: its exact, never negative value.
struct EInt {
  mpz_class value;
  auto fields() const { return std::tie(value); }
};
/// A real literal, in single precision.
struct EReal {
  float value;
  auto fields() const { return std::tie(value); }
};
/// A string literal: the characters between the quotes, escapes as written.
struct EString {
  std::string text;
  auto fields() const { return std::tie(text); }
};
/// "true" or "false".
struct EBool {
  bool value;
  auto fields() const { return std::tie(value); }
};
/// "null".
struct ENull {
  auto fields() const { return std::tie(); }
};
/// A variable.
struct EVar {
  std::string name;
  auto fields() const { return std::tie(name); }
};
/// A function reference: "function" and a name.
struct ECode {
  std::string function;
  auto fields() const { return std::tie(function); }
};
/// An array element.
struct EArray {
  std::string array;
  Expr index;
  auto fields() const { return std::tie(array, index); }
};
/// A binary operation.
struct EBin {
  Binop op;
  Expr left;
  Expr right;
  auto fields() const { return std::tie(op, left, right); }
};
/// A unary operation.
struct EUnary {
  Unaryop op;
  Expr operand;
  auto fields() const { return std::tie(op, operand); }
};
/// A call expression; its callee is a type, so it may carry type arguments.
struct ECall {
  JType callee;
  std::vector<Expr> args;
  auto fields() const { return std::tie(callee, args); }
};
/// A method call: receiver "." method "(" arguments ")".
struct EMethod {
  JType receiver;
  std::string method;
  std::vector<Expr> args;
  auto fields() const { return std::tie(receiver, method, args); }
};

// ---------------------------------------------------------------------------------------------
// Statements.

/// A local variable with an optional initial value.
struct Local {
  JType type;
  std::string name;
  std::optional<Expr> init;
  auto fields() const { return std::tie(type, name, init); }
};
/// A local array.
struct LocalArray {
  JType type;
  std::string name;
  auto fields() const { return std::tie(type, name); }
};
/// A conditional. A missing "else" and an empty one are both the empty else block.
struct If {
  Expr cond;
  std::vector<Stmt> then;
  std::vector<ElseifBranch> elseifs;
  std::vector<Stmt> otherwise;
  auto fields() const { return std::tie(cond, then, elseifs, otherwise); }
};
/// A loop.
struct Loop {
  std::vector<Stmt> body;
  auto fields() const { return std::tie(body); }
};
/// An "exitwhen" statement.
struct Exitwhen {
  Expr cond;
  auto fields() const { return std::tie(cond); }
};
/// A return statement; the value is absent for a bare "return".
struct Return {
  std::optional<Expr> value;
  auto fields() const { return std::tie(value); }
};
/// An assignment; the target is one name or several names joined by ".".
struct Set {
  std::string target;
  Expr value;
  auto fields() const { return std::tie(target, value); }
};
/// An array assignment. The language has no form for it: no stage builds one.
struct SetArray {
  std::string array;
  Expr index;
  Expr value;
  auto fields() const { return std::tie(array, index, value); }
};
/// A call statement; it names its function by plain text.
struct Call {
  std::string function;
  std::vector<Expr> args;
  auto fields() const { return std::tie(function, args); }
};

// ---------------------------------------------------------------------------------------------
// Globals.

/// A global variable with an optional initial value.
struct Global {
  Const constness;
  JType type;
  std::string name;
  std::optional<Expr> init;
  auto fields() const { return std::tie(constness, type, name, init); }
};
/// A global array.
struct GlobalArray {
  JType type;
  std::string name;
  auto fields() const { return std::tie(type, name); }
};

// ---------------------------------------------------------------------------------------------
// Top-level declarations.

/// A function. An empty parameter list is "takes nothing", an absent return type
/// "returns nothing".
struct Function {
  Const constness;
  JType name;
  std::vector<TypedName> params;
  std::optional<JType> returns;
  std::vector<Stmt> body;
  auto fields() const { return std::tie(constness, name, params, returns, body); }
};
/// A type declaration: the name extends the parent.
struct Type {
  std::string name;
  JType parent;
  auto fields() const { return std::tie(name, parent); }
};
/// A globals block.
struct Globals {
  std::vector<Glob> decls;
  auto fields() const { return std::tie(decls); }
};
/// A native declaration (no body).
struct Native {
  Const constness;
  std::string name;
  std::vector<TypedName> params;
  std::optional<JType> returns;
  auto fields() const { return std::tie(constness, name, params, returns); }
};
/// A struct.
struct Struct {
  JType name;
  std::vector<TypedName> members;
  auto fields() const { return std::tie(name, members); }
};

}  // namespace velmo

#endif  // VELMO_SYNTAX_AST_H_
