// The expansion of a program's templates, from its declarations as they are read to the text
// of the plain program.
#ifndef VELMO_EXPAND_EXPANSION_H_
#define VELMO_EXPAND_EXPANSION_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "expand/limits.h"
#include "expand/matching.h"
#include "expand/output.h"
#include "expand/rename.h"
#include "expand/requests.h"
#include "expand/template_plan.h"
#include "syntax/ast.h"
#include "syntax/page_array.h"
#include "syntax/printer.h"
#include "syntax/text_buffer.h"
#include "syntax/tree.h"
#include "syntax/type_order.h"

namespace velmo {

/// The whole expansion of one program: instances of every template for every request that the
/// program, or an instance made along the way, makes; the concrete parameterised types renamed;
/// the templates dropped.
///
/// The program comes in one declaration at a time (`add`), as the parser reads it, and nothing
/// of a declaration's tree is kept: a template is read into its plan, every other declaration
/// is printed, renamed, into the text held for the output, and both give their requests. Then
/// `run` makes the instances pass by pass up to the fixpoint, and `write` puts out the text in
/// the program's order, each template replaced by its instances, printed from their plans.
///
/// A pass can find a new request only in an instance that the pass before made: whatever else
/// the program asks for was found, and done, by an earlier pass. So each pass looks only at
/// those instances. Until the end an instance is only its template and its request, and
/// whether it can be made, how long its text is and what it asks for all follow from them, so
/// that a runaway program stops before its instances take up any room.
class Expansion {
 public:
  explicit Expansion(const ExpansionLimits& limits = {});
  Expansion(const Expansion&) = delete;
  Expansion& operator=(const Expansion&) = delete;

  /// Takes the next declaration of the program, in source order; `holdsParamType` is false
  /// when no type in it has type arguments. The declaration's nodes may be released as soon as
  /// this returns.
  void add(Topstmt decl, bool holdsParamType);

  /// Makes the instances, pass by pass, until a pass finds no new request: the function
  /// requests first, each kind in ascending order; every template of the request's name and
  /// kind gets an instance. A request is applied once, whether or not a template matches it.
  /// Raises the failures of instantiation, "Instantiation depth exceeded" when one more pass
  /// than the limits allow finds a new request, and "Expansion too large" when the instances'
  /// text goes beyond them; of several failures, the one that comes first in the order of the
  /// passes. New types are made in `types`.
  void run(TypeTable& types);

  /// Writes the text of the program to `out`: every declaration that stays, renamed, in
  /// source order, each template replaced by its instances (pass by pass, within a pass by
  /// request), without the final newline. Only after `run`.
  void write(Output& out);

 private:
  struct Template {
    TemplatePlan plan;
    std::vector<JType> instances;  // their requests, in the order of the output
  };

  // A piece of the output: held text, or the place of a template's instances.
  struct Piece {
    TextBuffer text;
    std::size_t templ;
  };

  // The new requests of one pass, in no particular order.
  struct Pass {
    std::vector<JType> calls;
    std::vector<JType> locals;
  };

  // Where an instance stands among those of a pass: function instances before struct
  // instances, each kind by request, and for one request by template.
  struct Place {
    bool isStruct;
    JType request;
    std::size_t templ;
  };

  // The templates of one kind by name. Names of the type table are held once each, so the place
  // where a name is held stands for it.
  using TemplatesByName = std::unordered_map<const char*, std::vector<std::size_t>>;

  TextBuffer& textPiece();
  const std::vector<std::size_t>* templatesFor(bool isStruct, JType request) const;
  static std::vector<JType> fresh(const std::vector<JType>& found, std::vector<bool>& done);
  bool before(const Place& a, const Place& b) const;
  void makeInstances(Pass& pass, TypeTable& types, Pass& next);
  // The length of the text of the instances of `pass` that stand before `place`, none of
  // which fails.
  std::uint64_t textBefore(const Pass& pass, const Place& place);
  std::uint64_t plainLength(JType type);
  // The length of the text of the instance of `plan` that `bindings_` hold.
  std::uint64_t instanceLength(const TemplatePlan& plan);
  void layOut();

  ExpansionLimits limits_;
  RenamingTypes renaming_;
  Printer printer_{renaming_};
  std::vector<Piece> pieces_;
  std::vector<Template> templates_;
  TemplatesByName functions_;
  TemplatesByName structs_;
  Pass found_;                       // the requests of the program itself
  std::vector<bool> doneFunctions_;  // by type number
  std::vector<bool> doneStructs_;
  std::vector<Pass> passes_;  // every pass that found new requests
  std::uint64_t instanceText_ = 0;
  // The lengths of the plain names of the types other than named ones, by type number; 0 when
  // not known yet.
  PageArray<std::uint64_t> plainLengths_;
  TypeBindings bindings_;
  TypeRanks ranks_;
};

}  // namespace velmo

#endif  // VELMO_EXPAND_EXPANSION_H_
