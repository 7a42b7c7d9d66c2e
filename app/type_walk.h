// Walks over the outermost types of a tree value.
//
// The expansion treats a type as one unit: it substitutes, measures and renames whole types, and
// the types it builds share their argument types, so walking into them node by node would visit
// a shared argument once for every path to it. These walks stop at the first `JType` they meet
// on every path and hand it over whole; what is done inside it is the caller's business.
#ifndef VELMO_APP_TYPE_WALK_H_
#define VELMO_APP_TYPE_WALK_H_

#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "syntax/ast.h"
#include "syntax/traversal.h"

namespace velmo {
namespace type_walk_detail {

template <class T>
inline constexpr bool kIsFamily = std::is_same_v<T, Expr> || std::is_same_v<T, Stmt> ||
                                  std::is_same_v<T, Glob> || std::is_same_v<T, Topstmt>;

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

template <class T>
struct IsPair : std::false_type {};
template <class A, class B>
struct IsPair<std::pair<A, B>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

}  // namespace type_walk_detail

/// Calls `visit` on every outermost type inside `value` (a tree value, or a sequence, pair or
/// optional value of them), in the order of the fields: each type whole, never the types
/// inside it. `value` itself is passed when it is a type.
template <class Value, class Visit>
void forEachType(const Value& value, Visit& visit) {
  using namespace type_walk_detail;
  if constexpr (std::is_same_v<Value, JType>) {
    visit(value);
  } else if constexpr (kIsFamily<Value>) {
    traverseChildren(value, [&](const auto& field) { forEachType(field, visit); });
  } else if constexpr (IsVector<Value>::value) {
    for (const auto& element : value) {
      forEachType(element, visit);
    }
  } else if constexpr (IsPair<Value>::value) {
    forEachType(value.first, visit);
    forEachType(value.second, visit);
  } else if constexpr (IsOptional<Value>::value) {
    if (value) {
      forEachType(*value, visit);
    }
  }
}

/// `value` with every outermost type replaced by `rewrite(type)`, called in the order of
/// `forEachType`. Parts without a replaced type come back as the same shared nodes.
template <class Value, class Rewrite>
Value mapTypes(const Value& value, Rewrite& rewrite) {
  using namespace type_walk_detail;
  if constexpr (std::is_same_v<Value, JType>) {
    return rewrite(value);
  } else if constexpr (kIsFamily<Value>) {
    return rebuildChildren(value, [&](const auto& field) { return mapTypes(field, rewrite); });
  } else if constexpr (IsVector<Value>::value) {
    Value result;
    result.reserve(value.size());
    for (const auto& element : value) {
      result.push_back(mapTypes(element, rewrite));
    }
    return result;
  } else if constexpr (IsPair<Value>::value) {
    auto first = mapTypes(value.first, rewrite);
    auto second = mapTypes(value.second, rewrite);
    return Value(std::move(first), std::move(second));
  } else if constexpr (IsOptional<Value>::value) {
    if (!value) {
      return value;
    }
    return Value(mapTypes(*value, rewrite));
  } else {
    return value;
  }
}

}  // namespace velmo

#endif  // VELMO_APP_TYPE_WALK_H_
