/*
 * Walks template parameters and request arguments side by side and reports each variable with the
 * type it meets. One recursive matcher serves both the plain list of pairs and the bindings, which
 * differ only in the callback that receives a pair, so they agree on order and failures.
 */
#include "expand/matching.h"

#include <cstddef>

#include "expand/messages.h"
#include "syntax/fatal_error.h"
#include "syntax/type_order.h"

namespace velmo {
namespace {

// The one matcher: calls `pair(var, type)` for every binding, in order.
template <class Pair>
void match(List<JType> formals, List<JType> actuals, Pair& pair) {
  // Checked again for each nested list, so the indexing below stays within both lists.
  if (formals.size() != actuals.size()) {
    throw FatalError(kDifferentLength);
  }
  for (std::size_t i = 0; i < formals.size(); ++i) {
    const JType formal = formals[i];
    const JType actual = actuals[i];
    if (const auto* var = formal.getIf<TypeVar>()) {
      pair(var->name, actual);
    } else if (const auto* param = formal.getIf<ParamType>()) {
      const auto* other = actual.getIf<ParamType>();
      if (other == nullptr) {
        throw FatalError(kTypeArgumentMismatch);
      }
      match(param->args, other->args, pair);
    } else if (!equalJType(formal, actual)) {
      throw FatalError(kTypeArgumentMismatch);
    }
  }
}

}  // namespace

// Repeated variables are kept: <T,T> against <integer,real> gives (T,integer) and (T,real).
std::vector<std::pair<char, JType>> maptype(List<JType> formals, List<JType> actuals) {
  std::vector<std::pair<char, JType>> pairs;
  auto add = [&](char var, JType type) { pairs.emplace_back(var, type); };
  match(formals, actuals, add);
  return pairs;
}

// After a failure the bindings hold the pairs found before it: <T,integer> against <real,real>
// throws with T already bound to real.
void bindTypeVars(List<JType> formals, List<JType> actuals, TypeBindings& bindings) {
  bindings.clear();
  auto bind = [&](char var, JType type) { bindings.bind(var, type); };
  match(formals, actuals, bind);
}

TypeBindings bindTypeVars(List<JType> formals, List<JType> actuals) {
  TypeBindings bindings;
  bindTypeVars(formals, actuals, bindings);
  return bindings;
}

}  // namespace velmo
