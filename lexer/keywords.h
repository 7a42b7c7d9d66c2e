// The reserved words of the language.
#ifndef VELMO_LEXER_KEYWORDS_H_
#define VELMO_LEXER_KEYWORDS_H_

#include <algorithm>
#include <array>
#include <string_view>

namespace velmo {

/// The 37 keywords. An identifier whose whole text is one of them (case-sensitively) scans as
/// a `TKwd`, any other identifier as a `TSym`.
inline constexpr std::array<std::string_view, 37> keywords{
    "local",   "array",    "if",      "elseif",     "else",        "endif",  "then",    "loop",
    "endloop", "exitwhen", "call",    "function",   "endfunction", "takes",  "returns", "nothing",
    "type",    "extends",  "globals", "endglobals", "null",        "return", "set",     "constant",
    "and",     "or",       "not",     "true",       "false",       "native", "integer", "real",
    "boolean", "string",   "code",    "struct",     "endstruct"};

/// Whether `text` is one of the keywords.
constexpr bool isKeyword(std::string_view text) {
  return std::find(keywords.begin(), keywords.end(), text) != keywords.end();
}

}  // namespace velmo

#endif  // VELMO_LEXER_KEYWORDS_H_
