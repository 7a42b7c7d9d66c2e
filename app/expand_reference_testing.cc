/*
 * Expands generic functions and structs to a fixed point: a pass gathers the concrete requests,
 * drops those already served, puts a substituted copy before each matching template and recurses
 * on the grown program until nothing new is asked for. Templates stay in place meanwhile, because
 * later passes copy from them again. Only then are concrete parameterised types turned into plain
 * names and the declarations that are still parameterised dropped. One budget is passed by
 * reference through the passes, so its text total keeps growing.
 */
#include "app/expand_reference_testing.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "syntax/fatal_error.h"
#include "syntax/printer.h"
#include "syntax/traversal.h"
#include "syntax/type_order.h"

namespace velmo::testing {
namespace {

// Every pass collects the requests of the whole program and every request rewrites the whole
// program; types are walked node by node. Only the bounds on runaway expansion are added to
// the plain definition, counted the same way: the passes that make instances, and the text of
// each instance as it will be printed.
namespace literal {

bool isConcrete(const std::vector<JType>& types) {
  // An empty list gives no nodes and so counts as concrete, which makes Foo<> a possible request
  // but not a template.
  for (const JType& type : collectNodes<JType>(types)) {
    if (type.is<TypeVar>()) {
      return false;
    }
  }
  return true;
}

struct Key {
  std::string name;
  std::vector<JType> args;
  bool operator<(const Key& other) const {
    if (const auto order = compareNames(name, other.name); std::is_neq(order)) {
      return std::is_lt(order);
    }
    return std::is_lt(compareJTypes(args, other.args));
  }
};
using Keys = std::set<Key>;

void addKey(const JType& type, Keys& keys) {
  // List<T> inside a template asks for nothing here; once a copy has put integer for T, the next
  // pass finds List<integer>. The qualified call keeps argument-dependent lookup from bringing in
  // a function of the same name from the namespace of JType.
  if (const auto* param = type.getIf<ParamType>(); param && literal::isConcrete(param->args)) {
    keys.insert({param->name, param->args});
  }
}

Keys calledInstances(const Program& program) {
  Keys keys;
  for (const Expr& expr : collectNodes<Expr>(program)) {
    if (const auto* call = expr.getIf<ECall>()) {
      addKey(call->callee, keys);
    }
  }
  return keys;
}

Keys localInstances(const Program& program) {
  Keys keys;
  for (const Stmt& stmt : collectNodes<Stmt>(program)) {
    if (const auto* local = stmt.getIf<Local>()) {
      addKey(local->type, keys);
    }
  }
  return keys;
}

using Pairs = std::vector<std::pair<char, JType>>;

Pairs maptype(const std::vector<JType>& formals, const std::vector<JType>& actuals) {
  if (formals.empty() && actuals.empty()) {
    return {};
  }
  // Both tails lose one element per step, so a length difference shows in the first call, before
  // an element is compared. Past this check both lists have a first element.
  if (formals.size() != actuals.size()) {
    throw FatalError("Different length!");
  }
  const std::vector<JType> restFormals(formals.begin() + 1, formals.end());
  const std::vector<JType> restActuals(actuals.begin() + 1, actuals.end());
  Pairs pairs;
  if (const auto* var = formals[0].getIf<TypeVar>()) {
    pairs.emplace_back(var->name, actuals[0]);
  } else if (const auto* param = formals[0].getIf<ParamType>()) {
    const auto* other = actuals[0].getIf<ParamType>();
    if (other == nullptr) {
      throw FatalError("Type argument mismatch");
    }
    pairs = literal::maptype(param->args, other->args);
  } else if (!equalJType(formals[0], actuals[0])) {
    throw FatalError("Type argument mismatch");
  }
  for (auto& pair : literal::maptype(restFormals, restActuals)) {
    pairs.push_back(pair);
  }
  return pairs;
}

std::map<char, JType> bindTypeVars(const std::vector<JType>& formals,
                                   const std::vector<JType>& actuals) {
  std::map<char, JType> bindings;
  for (const auto& [var, type] : literal::maptype(formals, actuals)) {
    bindings.insert_or_assign(var, type);
  }
  return bindings;
}

template <class Source>
Source mangleTypes(const Source& source) {
  return transformNodes<JType>(
      [](const JType& type) -> JType {
        const auto* param = type.getIf<ParamType>();
        // Pair<integer,real> becomes the plain name Pair_integer_real and Foo<> becomes Foo_. A
        // type that still holds a variable keeps its form, by which notGeneric later knows a
        // template.
        if (param == nullptr || !literal::isConcrete(param->args)) {
          return type;
        }
        std::string name = param->name + "_";
        for (std::size_t i = 0; i < param->args.size(); ++i) {
          name += (i > 0 ? "_" : "") + showJType(param->args[i]);
        }
        return JCustom{name};
      },
      source);
}

// Works on a mangled program: before mangling, a finished instance such as f<integer> still has a
// parameterised name and would be dropped along with the templates.
bool notGeneric(const Topstmt& decl) {
  if (const auto* function = decl.getIf<Function>()) {
    return !function->name.is<ParamType>();
  }
  if (const auto* structure = decl.getIf<Struct>()) {
    return !structure->name.is<ParamType>();
  }
  return true;
}

struct Budget {
  ExpansionLimits limits;
  std::uint64_t instanceText = 0;
};

template <class Kind>
Program instantiate(const Key& key, const Program& program, const char* unbound, Budget& budget) {
  Program result;
  for (const Topstmt& decl : program) {
    const auto* kind = decl.getIf<Kind>();
    const auto* name = kind ? kind->name.template getIf<ParamType>() : nullptr;
    // A handwritten f<integer> is no template, and a request whose name fits no template leaves
    // the program as it was, without an error.
    if (name && name->name == key.name && !literal::isConcrete(name->args)) {
      const auto bindings = literal::bindTypeVars(name->args, key.args);
      const Topstmt instance = transformNodes<JType>(
          [&](const JType& type) -> JType {
            const auto* var = type.getIf<TypeVar>();
            if (var == nullptr) {
              return type;
            }
            const auto bound = bindings.find(var->name);
            if (bound == bindings.end()) {
              throw FatalError(unbound);
            }
            return bound->second;
          },
          decl);
      // The size is taken from the mangled text, but the unmangled instance is kept, since the
      // next pass must still read requests from its parameterised types. A total equal to the
      // limit passes.
      budget.instanceText += showTop(literal::mangleTypes(instance)).size();
      if (budget.instanceText > budget.limits.maxInstanceText) {
        throw FatalError("Expansion too large");
      }
      result.push_back(instance);
    }
    result.push_back(decl);
  }
  return result;
}

Program expandGenerics(Keys doneF, Keys doneS, Program program, Budget& budget,
                       std::size_t pass = 1) {
  const Keys s = literal::localInstances(program);
  const Keys f = literal::calledInstances(program);
  std::vector<Key> newS;
  std::vector<Key> newF;
  for (const Key& key : s) {
    if (!doneS.contains(key)) {
      newS.push_back(key);
    }
  }
  for (const Key& key : f) {
    if (!doneF.contains(key)) {
      newF.push_back(key);
    }
  }
  // Tested before the pass limit, so with a limit of 2 the two passes that make instances can be
  // followed by a third that finds nothing and returns.
  if (newF.empty() && newS.empty()) {
    return program;
  }
  if (pass > budget.limits.maxPasses) {
    throw FatalError("Instantiation depth exceeded");
  }
  for (const Key& key : newF) {
    program = instantiate<Function>(key, program, "typevar not found", budget);
  }
  for (const Key& key : newS) {
    program = instantiate<Struct>(key, program, "typevar not foudn", budget);
  }
  // Requests that matched no template are recorded as well; otherwise they would count as new in
  // each pass and run into the pass limit.
  doneF.insert(f.begin(), f.end());
  doneS.insert(s.begin(), s.end());
  return literal::expandGenerics(std::move(doneF), std::move(doneS), std::move(program), budget,
                                 pass + 1);
}

Program transformProgram(const Program& program, const ExpansionLimits& limits) {
  Budget budget{limits};
  Program result;
  for (const Topstmt& decl :
       literal::mangleTypes(literal::expandGenerics({}, {}, program, budget))) {
    if (literal::notGeneric(decl)) {
      result.push_back(decl);
    }
  }
  return result;
}

}  // namespace literal

}  // namespace

Program referenceExpandGenerics(const Program& program, const ExpansionLimits& limits) {
  literal::Budget budget{limits};
  return literal::expandGenerics({}, {}, program, budget);
}

Program referenceTransformProgram(const Program& program, const ExpansionLimits& limits) {
  return literal::transformProgram(program, limits);
}

std::string referenceOutcome(const Program& program, const ExpansionLimits& limits) {
  try {
    std::string text;
    // The whole transformation ends before the first text is appended, so a failure in it leaves
    // no partial output. An empty program gives just the newline.
    for (const Topstmt& decl : literal::transformProgram(program, limits)) {
      appendTop(text, decl);
    }
    return text + '\n';
  } catch (const FatalError& error) {
    return std::string("error: ") + error.what();
  }
}

}  // namespace velmo::testing
