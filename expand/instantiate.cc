/*
 * Makes instances of templates by copying a declaration with its type variables replaced. A walk
 * over the program picks the templates that fit the requested kind and name, binds their
 * parameters to the key's arguments, and substitutes those bindings in every type of the copy. The
 * result is a new list that holds the given declarations in their old order with the instances put
 * in between. A failure in matching or substitution leaves as an exception before that list is
 * built.
 */
#include "expand/instantiate.h"

#include <array>
#include <span>
#include <vector>

#include "expand/messages.h"
#include "syntax/fatal_error.h"
#include "syntax/traversal.h"

namespace velmo {
namespace {

// For the key f<integer>, the program [f<T>, g] becomes [f<integer>, f<T>, g]. An instance with
// concrete arguments has no template head, so a later call passes over it. Nothing here looks for
// an equal instance: the same key given twice inserts two.
Program instantiateAll(Tree& tree, TemplateKind kind, InstanceKey key, Program program) {
  std::vector<Topstmt> result;
  result.reserve(program.size());
  for (const Topstmt decl : program) {
    if (const auto head = templateHead(decl);
        head && head->kind == kind && head->name == key.name()) {
      result.push_back(instantiate(tree, decl, bindTypeVars(head->params, key.args()), kind));
    }
    result.push_back(decl);
  }
  return tree.list(std::span<const Topstmt>(result));
}

}  // namespace

std::optional<TemplateHead> templateHead(Topstmt decl) {
  JType name;
  TemplateKind kind = TemplateKind::Function;
  if (const auto* function = decl.getIf<Function>()) {
    name = function->name;
  } else if (const auto* structure = decl.getIf<Struct>()) {
    name = structure->name;
    kind = TemplateKind::Struct;
  } else {
    return std::nullopt;
  }
  const auto* param = name.getIf<ParamType>();
  // One variable at any depth makes the name generic, as in S<List<T>,integer>. An argument list
  // without variables, such as <integer>, does not.
  if (param == nullptr || isConcrete(param->args)) {
    return std::nullopt;
  }
  return TemplateHead{kind, param->name, param->args};
}

const char* unboundMessage(TemplateKind kind) {
  return kind == TemplateKind::Function ? kFunctionTypevarNotFound : kStructTypevarNotFound;
}

JType substitute(TypeTable& types, JType type, const TypeBindings& bindings, TemplateKind kind) {
  // Returning the same node ends the recursion early and shares the unchanged type. It also leaves
  // only variables and parameterised types for the code below.
  if (type.concrete()) {
    return type;
  }
  if (const auto* var = type.getIf<TypeVar>()) {
    const Optional<JType> bound = bindings.find(var->name);
    if (!bound.present()) {
      throw FatalError(unboundMessage(kind));
    }
    // The bound type is returned without another substitution, so binding T to List<T> yields
    // List<T> and does not recurse forever.
    return *bound;
  }
  // Not concrete and no variable: a parameterised type with a variable inside.
  const List<JType> params = type.as<ParamType>().args;
  // Up to eight arguments fit in the local array without a heap allocation; nine or more use the
  // vector. Each level of the recursion has its own storage, so a nested type cannot overwrite the
  // arguments of the outer one.
  constexpr std::size_t kFew = 8;
  std::array<JType, kFew> few;
  std::vector<JType> many;
  std::span<JType> args(few.data(), params.size());
  if (params.size() > kFew) {
    many.resize(params.size());
    args = many;
  }
  // With U bound to integer, Map<U,integer> collects [integer, integer]; the order of the
  // arguments is kept.
  for (std::size_t i = 0; i < params.size(); ++i) {
    args[i] = substitute(types, params[i], bindings, kind);
  }
  return types.paramLike(type, args);
}

// The declaration's own name is substituted too, so push<T> with T bound to integer is named
// push<integer>. The kind serves only to choose the message for an unbound variable.
Topstmt instantiate(Tree& tree, Topstmt decl, const TypeBindings& bindings, TemplateKind kind) {
  // Each whole type at once: substituting a type's variables gives what rewriting its parts
  // innermost first gives, and shares what does not change.
  return transformOutermost<JType>(
      tree, [&](JType type) { return substitute(tree.types(), type, bindings, kind); }, decl);
}

Program instantiateFunction(Tree& tree, InstanceKey key, Program program) {
  return instantiateAll(tree, TemplateKind::Function, key, program);
}

Program instantiateStruct(Tree& tree, InstanceKey key, Program program) {
  return instantiateAll(tree, TemplateKind::Struct, key, program);
}

}  // namespace velmo
