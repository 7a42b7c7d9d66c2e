// The lists that the grammar builds while it reads them.
#ifndef VELMO_PARSER_LIST_STACK_H_
#define VELMO_PARSER_LIST_STACK_H_

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "syntax/ast.h"
#include "syntax/tree.h"

namespace velmo {

/// The open lists of one element type, one above the other.
///
/// Lists of one kind nest the way the text does: a list that opens inside another (the
/// arguments of a call inside an argument list) is closed before the outer one grows again.
/// So all open lists of one element type share one stack: a list is the part of the stack from
/// the point where it was opened, and closing it copies that part into the tree and pops it.
/// An open list is known by that point, a plain number that the parser's stack holds.
template <class T>
class ListStack {
 public:
  /// Opens an empty list; the result stands for it.
  std::uint32_t open() const { return static_cast<std::uint32_t>(items_.size()); }
  /// Puts `item` at the end of the list that is open last.
  void push(const T& item) { items_.push_back(item); }
  /// The elements of the list opened at `start`, in the order they were put in, valid until
  /// the stack changes.
  std::span<const T> view(std::uint32_t start) const {
    return std::span<const T>(items_).subspan(start);
  }
  /// Closes the list opened at `start` (the list open last).
  void drop(std::uint32_t start) { items_.resize(start); }
  /// Closes the list opened at `start` and gives its elements as a list of `tree`.
  List<T> close(std::uint32_t start, Tree& tree) {
    const List<T> list = tree.list(view(start));
    drop(start);
    return list;
  }
  /// The same, the elements in the reverse order of their putting in.
  List<T> closeReversed(std::uint32_t start, Tree& tree) {
    std::reverse(items_.begin() + start, items_.end());
    return close(start, tree);
  }

 private:
  std::vector<T> items_;
};

}  // namespace velmo

#endif  // VELMO_PARSER_LIST_STACK_H_
