// What the grammar's actions work with: the tree being built, the lists being read, the
// scanner, and the parser's own stacks. Used by the grammar and the parse driver only.
#ifndef VELMO_PARSER_PARSE_CONTEXT_H_
#define VELMO_PARSER_PARSE_CONTEXT_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "lexer/scanner.h"
#include "parser/list_stack.h"
#include "parser/parser.h"
#include "syntax/ast.h"
#include "syntax/integer.h"
#include "syntax/tree.h"

namespace velmo {

/// The text of an identifier or a string literal (without its quotes), as the parser's stack
/// holds it.
struct TokenText {
  const char* data;
  std::size_t size;
  // NOLINTNEXTLINE(google-explicit-constructor): read wherever a name is.
  operator std::string_view() const { return {data, size}; }
};

/// The value of one entry of the parser's stack: a token's value or what a rule built. Every
/// member is a plain value, so the stack is copied and grown as raw memory.
union SemanticValue {
  SemanticValue() : list(0) {}

  TokenText text;      // an identifier, a string literal, a dotted name
  Integer integer;     // an integer literal
  float real;          // a real literal
  std::uint32_t list;  // a list being read: where it opened on its stack
  Const constness;
  JType type;
  Optional<JType> returns;
  Expr expr;
  Stmt stmt;
  Glob glob;
  Topstmt top;
  List<TypedName> typedNames;
  List<Glob> globs;
  List<Stmt> stmts;
  List<Expr> exprs;
};
static_assert(std::is_trivially_copyable_v<SemanticValue>);

/// One parse: the scanner it pulls tokens from, the tree it builds, where its declarations go.
class ParseContext {
 public:
  ParseContext(TokenStream& tokens, Tree& tree, DeclarationSink& sink)
      : tree(tree), tokens_(tokens), sink_(sink) {}

  /// The tokens being parsed.
  TokenStream& tokens() { return tokens_; }
  /// Records where the token read last starts: nothing when the tokens are at their end.
  void setLookahead(std::optional<std::size_t> offset) { lookahead_ = offset; }
  /// Raises the syntax error of the token read last.
  [[noreturn]] void failAtLookahead() const;

  /// Hands a complete declaration on.
  void declaration(Topstmt decl) {
    sink_.declaration(decl, holdsParamType_);
    holdsParamType_ = false;
  }

  /// The type `name` with the type arguments of the list opened at `args`, which it closes.
  JType paramType(TokenText name, std::uint32_t args) {
    holdsParamType_ = true;
    const JType type = tree.types().param(name, types.view(args));
    types.drop(args);
    return type;
  }

  /// Joins a dotted name and the name after the next ".": a view of the text when the three
  /// stand together in it, as they nearly always do.
  TokenText dotted(TokenText left, TokenText right) {
    if (left.data + left.size + 1 == right.data && left.data[left.size] == '.') {
      return {left.data, left.size + 1 + right.size};
    }
    std::vector<char> joined(left.data, left.data + left.size);
    joined.push_back('.');
    joined.insert(joined.end(), right.data, right.data + right.size);
    const std::string_view held = tree.text({joined.data(), joined.size()});
    return {held.data(), held.size()};
  }

  /// Grows the parser's stacks when they are full: the states at `*states` and the values at
  /// `*values`, `*size` entries each of which `stateBytes` and `valueBytes` are in use, move to
  /// stacks twice as large that this context owns (so that nothing leaks when an error ends the
  /// parse). Memory is the only limit.
  template <class State>
  void growStacks(State** states, std::size_t stateBytes, SemanticValue** values,
                  std::size_t valueBytes, std::ptrdiff_t* size) {
    const auto grown = static_cast<std::size_t>(*size) * 2;
    std::vector<std::byte> newStates(grown * sizeof(State));
    std::vector<std::byte> newValues(grown * sizeof(SemanticValue));
    std::memcpy(newStates.data(), *states, stateBytes);
    std::memcpy(newValues.data(), *values, valueBytes);
    stateStack_.swap(newStates);
    valueStack_.swap(newValues);
    *states = reinterpret_cast<State*>(stateStack_.data());
    *values = reinterpret_cast<SemanticValue*>(valueStack_.data());
    *size = static_cast<std::ptrdiff_t>(grown);
  }

  Tree& tree;
  ListStack<TypedName> typedNames;
  ListStack<Glob> globs;
  ListStack<Stmt> stmts;
  ListStack<ElseifBranch> elseifs;
  ListStack<JType> types;
  ListStack<Expr> exprs;

 private:
  TokenStream& tokens_;
  DeclarationSink& sink_;
  std::optional<std::size_t> lookahead_;  // where the token read last starts; none at the end
  bool holdsParamType_ = false;
  std::vector<std::byte> stateStack_;
  std::vector<std::byte> valueStack_;
};

/// Runs the grammar over the tokens of `context`.
void runGrammar(ParseContext& context);

}  // namespace velmo

#endif  // VELMO_PARSER_PARSE_CONTEXT_H_
