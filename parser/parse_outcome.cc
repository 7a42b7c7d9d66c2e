/*
 * Turns a parse into one string that tests can compare: a dump of the program, the offset of the
 * syntax error, or the message of another error. The tokens are scanned first and then parsed from
 * a vector, each with its place in the sequence as its line number, so that a reported line leads
 * back to a token's offset.
 */
#include "parser/parse_outcome.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "lexer/scanner.h"
#include "parser/parser.h"
#include "syntax/fatal_error.h"
#include "syntax/tree_dump.h"

namespace velmo {

std::string failsAt(std::size_t offset) { return "fails at offset " + std::to_string(offset); }

std::string parseOutcome(const std::string& text) {
  constexpr std::string_view kLinePrefix = "Parse error on line ";
  std::vector<Token> tokens;
  std::vector<std::size_t> offsets;
  std::size_t next = 0;
  try {
    TokenStream stream(text);
    // Scanning runs to the end before parsing starts, so an error of the scanner is the outcome
    // even when a syntax error stands earlier in the text.
    while (std::optional<Token> token = stream.next()) {
      offsets.push_back(static_cast<std::size_t>(getTokenPos(*token).offset));
      std::visit([&](auto& t) { t.pos.line = static_cast<std::int32_t>(offsets.size()); }, *token);
      tokens.push_back(std::move(*token));
    }
    return dumpProgram(parse([&]() -> std::optional<Token> {
      if (next == tokens.size()) {
        return std::nullopt;
      }
      return tokens[next++];
    }));
  } catch (const FatalError& e) {
    std::string message = e.what();
    if (message == "Parse error at end of input") {
      return failsAt(text.size());
    }
    if (message.starts_with(kLinePrefix)) {
      return failsAt(offsets.at(std::stoul(message.substr(kLinePrefix.size())) - 1));
    }
    return message;
  }
}

}  // namespace velmo
