// How far the expansion may go.
#ifndef VELMO_EXPAND_LIMITS_H_
#define VELMO_EXPAND_LIMITS_H_

#include <cstddef>
#include <cstdint>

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

}  // namespace velmo

#endif  // VELMO_EXPAND_LIMITS_H_
