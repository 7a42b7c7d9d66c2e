#include "parser/parser.h"

#include <string>

#include "lexer/scanner.h"
#include "parser/grammar.hh"
#include "syntax/fatal_error.h"

namespace velmo {

Program parse(const TokenSource& nextToken) {
  Program program;
  Grammar grammar(nextToken, program);
  // Every syntax error raises from the grammar's error handler, and nothing else makes the
  // parse give up, so a return means the program was accepted.
  grammar.parse();
  return program;
}

Program parseProgram(std::string_view text) {
  TokenStream tokens = scanTokens(text);
  return parse([&tokens] { return tokens.next(); });
}

void parseError(const std::optional<TokenPos>& failing) {
  if (!failing) {
    throw FatalError("Parse error at end of input");
  }
  throw FatalError("Parse error on line " + std::to_string(posLine(*failing)));
}

std::int32_t posLine(TokenPos pos) { return pos.line; }

JType typeName(const std::string& text) {
  if (text.size() == 1) {
    return TypeVar{text[0]};
  }
  return JCustom{text};
}

}  // namespace velmo
