#include "expand/expand_program.h"

#include <utility>

#include "expand/expansion.h"
#include "lexer/scanner.h"
#include "parser/parser.h"
#include "syntax/arena.h"
#include "syntax/tree.h"

namespace velmo {
namespace {

// Hands each declaration to the expansion as soon as the parser has read it, then gives its
// nodes back: the expansion keeps what it needs in its own form.
class Reader final : public DeclarationSink {
 public:
  Reader(Tree& tree, Expansion& expansion)
      : tree_(tree), expansion_(expansion), empty_(tree.mark()) {}

  void declaration(Topstmt decl, bool holdsParamType) override {
    expansion_.add(decl, holdsParamType);
    tree_.release(empty_);
  }

 private:
  Tree& tree_;
  Expansion& expansion_;
  Arena::Mark empty_;
};

}  // namespace

void expandProgram(ProgramText text, Output& output, const ExpansionLimits& limits) {
  Tree tree;
  Expansion expansion(limits);
  {
    Reader reader(tree, expansion);
    TokenStream tokens = scanTokens(text.view());
    parse(tokens, tree, reader);
  }
  // Everything kept is held in the tree's types and in the expansion: the text can go.
  text = ProgramText();
  expansion.run(tree.types());
  expansion.write(output);
  output.write("\n");
}

}  // namespace velmo
