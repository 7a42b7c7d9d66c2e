// Lexical tokens and source positions.
#ifndef VELMO_LEXER_TOKEN_H_
#define VELMO_LEXER_TOKEN_H_

#include <gmpxx.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace velmo {

/// A point in the source text. `offset` counts the characters before it from 0, `line` counts
/// from 1 (one more than the line feeds before it), `column` from 1 with tab stops every eight
/// columns.
struct TokenPos {
  std::int32_t offset;
  std::int32_t line;
  std::int32_t column;
  friend bool operator==(const TokenPos&, const TokenPos&) = default;
};

/// The position of the first character of a text.
inline constexpr TokenPos startPos{0, 1, 1};

/// The position of the character after `c`, which stands at `pos`: a line feed starts the next
/// line, a tab moves to the next tab stop, any other character (carriage return included) moves
/// one column on.
TokenPos advancePos(TokenPos pos, unsigned char c);

/// The position after `text`, which starts at `pos`: `advancePos` applied to each of its
/// characters in order.
TokenPos advancePosOver(TokenPos pos, std::string_view text);

// The token kinds, in their fixed order. Each carries the position of its first character.
// clang-format off
struct TInt { TokenPos pos; mpz_class value; };  ///< a decimal, hexadecimal or character-code literal
struct TReal { TokenPos pos; float value; };     ///< a real literal
struct TString { TokenPos pos; std::string text; };  ///< between the quotes, escapes as written
struct TPlus { TokenPos pos; };
struct TMinus { TokenPos pos; };
struct TMul { TokenPos pos; };
struct TDiv { TokenPos pos; };
struct TCmpE { TokenPos pos; };
struct TCmpNE { TokenPos pos; };
struct TCmpGE { TokenPos pos; };
struct TCmpLE { TokenPos pos; };
struct TCmpG { TokenPos pos; };
struct TCmpL { TokenPos pos; };
struct TOpenParen { TokenPos pos; };
struct TCloseParen { TokenPos pos; };
struct TOpenBracket { TokenPos pos; };
struct TCloseBracket { TokenPos pos; };
struct TComma { TokenPos pos; };
struct TDot { TokenPos pos; };
struct TNewline { TokenPos pos; };  ///< one line feed
struct TEquals { TokenPos pos; };
struct TSym { TokenPos pos; std::string text; };  ///< an identifier that is not a keyword
struct TKwd { TokenPos pos; std::string text; };  ///< one of the keywords, by its text
// clang-format on

/// One lexical token.
using Token = std::variant<TInt, TReal, TString, TPlus, TMinus, TMul, TDiv, TCmpE, TCmpNE, TCmpGE,
                           TCmpLE, TCmpG, TCmpL, TOpenParen, TCloseParen, TOpenBracket,
                           TCloseBracket, TComma, TDot, TNewline, TEquals, TSym, TKwd>;

/// The position of the token's first character.
TokenPos getTokenPos(const Token& token);

/// The name of the token's kind: "TInt", "TReal", ..., "TKwd".
std::string_view tokenKindName(const Token& token);

/// A one-line rendering of a token for tests and diagnostics: its kind name, then a blank and
/// its payload if it has one ("TInt 31", "TReal 0.5", "TSym x", "TPlus"). Reals are written in
/// their shortest exact form; bytes of a text outside printable ASCII, and backslashes, are
/// written as \xHH.
std::string showToken(const Token& token);

}  // namespace velmo

#endif  // VELMO_LEXER_TOKEN_H_
