// The types that the expansion handles, each distinct type once, by number.
#ifndef VELMO_APP_TYPE_TABLE_H_
#define VELMO_APP_TYPE_TABLE_H_

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory_resource>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "syntax/ast.h"

namespace velmo {

/// Every distinct type the expansion meets, each held once in a compact form and known by a
/// number, so that equal types have equal numbers. Runaway templates make millions of
/// types, and types whose text doubles in every pass (f<T> asking for f<Pair<T,T>>) while
/// they share their parts: here a type costs a few words and its facts are kept with it, so
/// nothing ever walks a type path by path. Tree nodes are made only for the types that end up
/// in the program, each once.
class TypeTable {
 public:
  /// The number of a type of this table.
  using Id = std::uint32_t;

  TypeTable();
  TypeTable(const TypeTable&) = delete;
  TypeTable& operator=(const TypeTable&) = delete;

  /// The number of `type`. Remembers the answer for `type`'s node, and keeps the node.
  Id idOf(const JType& type);

  /// The number of the parameterised type `name` with the arguments `args`.
  Id param(std::string_view name, std::span<const Id> args);

  /// The number of a name, for `param` with a name used again and again.
  std::uint32_t nameId(std::string_view name);
  /// `param` with the name given by its number.
  Id param(std::uint32_t name, std::span<const Id> args);

  /// The type of `id` as a tree node: the same node every time.
  JType node(Id id);

  /// Which alternative of `JType` the type is, by its index (`JInt` 0 ... `ParamType` 7).
  std::size_t kind(Id id) const { return types_[id].kind; }
  /// The name of a `JCustom` or `ParamType`.
  std::string_view name(Id id) const { return names_[types_[id].name]; }
  /// The number of the name of a `JCustom` or `ParamType`, as `nameId` gives it.
  std::uint32_t nameNumber(Id id) const { return types_[id].name; }
  /// The character of a `TypeVar`.
  char var(Id id) const { return static_cast<char>(types_[id].name); }
  /// The arguments of a `ParamType`, empty for the other alternatives.
  std::span<const Id> args(Id id) const;

  /// Whether no type variable occurs in the type at any depth.
  bool isConcrete(Id id) const { return types_[id].concrete; }

  /// The length of the text of the type once every parameterised type in it whose arguments
  /// are concrete has its plain name (List<integer> is List_integer, 12 characters).
  /// Saturates at `kHuge`, far beyond every output that the expansion lets through.
  std::uint64_t plainLength(Id id) const { return types_[id].length; }

  /// The order of types, as `compareJType` orders their nodes. The walk stops at the first
  /// difference, at every part the two types share, and at two parts ranked together.
  std::strong_ordering compare(Id a, Id b) const;

  /// Sorts the distinct types `ids` in the order of types and remembers their places, so
  /// that `compare` reads two of them off at once, also where they are parts of other types,
  /// until one of them is ranked again.
  void rankTogether(std::vector<Id>& ids);

  static constexpr std::uint64_t kHuge = std::uint64_t{1} << 62;

 private:
  struct Type {
    std::uint64_t length;
    std::uint32_t name;  // the name's number; the character of a type variable
    std::uint32_t firstArg;
    std::uint32_t argCount;
    std::uint8_t kind;
    bool concrete;
  };

  // Looks types up by their contents; the index holds numbers with the hash of the type.
  struct Shape {
    std::uint8_t kind;
    std::uint32_t name;
    std::span<const Id> args;
  };
  struct Indexed {
    Id id;
    std::size_t hash;
  };
  struct ShapeHash {
    using is_transparent = void;
    std::size_t operator()(const Shape& shape) const;
    std::size_t operator()(const Indexed& entry) const { return entry.hash; }
  };
  struct ShapeEqual {
    using is_transparent = void;
    const TypeTable* table;
    bool operator()(const Shape& a, const Indexed& b) const;
    bool operator()(const Indexed& a, const Shape& b) const { return (*this)(b, a); }
    bool operator()(const Indexed& a, const Indexed& b) const { return a.id == b.id; }
  };

  Shape shapeOf(Id id) const;
  Id intern(const Shape& shape);

  std::vector<Type> types_;
  std::vector<Id> argStore_;
  std::vector<std::string> names_;
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const {
      return std::hash<std::string_view>{}(name);
    }
  };
  std::unordered_map<std::string, std::uint32_t, NameHash, std::equal_to<>> nameIds_;
  // The table only grows, so its index takes memory from a pool given back as a whole.
  std::pmr::monotonic_buffer_resource pool_;
  std::pmr::unordered_set<Indexed, ShapeHash, ShapeEqual> index_;
  // By number, as far as asked for: the node, made when first asked for; the round of
  // `rankTogether` that last ranked the type (0 for none), and its place then.
  std::vector<JType> nodes_;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> ranks_;
  std::uint32_t rounds_ = 0;
  // Nodes already numbered; the first member keeps the node alive, so that its address
  // cannot be taken by a new node.
  std::pmr::unordered_map<const void*, std::pair<JType, Id>> seen_{&pool_};
};

}  // namespace velmo

#endif  // VELMO_APP_TYPE_TABLE_H_
