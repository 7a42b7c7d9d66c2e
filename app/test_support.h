// Helpers shared by the expansion's tests: programs from source text and back.
#ifndef VELMO_APP_TEST_SUPPORT_H_
#define VELMO_APP_TEST_SUPPORT_H_

#include <functional>
#include <string>
#include <string_view>

#include "syntax/ast.h"

namespace velmo::testing {

/// The declarations of the source text `text`.
Program parse(std::string_view text);

/// The printed text of `program`: the texts of its declarations, one after the other.
std::string print(const Program& program);

/// The printed result of `run`, or "error: " and the message of the fatal error it raises.
std::string outcome(const std::function<Program()>& run);

/// `outcome` of the whole transformation of the source text `text`.
std::string transformed(std::string_view text);

/// Runs `body` on a thread with a stack large enough for trees nested a million levels deep.
void onLargeStack(const std::function<void()>& body);

}  // namespace velmo::testing

#endif  // VELMO_APP_TEST_SUPPORT_H_
