/*
 * Digests a template declaration once, so that its instances can be measured, searched for further
 * requests and built from type ids. The constructor records the sites, the variables and the
 * lengths of the text. bind then matches an instance's arguments with the formals and returns the
 * bindings that textLength, addRequests and build work from. Ids have meaning within one
 * TypeTable, so the calls need the table that the constructor was given.
 */
#include "app/template_plan.h"

#include <algorithm>
#include <cstddef>
#include <functional>

#include "syntax/fatal_error.h"
#include "syntax/printer.h"
#include "syntax/traversal.h"

namespace velmo {
namespace {

// match compares kind() with JType::index(), so these must stay the positions of TypeVar and
// ParamType among the alternatives of JType.
constexpr std::size_t kVar = 6;
constexpr std::size_t kParam = 7;

std::uint64_t addSaturated(std::uint64_t a, std::uint64_t b) {
  return std::min(a + b, TypeTable::kHuge);
}

std::uint64_t mulSaturated(std::uint64_t a, std::uint64_t b) {
  // Dividing first avoids an overflowing product, and the test for zero protects the division.
  // Were kHuge 100, a = 30 and b = 4 would give 4 > 3 and so 100.
  if (a != 0 && b > TypeTable::kHuge / a) {
    return TypeTable::kHuge;
  }
  return a * b;
}

}  // namespace

TemplatePlan::TemplatePlan(const Topstmt& decl, TemplateHead head, TypeTable& table)
    : head_(std::move(head)) {
  // Sites without a variable are left out: they read the same in every instance, and addRequests
  // does not report them.
  auto holdsVariable = [&](const JType& type) { return !table.isConcrete(table.idOf(type)); };
  for (const Expr& expr : collectNodes<Expr>(decl)) {
    const auto* call = expr.getIf<ECall>();
    if (call && holdsVariable(call->callee)) {
      callSites_.push_back(table.idOf(call->callee));
    }
  }
  for (const Stmt& stmt : collectNodes<Stmt>(decl)) {
    const auto* local = stmt.getIf<Local>();
    if (local && holdsVariable(local->type)) {
      localSites_.push_back(table.idOf(local->type));
    }
  }
  for (const JType& type : collectNodes<JType>(decl)) {
    const auto* var = type.getIf<TypeVar>();
    if (var && std::find(vars_.begin(), vars_.end(), var->name) == vars_.end()) {
      vars_.push_back(var->name);
    }
  }

  // An instance prints as its template does, each type replaced by its plain text. Within a
  // type that holds variables, that text is a fixed part for every parameterised type (its
  // name, "_", the "_" between arguments) and the text of what each variable stands for, once
  // for every place where the variable stands.
  std::function<void(const JType&)> count = [&](const JType& type) {
    // For Pair<List<T>,integer> the fixed part is 6 for Pair and two underscores, 5 for List and
    // one, and 7 for integer: 18, with one use of T. For T = real, textLength adds 4 and gets 22,
    // the length of Pair_List_real_integer.
    const TypeTable::Id id = table.idOf(type);
    if (table.isConcrete(id)) {
      fixedText_ = addSaturated(fixedText_, table.plainLength(id));
    } else if (const auto* var = type.getIf<TypeVar>()) {
      auto use = std::find_if(varUses_.begin(), varUses_.end(),
                              [&](const auto& u) { return u.first == var->name; });
      if (use == varUses_.end()) {
        use = varUses_.insert(varUses_.end(), {var->name, 0});
      }
      ++use->second;
    } else {
      const auto& param = *type.getIf<ParamType>();
      const std::uint64_t separators = param.args.empty() ? 0 : param.args.size() - 1;
      fixedText_ = addSaturated(fixedText_, param.name.size() + 1 + separators);
      for (const JType& arg : param.args) {
        count(arg);
      }
    }
  };
  std::uint64_t typeText = 0;
  auto measure = [&](const JType& type) {
    typeText += showJType(type).size();
    count(type);
    // build reads these ids back by position, so concrete types are stored too and the order of
    // the walk matters.
    types_.push_back(table.idOf(type));
  };
  forEachOutermost<JType>(decl, measure);
  const std::uint64_t text = showTop(decl).size();
  // Taking away the text of the types leaves the text around them; the comparison keeps the
  // unsigned difference from wrapping.
  fixedText_ = addSaturated(fixedText_, text > typeText ? text - typeText : 0);
}

void TemplatePlan::match(const std::vector<JType>& formals, std::span<const TypeTable::Id> actuals,
                         const TypeTable& table, IdBindings& bindings) const {
  if (formals.size() != actuals.size()) {
    throw FatalError("Different length!");
  }
  for (std::size_t i = 0; i < formals.size(); ++i) {
    const JType& formal = formals[i];
    const TypeTable::Id actual = actuals[i];
    if (const auto* var = formal.getIf<TypeVar>()) {
      const auto bound = std::find_if(bindings.begin(), bindings.end(),
                                      [&](const auto& b) { return b.first == var->name; });
      if (bound == bindings.end()) {
        bindings.emplace_back(var->name, actual);
      } else {
        // A repeated variable takes the later argument: Pair<T,T> against integer and real binds T
        // to real.
        bound->second = actual;
      }
    } else if (const auto* param = formal.getIf<ParamType>()) {
      if (table.kind(actual) != kParam) {
        throw FatalError("Type argument mismatch");
      }
      match(param->args, table.args(actual), table, bindings);
    } else {
      const auto* custom = formal.getIf<JCustom>();
      const bool equal = table.kind(actual) == formal.index() &&
                         (custom == nullptr || table.name(actual) == custom->name);
      if (!equal) {
        throw FatalError("Type argument mismatch");
      }
    }
  }
}

IdBindings TemplatePlan::bind(std::span<const TypeTable::Id> args, const TypeTable& table) const {
  IdBindings bindings;
  match(head_.params, args, table, bindings);
  // vars_ covers the whole declaration, so a variable that stands in the body but in no parameter
  // fails here. lookup depends on this check, as it dereferences what it finds without a test.
  for (const char var : vars_) {
    if (std::none_of(bindings.begin(), bindings.end(),
                     [&](const auto& b) { return b.first == var; })) {
      throw FatalError(unboundMessage(head_.kind));
    }
  }
  return bindings;
}

TypeTable::Id TemplatePlan::lookup(const IdBindings& bindings, char var) {
  return std::find_if(bindings.begin(), bindings.end(),
                      [&](const auto& b) { return b.first == var; })
      ->second;
}

std::uint64_t TemplatePlan::textLength(const IdBindings& bindings, const TypeTable& table) const {
  std::uint64_t length = fixedText_;
  for (const auto& [var, uses] : varUses_) {
    length = addSaturated(length, mulSaturated(uses, table.plainLength(lookup(bindings, var))));
  }
  return length;
}

TypeTable::Id TemplatePlan::apply(TypeTable::Id type, const IdBindings& bindings,
                                  TypeTable& table) {
  // A concrete type keeps its id and is not walked further. List<T> with T = integer becomes the
  // id of List<integer>.
  if (table.isConcrete(type)) {
    return type;
  }
  if (table.kind(type) == kVar) {
    return lookup(bindings, table.var(type));
  }
  // Adding types may move the table's store of arguments, so they are read one at a time.
  const std::size_t count = table.args(type).size();
  std::vector<TypeTable::Id> args;
  args.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    args.push_back(apply(table.args(type)[i], bindings, table));
  }
  return table.param(table.nameNumber(type), args);
}

void TemplatePlan::addRequests(const IdBindings& bindings, TypeTable& table,
                               std::vector<TypeTable::Id>& calls,
                               std::vector<TypeTable::Id>& locals) const {
  // A use asks for an instance when it is a parameterised type once substituted, which in an
  // instance has concrete arguments.
  auto add = [&](TypeTable::Id site, std::vector<TypeTable::Id>& into) {
    // A callee that is just T gives a request for T = List<real> and none for T = integer.
    const TypeTable::Id use = apply(site, bindings, table);
    if (table.kind(use) == kParam) {
      into.push_back(use);
    }
  };
  for (const TypeTable::Id site : callSites_) {
    add(site, calls);
  }
  for (const TypeTable::Id site : localSites_) {
    add(site, locals);
  }
}

Topstmt TemplatePlan::build(const Topstmt& decl, const IdBindings& bindings,
                            TypeTable& table) const {
  // The position follows types_, so decl has to be the declaration the plan was made from, walked
  // in the same order. It advances for concrete types too, which keep their node.
  std::size_t next = 0;
  auto rewrite = [&](const JType& type) -> JType {
    const TypeTable::Id templateType = types_[next++];
    return table.isConcrete(templateType) ? type : table.node(apply(templateType, bindings, table));
  };
  return transformOutermost<JType>(rewrite, decl);
}

}  // namespace velmo
