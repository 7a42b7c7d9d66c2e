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
inline constexpr bool kIsFamily =
    std::is_same_v<T, JType> || std::is_same_v<T, Expr> || std::is_same_v<T, Stmt> ||
    std::is_same_v<T, Glob> || std::is_same_v<T, Topstmt>;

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
  constexpr bool expressionParts = std::is_same_v<Target, JType> || std::is_same_v<Target, Expr> ||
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
          if (traversal_detail::allIdentical(old, replaced, std::make_index_sequence<kCount>{})) {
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

// Calls `step` on each part of `value`: the fields of a tree value, the elements of a
// sequence, the components of a pair, the value of an optional. Leaves have no parts.
template <class V, class Step>
void forEachPart(const V& value, Step&& step) {
  if constexpr (kIsFamily<V>) {
    traverseChildren(value, step);
  } else if constexpr (IsVector<V>::value) {
    for (const auto& element : value) {
      step(element);
    }
  } else if constexpr (IsPair<V>::value) {
    step(value.first);
    step(value.second);
  } else if constexpr (IsOptional<V>::value) {
    if (value) {
      step(*value);
    }
  }
}

// `value` with each part replaced by `step(part)`, in the order of `forEachPart`; a tree value
// or sequence whose parts all come back identical is returned as it was.
template <class V, class Step>
V rebuildParts(const V& value, Step&& step) {
  if constexpr (kIsFamily<V>) {
    return rebuildChildren(value, step);
  } else if constexpr (IsVector<V>::value) {
    V result;
    result.reserve(value.size());
    bool changed = false;
    for (const auto& element : value) {
      result.push_back(step(element));
      changed = changed || !identical(result.back(), element);
    }
    return changed ? result : value;
  } else if constexpr (IsPair<V>::value) {
    auto first = step(value.first);
    auto second = step(value.second);
    return V(std::move(first), std::move(second));
  } else if constexpr (IsOptional<V>::value) {
    if (!value) {
      return value;
    }
    return V(step(*value));
  } else {
    return value;
  }
}

template <class Target, class V>
void collectInto(const V& value, std::vector<Target>& out) {
  if constexpr (std::is_same_v<V, Target>) {
    out.push_back(value);
  }
  if constexpr (mayHold<V, Target>()) {
    forEachPart(value, [&](const auto& part) { collectInto<Target>(part, out); });
  }
}

template <class Target, class V, class F>
V rewriteAll(const V& value, F& f) {
  const auto inside = [&]() -> V {
    if constexpr (mayHold<V, Target>()) {
      return rebuildParts(value, [&](const auto& part) { return rewriteAll<Target>(part, f); });
    } else {
      return value;
    }
  };
  if constexpr (std::is_same_v<V, Target>) {
    return f(inside());
  } else {
    return inside();
  }
}

template <class Target, class V, class Visit>
void visitOutermost(const V& value, Visit& visit) {
  if constexpr (std::is_same_v<V, Target>) {
    visit(value);
  } else if constexpr (mayHold<V, Target>()) {
    forEachPart(value, [&](const auto& part) { visitOutermost<Target>(part, visit); });
  }
}

template <class Target, class V, class F>
V rewriteOutermost(const V& value, F& f) {
  if constexpr (std::is_same_v<V, Target>) {
    return f(value);
  } else if constexpr (mayHold<V, Target>()) {
    return rebuildParts(value, [&](const auto& part) { return rewriteOutermost<Target>(part, f); });
  } else {
    return value;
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

/// Calls `visit` once on every outermost node of tree type `Target` inside `source`: the nodes
/// of that type that no other node of that type holds, in the order of the fields (`source`
/// itself when it is a `Target`). The nodes inside them are not visited: each comes whole.
template <class Target, class Source, class Visit>
void forEachOutermost(const Source& source, Visit&& visit) {
  traversal_detail::visitOutermost<Target>(source, visit);
}

/// `source` with every outermost node of tree type `Target` replaced by `f(node)`, called in the
/// order of `forEachOutermost`; `f` alone decides what becomes of the nodes inside. Parts without
/// a replaced node come back as the same shared nodes.
template <class Target, class Source, class F>
Source transformOutermost(F&& f, const Source& source) {
  return traversal_detail::rewriteOutermost<Target>(source, f);
}

}  // namespace velmo

#endif  // VELMO_SYNTAX_TRAVERSAL_H_
