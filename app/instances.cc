/*
 * Finds the template instances a program asks for, by walking its call expressions and local
 * variable statements. Each parameterised type with concrete arguments goes into an ordered set,
 * which drops repeats and sorts, and the set is copied out as a vector. The concreteness test
 * keeps a record of visited nodes, so heavily shared types stay cheap.
 */
#include "app/instances.h"

#include <unordered_set>

#include "syntax/traversal.h"
#include "syntax/type_order.h"

namespace velmo {
namespace {

// Depth first over the distinct nodes: a shared argument is entered once.
bool holdsNoVariable(const JType& type, std::unordered_set<const void*>& seen) {
  if (type.is<TypeVar>()) {
    return false;
  }
  const auto* param = type.getIf<ParamType>();
  // Skipping a seen node is right because a variable found anywhere ends the whole search at once;
  // a node met again has shown none.
  if (param == nullptr || !seen.insert(type.identity()).second) {
    return true;
  }
  for (const JType& arg : param->args) {
    if (!holdsNoVariable(arg, seen)) {
      return false;
    }
  }
  return true;
}

// The request that a use of `type` makes, when it is a parameterised type with concrete
// arguments.
void addRequest(const JType& type, InstanceSet& into) {
  const auto* param = type.getIf<ParamType>();
  if (param != nullptr && isConcrete(param->args)) {
    into.insert({param->name, param->args});
  }
}

}  // namespace

bool isConcrete(const std::vector<JType>& types) {
  std::unordered_set<const void*> seen;
  for (const JType& type : types) {
    if (!holdsNoVariable(type, seen)) {
      return false;
    }
  }
  return true;
}

bool isGeneric(const std::vector<JType>& types) { return !isConcrete(types); }

std::strong_ordering operator<=>(const InstanceKey& a, const InstanceKey& b) {
  if (const auto order = compareNames(a.name, b.name); std::is_neq(order)) {
    return order;
  }
  return compareJTypes(a.args, b.args);
}

// Derived from the ordering, so that equality agrees with what InstanceSet treats as a repeat.
bool operator==(const InstanceKey& a, const InstanceKey& b) { return std::is_eq(a <=> b); }

std::vector<InstanceKey> calledInstances(const Program& program) {
  InstanceSet calls;
  for (const Expr& expr : collectNodes<Expr>(program)) {
    if (const auto* call = expr.getIf<ECall>()) {
      addRequest(call->callee, calls);
    }
  }
  return {calls.begin(), calls.end()};
}

std::vector<InstanceKey> localInstances(const Program& program) {
  InstanceSet locals;
  for (const Stmt& stmt : collectNodes<Stmt>(program)) {
    if (const auto* local = stmt.getIf<Local>()) {
      addRequest(local->type, locals);
    }
  }
  return {locals.begin(), locals.end()};
}

}  // namespace velmo
