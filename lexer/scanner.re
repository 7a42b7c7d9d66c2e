// The lexical rules, compiled by re2c into one automaton over all 256 byte values, and the token
// stream that runs it.
//
// The rules are written once and compiled twice: for `scanOne`, which reports what one step
// matched, and for the token stream, which goes on by itself over skipped text and stops only
// at a token. Each rule's action names what it matched; the two uses say what that means.
#include <cassert>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "lexer/keywords.h"
#include "lexer/literals.h"
#include "lexer/scan_result.h"
#include "lexer/scanner.h"
#include "lexer/token.h"
#include "syntax/fatal_error.h"

/*!rules:re2c:lexicon
  re2c:define:YYCTYPE = "unsigned char";
  re2c:yyfill:enable  = 0;
  re2c:eof            = 0;

  letter = [A-Za-z];
  digit  = [0-9];
  hex    = [0-9A-Fa-f];
  alnum  = letter | digit;
  item   = [^"\\\n] | "\\" ["\\bfnrt];

  "\xEF\xBB\xBF"                { VELMO_SKIPPED; }
  "//" [^\n']*                  { VELMO_SKIPPED; }
  [\t\r ]+                      { VELMO_SKIPPED; }
  "\n"                          { VELMO_MATCHED(kLineFeed); }
  digit+                        { VELMO_MATCHED(kDecimalInteger); }
  "0x" hex+                     { VELMO_MATCHED(kHexInteger); }
  digit+ "." digit*             { VELMO_MATCHED(kRealWithIntegerPart); }
  "." digit+                    { VELMO_MATCHED(kRealWithoutIntegerPart); }
  "'" alnum "'"                 { VELMO_MATCHED(kCharCodeOfOne); }
  "'" alnum{4} "'"              { VELMO_MATCHED(kCharCodeOfFour); }
  ["] item* ["]                 { VELMO_MATCHED(kString); }
  letter ([A-Za-z0-9_]* alnum)? { VELMO_MATCHED(kIdentifier); }

  "=="                          { VELMO_MATCHED(kCmpE); }
  "!="                          { VELMO_MATCHED(kCmpNE); }
  ">="                          { VELMO_MATCHED(kCmpGE); }
  "<="                          { VELMO_MATCHED(kCmpLE); }
  ">"                           { VELMO_MATCHED(kCmpG); }
  "<"                           { VELMO_MATCHED(kCmpL); }
  "="                           { VELMO_MATCHED(kEquals); }
  "+"                           { VELMO_MATCHED(kPlus); }
  "-"                           { VELMO_MATCHED(kMinus); }
  "*"                           { VELMO_MATCHED(kMul); }
  "/"                           { VELMO_MATCHED(kDiv); }
  "."                           { VELMO_MATCHED(kDot); }
  "("                           { VELMO_MATCHED(kOpenParen); }
  ")"                           { VELMO_MATCHED(kCloseParen); }
  "["                           { VELMO_MATCHED(kOpenBracket); }
  "]"                           { VELMO_MATCHED(kCloseBracket); }
  ","                           { VELMO_MATCHED(kComma); }

  $                             { VELMO_ENDED; }
  *                             { VELMO_FAILED; }
*/

namespace velmo {

std::optional<std::pair<unsigned char, ScanState>> nextChar(std::string_view text,
                                                            ScanState state) {
  if (state.offset >= text.size()) {
    return std::nullopt;
  }
  return std::pair{static_cast<unsigned char>(text[state.offset]), ScanState{state.offset + 1}};
}

namespace {

constexpr TokenKind kindOfOperator(TokenRule rule) {
  switch (rule) {
    case TokenRule::kCmpE:
      return TokenKind::TCmpE;
    case TokenRule::kCmpNE:
      return TokenKind::TCmpNE;
    case TokenRule::kCmpGE:
      return TokenKind::TCmpGE;
    case TokenRule::kCmpLE:
      return TokenKind::TCmpLE;
    case TokenRule::kCmpG:
      return TokenKind::TCmpG;
    case TokenRule::kCmpL:
      return TokenKind::TCmpL;
    case TokenRule::kEquals:
      return TokenKind::TEquals;
    case TokenRule::kPlus:
      return TokenKind::TPlus;
    case TokenRule::kMinus:
      return TokenKind::TMinus;
    case TokenRule::kMul:
      return TokenKind::TMul;
    case TokenRule::kDiv:
      return TokenKind::TDiv;
    case TokenRule::kDot:
      return TokenKind::TDot;
    case TokenRule::kOpenParen:
      return TokenKind::TOpenParen;
    case TokenRule::kCloseParen:
      return TokenKind::TCloseParen;
    case TokenRule::kOpenBracket:
      return TokenKind::TOpenBracket;
    case TokenRule::kCloseBracket:
      return TokenKind::TCloseBracket;
    default:
      return TokenKind::TComma;
  }
}

// The kind of token that a token rule yields (an identifier may yet turn out a keyword).
TokenKind kindOf(TokenRule rule) {
  switch (rule) {
    case TokenRule::kLineFeed:
      return TokenKind::TNewline;
    case TokenRule::kDecimalInteger:
    case TokenRule::kHexInteger:
    case TokenRule::kCharCodeOfOne:
    case TokenRule::kCharCodeOfFour:
      return TokenKind::TInt;
    case TokenRule::kRealWithIntegerPart:
    case TokenRule::kRealWithoutIntegerPart:
      return TokenKind::TReal;
    case TokenRule::kString:
      return TokenKind::TString;
    case TokenRule::kIdentifier:
      return TokenKind::TSym;
    default:
      return kindOfOperator(rule);
  }
}

}  // namespace

ScanResult scanOne(std::string_view text, ScanState state) {
  const char* const base = text.data();
  const char* const start = base + state.offset;
  const char* const YYLIMIT = base + text.size();
  const char* YYCURSOR = start;
  const char* YYMARKER = start;
  assert(*YYLIMIT == '\0');
  const auto after = [&] { return ScanState{static_cast<std::size_t>(YYCURSOR - base)}; };

#define VELMO_SKIPPED return ScanResult{ScanOutcome::ScanSkip, TokenRule::kLineFeed, 0, after()}
#define VELMO_MATCHED(rule)                                     \
  return ScanResult{ScanOutcome::ScanToken, TokenRule::rule,    \
                    static_cast<std::size_t>(YYCURSOR - start), after()}
#define VELMO_ENDED return ScanResult{ScanOutcome::ScanEnd, TokenRule::kLineFeed, 0, state}
#define VELMO_FAILED return ScanResult{ScanOutcome::ScanError, TokenRule::kLineFeed, 0, state}
  // Longest match; no two rules match the same text. At the NUL after the text the automaton
  // checks YYLIMIT, so NUL bytes inside the text are read like any other byte.
  /*!use:re2c:lexicon */
#undef VELMO_SKIPPED
#undef VELMO_MATCHED
#undef VELMO_ENDED
#undef VELMO_FAILED
}

bool TokenStream::next(Token& token) {
  const char* const base = text_.data();
  const char* const YYLIMIT = base + text_.size();
  const char* start = base + state_.offset;
  const char* YYCURSOR = start;
  const char* YYMARKER = start;
  assert(*YYLIMIT == '\0');
  TokenRule rule = TokenRule::kLineFeed;

  // Skipped text leads straight into the next match.
#define VELMO_SKIPPED \
  start = YYCURSOR;   \
  goto again
#define VELMO_MATCHED(matched)  \
  rule = TokenRule::matched;    \
  goto found
#define VELMO_ENDED         \
  state_.offset = static_cast<std::size_t>(start - base); \
  return false
#define VELMO_FAILED                                         \
  state_.offset = static_cast<std::size_t>(start - base);    \
  throw FatalError("lexical error")
again:
  /*!use:re2c:lexicon */
#undef VELMO_SKIPPED
#undef VELMO_MATCHED
#undef VELMO_ENDED
#undef VELMO_FAILED

found:
  const auto offset = static_cast<std::size_t>(start - base);
  const auto length = static_cast<std::size_t>(YYCURSOR - start);
  // The state stays before a token that fails to be made, so that asking again fails again.
  state_.offset = offset;
  token = Token{kindOf(rule), 0, length, offset, 0.0F};
  if (token.kind == TokenKind::TSym) {
    if (const int keyword = keywordIndex(std::string_view(start, length)); keyword >= 0) {
      token.kind = TokenKind::TKwd;
      token.keyword = static_cast<std::uint8_t>(keyword);
    }
  } else if (token.kind == TokenKind::TReal) {
    const std::optional<float> value = realValue(std::string_view(start, length));
    if (!value) {
      throw FatalError("Real literal out of range on line " +
                       std::to_string(lineOf(text_, offset)));
    }
    token.real = *value;
  }
  state_.offset = offset + length;
  return true;
}

}  // namespace velmo
