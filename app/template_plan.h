// What the expansion needs to know of a template to follow its instances without building
// them, and to build them in the end.
#ifndef VELMO_APP_TEMPLATE_PLAN_H_
#define VELMO_APP_TEMPLATE_PLAN_H_

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "app/instantiate.h"
#include "app/type_table.h"
#include "syntax/ast.h"

namespace velmo {

/// The type variables of one instance and the types they stand for, each variable once.
using IdBindings = std::vector<std::pair<char, TypeTable::Id>>;

/// A template read once for all its instances. An instance is known by its template and the
/// arguments of its request; this tells whether it can be made, how long its text is, what it
/// asks for, and builds it.
class TemplatePlan {
 public:
  /// Reads the template `decl`, whose head is `head`.
  TemplatePlan(const Topstmt& decl, TemplateHead head, TypeTable& table);

  /// The bindings of the instance for the request arguments `args`, as `bindTypeVars` makes
  /// them. Raises the failures of making the instance: those of `maptype`, then the message
  /// for a type variable of the template that the bindings leave unbound.
  IdBindings bind(std::span<const TypeTable::Id> args, const TypeTable& table) const;

  /// The length of the text of the instance with `bindings`, as printed once its types have
  /// their plain names. Saturates at `TypeTable::kHuge`.
  std::uint64_t textLength(const IdBindings& bindings, const TypeTable& table) const;

  /// Adds the requests of the instance with `bindings` to `calls` (from the callees of its
  /// call expressions) and `locals` (from the types of its local variables), each as the
  /// parameterised type of the use, in no particular order. Only the uses that hold a type
  /// variable in the template are looked at: the others ask the same in every instance, as
  /// they do in the template itself.
  void addRequests(const IdBindings& bindings, TypeTable& table, std::vector<TypeTable::Id>& calls,
                   std::vector<TypeTable::Id>& locals) const;

  /// The instance with `bindings`: `decl` with every type that holds a variable replaced. The
  /// other parts stay shared with the template.
  Topstmt build(const Topstmt& decl, const IdBindings& bindings, TypeTable& table) const;

 private:
  // The types of the template are types of the table too, the variables in them as they
  // stand; an instance's type is one of them with the variables replaced.
  static TypeTable::Id apply(TypeTable::Id type, const IdBindings& bindings, TypeTable& table);
  static TypeTable::Id lookup(const IdBindings& bindings, char var);
  void match(const std::vector<JType>& formals, std::span<const TypeTable::Id> actuals,
             const TypeTable& table, IdBindings& bindings) const;

  TemplateHead head_;
  std::vector<TypeTable::Id> callSites_;
  std::vector<TypeTable::Id> localSites_;
  std::vector<char> vars_;  // every type variable in the template
  // Its outermost types in the order of the fields.
  std::vector<TypeTable::Id> types_;
  // The text of an instance: a fixed length, and for each variable the number of places
  // where the text of its type stands.
  std::uint64_t fixedText_ = 0;
  std::vector<std::pair<char, std::uint64_t>> varUses_;
};

}  // namespace velmo

#endif  // VELMO_APP_TEMPLATE_PLAN_H_
