// Random programs for the expansion's tests: templates of both kinds that call and declare
// each other with nested type arguments, hand-written instances, globals with calls, and now
// and then a request that fails or a template that keeps asking for bigger instances.
#ifndef VELMO_EXPAND_PROGRAM_GENERATOR_TESTING_H_
#define VELMO_EXPAND_PROGRAM_GENERATOR_TESTING_H_

#include <cstdint>
#include <random>
#include <string_view>
#include <vector>

#include "syntax/ast.h"
#include "syntax/tree.h"

namespace velmo::testing {

/// Makes small random programs, the same ones for the same seed, in one tree.
class ProgramGenerator {
 public:
  ProgramGenerator(std::uint32_t seed, Tree& tree);

  /// One program of a few declarations.
  Program program();

 private:
  // The type variables that a template's parameters bind; the others occur only by mistake.
  struct Scope {
    std::vector<char> vars;
  };

  // A template that a program may hold: its kind, its name and its parameters.
  struct Signature {
    bool isStruct;
    std::string_view name;
    std::vector<JType> formals;
  };

  int below(int n);
  bool chance(int percent);

  JType param(std::string_view name, std::vector<JType> args);
  JType simpleType();
  JType concreteType(int depth);
  JType typeOver(const Scope& scope, int depth);
  JType callee(const Scope& scope);
  JType localType(const Scope& scope);

  Expr expression(const Scope& scope, int depth);
  List<Expr> arguments(const Scope& scope, int depth);
  Stmt statement(const Scope& scope, int depth);
  List<Stmt> block(const Scope& scope, int depth);

  const Signature& someSignature(bool isStruct);
  Topstmt makeTemplate(const Signature& signature);
  Topstmt plainFunction();
  Topstmt handWrittenInstance();
  Topstmt globals();

  std::mt19937 random_;
  Tree& tree_;
  std::vector<Signature> signatures_;
  std::vector<const Signature*> present_;  // the templates of the program being made
};

}  // namespace velmo::testing

#endif  // VELMO_EXPAND_PROGRAM_GENERATOR_TESTING_H_
