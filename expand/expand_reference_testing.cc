/*
 * Computes the expected expansion straight from the definition, with the program kept whole and
 * plain sets of finished requests. referenceOutcome prints what referenceTransformProgram returns,
 * which is the renamed and filtered result of referenceExpandGenerics. One Budget lives through
 * all passes, so the text bound covers the sum of all instances and not each pass alone. Failures
 * travel as FatalError up to referenceOutcome, the one place here that catches them.
 */
#include "expand/expand_reference_testing.h"

#include <cstdint>
#include <set>
#include <vector>

#include "expand/instantiate.h"
#include "expand/matching.h"
#include "expand/messages.h"
#include "expand/rename.h"
#include "expand/requests.h"
#include "syntax/fatal_error.h"
#include "syntax/printer.h"

namespace velmo::testing {
namespace {

using Keys = std::set<InstanceKey>;

// The text that the instances made so far print to, against its bound.
struct Budget {
  ExpansionLimits limits;
  std::uint64_t instanceText = 0;
};

// Whether `decl` is a function or struct named by a parameterised type of the key's name.
bool nameMatches(Topstmt decl, InstanceKey key) {
  JType name;
  if (const auto* function = decl.getIf<Function>()) {
    name = function->name;
  } else if (const auto* structure = decl.getIf<Struct>()) {
    name = structure->name;
  } else {
    return false;
  }
  const auto* param = name.getIf<ParamType>();
  return param != nullptr && param->name == key.name();
}

// `instantiateFunction` or `instantiateStruct`, with each instance's printed text counted as
// it is made.
Program instantiateCounted(Tree& tree, TemplateKind kind, InstanceKey key, Program program,
                           Budget& budget) {
  std::vector<Topstmt> result;
  result.reserve(program.size());
  for (const Topstmt decl : program) {
    // The name first: most declarations are no template of this name, and the test is cheap.
    if (!nameMatches(decl, key)) {
      result.push_back(decl);
      continue;
    }
    const auto head = templateHead(decl);
    if (head && head->kind == kind && head->name == key.name()) {
      const Topstmt instance =
          instantiate(tree, decl, bindTypeVars(head->params, key.args()), kind);
      // The instance is renamed in a program of its own because the bound counts the text as it
      // will be written, f_integer and not f<integer>. Only the length is used: the instance
      // stored below keeps its parameterised types, from which the next pass collects requests.
      const Program alone = tree.list({instance});
      budget.instanceText += showTop(mangleTypes(tree, alone)[0]).size();
      if (budget.instanceText > budget.limits.maxInstanceText) {
        throw FatalError(kExpansionTooLarge);
      }
      result.push_back(instance);
    }
    // A template stays behind its new instance, so that later requests can still use it and their
    // instances land after the earlier ones.
    result.push_back(decl);
  }
  return tree.list(std::span<const Topstmt>(result));
}

}  // namespace

Program referenceExpandGenerics(Tree& tree, Program program, const ExpansionLimits& limits) {
  Budget budget{limits};
  Keys doneF;
  Keys doneS;
  for (std::size_t pass = 1;; ++pass) {
    // Both lists are taken before the program changes, so what this pass's instances ask for waits
    // for the next pass.
    const std::vector<InstanceKey> s = localInstances(program);
    const std::vector<InstanceKey> f = calledInstances(program);
    std::vector<InstanceKey> newS;
    std::vector<InstanceKey> newF;
    for (const InstanceKey key : s) {
      if (!doneS.contains(key)) {
        newS.push_back(key);
      }
    }
    for (const InstanceKey key : f) {
      if (!doneF.contains(key)) {
        newF.push_back(key);
      }
    }
    // Tested before the pass bound, so even with maxPasses 0 a program without requests comes back
    // unchanged.
    if (newF.empty() && newS.empty()) {
      return program;
    }
    if (pass > limits.maxPasses) {
      throw FatalError(kInstantiationDepthExceeded);
    }
    program = applyAll(
        [&](InstanceKey key, Program p) {
          return instantiateCounted(tree, TemplateKind::Function, key, p, budget);
        },
        newF, program);
    program = applyAll(
        [&](InstanceKey key, Program p) {
          return instantiateCounted(tree, TemplateKind::Struct, key, p, budget);
        },
        newS, program);
    // Requests that met no template count as done too. Otherwise they would be new again in every
    // pass and the loop would never reach its fixpoint.
    doneF.insert(f.begin(), f.end());
    doneS.insert(s.begin(), s.end());
  }
}

Program referenceTransformProgram(Tree& tree, Program program, const ExpansionLimits& limits) {
  std::vector<Topstmt> kept;
  for (const Topstmt decl : mangleTypes(tree, referenceExpandGenerics(tree, program, limits))) {
    if (notGeneric(decl)) {
      kept.push_back(decl);
    }
  }
  return tree.list(std::span<const Topstmt>(kept));
}

std::string referenceOutcome(Tree& tree, Program program, const ExpansionLimits& limits) {
  try {
    std::string text;
    for (const Topstmt decl : referenceTransformProgram(tree, program, limits)) {
      text += showTop(decl);
    }
    return text + '\n';
  } catch (const FatalError& error) {
    return std::string("error: ") + error.what();
  }
}

}  // namespace velmo::testing
