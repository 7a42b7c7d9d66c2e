// One shared node for every distinct type that the expansion handles.
#ifndef VELMO_APP_TYPE_TABLE_H_
#define VELMO_APP_TYPE_TABLE_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "syntax/ast.h"

namespace velmo {

/// Holds one canonical node for every distinct type it is shown, so that equal types are the
/// same node: comparing two of them stops at once where they share a node, and facts about a
/// type are computed once however many paths lead to it. The instances of a template whose
/// type doubles in every pass (f<T> asking for f<Pair<T,T>>) hold types that print with
/// exponential length but have only linearly many distinct nodes; everything here works on
/// those nodes and never walks a type path by path.
class TypeTable {
 public:
  TypeTable();

  /// The canonical node of `type`, equal to it. Remembers the answer for `type`'s node.
  JType canonical(const JType& type);

  /// The canonical `ParamType` with `name` and `args`, which must be canonical nodes.
  JType param(const std::string& name, std::vector<JType> args);

  /// Whether the canonical type `type` holds no type variable at any depth.
  bool isConcrete(const JType& type) const { return facts(type).concrete; }

  /// The length of the text of the canonical, concrete type `type` once every parameterised
  /// type in it has its plain name (List<integer> is List_integer, 12 characters). Saturates
  /// at `kHuge`, far beyond every output size that the expansion lets through.
  std::uint64_t plainLength(const JType& type) const { return facts(type).length; }

  static constexpr std::uint64_t kHuge = std::uint64_t{1} << 62;

 private:
  struct Facts {
    bool concrete;
    std::uint64_t length;
  };

  struct ShapeHash {
    std::size_t operator()(const std::pair<std::string, std::vector<const void*>>& shape) const;
  };

  const Facts& facts(const JType& type) const { return facts_.at(type.identity()); }
  JType remember(JType node, Facts facts);

  // Facts of every canonical node, keyed by the node, which the tables below keep alive.
  std::unordered_map<const void*, Facts> facts_;
  std::vector<JType> simple_;  // the five built-in types, by alternative
  std::unordered_map<std::string, JType> customs_;
  std::unordered_map<char, JType> vars_;
  std::unordered_map<std::pair<std::string, std::vector<const void*>>, JType, ShapeHash> params_;
  // Other nodes already seen, with their canonical node; the first member keeps the node alive,
  // so that its address cannot be taken by a new node.
  std::unordered_map<const void*, std::pair<JType, JType>> seen_;
};

}  // namespace velmo

#endif  // VELMO_APP_TYPE_TABLE_H_
