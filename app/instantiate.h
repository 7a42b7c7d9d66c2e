// Template instantiation: matching a template's parameters against a request's arguments and
// making the substituted copy of the template.
#ifndef VELMO_APP_INSTANTIATE_H_
#define VELMO_APP_INSTANTIATE_H_

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/instances.h"
#include "syntax/ast.h"

namespace velmo {

/// The types that the type variables of one instance stand for, by the variable's character.
using TypeBindings = std::map<char, JType>;

/// The pairs (type variable, type) that matching the template parameters `formals` against the
/// request arguments `actuals` yields, left to right. A variable matches any argument, which it
/// is bound to unchanged; a parameterised parameter matches a parameterised argument of any
/// name by matching their arguments (f<List<T>> against f<Set<integer>> binds T to integer); any
/// other parameter matches only an argument equal to it and binds nothing. Every list of
/// parameters is checked against its list of arguments for length before its elements: raises
/// "Different length!" when they differ, and "Type argument mismatch" for a parameter that its
/// argument does not match.
std::vector<std::pair<char, JType>> maptype(const std::vector<JType>& formals,
                                            const std::vector<JType>& actuals);

/// The bindings of the pairs of `maptype`, a later pair for a character replacing an earlier
/// one: Pair<T,T> requested as Pair<integer,real> binds T to real.
TypeBindings bindTypeVars(const std::vector<JType>& formals, const std::vector<JType>& actuals);

/// `program` with an instance of every function template named `key.name` for `key.args`,
/// each immediately before its template (after the instances made for it before). Raises the
/// failures of `maptype`, or "typevar not found" when the template holds a type variable that
/// its parameters do not bind.
Program instantiateFunction(const InstanceKey& key, const Program& program);

/// The same as `instantiateFunction` for struct templates; an unbound type variable raises
/// "typevar not foudn".
Program instantiateStruct(const InstanceKey& key, const Program& program);

/// The two kinds of template; a request of one kind never instantiates the other.
enum class TemplateKind { Function, Struct };

/// What identifies a template: its kind, its base name and its parameters (the type arguments
/// of its name).
struct TemplateHead {
  TemplateKind kind;
  std::string name;
  std::vector<JType> params;
};

/// The head of `decl` when it is a template: a function or struct whose name is a
/// parameterised type with a type variable among its arguments. Nothing for every other
/// declaration, hand-written ones such as function f<integer> included.
std::optional<TemplateHead> templateHead(const Topstmt& decl);

/// The message of a type variable that the bindings of an instance of a template of `kind`
/// leave unbound: "typevar not found" for a function, "typevar not foudn" for a struct.
const char* unboundMessage(TemplateKind kind);

}  // namespace velmo

#endif  // VELMO_APP_INSTANTIATE_H_
