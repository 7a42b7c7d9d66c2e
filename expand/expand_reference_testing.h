// The expansion done the slow, obvious way, pass by pass over the whole program: what the
// fast expansion is checked against, by its tests and by the fuzz target.
#ifndef VELMO_EXPAND_EXPAND_REFERENCE_TESTING_H_
#define VELMO_EXPAND_EXPAND_REFERENCE_TESTING_H_

#include <string>

#include "expand/limits.h"
#include "syntax/ast.h"
#include "syntax/tree.h"

namespace velmo::testing {

/// The expansion of `program` up to its fixpoint, computed the literal way: every pass collects
/// the requests of the whole program (`calledInstances`, `localInstances`), keeps those that no
/// earlier pass took, and applies them one after the other to the whole program
/// (`instantiateFunction` for the function requests, then `instantiateStruct`), each rewriting
/// every template of its name. Under `limits`: a pass beyond their passes that finds a new
/// request stops with "Instantiation depth exceeded", and an instance whose printed text takes
/// the text of all instances so far beyond their bound with "Expansion too large". Built in
/// `tree`.
Program referenceExpandGenerics(Tree& tree, Program program, const ExpansionLimits& limits);

/// `referenceExpandGenerics`, then `mangleTypes`, then the declarations for which `notGeneric`
/// holds.
Program referenceTransformProgram(Tree& tree, Program program, const ExpansionLimits& limits);

/// The text that the command prints for `program` when the transformation is the literal one:
/// the texts of the declarations one after the other, then one "\n"; or "error: " and the
/// message of the fatal error that stops it.
std::string referenceOutcome(Tree& tree, Program program, const ExpansionLimits& limits);

}  // namespace velmo::testing

#endif  // VELMO_EXPAND_EXPAND_REFERENCE_TESTING_H_
