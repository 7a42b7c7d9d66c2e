// Renaming of concrete parameterised types to plain names, and the test for templates.
#ifndef VELMO_EXPAND_RENAME_H_
#define VELMO_EXPAND_RENAME_H_

#include "syntax/ast.h"
#include "syntax/printer.h"
#include "syntax/text_buffer.h"
#include "syntax/tree.h"

namespace velmo {

/// Appends the plain name of the concrete type `type`: for a parameterised type its base name,
/// "_", then the plain names of its arguments joined by "_" (Pair<List<integer>,real> gives
/// Pair_List_integer_real, Foo<> gives Foo_); for every other type its text.
void appendPlainName(TextBuffer& out, JType type);

/// Appends the text of `type` once renamed: a concrete parameterised type by its plain name, a
/// parameterised type with a type variable inside by its name and its renamed arguments in angle
/// brackets (Pair<List<T>,Map_integer_real>), every other type as written.
void appendRenamed(TextBuffer& out, JType type);

/// Writes every type renamed, as `appendRenamed` does.
class RenamingTypes final : public TypeWriter {
 public:
  void write(TextBuffer& out, JType type) override { appendRenamed(out, type); }
};

/// `program` with every parameterised type whose arguments hold no type variable replaced by
/// the plain named type of `appendPlainName`; List<T> and Pair<List<T>,integer> keep their form.
/// Every type of every declaration is renamed, templates included. Built in `tree`.
Program mangleTypes(Tree& tree, Program program);

/// False for a template (a function or struct still named by a parameterised type, which after
/// `mangleTypes` means one with a type variable), true for every declaration that stays.
bool notGeneric(Topstmt decl);

}  // namespace velmo

#endif  // VELMO_EXPAND_RENAME_H_
