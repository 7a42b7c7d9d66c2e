// The generic traversal of the syntax tree.
//
// Every alternative presents its fields through `fields()` (ast.h); `traverseChildren` walks
// them and `rebuildChildren` rebuilds a node from replacements, and `forEachNode`,
// `collectNodes` and `transformNodes` rest on them for every target type and every source: a
// tree value, or a list, pair or optional value of them at any nesting. Names, texts,
// characters and numbers are leaves: they hold no node and pass through unchanged.
#ifndef VELMO_SYNTAX_TRAVERSAL_H_
#define VELMO_SYNTAX_TRAVERSAL_H_

#include <cstddef>
#include <span>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "syntax/ast.h"
#include "syntax/tree.h"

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
struct IsList : std::false_type {};
template <class T>
struct IsList<std::span<const T>> : std::true_type {};

template <class T>
struct IsPair : std::false_type {};
template <class A, class B>
struct IsPair<Pair<A, B>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<Optional<T>> : std::true_type {};

template <class T>
struct Element {};
template <class T>
struct Element<std::span<const T>> {
  using type = T;
};
template <class T>
struct Element<Optional<T>> {
  using type = T;
};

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

// Whether a value of type `V` (a tree value, list, pair, optional value or leaf) can hold a node
// of type `Target` inside it; a value of type `Target` itself does not count.
template <class V, class Target>
constexpr bool mayHold() {
  if constexpr (kIsFamily<V>) {
    return familyMayHold<V, Target>();
  } else if constexpr (IsList<V>::value || IsOptional<V>::value) {
    using E = typename Element<V>::type;
    return std::is_same_v<E, Target> || mayHold<E, Target>();
  } else if constexpr (IsPair<V>::value) {
    using First = decltype(V::first);
    using Second = decltype(V::second);
    return std::is_same_v<First, Target> || mayHold<First, Target>() ||
           std::is_same_v<Second, Target> || mayHold<Second, Target>();
  } else {
    return false;
  }
}

// Whether two values are the same: handles by their node, lists, pairs and optional values
// element by element, operators by value. Leaves are never rewritten, so they always are.
template <class V>
bool identical(const V& a, const V& b) {
  if constexpr (kIsFamily<V>) {
    return a.sameNode(b);
  } else if constexpr (kIsOperator<V>) {
    return a == b;
  } else if constexpr (IsList<V>::value) {
    if (a.data() == b.data() && a.size() == b.size()) {
      return true;
    }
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
    return a.present() == b.present() && (!a.present() || identical(*a, *b));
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
    value.visit([&](const auto& alt) {
      std::apply([&](const auto&... field) { (visit(field), ...); }, alt.fields());
    });
  }
}

/// Rebuilds `value` in `tree` as the same alternative with every field replaced by
/// `rewrite(field)`, called on the fields in declaration order. When every replacement is
/// identical to its field, the result is `value` itself.
template <class Value, class Rewrite>
Value rebuildChildren(Tree& tree, const Value& value, Rewrite&& rewrite) {
  if constexpr (!traversal_detail::kIsFamily<Value>) {
    return value;
  } else {
    return value.visit([&](const auto& alt) -> Value {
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
      return std::apply([&](const auto&... field) { return tree.make<Alt>(field...); }, replaced);
    });
  }
}

namespace traversal_detail {

// Calls `step` on each part of `value`: the fields of a tree value, the elements of a list, the
// components of a pair, the value of an optional. Leaves have no parts.
template <class V, class Step>
void forEachPart(const V& value, Step&& step) {
  if constexpr (kIsFamily<V>) {
    traverseChildren(value, step);
  } else if constexpr (IsList<V>::value) {
    for (const auto& element : value) {
      step(element);
    }
  } else if constexpr (IsPair<V>::value) {
    step(value.first);
    step(value.second);
  } else if constexpr (IsOptional<V>::value) {
    if (value.present()) {
      step(*value);
    }
  }
}

// `value` with each part replaced by `step(part)`, in the order of `forEachPart`; a tree value
// or list whose parts all come back identical is returned as it was.
template <class V, class Step>
V rebuildParts(Tree& tree, const V& value, Step&& step) {
  if constexpr (kIsFamily<V>) {
    return rebuildChildren(tree, value, step);
  } else if constexpr (IsList<V>::value) {
    using E = typename Element<V>::type;
    std::vector<E> result;
    result.reserve(value.size());
    bool changed = false;
    for (const auto& element : value) {
      result.push_back(step(element));
      changed = changed || !identical(result.back(), element);
    }
    return changed ? tree.list(std::span<const E>(result)) : value;
  } else if constexpr (IsPair<V>::value) {
    auto first = step(value.first);
    auto second = step(value.second);
    return V{first, second};
  } else if constexpr (IsOptional<V>::value) {
    if (!value.present()) {
      return value;
    }
    return V(step(*value));
  } else {
    return value;
  }
}

template <class Target, class V, class Visit>
void visitAll(const V& value, Visit& visit) {
  if constexpr (std::is_same_v<V, Target>) {
    visit(value);
  }
  if constexpr (mayHold<V, Target>()) {
    forEachPart(value, [&](const auto& part) { visitAll<Target>(part, visit); });
  }
}

template <class Target, class V, class F>
V rewriteAll(Tree& tree, const V& value, F& f) {
  const auto inside = [&]() -> V {
    if constexpr (mayHold<V, Target>()) {
      return rebuildParts(tree, value,
                          [&](const auto& part) { return rewriteAll<Target>(tree, part, f); });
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
V rewriteOutermost(Tree& tree, const V& value, F& f) {
  if constexpr (std::is_same_v<V, Target>) {
    return f(value);
  } else if constexpr (mayHold<V, Target>()) {
    return rebuildParts(tree, value,
                        [&](const auto& part) { return rewriteOutermost<Target>(tree, part, f); });
  } else {
    return value;
  }
}

}  // namespace traversal_detail

/// Calls `visit` on every node of tree type `Target` inside `source` (a tree value, or a list,
/// pair or optional value of them), in pre-order: a node before the nodes inside it, the nodes
/// of an earlier field before those of a later one, `source` itself first when it is a
/// `Target`. A node is visited once for every place where it stands.
template <class Target, class Source, class Visit>
void forEachNode(const Source& source, Visit&& visit) {
  traversal_detail::visitAll<Target>(source, visit);
}

/// Every node of tree type `Target` inside `source`, in the order of `forEachNode`. Linear in
/// the size of `source`.
template <class Target, class Source>
std::vector<Target> collectNodes(const Source& source) {
  std::vector<Target> out;
  forEachNode<Target>(source, [&out](const Target& node) { out.push_back(node); });
  return out;
}

/// `source` with every node of tree type `Target` rewritten bottom-up by `f`: the nodes inside a
/// node are rewritten first, then `f` is called once on the node rebuilt from them. What `f`
/// returns is final and is not walked again. New nodes are made in `tree`; parts without any
/// change come back as the same nodes, and `source` itself is left as it was.
template <class Target, class Source, class F>
Source transformNodes(Tree& tree, F&& f, const Source& source) {
  return traversal_detail::rewriteAll<Target>(tree, source, f);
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
/// a replaced node come back as the same nodes.
template <class Target, class Source, class F>
Source transformOutermost(Tree& tree, F&& f, const Source& source) {
  return traversal_detail::rewriteOutermost<Target>(tree, source, f);
}

}  // namespace velmo

#endif  // VELMO_SYNTAX_TRAVERSAL_H_
