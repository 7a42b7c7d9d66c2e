// Renaming of concrete parameterised types to plain names, and the test for templates.
#ifndef VELMO_APP_MANGLE_H_
#define VELMO_APP_MANGLE_H_

#include "syntax/ast.h"

namespace velmo {

/// `program` with every parameterised type whose arguments hold no type variable replaced by
/// a plain named type: the base name, "_", then the texts of the arguments (after their own
/// renaming) joined by "_". Pair<List<integer>,real> becomes Pair_List_integer_real and Foo<>
/// becomes Foo_; List<T> and Pair<List<T>,integer> keep their form. Every type of every
/// declaration is renamed, templates included. A type shared by many places is renamed once
/// and its plain name is shared.
Program mangleTypes(const Program& program);

/// False for a template (a function or struct still named by a parameterised type, which after
/// `mangleTypes` means one with a type variable), true for every declaration that stays.
bool notGeneric(const Topstmt& decl);

}  // namespace velmo

#endif  // VELMO_APP_MANGLE_H_
