/*
 * Builds random programs full of templates and uses of them. program() first draws signatures into
 * present_, then makes a template from each and mixes in plain functions, hand-written instances
 * and other declarations. Types, expressions and statements grow by recursion, with a depth that
 * shrinks on the way down and a Scope that lists the type variables in reach. someSignature and
 * plainFunction read present_, so it has to be filled before they can meet the program's own
 * templates. The draws share one engine, so an added or moved draw changes what follows it.
 */
#include "app/program_generator.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "syntax/traversal.h"

namespace velmo::testing {
namespace {

JType var(char name) { return TypeVar{name}; }
JType param(std::string name, std::vector<JType> args) {
  return ParamType{std::move(name), std::move(args)};
}

}  // namespace

// Several templates share a name, across kinds (Box) and within one (f, Pair); some have
// parameters that are no plain variable (h, k).
ProgramGenerator::ProgramGenerator(std::uint32_t seed)
    : random_(seed),
      signatures_{
          {false, "f", {var('T')}},
          {false, "f", {var('T'), var('U')}},
          {false, "g", {var('T')}},
          {false, "push", {var('T')}},
          {false, "Push", {var('T')}},
          {false, "Box", {var('T')}},
          {false, "h", {param("List", {var('T')})}},
          {false, "k", {var('T'), JInt{}}},
          {true, "List", {var('T')}},
          {true, "Pair", {var('T'), var('U')}},
          {true, "Pair", {var('T'), var('T')}},
          {true, "Box", {var('T')}},
          {true, "A", {var('T')}},
          {true, "Set", {var('T')}},
      } {}

// Mostly one of the program's own templates, so that requests meet templates.
const ProgramGenerator::Signature& ProgramGenerator::someSignature(bool isStruct) {
  // present_ may hold no signature of the wanted kind, and below needs a range that is not empty,
  // so the full table, which has both kinds, steps in. A signature drawn twice into present_ is
  // listed twice here and is that much likelier to be picked.
  std::vector<const Signature*> kind;
  if (chance(80)) {
    for (const Signature* s : present_) {
      if (s->isStruct == isStruct) {
        kind.push_back(s);
      }
    }
  }
  if (kind.empty()) {
    for (const Signature& s : signatures_) {
      if (s.isStruct == isStruct) {
        kind.push_back(&s);
      }
    }
  }
  return *kind[static_cast<std::size_t>(below(static_cast<int>(kind.size())))];
}

// Gives 0 to n - 1, so n must be at least 1.
int ProgramGenerator::below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
bool ProgramGenerator::chance(int percent) { return below(100) < percent; }

JType ProgramGenerator::simpleType() {
  switch (below(8)) {
    case 0:
      return JInt{};
    case 1:
      return JReal{};
    case 2:
      return JString{};
    case 3:
      return JBool{};
    case 4:
      return JCode{};
    case 5:
      return JCustom{"Foo"};
    case 6:
      // The name that mangling gives to List<integer>, here as a plain type from the start.
      return JCustom{"List_integer"};
    default:
      return param("Foo", {});
  }
}

// An empty scope shuts the branch of typeOver that yields variables, W included, so the result is
// concrete at any depth.
JType ProgramGenerator::concreteType(int depth) { return typeOver(Scope{}, depth); }

// With variables in scope, about half the results are a variable. Otherwise, while depth lasts, a
// struct template is applied with a chance of 30 percent and its arguments are built at depth - 1;
// at depth 0 a simple type ends the recursion. Depth 2 thus nests at most two drawn templates, as
// in List<Pair<T,integer>>.
JType ProgramGenerator::typeOver(const Scope& scope, int depth) {
  if (!scope.vars.empty() && chance(50)) {
    if (chance(3)) {
      return var('W');  // bound by no parameter
    }
    return var(scope.vars[below(static_cast<int>(scope.vars.size()))]);
  }
  if (depth > 0 && chance(30)) {
    const Signature& s = someSignature(true);
    std::vector<JType> args;
    for (std::size_t i = 0; i < s.formals.size(); ++i) {
      args.push_back(typeOver(scope, depth - 1));
    }
    return param(s.name, std::move(args));
  }
  return simpleType();
}

// A callee that fits the parameters of some template of its name, now and then one that does
// not: the wrong number of arguments, or a plain type where a parameterised one belongs.
JType ProgramGenerator::callee(const Scope& scope) {
  if (chance(8) && !scope.vars.empty()) {
    return var(scope.vars[0]);  // calls what T stands for
  }
  if (chance(5)) {
    return JCustom{"helper"};
  }
  const Signature& s = someSignature(chance(85) ? false : true);
  std::vector<JType> args;
  // In 8 of 100 cases the count is drawn from 0 to 2 whatever the template takes, which can still
  // hit the right number. Positions past the last formal have nothing to follow and get a free
  // type.
  const int count = chance(92) ? static_cast<int>(s.formals.size()) : below(3);
  for (int i = 0; i < count; ++i) {
    const std::size_t at = static_cast<std::size_t>(i);
    const JType* formal = at < s.formals.size() ? &s.formals[at] : nullptr;
    if (formal != nullptr && formal->is<ParamType>() && chance(85)) {
      // List and Set both fit h's formal List<T>, since matching looks at the kind of the argument
      // and not at its name.
      args.push_back(param(chance(50) ? "List" : "Set", {typeOver(scope, 1)}));
    } else if (formal != nullptr && formal->is<JInt>() && chance(85)) {
      args.push_back(JInt{});
    } else {
      args.push_back(typeOver(scope, 2));
    }
  }
  return param(s.name, std::move(args));
}

JType ProgramGenerator::localType(const Scope& scope) {
  if (chance(25)) {
    return typeOver(scope, 2);
  }
  const Signature& s = someSignature(chance(85));
  std::vector<JType> args;
  const int count = chance(92) ? static_cast<int>(s.formals.size()) : below(3);
  for (int i = 0; i < count; ++i) {
    args.push_back(typeOver(scope, 2));
  }
  return param(s.name, std::move(args));
}

Expr ProgramGenerator::expression(const Scope& scope, int depth) {
  // Picks 0 to 6 do not recurse and the others do so with depth - 1, so drawing below 7 at depth 0
  // ends the recursion.
  const int pick = depth > 0 ? below(12) : below(7);
  switch (pick) {
    case 0:
      return EInt{mpz_class(below(1000))};
    case 1:
      return EReal{static_cast<float>(below(1000)) / 8.0F};
    case 2:
      return EString{"s\\\"x"};
    case 3:
      return EBool{chance(50)};
    case 4:
      return ENull{};
    case 5:
      return EVar{"v"};
    case 6:
      return ECode{"f"};
    case 7:
      return EArray{"a", expression(scope, depth - 1)};
    case 8:
      // The numbers 0 to 11 are cast straight to Binop, so each has to name an operator there.
      return EBin{static_cast<Binop>(below(12)), expression(scope, depth - 1),
                  expression(scope, depth - 1)};
    case 9:
      return EUnary{chance(50) ? Unaryop::Not : Unaryop::Neg, expression(scope, depth - 1)};
    case 10:
      return EMethod{localType(scope), "get", arguments(scope, depth - 1)};
    default:
      return ECall{callee(scope), arguments(scope, depth - 1)};
  }
}

std::vector<Expr> ProgramGenerator::arguments(const Scope& scope, int depth) {
  std::vector<Expr> args;
  for (int n = below(3); n > 0; --n) {
    args.push_back(expression(scope, depth));
  }
  return args;
}

Stmt ProgramGenerator::statement(const Scope& scope, int depth) {
  // Loops and ifs, picks 7 to 9, need depth left and hand depth - 1 to their blocks; the
  // expressions in them start from a depth of their own.
  const int pick = depth > 0 ? below(10) : below(7);
  switch (pick) {
    case 0:
    case 1: {
      std::optional<Expr> init;
      if (chance(50)) {
        init = expression(scope, 2);
      }
      return Local{localType(scope), "l", init};
    }
    case 2:
      return LocalArray{localType(scope), "a"};
    case 3:
      return Set{"v", expression(scope, 2)};
    case 4:
      return Call{"f", arguments(scope, 2)};
    case 5:
      return Return{chance(50) ? std::optional<Expr>(expression(scope, 2)) : std::nullopt};
    case 6:
      return Exitwhen{expression(scope, 1)};
    case 7:
      return Loop{block(scope, depth - 1)};
    default: {
      std::vector<ElseifBranch> elseifs;
      if (chance(40)) {
        elseifs.emplace_back(expression(scope, 1), block(scope, depth - 1));
      }
      return If{expression(scope, 1), block(scope, depth - 1), std::move(elseifs),
                block(scope, depth - 1)};
    }
  }
}

std::vector<Stmt> ProgramGenerator::block(const Scope& scope, int depth) {
  std::vector<Stmt> stmts;
  for (int n = below(4); n > 0; --n) {
    stmts.push_back(statement(scope, depth));
  }
  return stmts;
}

Topstmt ProgramGenerator::makeTemplate(const Signature& signature) {
  Scope scope;
  // Variables are gathered from inside the formals too, so h<List<T>> brings T into scope, and
  // k<T,integer> brings just T.
  for (const JType& formal : collectNodes<JType>(signature.formals)) {
    if (const auto* v = formal.getIf<TypeVar>()) {
      scope.vars.push_back(v->name);
    }
  }
  const JType name = param(signature.name, signature.formals);
  if (signature.isStruct) {
    std::vector<TypedName> members;
    for (int n = below(4); n > 0; --n) {
      members.emplace_back(typeOver(scope, 2), "m");
    }
    return Struct{name, std::move(members)};
  }
  std::vector<TypedName> params;
  for (int n = below(3); n > 0; --n) {
    params.emplace_back(typeOver(scope, 2), "p");
  }
  std::optional<JType> returns;
  if (chance(60)) {
    returns = typeOver(scope, 2);
  }
  std::vector<Stmt> body = block(scope, 2);
  if (chance(15)) {
    // Asks for itself with bigger arguments: once more in every pass, without end.
    std::vector<JType> bigger;
    // f<T> asks for f<List<T>> or f<Pair<T,T>>, so with the first form an instance for integer
    // requests f<List<integer>>, and that one a bigger type again. In k<T,integer> the integer is
    // wrapped as well, so that request no longer matches its formal.
    for (const JType& formal : signature.formals) {
      bigger.push_back(chance(50) ? param("List", {formal}) : param("Pair", {formal, formal}));
    }
    body.push_back(Set{"v", Expr(ECall{param(signature.name, std::move(bigger)), {}})});
  }
  return Function{chance(20) ? Const::Constant : Const::NotConstant, name, std::move(params),
                  returns, std::move(body)};
}

Topstmt ProgramGenerator::plainFunction() {
  const std::array<JType, 3> names = {JCustom{"main"}, var('h'), param("Foo", {})};
  std::optional<JType> returns;
  if (chance(30)) {
    returns = concreteType(2);
  }
  std::vector<Stmt> body = block(Scope{}, 2);
  // Uses of the program's templates, with arguments that fit them.
  for (const Signature* s : present_) {
    if (!chance(60)) {
      continue;
    }
    std::vector<JType> args;
    for (const JType& formal : s->formals) {
      // A variable gets a concrete type, h's List<T> gets a Set of one, and k's integer is passed
      // on as it stands because it has to match itself: k<T,integer> may become k<real,integer>.
      args.push_back(formal.is<TypeVar>()     ? concreteType(2)
                     : formal.is<ParamType>() ? param("Set", {concreteType(1)})
                                              : formal);
    }
    const JType use = param(s->name, std::move(args));
    // A struct template is asked for by the type of a local and a function template by a call, the
    // two kinds of site that TemplatePlan collects.
    body.push_back(s->isStruct ? Stmt(Local{use, "l", std::nullopt})
                               : Stmt(Set{"v", Expr(ECall{use, {}})}));
  }
  return Function{Const::NotConstant, names[below(3)], {}, returns, std::move(body)};
}

// These carry the names that the instances List<integer> and f<integer> of the templates have, so
// a program can hold both. The function calls g<real>, which is a further request.
Topstmt ProgramGenerator::handWrittenInstance() {
  if (chance(50)) {
    return Struct{param("List", {JInt{}}), {{JInt{}, "head"}}};
  }
  return Function{Const::NotConstant,
                  param("f", {JInt{}}),
                  {{JInt{}, "x"}},
                  JInt{},
                  {Return{Expr(ECall{param("g", {JReal{}}), {}})}}};
}

Topstmt ProgramGenerator::globals() {
  std::vector<Glob> decls;
  decls.push_back(
      Global{Const::NotConstant, concreteType(1), "x", Expr(ECall{callee(Scope{}), {}})});
  decls.push_back(GlobalArray{localType(Scope{}), "y"});
  return Globals{std::move(decls)};
}

Program ProgramGenerator::program() {
  // The pointers lead into signatures_, which must not be resized while they are in use. Clearing
  // them first lets program() run again on the same generator.
  present_.clear();
  // One to five draws with repetition, so two templates of a program may share a signature.
  for (int n = 1 + below(5); n > 0; --n) {
    present_.push_back(
        &signatures_[static_cast<std::size_t>(below(static_cast<int>(signatures_.size())))]);
  }
  Program program;
  for (const Signature* s : present_) {
    program.push_back(makeTemplate(*s));
  }
  for (int n = below(4); n > 0; --n) {
    const int pick = below(100);
    if (pick < 60) {
      program.push_back(plainFunction());
    } else if (pick < 75) {
      program.push_back(handWrittenInstance());
    } else if (pick < 90) {
      program.push_back(globals());
    } else if (pick < 95) {
      program.push_back(Type{"unit", concreteType(2)});
    } else {
      program.push_back(Native{Const::Constant, "n", {{concreteType(2), "x"}}, concreteType(1)});
    }
  }
  // After the shuffle a template may stand before or after its uses; the function added next stays
  // last.
  std::shuffle(program.begin(), program.end(), random_);
  // Something that asks for instances, so that most programs expand.
  program.push_back(plainFunction());
  return program;
}

}  // namespace velmo::testing
