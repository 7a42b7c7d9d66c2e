// The expansion done the slow, obvious way, pass by pass over the whole program: what the
// fast expansion is checked against, by its tests and by the fuzz target.
#ifndef VELMO_APP_EXPAND_REFERENCE_TESTING_H_
#define VELMO_APP_EXPAND_REFERENCE_TESTING_H_

#include <string>

#include "app/expand.h"
#include "syntax/ast.h"

namespace velmo::testing {

/// What `expandGenerics({}, {}, program, limits)` gives, computed the literal way: every pass
/// collects the requests of the whole program and every request rewrites the whole program.
/// Raises the same failures, with the same messages, under the same limits.
Program referenceExpandGenerics(const Program& program, const ExpansionLimits& limits);

/// What `transformProgram(program, limits)` gives, computed the literal way.
Program referenceTransformProgram(const Program& program, const ExpansionLimits& limits);

/// The text that the command prints for `program` when the transformation is the literal one:
/// the texts of the declarations one after the other, then one "\n"; or "error: " and the
/// message of the fatal error that stops it.
std::string referenceOutcome(const Program& program, const ExpansionLimits& limits);

}  // namespace velmo::testing

#endif  // VELMO_APP_EXPAND_REFERENCE_TESTING_H_
