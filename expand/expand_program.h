// The whole transformation of a program text: parsed, expanded, renamed, without templates.
#ifndef VELMO_EXPAND_EXPAND_PROGRAM_H_
#define VELMO_EXPAND_EXPAND_PROGRAM_H_

#include "expand/limits.h"
#include "expand/output.h"
#include "syntax/program_text.h"

namespace velmo {

/// Writes to `output` the text of the program `text` transformed: every template instantiated
/// for every concrete use, pass after pass up to the fixpoint, the concrete parameterised types
/// renamed, the templates dropped; the declarations' texts one after the other, then one
/// newline. Each declaration is handed to the expansion as soon as it is parsed and its tree is
/// given back at once, so memory holds the text to be written, not the program's trees. Nothing
/// is written before the fixpoint: a lexical, syntax or instantiation error (raised as a
/// `FatalError`) leaves `output` untouched. The text is taken over and let go once parsed.
void expandProgram(ProgramText text, Output& output, const ExpansionLimits& limits = {});

}  // namespace velmo

#endif  // VELMO_EXPAND_EXPAND_PROGRAM_H_
