// Instance requests: which template instances a program asks for, and their order.
#ifndef VELMO_APP_INSTANCES_H_
#define VELMO_APP_INSTANCES_H_

#include <compare>
#include <set>
#include <string>
#include <vector>

#include "syntax/ast.h"

namespace velmo {

/// True when no type variable occurs in `types`, neither as an element nor inside the
/// arguments of a parameterised type at any depth. The empty sequence is concrete. A type
/// shared by many paths is looked at once.
bool isConcrete(const std::vector<JType>& types);

/// The negation of `isConcrete`: some type variable occurs in `types`.
bool isGeneric(const std::vector<JType>& types);

/// One request for instances: the base name of a parameterised type at a use (push in
/// push<integer>) and its type arguments there, which are concrete.
struct InstanceKey {
  std::string name;
  std::vector<JType> args;
};

/// The order of requests: by name, character codes from the first, a proper prefix first
/// (List before Pair before push); for equal names by the arguments, element by element in the
/// order of types, a proper prefix first.
std::strong_ordering operator<=>(const InstanceKey& a, const InstanceKey& b);
/// Two requests are equal when their names and their argument lists are equal.
bool operator==(const InstanceKey& a, const InstanceKey& b);

/// A set of requests in ascending order, each once.
using InstanceSet = std::set<InstanceKey>;

/// The function requests of `program`, in ascending order, each once: every call expression,
/// at any depth of any declaration (templates included), whose callee is a parameterised type
/// with concrete arguments.
std::vector<InstanceKey> calledInstances(const Program& program);

/// The struct requests of `program`, in ascending order, each once: every local variable
/// statement, at any depth of nested blocks, whose declared type is a parameterised type with
/// concrete arguments. Local arrays, globals, parameters and members ask for nothing.
std::vector<InstanceKey> localInstances(const Program& program);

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

#endif  // VELMO_APP_INSTANCES_H_
