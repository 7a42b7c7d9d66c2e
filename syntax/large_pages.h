// Large pages for large buffers.
#ifndef VELMO_SYNTAX_LARGE_PAGES_H_
#define VELMO_SYNTAX_LARGE_PAGES_H_

#include <cstddef>

namespace velmo {

/// Buffers of at least this size are worth backing with large pages.
inline constexpr std::size_t kLargePageBytes = std::size_t{2} << 20;

/// Asks the system to back the whole large pages inside the `bytes` at `data` with large pages,
/// before they are first touched: a buffer of hundreds of megabytes then takes a few hundred
/// page faults instead of tens of thousands. A hint only: where the system has no such pages,
/// or declines, nothing changes.
void adviseLargePages(void* data, std::size_t bytes);

}  // namespace velmo

#endif  // VELMO_SYNTAX_LARGE_PAGES_H_
