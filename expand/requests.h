// Instance requests: which template instances a program asks for, and their order.
#ifndef VELMO_EXPAND_REQUESTS_H_
#define VELMO_EXPAND_REQUESTS_H_

#include <compare>
#include <string_view>
#include <vector>

#include "syntax/ast.h"
#include "syntax/traversal.h"
#include "syntax/type_order.h"

namespace velmo {

/// True when no type variable occurs in `types`, neither as an element nor inside the
/// arguments of a parameterised type at any depth. The empty sequence is concrete. Every type
/// knows this of itself, so the test looks at each element once.
bool isConcrete(List<JType> types);

/// The negation of `isConcrete`: some type variable occurs in `types`.
bool isGeneric(List<JType> types);

/// One request for instances: the parameterised type of a use (push<integer>), whose base name
/// is the request's name and whose arguments, all concrete, are its arguments. Since types are
/// interned, equal requests are the same type.
struct InstanceKey {
  JType type;

  std::string_view name() const { return type.as<ParamType>().name; }
  List<JType> args() const { return type.as<ParamType>().args; }
};

/// The order of requests: by name, character codes from the first, a proper prefix first
/// (List before Pair before push); for equal names by the arguments, element by element in the
/// order of types, a proper prefix first. This is the order of their types.
inline std::strong_ordering operator<=>(InstanceKey a, InstanceKey b) {
  return compareJType(a.type, b.type);
}
inline bool operator==(InstanceKey a, InstanceKey b) { return a.type.sameNode(b.type); }

/// The two kinds of request, and of template: a call asks for function instances, a local
/// variable for struct instances, and one kind never instantiates the other.
enum class TemplateKind { Function, Struct };

/// The request that a use of `type` makes, when it is a parameterised type with concrete
/// arguments.
inline bool isRequest(JType type) { return type.is<ParamType>() && type.concrete(); }

/// Calls `found(kind, key)` for every request that `source` (a declaration, or a list of them)
/// makes, in the order of its nodes, a request once for every place where it stands: a
/// function request for every call expression, at any depth, whose callee is a parameterised
/// type with concrete arguments; a struct request for every local variable statement, at any
/// depth of nested blocks, whose declared type is one. Nothing else asks for an instance.
template <class Source, class Found>
void forEachRequest(const Source& source, Found&& found) {
  forEachNode<Stmt>(source, [&](Stmt stmt) {
    if (const auto* local = stmt.getIf<Local>(); local != nullptr && isRequest(local->type)) {
      found(TemplateKind::Struct, InstanceKey{local->type});
    }
  });
  forEachNode<Expr>(source, [&](Expr expr) {
    if (const auto* call = expr.getIf<ECall>(); call != nullptr && isRequest(call->callee)) {
      found(TemplateKind::Function, InstanceKey{call->callee});
    }
  });
}

/// The function requests of `program`, in ascending order, each once: every call expression,
/// at any depth of any declaration (templates included), whose callee is a parameterised type
/// with concrete arguments.
std::vector<InstanceKey> calledInstances(Program program);

/// The struct requests of `program`, in ascending order, each once: every local variable
/// statement, at any depth of nested blocks, whose declared type is a parameterised type with
/// concrete arguments. Local arrays, globals, parameters and members ask for nothing.
std::vector<InstanceKey> localInstances(Program program);

/// `step` applied to the items one after another, each time to the result of the one before:
/// `start` when there are no items, else step(xk, ... step(x2, step(x1, start)) ...).
template <class Step, class Items, class Value>
Value applyAll(Step&& step, const Items& items, Value start) {
  for (const auto& item : items) {
    start = step(item, start);
  }
  return start;
}

}  // namespace velmo

#endif  // VELMO_EXPAND_REQUESTS_H_
