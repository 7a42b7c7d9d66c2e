#include "app/instantiate.h"

#include <algorithm>
#include <unordered_map>

#include "app/type_table.h"
#include "app/type_walk.h"
#include "syntax/fatal_error.h"
#include "syntax/type_order.h"

namespace velmo {
namespace {

void matchInto(const std::vector<JType>& formals, const std::vector<JType>& actuals,
               std::vector<std::pair<char, JType>>& pairs) {
  if (formals.size() != actuals.size()) throw FatalError("Different length!");
  for (std::size_t i = 0; i < formals.size(); ++i) {
    const JType& formal = formals[i];
    const JType& actual = actuals[i];
    if (const auto* var = formal.getIf<TypeVar>()) {
      pairs.emplace_back(var->name, actual);
    } else if (const auto* param = formal.getIf<ParamType>()) {
      const auto* other = actual.getIf<ParamType>();
      if (other == nullptr) throw FatalError("Type argument mismatch");
      matchInto(param->args, other->args, pairs);
    } else if (!equalJType(formal, actual)) {
      throw FatalError("Type argument mismatch");
    }
  }
}

// Replaces the type variables of one instance's types. The results are canonical nodes of the
// table, and a template type that is used by several paths is replaced once.
class Substitution {
 public:
  Substitution(TypeBindings bindings, TypeTable& table, const char* unbound)
      : bindings_(std::move(bindings)), table_(table), unbound_(unbound) {}

  JType operator()(const JType& type) {
    const JType canonical = table_.canonical(type);
    if (table_.isConcrete(canonical)) return canonical;
    if (const auto* var = type.getIf<TypeVar>()) {
      const auto bound = bindings_.find(var->name);
      if (bound == bindings_.end()) throw FatalError(unbound_);
      return bound->second;
    }
    // A generic type that is no variable is a parameterised one.
    if (const auto done = replaced_.find(type.identity()); done != replaced_.end()) {
      return done->second;
    }
    const auto& param = *type.getIf<ParamType>();
    std::vector<JType> args;
    args.reserve(param.args.size());
    for (const JType& arg : param.args) args.push_back((*this)(arg));
    JType result = table_.param(param.name, std::move(args));
    replaced_.emplace(type.identity(), result);
    return result;
  }

 private:
  TypeBindings bindings_;
  TypeTable& table_;
  const char* unbound_;
  // Keyed by nodes of the template, which outlives the substitution.
  std::unordered_map<const void*, JType> replaced_;
};

Program instantiate(TemplateKind kind, const InstanceKey& key, const Program& program) {
  TypeTable table;
  Program result;
  result.reserve(program.size());
  for (const Topstmt& decl : program) {
    if (const auto head = templateHead(decl);
        head && head->kind == kind && head->name == key.name) {
      std::uint64_t ignored = 0;
      result.push_back(instanceOf(decl, *head, key.args, table, ignored));
    }
    result.push_back(decl);
  }
  return result;
}

}  // namespace

std::vector<std::pair<char, JType>> maptype(const std::vector<JType>& formals,
                                            const std::vector<JType>& actuals) {
  std::vector<std::pair<char, JType>> pairs;
  matchInto(formals, actuals, pairs);
  return pairs;
}

TypeBindings bindTypeVars(const std::vector<JType>& formals, const std::vector<JType>& actuals) {
  TypeBindings bindings;
  for (auto& [var, type] : maptype(formals, actuals)) bindings.insert_or_assign(var, type);
  return bindings;
}

Program instantiateFunction(const InstanceKey& key, const Program& program) {
  return instantiate(TemplateKind::Function, key, program);
}

Program instantiateStruct(const InstanceKey& key, const Program& program) {
  return instantiate(TemplateKind::Struct, key, program);
}

std::optional<TemplateHead> templateHead(const Topstmt& decl) {
  const JType* name = nullptr;
  TemplateKind kind = TemplateKind::Function;
  if (const auto* function = decl.getIf<Function>()) {
    name = &function->name;
  } else if (const auto* structure = decl.getIf<Struct>()) {
    name = &structure->name;
    kind = TemplateKind::Struct;
  }
  const auto* param = name == nullptr ? nullptr : name->getIf<ParamType>();
  if (param == nullptr || isConcrete(param->args)) return std::nullopt;
  return TemplateHead{kind, param->name, param->args};
}

Topstmt instanceOf(const Topstmt& decl, const TemplateHead& head, const std::vector<JType>& args,
                   TypeTable& table, std::uint64_t& plainTypeLength) {
  TypeBindings bindings = bindTypeVars(head.params, args);
  for (auto& [var, type] : bindings) type = table.canonical(type);
  Substitution substitute(
      std::move(bindings), table,
      head.kind == TemplateKind::Function ? "typevar not found" : "typevar not foudn");
  // A type without variables stays the template's own node, so that the parts around it stay
  // shared with the template.
  auto rewrite = [&](const JType& type) -> JType {
    const JType canonical = table.canonical(type);
    const JType result = table.isConcrete(canonical) ? canonical : substitute(type);
    plainTypeLength = std::min(plainTypeLength + table.plainLength(result), TypeTable::kHuge);
    return table.isConcrete(canonical) ? type : result;
  };
  return mapTypes(decl, rewrite);
}

}  // namespace velmo
