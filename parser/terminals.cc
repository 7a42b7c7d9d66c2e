/*
 * Turns lexer tokens into the symbols that the generated parser consumes. `symbolOf` is the last
 * step: it takes an optional token, asks `terminalOf` for its terminal and pairs that with the
 * token's position and, for literals and identifiers, its value. `terminalOf` chooses by the
 * token's variant alternative and leaves keywords to a binary search over a constant table. No
 * state is kept between calls.
 */
#include "parser/terminals.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>
#include <variant>

namespace velmo {
namespace {

using T = Grammar::token;

struct KeywordTerminal {
  std::string_view text;
  Terminal terminal;
};

// Sorted by text, for a binary search.
constexpr std::array<KeywordTerminal, 37> kKeywordTerminals{{
    {"and", T::KW_AND},
    {"array", T::KW_ARRAY},
    {"boolean", T::KW_BOOLEAN},
    {"call", T::KW_CALL},
    {"code", T::KW_CODE},
    {"constant", T::KW_CONSTANT},
    {"else", T::KW_ELSE},
    {"elseif", T::KW_ELSEIF},
    {"endfunction", T::KW_ENDFUNCTION},
    {"endglobals", T::KW_ENDGLOBALS},
    {"endif", T::KW_ENDIF},
    {"endloop", T::KW_ENDLOOP},
    {"endstruct", T::KW_ENDSTRUCT},
    {"exitwhen", T::KW_EXITWHEN},
    {"extends", T::KW_EXTENDS},
    {"false", T::KW_FALSE},
    {"function", T::KW_FUNCTION},
    {"globals", T::KW_GLOBALS},
    {"if", T::KW_IF},
    {"integer", T::KW_INTEGER},
    {"local", T::KW_LOCAL},
    {"loop", T::KW_LOOP},
    {"native", T::KW_NATIVE},
    {"not", T::KW_NOT},
    {"nothing", T::KW_NOTHING},
    {"null", T::KW_NULL},
    {"or", T::KW_OR},
    {"real", T::KW_REAL},
    {"return", T::KW_RETURN},
    {"returns", T::KW_RETURNS},
    {"set", T::KW_SET},
    {"string", T::KW_STRING},
    {"struct", T::KW_STRUCT},
    {"takes", T::KW_TAKES},
    {"then", T::KW_THEN},
    {"true", T::KW_TRUE},
    {"type", T::KW_TYPE},
}};

// `std::lower_bound` needs this order, so an entry put in the wrong place stops the build. Listing
// fewer than 37 entries fails here too, since the rest would be empty texts after "type".
static_assert(std::is_sorted(kKeywordTerminals.begin(), kKeywordTerminals.end(),
                             [](const KeywordTerminal& a, const KeywordTerminal& b) {
                               return a.text < b.text;
                             }));

Terminal keywordTerminal(std::string_view text) {
  auto it = std::lower_bound(
      kKeywordTerminals.begin(), kKeywordTerminals.end(), text,
      [](const KeywordTerminal& entry, std::string_view key) { return entry.text < key; });
  // The search gives the first entry not less than `text`, which need not be equal: "rea" lands on
  // "real" and must be refused. The end test comes first because a text after "type" has no entry
  // to read.
  if (it == kKeywordTerminals.end() || it->text != text) {
    return T::YYUNDEF;
  }
  return it->terminal;
}

// Merges several lambdas into one visitor whose call operator is overloaded by alternative; the
// deduction guide lets the lambda types be inferred from the braces.
template <class... Fs>
struct Overloaded : Fs... {
  using Fs::operator()...;
};
template <class... Fs>
Overloaded(Fs...) -> Overloaded<Fs...>;

}  // namespace

// There is no catch-all handler, so a new token alternative fails to compile until it is given a
// terminal here.
Terminal terminalOf(const Token& token) {
  return std::visit(Overloaded{
                        [](const TInt&) { return T::INT; },
                        [](const TReal&) { return T::REAL; },
                        [](const TString&) { return T::STRING; },
                        [](const TPlus&) { return T::PLUS; },
                        [](const TMinus&) { return T::MINUS; },
                        [](const TMul&) { return T::MUL; },
                        [](const TDiv&) { return T::DIV; },
                        [](const TCmpE&) { return T::CMP_E; },
                        [](const TCmpNE&) { return T::CMP_NE; },
                        [](const TCmpGE&) { return T::CMP_GE; },
                        [](const TCmpLE&) { return T::CMP_LE; },
                        [](const TCmpG&) { return T::CMP_G; },
                        [](const TCmpL&) { return T::CMP_L; },
                        [](const TOpenParen&) { return T::OPEN_PAREN; },
                        [](const TCloseParen&) { return T::CLOSE_PAREN; },
                        [](const TOpenBracket&) { return T::OPEN_BRACKET; },
                        [](const TCloseBracket&) { return T::CLOSE_BRACKET; },
                        [](const TComma&) { return T::COMMA; },
                        [](const TDot&) { return T::DOT; },
                        [](const TNewline&) { return T::NEWLINE; },
                        [](const TEquals&) { return T::EQUALS; },
                        [](const TSym&) { return T::ID; },
                        [](const TKwd& kwd) { return keywordTerminal(kwd.text); },
                    },
                    token);
}

Grammar::symbol_type symbolOf(std::optional<Token> token) {
  if (!token) {
    return Grammar::make_YYEOF(std::nullopt);
  }
  // Position and terminal are taken before the visit, whose handlers move text or value out of the
  // token.
  const TokenPos pos = getTokenPos(*token);
  const Terminal terminal = terminalOf(*token);
  // Overload resolution prefers the four exact handlers to the generic one, which passes on a
  // position without a value. A terminal that carries a value therefore needs a handler of its
  // own.
  return std::visit(Overloaded{
                        [&](TInt& t) { return Grammar::make_INT(std::move(t.value), pos); },
                        [&](TReal& t) { return Grammar::make_REAL(t.value, pos); },
                        [&](TString& t) { return Grammar::make_STRING(std::move(t.text), pos); },
                        [&](TSym& t) { return Grammar::make_ID(std::move(t.text), pos); },
                        [&](auto&) { return Grammar::symbol_type(terminal, pos); },
                    },
                    *token);
}

}  // namespace velmo
