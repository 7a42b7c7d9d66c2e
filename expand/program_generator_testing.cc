/*
 * Builds a program from random choices, going down from declarations through statements and
 * expressions to types. `program` first fills `present_` with the templates it will hold, and the
 * declarations made after that pick names from it, so that requests tend to meet a template. A
 * `Scope` travels down with the type variables that may be used, and a depth that falls at each
 * nesting ends the recursion. Every choice draws on the one engine `random_`, so an added, dropped
 * or moved draw can change all that follows for the same seed.
 */
#include "expand/program_generator_testing.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "syntax/traversal.h"
#include "syntax/type_table.h"

namespace velmo::testing {

// Several templates share a name, across kinds (Box) and within one (f, Pair); some have
// parameters that are no plain variable (h, k).
ProgramGenerator::ProgramGenerator(std::uint32_t seed, Tree& tree) : random_(seed), tree_(tree) {
  const JType t = tree.make<TypeVar>('T');
  const JType u = tree.make<TypeVar>('U');
  signatures_ = {
      {false, "f", {t}},
      {false, "f", {t, u}},
      {false, "g", {t}},
      {false, "push", {t}},
      {false, "Push", {t}},
      {false, "Box", {t}},
      {false, "h", {param("List", {t})}},
      {false, "k", {t, TypeTable::integer()}},
      {true, "List", {t}},
      {true, "Pair", {t, u}},
      {true, "Pair", {t, t}},
      {true, "Box", {t}},
      {true, "A", {t}},
      {true, "Set", {t}},
  };
}

JType ProgramGenerator::param(std::string_view name, std::vector<JType> args) {
  return tree_.make<ParamType>(name, std::span<const JType>(args));
}

// Mostly one of the program's own templates, so that requests meet templates.
const ProgramGenerator::Signature& ProgramGenerator::someSignature(bool isStruct) {
  // Falls back on the full list when the draw says so or when this program has no template of the
  // wanted kind. The full list has both kinds, so `kind` is never empty at the return, where
  // `below` needs at least 1. A template present twice counts twice.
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

// Gives 0 to n - 1, as both bounds of the distribution are inclusive; n must be at least 1.
int ProgramGenerator::below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
bool ProgramGenerator::chance(int percent) { return below(100) < percent; }

JType ProgramGenerator::simpleType() {
  switch (below(8)) {
    case 0:
      return TypeTable::integer();
    case 1:
      return TypeTable::real();
    case 2:
      return TypeTable::string();
    case 3:
      return TypeTable::boolean();
    case 4:
      return TypeTable::code();
    case 5:
      return tree_.make<JCustom>("Foo");
    case 6:
      // The name that List<integer> gets by renaming, so a type written by hand can meet a renamed
      // one.
      return tree_.make<JCustom>("List_integer");
    default:
      return param("Foo", {});
  }
}

JType ProgramGenerator::concreteType(int depth) { return typeOver(Scope{}, depth); }

JType ProgramGenerator::typeOver(const Scope& scope, int depth) {
  // Half of the types are variables where there are any in scope, and 3 in 100 of those are W. The
  // other half nests with a chance of 30 percent while depth lasts; at depth 0 what remains is a
  // variable or a simple type.
  if (!scope.vars.empty() && chance(50)) {
    if (chance(3)) {
      return tree_.make<TypeVar>('W');  // bound by no parameter
    }
    return tree_.make<TypeVar>(scope.vars[below(static_cast<int>(scope.vars.size()))]);
  }
  if (depth > 0 && chance(30)) {
    const Signature& s = someSignature(true);
    std::vector<JType> args;
    for (std::size_t i = 0; i < s.formals.size(); ++i) {
      args.push_back(typeOver(scope, depth - 1));
    }
    return param(s.name, args);
  }
  return simpleType();
}

// A callee that fits the parameters of some template of its name, now and then one that does
// not: the wrong number of arguments, or a plain type where a parameterised one belongs.
JType ProgramGenerator::callee(const Scope& scope) {
  if (chance(8) && !scope.vars.empty()) {
    return tree_.make<TypeVar>(scope.vars[0]);  // calls what T stands for
  }
  if (chance(5)) {
    return tree_.make<JCustom>("helper");
  }
  const Signature& s = someSignature(chance(85) ? false : true);
  std::vector<JType> args;
  // The other 8 percent draw 0, 1 or 2 arguments, which can still be the right number: for f<T>
  // one in three is.
  const int count = chance(92) ? static_cast<int>(s.formals.size()) : below(3);
  for (int i = 0; i < count; ++i) {
    const std::size_t at = static_cast<std::size_t>(i);
    // `count` can exceed the parameters, as 2 arguments for g<T> do; the extra ones have no
    // parameter to follow and get any type.
    const JType* formal = at < s.formals.size() ? &s.formals[at] : nullptr;
    if (formal != nullptr && formal->is<ParamType>() && chance(85)) {
      args.push_back(param(chance(50) ? "List" : "Set", {typeOver(scope, 1)}));
    } else if (formal != nullptr && formal->is<JInt>() && chance(85)) {
      args.push_back(TypeTable::integer());
    } else {
      args.push_back(typeOver(scope, 2));
    }
  }
  return param(s.name, args);
}

JType ProgramGenerator::localType(const Scope& scope) {
  if (chance(25)) {
    return typeOver(scope, 2);
  }
  // The reverse of `callee`: 85 in 100 are struct templates, the others function templates whose
  // name stands where a type belongs.
  const Signature& s = someSignature(chance(85));
  std::vector<JType> args;
  const int count = chance(92) ? static_cast<int>(s.formals.size()) : below(3);
  for (int i = 0; i < count; ++i) {
    args.push_back(typeOver(scope, 2));
  }
  return param(s.name, args);
}

Expr ProgramGenerator::expression(const Scope& scope, int depth) {
  // Cases 0 to 6 have no expression inside, and at depth 0 only they can be drawn. A new case that
  // recurses has to be numbered above them, or the recursion would lose its bound.
  const int pick = depth > 0 ? below(12) : below(7);
  switch (pick) {
    case 0:
      return tree_.make<EInt>(Integer::fromSmall(static_cast<std::uint64_t>(below(1000))));
    case 1:
      return tree_.make<EReal>(static_cast<float>(below(1000)) / 8.0F);
    case 2:
      return tree_.make<EString>(std::string_view("s\\\"x"));
    case 3:
      return tree_.make<EBool>(chance(50));
    case 4:
      return tree_.make<ENull>();
    case 5:
      return tree_.make<EVar>(std::string_view("v"));
    case 6:
      return tree_.make<ECode>(std::string_view("f"));
    case 7:
      return tree_.make<EArray>(std::string_view("a"), expression(scope, depth - 1));
    case 8: {
      const auto op = static_cast<Binop>(below(12));
      // Drawn in its own statement: C++ leaves open which argument of a call is evaluated first,
      // and the two operands would otherwise take their draws in an order that depends on the
      // compiler.
      const Expr left = expression(scope, depth - 1);
      return tree_.make<EBin>(op, left, expression(scope, depth - 1));
    }
    case 9: {
      const Unaryop op = chance(50) ? Unaryop::Not : Unaryop::Neg;
      return tree_.make<EUnary>(op, expression(scope, depth - 1));
    }
    case 10: {
      const JType receiver = localType(scope);
      return tree_.make<EMethod>(receiver, std::string_view("get"), arguments(scope, depth - 1));
    }
    default: {
      const JType called = callee(scope);
      return tree_.make<ECall>(called, arguments(scope, depth - 1));
    }
  }
}

List<Expr> ProgramGenerator::arguments(const Scope& scope, int depth) {
  std::vector<Expr> args;
  for (int n = below(3); n > 0; --n) {
    args.push_back(expression(scope, depth));
  }
  return tree_.list(std::span<const Expr>(args));
}

Stmt ProgramGenerator::statement(const Scope& scope, int depth) {
  // Cases 7 to 9 hold blocks and are open only while depth lasts. Local declarations have two
  // cases and so twice the share of the others; so has the if, with 8 and 9.
  const int pick = depth > 0 ? below(10) : below(7);
  switch (pick) {
    case 0:
    case 1: {
      Optional<Expr> init;
      if (chance(50)) {
        init = expression(scope, 2);
      }
      return tree_.make<Local>(localType(scope), std::string_view("l"), init);
    }
    case 2:
      return tree_.make<LocalArray>(localType(scope), std::string_view("a"));
    case 3:
      return tree_.make<Set>(std::string_view("v"), expression(scope, 2));
    case 4:
      return tree_.make<Call>(std::string_view("f"), arguments(scope, 2));
    case 5:
      return tree_.make<Return>(chance(50) ? Optional<Expr>(expression(scope, 2))
                                           : Optional<Expr>{});
    case 6:
      return tree_.make<Exitwhen>(expression(scope, 1));
    case 7:
      return tree_.make<Loop>(block(scope, depth - 1));
    default: {
      std::vector<ElseifBranch> elseifs;
      if (chance(40)) {
        const Expr cond = expression(scope, 1);
        elseifs.push_back(ElseifBranch{cond, block(scope, depth - 1)});
      }
      const Expr cond = expression(scope, 1);
      const List<Stmt> then = block(scope, depth - 1);
      const List<ElseifBranch> branches = tree_.list(std::span<const ElseifBranch>(elseifs));
      return tree_.make<If>(cond, then, branches, block(scope, depth - 1));
    }
  }
}

List<Stmt> ProgramGenerator::block(const Scope& scope, int depth) {
  std::vector<Stmt> stmts;
  for (int n = below(4); n > 0; --n) {
    stmts.push_back(statement(scope, depth));
  }
  return tree_.list(std::span<const Stmt>(stmts));
}

Topstmt ProgramGenerator::makeTemplate(const Signature& signature) {
  Scope scope;
  // Looks inside the parameters, so that h, whose one parameter is List<T>, still brings T into
  // scope.
  for (const JType formal : collectNodes<JType>(std::span<const JType>(signature.formals))) {
    if (const auto* v = formal.getIf<TypeVar>()) {
      scope.vars.push_back(v->name);
    }
  }
  const JType name = param(signature.name, signature.formals);
  if (signature.isStruct) {
    std::vector<TypedName> members;
    for (int n = below(4); n > 0; --n) {
      members.push_back(TypedName{typeOver(scope, 2), "m"});
    }
    return tree_.make<Struct>(name, tree_.list(std::span<const TypedName>(members)));
  }
  std::vector<TypedName> params;
  for (int n = below(3); n > 0; --n) {
    params.push_back(TypedName{typeOver(scope, 2), "p"});
  }
  Optional<JType> returns;
  if (chance(60)) {
    returns = typeOver(scope, 2);
  }
  // `this->` is needed, since the new variable already hides the method of the same name in its
  // own initialiser.
  const List<Stmt> block = this->block(scope, 2);
  std::vector<Stmt> body(block.begin(), block.end());
  if (chance(15)) {
    // Asks for itself with bigger arguments: once more in every pass, without end.
    std::vector<JType> bigger;
    for (const JType formal : signature.formals) {
      // For f<T> with T=integer, List leads to f<List<integer>>, then f<List<List<integer>>>, each
      // longer by one name; Pair repeats the argument and so about doubles the text in each pass.
      bigger.push_back(chance(50) ? param("List", {formal}) : param("Pair", {formal, formal}));
    }
    const Expr call = tree_.make<ECall>(param(signature.name, bigger), List<Expr>{});
    body.push_back(tree_.make<Set>(std::string_view("v"), call));
  }
  const Const constness = chance(20) ? Const::Constant : Const::NotConstant;
  return tree_.make<Function>(constness, name, tree_.list(std::span<const TypedName>(params)),
                              returns, tree_.list(std::span<const Stmt>(body)));
}

Topstmt ProgramGenerator::plainFunction() {
  // Three kinds of name that make no template: a plain one, a single letter held as a type
  // variable, and a parameterised type without arguments, which is renamed to Foo_.
  const std::array<JType, 3> names = {tree_.make<JCustom>("main"), tree_.make<TypeVar>('h'),
                                      param("Foo", {})};
  Optional<JType> returns;
  if (chance(30)) {
    returns = concreteType(2);
  }
  const List<Stmt> block = this->block(Scope{}, 2);
  std::vector<Stmt> body(block.begin(), block.end());
  // Uses of the program's templates, with arguments that fit them.
  for (const Signature* s : present_) {
    if (!chance(60)) {
      continue;
    }
    std::vector<JType> args;
    for (const JType formal : s->formals) {
      // Set fits a parameter List<T>, because matching does not compare base names. A parameter
      // such as the integer of k matches only itself and is passed as it is. Pair<T,T> gets two
      // types drawn apart, so T may be paired with different ones.
      args.push_back(formal.is<TypeVar>()     ? concreteType(2)
                     : formal.is<ParamType>() ? param("Set", {concreteType(1)})
                                              : formal);
    }
    const JType use = param(s->name, args);
    body.push_back(
        s->isStruct
            ? Stmt(tree_.make<Local>(use, std::string_view("l"), Optional<Expr>{}))
            : Stmt(tree_.make<Set>(std::string_view("v"), tree_.make<ECall>(use, List<Expr>{}))));
  }
  const JType name = names[static_cast<std::size_t>(below(3))];
  return tree_.make<Function>(Const::NotConstant, name, List<TypedName>{}, returns,
                              tree_.list(std::span<const Stmt>(body)));
}

Topstmt ProgramGenerator::handWrittenInstance() {
  const JType integer = TypeTable::integer();
  if (chance(50)) {
    return tree_.make<Struct>(param("List", {integer}), tree_.list({TypedName{integer, "head"}}));
  }
  // The instance asks for g<real> itself, so a request can also come from a declaration named by a
  // concrete parameterised type.
  const Expr call = tree_.make<ECall>(param("g", {TypeTable::real()}), List<Expr>{});
  return tree_.make<Function>(Const::NotConstant, param("f", {integer}),
                              tree_.list({TypedName{integer, "x"}}), Optional<JType>(integer),
                              tree_.list({Stmt(tree_.make<Return>(Optional<Expr>(call)))}));
}

Topstmt ProgramGenerator::globals() {
  const JType type = concreteType(1);
  // An initialiser lies outside every function, so requests come from there too; the empty scope
  // keeps type variables out of them.
  const Expr init = tree_.make<ECall>(callee(Scope{}), List<Expr>{});
  const Glob global =
      tree_.make<Global>(Const::NotConstant, type, std::string_view("x"), Optional<Expr>(init));
  const Glob array = tree_.make<GlobalArray>(localType(Scope{}), std::string_view("y"));
  return tree_.make<Globals>(tree_.list({global, array}));
}

Program ProgramGenerator::program() {
  present_.clear();
  for (int n = 1 + below(5); n > 0; --n) {
    // Drawn with repetition: a signature can occur twice and then gets two templates, each with a
    // body of its own. The pointers lead into `signatures_`, which must not grow after the
    // constructor, or they would dangle.
    present_.push_back(
        &signatures_[static_cast<std::size_t>(below(static_cast<int>(signatures_.size())))]);
  }
  std::vector<Topstmt> program;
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
      program.push_back(tree_.make<Type>(std::string_view("unit"), concreteType(2)));
    } else {
      const JType param = concreteType(2);
      program.push_back(tree_.make<Native>(Const::Constant, std::string_view("n"),
                                           tree_.list({TypedName{param, "x"}}),
                                           Optional<JType>(concreteType(1))));
    }
  }
  // Puts uses both before and after the templates they name, and templates of one name in any
  // order.
  std::shuffle(program.begin(), program.end(), random_);
  // Something that asks for instances, so that most programs expand.
  program.push_back(plainFunction());
  return tree_.list(std::span<const Topstmt>(program));
}

}  // namespace velmo::testing
