#include "app/type_table.h"

#include <algorithm>
#include <functional>

#include "syntax/printer.h"

namespace velmo {
namespace {

std::uint64_t addSaturated(std::uint64_t a, std::uint64_t b) {
  return std::min(a + b, TypeTable::kHuge);  // both at most kHuge, so the sum cannot wrap
}

}  // namespace

std::size_t TypeTable::ShapeHash::operator()(
    const std::pair<std::string, std::vector<const void*>>& shape) const {
  std::size_t hash = std::hash<std::string>{}(shape.first);
  for (const void* arg : shape.second) {
    hash ^= std::hash<const void*>{}(arg) + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
  }
  return hash;
}

TypeTable::TypeTable() {
  for (const JType& simple :
       {JType(JInt{}), JType(JReal{}), JType(JString{}), JType(JBool{}), JType(JCode{})}) {
    simple_.push_back(remember(simple, {true, showJType(simple).size()}));
  }
}

JType TypeTable::remember(JType node, Facts facts) {
  facts_.emplace(node.identity(), facts);
  return node;
}

JType TypeTable::param(const std::string& name, std::vector<JType> args) {
  std::pair<std::string, std::vector<const void*>> shape{name, {}};
  shape.second.reserve(args.size());
  for (const JType& arg : args) shape.second.push_back(arg.identity());
  if (const auto found = params_.find(shape); found != params_.end()) return found->second;

  // Concrete: name "_" arg "_" arg ... (name "_" alone without arguments);
  // otherwise as written: name "<" arg "," arg ... ">".
  bool concrete = true;
  std::uint64_t length = name.size();
  for (const JType& arg : args) {
    const Facts& inner = facts(arg);
    concrete = concrete && inner.concrete;
    length = addSaturated(length, inner.length);
  }
  const std::uint64_t separators = args.empty() ? 0 : args.size() - 1;
  length = addSaturated(length, separators + (concrete ? 1 : 2));

  JType node = remember(ParamType{name, std::move(args)}, {concrete, length});
  params_.emplace(std::move(shape), node);
  return node;
}

JType TypeTable::canonical(const JType& type) {
  if (facts_.contains(type.identity())) return type;
  if (const auto found = seen_.find(type.identity()); found != seen_.end()) {
    return found->second.second;
  }
  JType result;
  if (type.index() < simple_.size()) {
    result = simple_[type.index()];
  } else if (const auto* custom = type.getIf<JCustom>()) {
    auto [entry, added] = customs_.try_emplace(custom->name);
    if (added) entry->second = remember(type, {true, custom->name.size()});
    result = entry->second;
  } else if (const auto* var = type.getIf<TypeVar>()) {
    auto [entry, added] = vars_.try_emplace(var->name);
    if (added) entry->second = remember(type, {false, 1});
    result = entry->second;
  } else {
    const auto& p = *type.getIf<ParamType>();
    std::vector<JType> args;
    args.reserve(p.args.size());
    for (const JType& arg : p.args) args.push_back(canonical(arg));
    result = param(p.name, std::move(args));
  }
  if (!result.sameNode(type)) seen_.emplace(type.identity(), std::make_pair(type, result));
  return result;
}

}  // namespace velmo
