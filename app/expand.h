// The expansion of templates up to its fixpoint, and the whole transformation of a program.
#ifndef VELMO_APP_EXPAND_H_
#define VELMO_APP_EXPAND_H_

#include <cstddef>
#include <cstdint>

#include "app/instances.h"
#include "syntax/ast.h"

namespace velmo {

/// How far the expansion may go before it gives up on a program whose instances keep asking
/// for new instances (f<T> asking for f<List<T>>, or for f<Pair<T,T>>).
struct ExpansionLimits {
  /// The most passes that may make instances: when one more pass finds a new request, the
  /// expansion stops with "Instantiation depth exceeded".
  std::size_t maxPasses = 1000;
  /// The most characters that the instances made may print to (with their plain type names):
  /// when one more instance goes beyond it, the expansion stops with "Expansion too large".
  std::uint64_t maxInstanceText = std::uint64_t{256} << 20;
};

/// `program` with an instance of every template for every request that it, or an instance
/// made along the way, makes. Pass by pass: the requests found in the program as it stands
/// (function requests from calls, struct requests from locals) that are not among those done
/// (`doneFunctions`, `doneStructs`, then everything found by earlier passes) are applied, the
/// function requests first, each kind in ascending order; every template of the request's name
/// and kind gets an instance, placed immediately before the template and after its earlier
/// instances. The first pass that finds nothing new ends the expansion. Raises the failures of
/// instantiation, and the two failures of `limits`.
///
/// Takes time in proportion to the size of the result (times a logarithm): each pass looks
/// only at the instances made by the pass before, and shared types are handled once.
Program expandGenerics(const InstanceSet& doneFunctions, const InstanceSet& doneStructs,
                       const Program& program, const ExpansionLimits& limits = {});

/// The declarations that `program` turns into: `expandGenerics` from no done requests, then
/// `mangleTypes`, then the declarations for which `notGeneric` holds, in order. Every template
/// is replaced by its instances.
Program transformProgram(const Program& program, const ExpansionLimits& limits = {});

}  // namespace velmo

#endif  // VELMO_APP_EXPAND_H_
