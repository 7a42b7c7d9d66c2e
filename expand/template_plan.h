// What the expansion keeps of a template: enough to make, measure and print its instances
// without building them.
#ifndef VELMO_EXPAND_TEMPLATE_PLAN_H_
#define VELMO_EXPAND_TEMPLATE_PLAN_H_

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "expand/instantiate.h"
#include "expand/matching.h"
#include "syntax/ast.h"
#include "syntax/text_buffer.h"
#include "syntax/type_table.h"

namespace velmo {

/// A template read once for all its instances. An instance is known by its template and its
/// bindings; from them the plan tells whether it can be made, how long its text is and what it
/// asks for, and prints it. The plan keeps nothing of the template's tree, which can be released
/// once the plan is made: only types (which live in the type table) and text.
///
/// An instance prints as its template does with every type renamed, and every type of an
/// instance is concrete, so its text is the template's text with one gap for every place where
/// a type variable stands (alone or inside a type), filled with the plain name of the type that
/// the variable is bound to.
class TemplatePlan {
 public:
  /// Reads the template `decl`, whose head is `head`.
  TemplatePlan(Topstmt decl, const TemplateHead& head);

  const TemplateHead& head() const { return head_; }

  /// The bindings of the instance for the request arguments `args`, as `bindTypeVars` makes
  /// them, into `bindings`. Raises the failures of making the instance: those of `maptype`,
  /// then the message for a type variable of the template that the bindings leave unbound.
  void bind(List<JType> args, TypeBindings& bindings) const;

  /// The length of the text of the instance with `bindings`, given `plainLength(type)`, the
  /// length of the plain name of a type. Saturates at `kHugeText`.
  template <class PlainLength>
  std::uint64_t textLength(const TypeBindings& bindings, PlainLength&& plainLength) const;

  /// Adds the requests of the instance with `bindings` to `calls` (from the callees of its call
  /// expressions) and `locals` (from the types of its local variables), each as the
  /// parameterised type of the use, in no particular order and maybe more than once. Only the
  /// uses that hold a type variable in the template are looked at: the others ask the same in
  /// every instance, as they do in the template itself.
  void addRequests(const TypeBindings& bindings, TypeTable& types, std::vector<JType>& calls,
                   std::vector<JType>& locals) const;

  /// Appends the text of the instance with `bindings` to `out`.
  void print(TextBuffer& out, const TypeBindings& bindings);

  /// Far beyond any text that the expansion lets through; sums saturate there.
  static constexpr std::uint64_t kHugeText = std::uint64_t{1} << 62;

 private:
  struct Gap {
    std::size_t offset;  // in the text
    std::size_t var;     // the variable's place in `vars_`
  };

  TemplateHead head_;
  std::vector<JType> callSites_;   // the callees that hold a type variable, each once
  std::vector<JType> localSites_;  // the local variables' types that hold one, each once
  std::vector<char> vars_;         // every type variable in the template, each once
  TextBuffer text_;
  std::vector<Gap> gaps_;
  std::vector<std::pair<char, std::uint64_t>> gapsPerVar_;
  // The plain names of one instance's bindings while it is printed, and where each stands.
  TextBuffer names_;
  std::vector<std::pair<std::size_t, std::size_t>> spans_;
};

template <class PlainLength>
std::uint64_t TemplatePlan::textLength(const TypeBindings& bindings,
                                       PlainLength&& plainLength) const {
  std::uint64_t length = text_.size();
  for (const auto& [var, count] : gapsPerVar_) {
    const std::uint64_t each = plainLength(*bindings.find(var));
    const std::uint64_t all = each != 0 && count > kHugeText / each ? kHugeText : each * count;
    length = std::min(length + std::min(all, kHugeText), kHugeText);
  }
  return length;
}

}  // namespace velmo

#endif  // VELMO_EXPAND_TEMPLATE_PLAN_H_
