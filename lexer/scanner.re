// The lexical rules, compiled by re2c into one automaton over all 256 byte values.
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "lexer/scan_result.h"
#include "lexer/scanner.h"
#include "lexer/token.h"

namespace velmo {

std::optional<std::pair<unsigned char, ScanState>> nextChar(ScanState state) {
  if (state.rest.empty()) {
    return std::nullopt;
  }
  const auto c = static_cast<unsigned char>(state.rest.front());
  state.pos = advancePos(state.pos, c);
  state.rest.remove_prefix(1);
  return std::pair{c, state};
}

namespace {

// The state after the first `length` characters of `state`, by `advancePos` over each.
ScanState advanceOver(ScanState state, std::size_t length) {
  state.pos = advancePosOver(state.pos, state.rest.substr(0, length));
  state.rest.remove_prefix(length);
  return state;
}

// The same for a match that holds neither a tab nor a line feed, where `advancePos` moves one
// column on per character.
ScanState advanceOverPlain(ScanState state, std::size_t length) {
  // Wrapping, as in advancePos: positions past the fields' range are meaningless, not undefined.
  const auto plus = [length](std::int32_t value) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) +
                                     static_cast<std::uint32_t>(length));
  };
  state.pos = {plus(state.pos.offset), state.pos.line, plus(state.pos.column)};
  state.rest.remove_prefix(length);
  return state;
}

}  // namespace

ScanResult scanOne(ScanState state) {
  const char* const start = state.rest.data();
  const char* const YYLIMIT = start + state.rest.size();
  const char* YYCURSOR = start;
  const char* YYMARKER = start;
  assert(*YYLIMIT == '\0');

  const auto skip = [&state, start](const char* end) {
    return ScanSkip{advanceOver(state, static_cast<std::size_t>(end - start))};
  };
  // Of the tokens only strings may hold tabs and only the line feed a line feed; every other
  // token moves the column on by its length.
  const auto token = [&state, start](const char* end, TokenRule rule) {
    const auto length = static_cast<std::size_t>(end - start);
    const bool plain = rule != TokenRule::kLineFeed && rule != TokenRule::kString;
    return ScanToken{plain ? advanceOverPlain(state, length) : advanceOver(state, length), length,
                     rule};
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

    "\xEF\xBB\xBF"                { return skip(YYCURSOR); }
    "//" [^\n']*                  { return skip(YYCURSOR); }
    [\t\r ]+                      { return skip(YYCURSOR); }
    "\n"                          { return token(YYCURSOR, TokenRule::kLineFeed); }
    digit+                        { return token(YYCURSOR, TokenRule::kDecimalInteger); }
    "0x" hex+                     { return token(YYCURSOR, TokenRule::kHexInteger); }
    digit+ "." digit*             { return token(YYCURSOR, TokenRule::kRealWithIntegerPart); }
    "." digit+                    { return token(YYCURSOR, TokenRule::kRealWithoutIntegerPart); }
    "'" alnum "'"                 { return token(YYCURSOR, TokenRule::kCharCodeOfOne); }
    "'" alnum{4} "'"              { return token(YYCURSOR, TokenRule::kCharCodeOfFour); }
    ["] item* ["]                 { return token(YYCURSOR, TokenRule::kString); }
    letter ([A-Za-z0-9_]* alnum)? { return token(YYCURSOR, TokenRule::kIdentifier); }

    "=="                          { return token(YYCURSOR, TokenRule::kCmpE); }
    "!="                          { return token(YYCURSOR, TokenRule::kCmpNE); }
    ">="                          { return token(YYCURSOR, TokenRule::kCmpGE); }
    "<="                          { return token(YYCURSOR, TokenRule::kCmpLE); }
    ">"                           { return token(YYCURSOR, TokenRule::kCmpG); }
    "<"                           { return token(YYCURSOR, TokenRule::kCmpL); }
    "="                           { return token(YYCURSOR, TokenRule::kEquals); }
    "+"                           { return token(YYCURSOR, TokenRule::kPlus); }
    "-"                           { return token(YYCURSOR, TokenRule::kMinus); }
    "*"                           { return token(YYCURSOR, TokenRule::kMul); }
    "/"                           { return token(YYCURSOR, TokenRule::kDiv); }
    "."                           { return token(YYCURSOR, TokenRule::kDot); }
    "("                           { return token(YYCURSOR, TokenRule::kOpenParen); }
    ")"                           { return token(YYCURSOR, TokenRule::kCloseParen); }
    "["                           { return token(YYCURSOR, TokenRule::kOpenBracket); }
    "]"                           { return token(YYCURSOR, TokenRule::kCloseBracket); }
    ","                           { return token(YYCURSOR, TokenRule::kComma); }

    $                             { return ScanEnd{}; }
    *                             { return ScanError{}; }
  */
}

}  // namespace velmo
