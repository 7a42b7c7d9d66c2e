// The types of a run, each distinct type held once.
#ifndef VELMO_SYNTAX_TYPE_TABLE_H_
#define VELMO_SYNTAX_TYPE_TABLE_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "syntax/arena.h"
#include "syntax/ast.h"
#include "syntax/page_array.h"

namespace velmo {

namespace type_constants {
// The keyword types, one node each for every table: types 0 to 4.
inline constexpr JInt kInteger{{{JType::kIndexOf<JInt>}, true, 0}};
inline constexpr JReal kReal{{{JType::kIndexOf<JReal>}, true, 1}};
inline constexpr JString kString{{{JType::kIndexOf<JString>}, true, 2}};
inline constexpr JBool kBoolean{{{JType::kIndexOf<JBool>}, true, 3}};
inline constexpr JCode kCode{{{JType::kIndexOf<JCode>}, true, 4}};
}  // namespace type_constants

/// Every type of one run, interned: a type is made once, and making it again gives the same
/// node, so that equal types are the same handle. A type knows its number in the table and
/// whether a type variable occurs in it. Types live as long as the table, which also keeps
/// their names, each distinct name once: a type never refers to text it does not own, and two
/// types of the table have equal names exactly when their names are the same characters in
/// memory.
class TypeTable {
 public:
  TypeTable();
  TypeTable(const TypeTable&) = delete;
  TypeTable& operator=(const TypeTable&) = delete;

  /// The keyword types, the same in every table.
  static constexpr JType integer() { return &type_constants::kInteger; }
  static constexpr JType real() { return &type_constants::kReal; }
  static constexpr JType string() { return &type_constants::kString; }
  static constexpr JType boolean() { return &type_constants::kBoolean; }
  static constexpr JType code() { return &type_constants::kCode; }

  /// The named type `name`.
  JType custom(std::string_view name);
  /// The type variable `name`.
  JType var(char name);
  /// The type `name` with the arguments `args`, which are types of this table.
  JType param(std::string_view name, List<JType> args);
  /// The parameterised type of the name of `like` (a parameterised type of this table) with the
  /// arguments `args`.
  JType paramLike(JType like, List<JType> args);

  /// How many types there are: their numbers run from 0 to one below it.
  std::uint32_t size() const { return next_; }

  /// The table's own copy of the name `name`, the same for equal names: the name of the named
  /// type `name`.
  std::string_view name(std::string_view name) { return custom(name).as<JCustom>().name; }

 private:
  // The number of the type for which `same(node)` holds among those of hash `hash`, or 0 when
  // there is none (type 0 is `integer`, which is never looked up).
  template <class Same>
  std::uint32_t find(std::size_t hash, Same same) const;
  // Takes `node`, the newest type, into the index under `hash`.
  void index(std::size_t hash, const TypeNode* node);
  // `param` with a name that the table holds already.
  JType paramOfHeld(std::string_view held, List<JType> args);

  Arena arena_{std::size_t{8} << 20};
  // The index: chains of types by hash, a power of two of them, each chain starting at the
  // newest type of its hash. A chain is its first type and the low bits of that type's hash
  // (which rule out nearly every other type without looking at it); by type number, the node
  // and the rest of its chain, so that a step along a chain reads one place.
  struct Chain {
    std::uint32_t first;  // 0 for an empty chain
    std::uint32_t hash;   // the low bits of the hash of `first`
  };
  // Doubles the chains, splitting each in two by the next bit of its hashes, in order.
  void split();
  PageArray<Chain> chains_;
  PageArray<const TypeNode*> nodes_;
  PageArray<Chain> rest_;
  // The named types met last, by the low bits of their names' hashes: a name comes back a few
  // times within a declaration, and this finds it without a walk through the index.
  std::array<const JCustom*, 512> recentNames_{};
  std::array<const TypeVar*, 256> vars_{};
  std::uint32_t next_ = 5;
};

}  // namespace velmo

#endif  // VELMO_SYNTAX_TYPE_TABLE_H_
