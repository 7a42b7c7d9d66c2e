/*
 * Runs the grammar over a token stream, with a sink taking each finished declaration, and raises
 * the syntax errors. For a whole program the sink is a collector whose contents become the result.
 */
#include "parser/parser.h"

#include <string>
#include <vector>

#include "parser/parse_context.h"

namespace velmo {
namespace {

// Keeps every declaration, for a parse that gives the whole program.
class Collector final : public DeclarationSink {
 public:
  void declaration(Topstmt decl, bool) override { decls.push_back(decl); }
  std::vector<Topstmt> decls;
};

}  // namespace

// `lookahead_` holds nothing at the end of the tokens, which parseError turns into the message
// without a line.
void ParseContext::failAtLookahead() const { parseError(tokens_.text(), lookahead_); }

void parse(TokenStream& tokens, Tree& tree, DeclarationSink& sink) {
  ParseContext context(tokens, tree, sink);
  runGrammar(context);
}

Program parseProgram(std::string_view text, Tree& tree) {
  TokenStream tokens = scanTokens(text);
  Collector collector;
  parse(tokens, tree, collector);
  // The list is made in `tree`, so the result does not depend on `collector`, which ends with this
  // call.
  return tree.list(std::span<const Topstmt>(collector.decls));
}

void parseError(std::string_view text, std::optional<std::size_t> failing) {
  if (!failing) {
    throw SyntaxError("Parse error at end of input", failing);
  }
  // Only the line is needed, and it needs no columns.
  throw SyntaxError("Parse error on line " + std::to_string(lineOf(text, *failing)), failing);
}

std::int32_t posLine(TokenPos pos) { return pos.line; }

JType typeName(Tree& tree, std::string_view text) {
  // `T` gives a type variable and `handle` a named type; an empty text would also take the second
  // way.
  if (text.size() == 1) {
    return tree.make<TypeVar>(text[0]);
  }
  return tree.make<JCustom>(text);
}

}  // namespace velmo
