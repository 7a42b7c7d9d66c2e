// Equality and the total order of types, names and lists of types.
#ifndef VELMO_SYNTAX_TYPE_ORDER_H_
#define VELMO_SYNTAX_TYPE_ORDER_H_

#include <compare>
#include <string_view>
#include <vector>

#include "syntax/ast.h"

namespace velmo {

/// Structural equality of types: the same alternative with equal fields, at every depth.
bool equalJType(const JType& a, const JType& b);

/// The total order of types: first by alternative, in declaration order (`JInt` first,
/// `ParamType` last); then `JCustom` by name, `TypeVar` by character code, `ParamType` by name
/// and, for equal names, by argument list. Equal exactly when `equalJType` holds.
std::strong_ordering compareJType(const JType& a, const JType& b);

/// The order of names: character by character as unsigned codes, a proper prefix first.
std::strong_ordering compareNames(std::string_view a, std::string_view b);

/// The order of lists of types: element by element with `compareJType`, a proper prefix first.
std::strong_ordering compareJTypes(const std::vector<JType>& a, const std::vector<JType>& b);

}  // namespace velmo

#endif  // VELMO_SYNTAX_TYPE_ORDER_H_
