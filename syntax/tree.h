// Where the nodes of a run's trees live, and the constructors of every alternative.
#ifndef VELMO_SYNTAX_TREE_H_
#define VELMO_SYNTAX_TREE_H_

#include <gmpxx.h>

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>

#include "syntax/arena.h"
#include "syntax/ast.h"
#include "syntax/integer.h"
#include "syntax/type_table.h"

namespace velmo {

/// The storage of one run's syntax trees: the arena of its nodes, the table of its types and
/// the integers too large for 64 bits. Everything it makes lives as long as the tree (nodes
/// until they are released), and nothing is freed alone.
///
/// `make<Alt>(fields...)` is the constructor of alternative `Alt`: it takes the fields in
/// declaration order and gives the value of `Alt`'s family. Types are interned by the table
/// (making a type again gives the same node); every other node is new. Lists and names given to
/// a constructor are held, not copied: they must live in the tree already (`list`, `text`) or
/// in the program text.
class Tree {
 public:
  Tree() = default;
  Tree(const Tree&) = delete;
  Tree& operator=(const Tree&) = delete;

  template <class Alt, class... Fields>
  FamilyOf<Alt> make(Fields&&... fields) {
    if constexpr (std::is_same_v<Alt, JInt>) {
      return TypeTable::integer();
    } else if constexpr (std::is_same_v<Alt, JReal>) {
      return TypeTable::real();
    } else if constexpr (std::is_same_v<Alt, JString>) {
      return TypeTable::string();
    } else if constexpr (std::is_same_v<Alt, JBool>) {
      return TypeTable::boolean();
    } else if constexpr (std::is_same_v<Alt, JCode>) {
      return TypeTable::code();
    } else if constexpr (std::is_same_v<Alt, JCustom>) {
      return types_.custom(std::forward<Fields>(fields)...);
    } else if constexpr (std::is_same_v<Alt, TypeVar>) {
      return types_.var(std::forward<Fields>(fields)...);
    } else if constexpr (std::is_same_v<Alt, ParamType>) {
      return types_.param(std::forward<Fields>(fields)...);
    } else {
      return nodes_.make<Alt>(Node{FamilyOf<Alt>::template kIndexOf<Alt>},
                              std::forward<Fields>(fields)...);
    }
  }

  /// A list of the tree holding `items`.
  template <class T>
  List<T> list(std::span<const T> items) {
    return nodes_.copy(items);
  }
  template <class T>
  List<T> list(std::initializer_list<T> items) {
    return nodes_.copy(std::span<const T>(items.begin(), items.size()));
  }
  /// A copy of `text` held by the tree.
  std::string_view text(std::string_view text) { return nodes_.copy(text); }
  /// The integer `value`.
  Integer integer(const mpz_class& value);

  /// The types of the tree.
  TypeTable& types() { return types_; }
  /// The arena of the nodes, for what else lives as long as they do.
  Arena& arena() { return nodes_; }

  /// The current point of the node arena: `release` gives back every node made after it (the
  /// types and integers stay).
  Arena::Mark mark() const { return nodes_.mark(); }
  void release(Arena::Mark mark) { nodes_.release(mark); }

 private:
  Arena nodes_;
  TypeTable types_;
  std::deque<mpz_class> bigIntegers_;
};

}  // namespace velmo

#endif  // VELMO_SYNTAX_TREE_H_
