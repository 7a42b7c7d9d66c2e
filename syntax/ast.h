// The syntax tree of a program: declarations, globals, statements, expressions, operators and
// types.
//
// Every family of the tree (`JType`, `Expr`, `Stmt`, `Glob`, `Topstmt`) is a closed set of
// alternatives. A value of a family is a handle: one pointer to an immutable node that lives in
// an arena (syntax/tree.h), trivially copyable, compared by identity, never counted or freed
// alone. A node starts with the index of its alternative; each alternative is a plain struct
// whose members are its fields in declaration order, and `fields()` presents them in that order
// to the generic traversal (syntax/traversal.h). Lists are spans into the arena, optional parts
// are handles that may be absent, names and literal texts are views (into the program text or
// the arena). The families whose alternatives carry no data (`Const`, `Unaryop`, `Binop`) are
// enumerations.
//
// Types are interned (syntax/type_table.h): equal types are the same node, so a type is compared
// for equality by identity, and every type knows whether a type variable occurs in it.
#ifndef VELMO_SYNTAX_AST_H_
#define VELMO_SYNTAX_AST_H_

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "syntax/integer.h"

namespace velmo {

/// The constness flag of functions, natives and globals.
enum class Const : std::uint8_t { Constant, NotConstant };

/// The unary operators: "not" and arithmetic negation.
enum class Unaryop : std::uint8_t { Not, Neg };

/// The binary operators, in their fixed order.
enum class Binop : std::uint8_t {
  Add,
  Mul,
  Sub,
  Div,
  Or,
  And,
  CmpE,
  CmpGE,
  CmpLE,
  CmpG,
  CmpL,
  CmpNE
};

/// The head of every node: the index of its alternative within its family.
struct Node {
  std::uint8_t kind;
};

namespace ast_detail {

template <class Alt, class... Alts>
constexpr std::uint8_t indexOf() {
  constexpr bool kFound[] = {std::is_same_v<Alt, Alts>...};
  for (std::size_t i = 0; i < sizeof...(Alts); ++i) {
    if (kFound[i]) {
      return static_cast<std::uint8_t>(i);
    }
  }
  return 0xFF;
}

template <std::size_t I, class... Alts>
using Nth = std::tuple_element_t<I, std::tuple<Alts...>>;

}  // namespace ast_detail

/// An immutable handle to one node of the family whose alternatives are `Alts`, in declaration
/// order.
///
/// A handle is as cheap as a pointer and behaves like one: copies share the node, and a
/// default-constructed handle holds no node. Only the tree's constructors (syntax/tree.h) make
/// nodes.
template <class... Alts>
class Handle {
 public:
  /// The number of alternatives.
  static constexpr std::size_t kAlternatives = sizeof...(Alts);
  /// The index of alternative `Alt` in declaration order, from 0.
  template <class Alt>
  static constexpr std::uint8_t kIndexOf = ast_detail::indexOf<Alt, Alts...>();

  constexpr Handle() = default;
  /// The handle of the node `node`, which is one of the alternatives.
  template <class Alt>
  requires(std::is_same_v<Alt, Alts> || ...)
      // NOLINTNEXTLINE(google-explicit-constructor): a node converts to its family's handle.
      constexpr Handle(const Alt* node)
      : node_(node) {}

  /// Whether the handle holds a node.
  constexpr bool present() const { return node_ != nullptr; }
  /// The index of the node's alternative in declaration order, from 0.
  std::size_t index() const { return node_->kind; }
  /// The node as alternative `Alt`, or null when it is another alternative.
  template <class Alt>
  const Alt* getIf() const {
    return node_->kind == kIndexOf<Alt> ? static_cast<const Alt*>(node_) : nullptr;
  }
  template <class Alt>
  bool is() const {
    return node_->kind == kIndexOf<Alt>;
  }
  /// The node as alternative `Alt`, which it must be.
  template <class Alt>
  const Alt& as() const {
    assert(is<Alt>());
    return *static_cast<const Alt*>(node_);
  }
  /// Calls `visitor` with the node as its alternative and returns what it returns.
  template <class Visitor>
  decltype(auto) visit(Visitor&& visitor) const;

  /// True when both handles hold the same node (for types: when they are equal).
  bool sameNode(Handle other) const { return node_ == other.node_; }
  /// An address that stands for the node.
  const void* identity() const { return node_; }

 private:
  const Node* node_ = nullptr;
};

template <class... Alts>
template <class Visitor>
decltype(auto) Handle<Alts...>::visit(Visitor&& visitor) const {
  // A switch over the alternatives, which compiles to a jump table.
  static_assert(sizeof...(Alts) <= 12, "extend the switch below");
#define VELMO_VISIT_CASE(I)                                                      \
  case (I):                                                                      \
    if constexpr ((I) < sizeof...(Alts)) {                                       \
      return visitor(*static_cast<const ast_detail::Nth<(I), Alts...>*>(node_)); \
    }                                                                            \
    [[fallthrough]];
  switch (node_->kind) {
    VELMO_VISIT_CASE(0)
    VELMO_VISIT_CASE(1)
    VELMO_VISIT_CASE(2)
    VELMO_VISIT_CASE(3)
    VELMO_VISIT_CASE(4)
    VELMO_VISIT_CASE(5)
    VELMO_VISIT_CASE(6)
    VELMO_VISIT_CASE(7)
    VELMO_VISIT_CASE(8)
    VELMO_VISIT_CASE(9)
    VELMO_VISIT_CASE(10)
    default:
      break;
  }
#undef VELMO_VISIT_CASE
  return visitor(*static_cast<const ast_detail::Nth<sizeof...(Alts) - 1, Alts...>*>(node_));
}

/// An optional part of a node (an initial value, a return type): a handle that may be absent.
/// Default-constructed it is absent.
template <class T>
class Optional {
 public:
  constexpr Optional() = default;
  // NOLINTNEXTLINE(google-explicit-constructor): a value converts to a present optional.
  constexpr Optional(T value) : value_(value) {}

  constexpr bool present() const { return value_.present(); }
  explicit constexpr operator bool() const { return present(); }
  /// The value, which must be present.
  T operator*() const {
    assert(present());
    return value_;
  }
  const T* operator->() const {
    assert(present());
    return &value_;
  }

 private:
  T value_;
};

/// Two values held together: a parameter or struct member (type, name), an elseif branch
/// (condition, block).
template <class A, class B>
struct Pair {
  A first;
  B second;
};

/// A list of the tree: its elements in source order, in the arena.
template <class T>
using List = std::span<const T>;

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
class JType : public Handle<JInt, JReal, JString, JBool, JCode, JCustom, TypeVar, ParamType> {
 public:
  using Handle::Handle;
  /// Whether no type variable occurs in the type at any depth.
  bool concrete() const;
  /// The type's number in its table: equal types have equal numbers, from 0 up.
  std::uint32_t id() const;
};

/// An expression.
class Expr : public Handle<EInt, EReal, EString, EBool, ENull, EVar, ECode, EArray, EBin, EUnary,
                           ECall, EMethod> {
 public:
  using Handle::Handle;
};

/// A statement.
class Stmt : public Handle<Local, LocalArray, If, Loop, Exitwhen, Return, Set, SetArray, Call> {
 public:
  using Handle::Handle;
};

/// One declaration of a globals block.
class Glob : public Handle<Global, GlobalArray> {
 public:
  using Handle::Handle;
};

/// A top-level declaration.
class Topstmt : public Handle<Function, Type, Globals, Native, Struct> {
 public:
  using Handle::Handle;
};

/// A parameter or a struct member: its type and its name.
using TypedName = Pair<JType, std::string_view>;

/// One "elseif" branch of a conditional: its condition and its block.
using ElseifBranch = Pair<Expr, List<Stmt>>;

/// A program: its declarations in source order.
using Program = List<Topstmt>;

// ---------------------------------------------------------------------------------------------
// Types. Also the form of the names of functions and structs, of the callee of a call and of
// the receiver of a method call. Every type node is interned by its table, which fills in the
// head below.

/// What every type node holds besides its fields.
struct TypeNode : Node {
  bool concrete;     // no type variable occurs in it
  std::uint32_t id;  // its number in its table
};

struct JInt : TypeNode {
  auto fields() const { return std::tie(); }
};
struct JReal : TypeNode {
  auto fields() const { return std::tie(); }
};
struct JString : TypeNode {
  auto fields() const { return std::tie(); }
};
struct JBool : TypeNode {
  auto fields() const { return std::tie(); }
};
struct JCode : TypeNode {
  auto fields() const { return std::tie(); }
};
/// A named type without type arguments.
struct JCustom : TypeNode {
  std::string_view name;
  auto fields() const { return std::tie(name); }
};
/// A type variable: a type name of exactly one character.
struct TypeVar : TypeNode {
  char name;
  auto fields() const { return std::tie(name); }
};
/// A name with type arguments (possibly none, as in Foo<>).
struct ParamType : TypeNode {
  std::string_view name;
  List<JType> args;
  auto fields() const { return std::tie(name, args); }
};

inline bool JType::concrete() const { return static_cast<const TypeNode*>(identity())->concrete; }
inline std::uint32_t JType::id() const { return static_cast<const TypeNode*>(identity())->id; }

// ---------------------------------------------------------------------------------------------
// Expressions.

/// An integer literal: its exact, never negative value.
struct EInt : Node {
  Integer value;
  auto fields() const { return std::tie(value); }
};
/// A real literal, in single precision.
struct EReal : Node {
  float value;
  auto fields() const { return std::tie(value); }
};
/// A string literal: the characters between the quotes, escapes as written.
struct EString : Node {
  std::string_view text;
  auto fields() const { return std::tie(text); }
};
/// "true" or "false".
struct EBool : Node {
  bool value;
  auto fields() const { return std::tie(value); }
};
/// "null".
struct ENull : Node {
  auto fields() const { return std::tie(); }
};
/// A variable.
struct EVar : Node {
  std::string_view name;
  auto fields() const { return std::tie(name); }
};
/// A function reference: "function" and a name.
struct ECode : Node {
  std::string_view function;
  auto fields() const { return std::tie(function); }
};
/// An array element.
struct EArray : Node {
  std::string_view array;
  Expr index;
  auto fields() const { return std::tie(array, index); }
};
/// A binary operation.
struct EBin : Node {
  Binop op;
  Expr left;
  Expr right;
  auto fields() const { return std::tie(op, left, right); }
};
/// A unary operation.
struct EUnary : Node {
  Unaryop op;
  Expr operand;
  auto fields() const { return std::tie(op, operand); }
};
/// A call expression; its callee is a type, so it may carry type arguments.
struct ECall : Node {
  JType callee;
  List<Expr> args;
  auto fields() const { return std::tie(callee, args); }
};
/// A method call: receiver "." method "(" arguments ")".
struct EMethod : Node {
  JType receiver;
  std::string_view method;
  List<Expr> args;
  auto fields() const { return std::tie(receiver, method, args); }
};

// ---------------------------------------------------------------------------------------------
// Statements.

/// A local variable with an optional initial value.
struct Local : Node {
  JType type;
  std::string_view name;
  Optional<Expr> init;
  auto fields() const { return std::tie(type, name, init); }
};
/// A local array.
struct LocalArray : Node {
  JType type;
  std::string_view name;
  auto fields() const { return std::tie(type, name); }
};
/// A conditional. A missing "else" and an empty one are both the empty else block.
struct If : Node {
  Expr cond;
  List<Stmt> then;
  List<ElseifBranch> elseifs;
  List<Stmt> otherwise;
  auto fields() const { return std::tie(cond, then, elseifs, otherwise); }
};
/// A loop.
struct Loop : Node {
  List<Stmt> body;
  auto fields() const { return std::tie(body); }
};
/// An "exitwhen" statement.
struct Exitwhen : Node {
  Expr cond;
  auto fields() const { return std::tie(cond); }
};
/// A return statement; the value is absent for a bare "return".
struct Return : Node {
  Optional<Expr> value;
  auto fields() const { return std::tie(value); }
};
/// An assignment; the target is one name or several names joined by ".".
struct Set : Node {
  std::string_view target;
  Expr value;
  auto fields() const { return std::tie(target, value); }
};
/// An array assignment. The language has no form for it: no stage builds one.
struct SetArray : Node {
  std::string_view array;
  Expr index;
  Expr value;
  auto fields() const { return std::tie(array, index, value); }
};
/// A call statement; it names its function by plain text.
struct Call : Node {
  std::string_view function;
  List<Expr> args;
  auto fields() const { return std::tie(function, args); }
};

// ---------------------------------------------------------------------------------------------
// Globals.

/// A global variable with an optional initial value.
struct Global : Node {
  Const constness;
  JType type;
  std::string_view name;
  Optional<Expr> init;
  auto fields() const { return std::tie(constness, type, name, init); }
};
/// A global array.
struct GlobalArray : Node {
  JType type;
  std::string_view name;
  auto fields() const { return std::tie(type, name); }
};

// ---------------------------------------------------------------------------------------------
// Top-level declarations.

/// A function. An empty parameter list is "takes nothing", an absent return type
/// "returns nothing".
struct Function : Node {
  Const constness;
  JType name;
  List<TypedName> params;
  Optional<JType> returns;
  List<Stmt> body;
  auto fields() const { return std::tie(constness, name, params, returns, body); }
};
/// A type declaration: the name extends the parent.
struct Type : Node {
  std::string_view name;
  JType parent;
  auto fields() const { return std::tie(name, parent); }
};
/// A globals block.
struct Globals : Node {
  List<Glob> decls;
  auto fields() const { return std::tie(decls); }
};
/// A native declaration (no body).
struct Native : Node {
  Const constness;
  std::string_view name;
  List<TypedName> params;
  Optional<JType> returns;
  auto fields() const { return std::tie(constness, name, params, returns); }
};
/// A struct.
struct Struct : Node {
  JType name;
  List<TypedName> members;
  auto fields() const { return std::tie(name, members); }
};

/// The family of alternative `Alt`: `Expr` for `EBin`, `JType` for `ParamType`, and so on.
template <class Alt>
using FamilyOf = std::conditional_t<
    std::is_base_of_v<TypeNode, Alt>, JType,
    std::conditional_t<
        Expr::kIndexOf<Alt> != 0xFF, Expr,
        std::conditional_t<Stmt::kIndexOf<Alt> != 0xFF, Stmt,
                           std::conditional_t<Glob::kIndexOf<Alt> != 0xFF, Glob, Topstmt>>>>;

}  // namespace velmo

#endif  // VELMO_SYNTAX_AST_H_
