// The lexical rules, compiled by re2c into one automaton over all 256 byte values.
#include <cassert>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

#include "lexer/scan_result.h"
#include "lexer/scanner.h"
#include "lexer/token.h"

namespace velmo {

std::optional<std::pair<unsigned char, ScanState>> nextChar(ScanState state) {
  if (state.rest.empty()) return std::nullopt;
  const auto c = static_cast<unsigned char>(state.rest.front());
  state.pos = advancePos(state.pos, c);
  state.rest.remove_prefix(1);
  return std::pair{c, state};
}

namespace {

// The state after the first `length` characters of `state`.
ScanState advanceOver(ScanState state, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i) state = nextChar(state)->second;
  return state;
}

}  // namespace

ScanResult scanOne(ScanState state) {
  const char* const start = state.rest.data();
  const char* const YYLIMIT = start + state.rest.size();
  const char* YYCURSOR = start;
  const char* YYMARKER = start;
  assert(*YYLIMIT == '\0');

  const auto length = [&] { return static_cast<std::size_t>(YYCURSOR - start); };
  const auto skip = [&] { return ScanSkip{advanceOver(state, length())}; };
  const auto token = [&](TokenRule rule) {
    return ScanToken{advanceOver(state, length()), length(), rule};
  };

  // Longest match; no two rules match the same text. At the NUL after the text the automaton
  // checks YYLIMIT, so NUL bytes inside the text are read like any other byte.
  /*!re2c
    re2c:define:YYCTYPE = "unsigned char";
    re2c:yyfill:enable  = 0;
    re2c:eof            = 0;

    letter = [A-Za-z];
    digit  = [0-9];
    hex    = [0-9A-Fa-f];
    alnum  = letter | digit;
    item   = [^"\\\n] | "\\" ["\\bfnrt];

    "\xEF\xBB\xBF"                { return skip(); }
    "//" [^\n']*                  { return skip(); }
    [\t\r ]+                      { return skip(); }
    "\n"                          { return token(TokenRule::kLineFeed); }
    digit+                        { return token(TokenRule::kDecimalInteger); }
    "0x" hex+                     { return token(TokenRule::kHexInteger); }
    digit+ "." digit*             { return token(TokenRule::kRealWithIntegerPart); }
    "." digit+                    { return token(TokenRule::kRealWithoutIntegerPart); }
    "'" alnum "'"                 { return token(TokenRule::kCharCodeOfOne); }
    "'" alnum{4} "'"              { return token(TokenRule::kCharCodeOfFour); }
    ["] item* ["]                 { return token(TokenRule::kString); }
    letter ([A-Za-z0-9_]* alnum)? { return token(TokenRule::kIdentifier); }

    "=="                          { return token(TokenRule::kCmpE); }
    "!="                          { return token(TokenRule::kCmpNE); }
    ">="                          { return token(TokenRule::kCmpGE); }
    "<="                          { return token(TokenRule::kCmpLE); }
    ">"                           { return token(TokenRule::kCmpG); }
    "<"                           { return token(TokenRule::kCmpL); }
    "="                           { return token(TokenRule::kEquals); }
    "+"                           { return token(TokenRule::kPlus); }
    "-"                           { return token(TokenRule::kMinus); }
    "*"                           { return token(TokenRule::kMul); }
    "/"                           { return token(TokenRule::kDiv); }
    "."                           { return token(TokenRule::kDot); }
    "("                           { return token(TokenRule::kOpenParen); }
    ")"                           { return token(TokenRule::kCloseParen); }
    "["                           { return token(TokenRule::kOpenBracket); }
    "]"                           { return token(TokenRule::kCloseBracket); }
    ","                           { return token(TokenRule::kComma); }

    $                             { return ScanEnd{}; }
    *                             { return ScanError{}; }
  */
}

}  // namespace velmo
