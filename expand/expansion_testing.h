// Helpers of the expansion's tests: programs from source text and back, the whole
// transformation of a text, and a stack deep enough for deeply nested programs.
#ifndef VELMO_EXPAND_EXPANSION_TESTING_H_
#define VELMO_EXPAND_EXPANSION_TESTING_H_

#include <functional>
#include <string>
#include <string_view>

#include "expand/limits.h"
#include "syntax/ast.h"
#include "syntax/tree.h"

namespace velmo::testing {

/// The declarations of the source text `text`, built in `tree`.
Program parse(Tree& tree, std::string_view text);

/// The printed text of `program`: the texts of its declarations, one after the other.
std::string print(Program program);

/// What the command prints for the source text `text` under `limits`, without its final
/// newline; or "error: " and the message that stops it.
std::string expanded(std::string_view text, const ExpansionLimits& limits = {});

/// What the expansion makes of `program` (built in `tree`) under `limits`, each declaration
/// given to it as it stands: the text the command would print, or "error: " and the message.
std::string engineOutcome(Tree& tree, Program program, const ExpansionLimits& limits);

/// Runs `body` on a thread with a stack large enough for trees nested a million levels deep.
void onLargeStack(const std::function<void()>& body);

}  // namespace velmo::testing

#endif  // VELMO_EXPAND_EXPANSION_TESTING_H_
