#include "syntax/type_order.h"

#include <algorithm>
#include <cstddef>

namespace velmo {

std::strong_ordering compareNames(std::string_view a, std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    const auto x = static_cast<unsigned char>(a[i]);
    const auto y = static_cast<unsigned char>(b[i]);
    if (x != y) {
      return x <=> y;
    }
  }
  return a.size() <=> b.size();
}

std::strong_ordering compareJTypes(const std::vector<JType>& a, const std::vector<JType>& b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    if (const auto order = compareJType(a[i], b[i]); std::is_neq(order)) {
      return order;
    }
  }
  return a.size() <=> b.size();
}

std::strong_ordering compareJType(const JType& a, const JType& b) {
  // Instances share their argument types, so one shared node answers at once whatever its size.
  if (a.sameNode(b)) {
    return std::strong_ordering::equal;
  }
  if (a.index() != b.index()) {
    return a.index() <=> b.index();
  }
  if (const auto* custom = a.getIf<JCustom>()) {
    return compareNames(custom->name, b.getIf<JCustom>()->name);
  }
  if (const auto* var = a.getIf<TypeVar>()) {
    return static_cast<unsigned char>(var->name) <=>
           static_cast<unsigned char>(b.getIf<TypeVar>()->name);
  }
  if (const auto* param = a.getIf<ParamType>()) {
    const auto& other = *b.getIf<ParamType>();
    if (const auto order = compareNames(param->name, other.name); std::is_neq(order)) {
      return order;
    }
    return compareJTypes(param->args, other.args);
  }
  return std::strong_ordering::equal;  // the same alternative without fields
}

bool equalJType(const JType& a, const JType& b) { return std::is_eq(compareJType(a, b)); }

}  // namespace velmo
