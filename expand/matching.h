// Matching a template's parameters against a request's arguments.
#ifndef VELMO_EXPAND_MATCHING_H_
#define VELMO_EXPAND_MATCHING_H_

#include <algorithm>
#include <utility>
#include <vector>

#include "syntax/ast.h"

namespace velmo {

/// The types that the type variables of one instance stand for, by the variable's character,
/// in the order of the characters. Binding a character again replaces what it stood for.
class TypeBindings {
 public:
  using Binding = std::pair<char, JType>;

  /// Binds `var` to `type`, replacing an earlier binding of `var`.
  void bind(char var, JType type) {
    const auto place = std::lower_bound(bindings_.begin(), bindings_.end(), var, before);
    if (place != bindings_.end() && place->first == var) {
      place->second = type;
    } else {
      bindings_.insert(place, Binding{var, type});
    }
  }
  /// What `var` stands for; nothing when it is unbound.
  Optional<JType> find(char var) const {
    const auto place = std::lower_bound(bindings_.begin(), bindings_.end(), var, before);
    if (place != bindings_.end() && place->first == var) {
      return place->second;
    }
    return {};
  }
  bool contains(char var) const { return find(var).present(); }

  auto begin() const { return bindings_.begin(); }
  auto end() const { return bindings_.end(); }
  std::size_t size() const { return bindings_.size(); }
  void clear() { bindings_.clear(); }

 private:
  static bool before(const Binding& binding, char var) {
    return static_cast<unsigned char>(binding.first) < static_cast<unsigned char>(var);
  }

  std::vector<Binding> bindings_;
};

/// The pairs (type variable, type) that matching the template parameters `formals` against the
/// request arguments `actuals` yields, left to right. A variable matches any argument, which it
/// is bound to unchanged; a parameterised parameter matches a parameterised argument of any
/// name by matching their arguments (f<List<T>> against f<Set<integer>> binds T to integer); any
/// other parameter matches only an argument equal to it and binds nothing. Every list of
/// parameters is checked against its list of arguments for length before its elements: raises
/// "Different length!" when they differ, and "Type argument mismatch" for a parameter that its
/// argument does not match.
std::vector<std::pair<char, JType>> maptype(List<JType> formals, List<JType> actuals);

/// The bindings of the pairs of `maptype`, a later pair for a character replacing an earlier
/// one: Pair<T,T> requested as Pair<integer,real> binds T to real. Raises as `maptype`.
TypeBindings bindTypeVars(List<JType> formals, List<JType> actuals);

/// `bindTypeVars` into `bindings`, which it empties first, for a caller that binds again and
/// again.
void bindTypeVars(List<JType> formals, List<JType> actuals, TypeBindings& bindings);

}  // namespace velmo

#endif  // VELMO_EXPAND_MATCHING_H_
