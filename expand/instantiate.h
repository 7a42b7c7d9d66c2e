// Template instantiation: the templates of a program, and the substituted copy of a template.
#ifndef VELMO_EXPAND_INSTANTIATE_H_
#define VELMO_EXPAND_INSTANTIATE_H_

#include <optional>
#include <string_view>

#include "expand/matching.h"
#include "expand/requests.h"
#include "syntax/ast.h"
#include "syntax/tree.h"
#include "syntax/type_table.h"

namespace velmo {

/// What identifies a template: its kind, its base name and its parameters (the type arguments
/// of its name).
struct TemplateHead {
  TemplateKind kind;
  std::string_view name;
  List<JType> params;
};

/// The head of `decl` when it is a template: a function or struct whose name is a
/// parameterised type with a type variable among its arguments. Nothing for every other
/// declaration, hand-written ones such as function f<integer> included.
std::optional<TemplateHead> templateHead(Topstmt decl);

/// The message of a type variable that the bindings of an instance of a template of `kind`
/// leave unbound: "typevar not found" for a function, "typevar not foudn" for a struct.
const char* unboundMessage(TemplateKind kind);

/// `type` with every type variable replaced by the type that `bindings` binds it to; what is
/// put in place of a variable is not looked at again. Raises `unboundMessage(kind)` for a type
/// variable that `bindings` leaves unbound.
JType substitute(TypeTable& types, JType type, const TypeBindings& bindings, TemplateKind kind);

/// The instance of the template `decl` of kind `kind` for `bindings`: `decl` with every type in
/// it substituted (`substitute`); everything else is copied unchanged. Built in `tree`; raises as
/// `substitute`.
Topstmt instantiate(Tree& tree, Topstmt decl, const TypeBindings& bindings, TemplateKind kind);

/// `program` with an instance of every function template named `key.name()` for `key.args()`,
/// each immediately before its template (after the instances made for it before). Raises the
/// failures of `maptype`, or "typevar not found" when the template holds a type variable that
/// its parameters do not bind.
Program instantiateFunction(Tree& tree, InstanceKey key, Program program);

/// The same as `instantiateFunction` for struct templates; an unbound type variable raises
/// "typevar not foudn".
Program instantiateStruct(Tree& tree, InstanceKey key, Program program);

}  // namespace velmo

#endif  // VELMO_EXPAND_INSTANTIATE_H_
