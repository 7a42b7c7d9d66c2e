/*
 * Makes the substituted copies of templates for one request. A declaration is first reduced to its
 * head, and where kind and base name fit, a plan built from it binds the request's arguments and
 * builds the copy, which is placed before the template. These steps share one type table, through
 * which the arguments are passed as ids. The pair matching on plain type lists stands apart and
 * gives its bindings as a map.
 */
#include "app/instantiate.h"

#include "app/template_plan.h"
#include "app/type_table.h"
#include "syntax/fatal_error.h"
#include "syntax/type_order.h"

namespace velmo {
namespace {

void matchInto(const std::vector<JType>& formals, const std::vector<JType>& actuals,
               std::vector<std::pair<char, JType>>& pairs) {
  if (formals.size() != actuals.size()) {
    throw FatalError("Different length!");
  }
  for (std::size_t i = 0; i < formals.size(); ++i) {
    const JType& formal = formals[i];
    const JType& actual = actuals[i];
    if (const auto* var = formal.getIf<TypeVar>()) {
      pairs.emplace_back(var->name, actual);
    } else if (const auto* param = formal.getIf<ParamType>()) {
      const auto* other = actual.getIf<ParamType>();
      if (other == nullptr) {
        throw FatalError("Type argument mismatch");
      }
      // The base names are not compared, and nested pairs join the same list, which keeps them in
      // left-to-right order: P<T,Q<U>> against R<integer,S<real>> gives T=integer, then U=real.
      matchInto(param->args, other->args, pairs);
    } else if (!equalJType(formal, actual)) {
      throw FatalError("Type argument mismatch");
    }
  }
}

Program instantiate(TemplateKind kind, const InstanceKey& key, const Program& program) {
  TypeTable table;
  std::vector<TypeTable::Id> args;
  for (const JType& arg : key.args) {
    args.push_back(table.idOf(arg));
  }
  Program result;
  result.reserve(program.size());
  for (const Topstmt& decl : program) {
    if (auto head = templateHead(decl); head && head->kind == kind && head->name == key.name) {
      // The head can be moved from here, as its kind and name have already been compared and it is
      // not used again.
      const TemplatePlan plan(decl, std::move(*head), table);
      result.push_back(plan.build(decl, plan.bind(args, table), table));
    }
    // The declaration itself is kept after the copy, so a later request still finds its template.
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
  for (auto& [var, type] : maptype(formals, actuals)) {
    bindings.insert_or_assign(var, type);
  }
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
  // Foo<> and f<integer> end here, since a name without a variable is an ordinary declaration.
  if (param == nullptr || isConcrete(param->args)) {
    return std::nullopt;
  }
  return TemplateHead{kind, param->name, param->args};
}

const char* unboundMessage(TemplateKind kind) {
  // The reference expansion throws the same two literals, so both places must change together.
  return kind == TemplateKind::Function ? "typevar not found" : "typevar not foudn";
}

}  // namespace velmo
