// Equality and the total order of types, names and lists of types.
#ifndef VELMO_SYNTAX_TYPE_ORDER_H_
#define VELMO_SYNTAX_TYPE_ORDER_H_

#include <compare>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "syntax/ast.h"
#include "syntax/page_array.h"

namespace velmo {

class TypeRanks;

/// Structural equality of types: the same alternative with equal fields, at every depth. Types
/// of one table are equal exactly when they are the same node.
bool equalJType(JType a, JType b);

/// The total order of types: first by alternative, in declaration order (`JInt` first,
/// `ParamType` last); then `JCustom` by name, `TypeVar` by character code, `ParamType` by name
/// and, for equal names, by argument list. Equal exactly when `equalJType` holds.
std::strong_ordering compareJType(JType a, JType b);

/// `compareJType`, reading the order of two types that `ranks` has placed together off their
/// places instead of walking them, wherever the walk meets two such types.
std::strong_ordering compareJType(JType a, JType b, const TypeRanks& ranks);

/// The order of names: character by character as unsigned codes, a proper prefix first.
std::strong_ordering compareNames(std::string_view a, std::string_view b);

/// The order of lists of types: element by element with `compareJType`, a proper prefix first.
std::strong_ordering compareJTypes(List<JType> a, List<JType> b);

/// Places of types of one table in the order of types, so that ordering types that are made of
/// them takes no walk through them. A run that sorts ever larger types built from the types it
/// sorted before (instances asking for instances of their own arguments) sorts each round in
/// time that does not grow with the types' depth.
class TypeRanks {
 public:
  /// Sorts the distinct types `types`, all of one table, in the order of types. Types whose
  /// arguments were placed in the latest round are mostly ordered by those places alone.
  void sort(std::vector<JType>& types) const;

  /// `sort`, then remembers the places of `types` until one of them is placed again.
  void rankTogether(std::vector<JType>& types);

  /// Whether every type of `types` was placed by the latest `rankTogether`: then they are placed
  /// together already.
  bool placedLast(std::span<const JType> types) const {
    for (const JType type : types) {
      if (latestPlace(type) == kUnplaced) {
        return false;
      }
    }
    return true;
  }

  /// Whether `a` and `b` were placed together; then `order` is their order.
  bool placedTogether(JType a, JType b, std::strong_ordering& order) const {
    const std::uint32_t x = a.id();
    const std::uint32_t y = b.id();
    if (x >= ranks_.size() || y >= ranks_.size() || ranks_[x].round == 0 ||
        ranks_[x].round != ranks_[y].round) {
      return false;
    }
    order = ranks_[x].place <=> ranks_[y].place;
    return true;
  }

 private:
  struct Rank {
    std::uint32_t round;  // 0 when never placed
    std::uint32_t place;
  };
  // 1 + the place of `type` in the latest round, `kUnplaced` when not placed then.
  std::uint32_t latestPlace(JType type) const;
  // `sort` where every type is a parameterised type of one of a few names, with at most two
  // arguments, both placed in the latest round; false, leaving `types` as they are, otherwise.
  bool sortByArgumentPlaces(std::vector<JType>& types) const;
  static constexpr std::uint32_t kUnplaced = 0xFFFFFFFF;

  PageArray<Rank> ranks_;  // by type number
  std::uint32_t rounds_ = 0;
};

}  // namespace velmo

#endif  // VELMO_SYNTAX_TYPE_ORDER_H_
