// The generic traversal of the syntax tree.
//
// Every alternative presents its fields through `fields()` (ast.h); `traverseChildren` walks or
// rebuilds them, and `collectNodes` and `transformNodes` rest on it for every target type and
// every source: a tree value, or a sequence, pair or optional value of them at any nesting.
// Names, texts, characters and numbers are leaves: they hold no node and pass through unchanged.
#ifndef VELMO_SYNTAX_TRAVERSAL_H_
#define VELMO_SYNTAX_TRAVERSAL_H_

#include <cstddef>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "syntax/ast.h"

namespace velmo {
namespace traversal_detail {

template <class T>
inline constexpr bool kIsFamily = std::is_same_v<T, JType> || std::is_same_v<T, Expr> ||
                                  std::is_same_v<T, Stmt> || std::is_same_v<T, Glob> ||
                                  std::is_same_v<T, Topstmt>;

template <class T>
inline constexpr bool kIsOperator =
    std::is_same_v<T, Const> || std::is_same_v<T, Binop> || std::is_same_v<T, Unaryop>;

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

// Whether a node of family `Holder` can hold, strictly inside it, a node of tree type `Target`.
// The walk skips fields that cannot; this changes no result, only the work done.
template <class Holder, class Target>
constexpr bool familyMayHold() {
  constexpr bool expressionParts = std::is_same_v<Target, JType> ||
                                   std::is_same_v<Target, Expr> ||
                                   std::is_same_v<Target, Binop> || std::is_same_v<Target, Unaryop>;
  if constexpr (std::is_same_v<Holder, JType>) {
    return std::is_same_v<Target, JType>;
  } else if constexpr (std::is_same_v<Holder, Expr>) {
    return expressionParts;
  } else if constexpr (std::is_same_v<Holder, Stmt>) {
    return expressionParts || std::is_same_v<Target, Stmt>;
  } else if constexpr (std::is_same_v<Holder, Glob>) {
    return expressionParts || std::is_same_v<Target, Const>;
  } else if constexpr (std::is_same_v<Holder, Topstmt>) {
    return expressionParts || std::is_same_v<Target, Const> || std::is_same_v<Target, Stmt> ||
           std::is_same_v<Target, Glob>;
  } else {
    return false;
  }
}

// Whether a value of type `V` (a tree value, sequence, pair, optional value or leaf) can hold a
// node of type `Target` inside it; a value of type `Target` itself does not count.
template <class V, class Target>
constexpr bool mayHold() {
  if constexpr (kIsFamily<V>) {
    return familyMayHold<V, Target>();
  } else if constexpr (IsVector<V>::value || IsOptional<V>::value) {
    using Element = typename V::value_type;
    return std::is_same_v<Element, Target> || mayHold<Element, Target>();
  } else if constexpr (IsPair<V>::value) {
    using First = typename V::first_type;
    using Second = typename V::second_type;
    return std::is_same_v<First, Target> || mayHold<First, Target>() ||
           std::is_same_v<Second, Target> || mayHold<Second, Target>();
  } else {
    return false;
  }
}

// Whether two values are the same: handles by their shared node, sequences, pairs and optional
// values element by element, operators by value. Leaves are never rewritten, so they always are.
template <class V>
bool identical(const V& a, const V& b) {
  if constexpr (kIsFamily<V>) {
    return a.sameNode(b);
  } else if constexpr (kIsOperator<V>) {
    return a == b;
  } else if constexpr (IsVector<V>::value) {
    if (a.size() != b.size()) {
      return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (!identical(a[i], b[i])) {
        return false;
      }
    }
    return true;
  } else if constexpr (IsPair<V>::value) {
    return identical(a.first, b.first) && identical(a.second, b.second);
  } else if constexpr (IsOptional<V>::value) {
    return a.has_value() == b.has_value() && (!a.has_value() || identical(*a, *b));
  } else {
    return true;
  }
}

template <class Old, class New, std::size_t... I>
bool allIdentical(const Old& a, const New& b, std::index_sequence<I...>) {
  return (identical(std::get<I>(a), std::get<I>(b)) && ...);
}

}  // namespace traversal_detail

/// Presents the fields of `value`'s alternative to `visit`, one call per field, in declaration
/// order. An alternative without fields, and every operator or constness flag, presents none.
template <class Value, class Visit>
void traverseChildren(const Value& value, Visit&& visit) {
  if constexpr (traversal_detail::kIsFamily<Value>) {
    std::visit(
        [&](const auto& alt) {
          std::apply([&](const auto&... field) { (visit(field), ...); }, alt.fields());
        },
        value.node());
  }
}

/// Rebuilds `value` as the same alternative with every field replaced by `rewrite(field)`,
/// called on the fields in declaration order. When every replacement is identical to its field,
/// the result is `value` itself, sharing its node.
template <class Value, class Rewrite>
Value rebuildChildren(const Value& value, Rewrite&& rewrite) {
  if constexpr (!traversal_detail::kIsFamily<Value>) {
    return value;
  } else {
    return std::visit(
        [&](const auto& alt) -> Value {
          using Alt = std::remove_cvref_t<decltype(alt)>;
          const auto old = alt.fields();
          // Braced initialisation evaluates the rewrites left to right.
          auto replaced = std::apply(
              [&](const auto&... field) {
                return std::tuple<std::remove_cvref_t<decltype(field)>...>{rewrite(field)...};
              },
              old);
          using Fields = decltype(replaced);
          constexpr std::size_t kCount = std::tuple_size_v<Fields>;
          if (traversal_detail::allIdentical(old, replaced,
                                             std::make_index_sequence<kCount>{})) {
            return value;
          }
          return Value(std::apply(
              [](auto&&... field) { return Alt{std::forward<decltype(field)>(field)...}; },
              std::move(replaced)));
        },
        value.node());
  }
}

namespace traversal_detail {

template <class Target, class V>
void collectInto(const V& value, std::vector<Target>& out);

// Walks the inside of `value` (not `value` itself), listing the nodes of type `Target`.
template <class Target, class V>
void collectInside(const V& value, std::vector<Target>& out) {
  if constexpr (mayHold<V, Target>()) {
    if constexpr (kIsFamily<V>) {
      traverseChildren(value, [&](const auto& field) { collectInto<Target>(field, out); });
    } else if constexpr (IsVector<V>::value) {
      for (const auto& element : value) {
        collectInto<Target>(element, out);
      }
    } else if constexpr (IsPair<V>::value) {
      collectInto<Target>(value.first, out);
      collectInto<Target>(value.second, out);
    } else if constexpr (IsOptional<V>::value) {
      if (value) {
        collectInto<Target>(*value, out);
      }
    }
  }
}

template <class Target, class V>
void collectInto(const V& value, std::vector<Target>& out) {
  if constexpr (std::is_same_v<V, Target>) {
    out.push_back(value);
  }
  collectInside<Target>(value, out);
}

template <class Target, class V, class F>
V rewriteAll(const V& value, F& f);

// Rewrites the nodes of type `Target` strictly inside `value`, keeping `value`'s own form.
template <class Target, class V, class F>
V rewriteInside(const V& value, F& f) {
  if constexpr (!mayHold<V, Target>()) {
    return value;
  } else if constexpr (kIsFamily<V>) {
    return rebuildChildren(value,
                           [&](const auto& field) { return rewriteAll<Target>(field, f); });
  } else if constexpr (IsVector<V>::value) {
    V result;
    result.reserve(value.size());
    bool changed = false;
    for (const auto& element : value) {
      result.push_back(rewriteAll<Target>(element, f));
      changed = changed || !identical(result.back(), element);
    }
    return changed ? result : value;
  } else if constexpr (IsPair<V>::value) {
    auto first = rewriteAll<Target>(value.first, f);
    auto second = rewriteAll<Target>(value.second, f);
    return V(std::move(first), std::move(second));
  } else if constexpr (IsOptional<V>::value) {
    if (!value) {
      return value;
    }
    return V(rewriteAll<Target>(*value, f));
  }
}

template <class Target, class V, class F>
V rewriteAll(const V& value, F& f) {
  if constexpr (std::is_same_v<V, Target>) {
    return f(rewriteInside<Target>(value, f));
  } else {
    return rewriteInside<Target>(value, f);
  }
}

}  // namespace traversal_detail

/// Every node of tree type `Target` inside `source` (a tree value, or a sequence, pair or
/// optional value of them), in pre-order: a node before the nodes inside it, the nodes of an
/// earlier field before those of a later one, `source` itself first when it is a `Target`.
/// A node is listed once for every place where it stands. Linear in the size of `source`.
template <class Target, class Source>
std::vector<Target> collectNodes(const Source& source) {
  std::vector<Target> out;
  traversal_detail::collectInto<Target>(source, out);
  return out;
}

/// `source` with every node of tree type `Target` rewritten bottom-up by `f`: the nodes inside a
/// node are rewritten first, then `f` is called once on the node rebuilt from them. What `f`
/// returns is final and is not walked again. Subtrees without any change come back as the same
/// shared nodes; `source` itself is left as it was.
template <class Target, class Source, class F>
Source transformNodes(F&& f, const Source& source) {
  return traversal_detail::rewriteAll<Target>(source, f);
}

}  // namespace velmo

#endif  // VELMO_SYNTAX_TRAVERSAL_H_
