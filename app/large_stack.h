// A thread with a very large stack, for the recursive walks over deeply nested programs.
#ifndef VELMO_APP_LARGE_STACK_H_
#define VELMO_APP_LARGE_STACK_H_

#include <cstddef>
#include <functional>

namespace velmo {

/// The address space reserved for the stack of `runOnLargeStack`. A level of nesting (a loop, a
/// conditional, an operator, a type argument) costs at most about 0.7 KiB of stack on its way
/// through parsing, expansion, printing and freeing, and about 2.3 KiB in a debug build with
/// AddressSanitizer, so this holds over ten million levels even there. Pages are committed
/// only as the stack grows into them.
inline constexpr std::size_t kLargeStackBytes = std::size_t{32} << 30;

/// Runs `task` to its end on a thread of its own whose stack reserves `stackBytes` of address
/// space, and waits for it; whatever `task` throws is rethrown in the caller. When that much
/// address space cannot be reserved, a smaller stack is tried, and as a last resort the calling
/// thread runs `task` itself.
void runOnLargeStack(const std::function<void()>& task, std::size_t stackBytes = kLargeStackBytes);

}  // namespace velmo

#endif  // VELMO_APP_LARGE_STACK_H_
