// Lexical tokens and source positions.
#ifndef VELMO_LEXER_TOKEN_H_
#define VELMO_LEXER_TOKEN_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace velmo {

/// A point in the source text. `offset` counts the characters before it from 0, `line` counts
/// from 1 (one more than the line feeds before it), `column` from 1 with tab stops every eight
/// columns. A text too long for the fields gives positions that wrap around.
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

/// The position of the character at `offset` in `text`: `advancePos` applied from `startPos`
/// to every character before it.
TokenPos positionOf(std::string_view text, std::size_t offset);

/// The line of the character at `offset` in `text`: one more than the line feeds before it.
std::int32_t lineOf(std::string_view text, std::size_t offset);

/// The kinds of token, in their fixed order.
enum class TokenKind : std::uint8_t {
  TInt,     ///< a decimal, hexadecimal or character-code literal
  TReal,    ///< a real literal
  TString,  ///< a string literal
  TPlus,
  TMinus,
  TMul,
  TDiv,
  TCmpE,
  TCmpNE,
  TCmpGE,
  TCmpLE,
  TCmpG,
  TCmpL,
  TOpenParen,
  TCloseParen,
  TOpenBracket,
  TCloseBracket,
  TComma,
  TDot,
  TNewline,  ///< one line feed
  TEquals,
  TSym,  ///< an identifier that is not a keyword
  TKwd,  ///< one of the keywords
};

/// One lexical token: its kind and where it stands in the source text. Its text, and the
/// value that a literal's text spells, are read from the source when they are needed; a real
/// literal's value is kept, since it is checked when the token is made. A token is only valid
/// with the text it was scanned from.
struct Token {
  TokenKind kind;
  std::uint8_t keyword;  ///< for a `TKwd`: its index in `keywords`
  std::size_t length;
  std::size_t offset;
  float real;  ///< for a `TReal`: the nearest single-precision value
};

/// The token's characters in `text`, the text it was scanned from: a string literal with its
/// quotes.
inline std::string_view tokenText(std::string_view text, const Token& token) {
  return {text.data() + token.offset, token.length};
}

/// The position of the token's first character in `text`, the text it was scanned from.
TokenPos getTokenPos(std::string_view text, const Token& token);

/// The name of a kind: "TInt", "TReal", ..., "TKwd".
std::string_view tokenKindName(TokenKind kind);

/// A one-line rendering of a token of `text`, for tests and diagnostics: its kind name, then a
/// blank and its payload if it has one ("TInt 31", "TReal 0.5", "TSym x", "TPlus"): an integer
/// in decimal, a real in its shortest exact form, a text (a string without its quotes) with its
/// bytes outside printable ASCII, and backslashes, written as \xHH.
std::string showToken(std::string_view text, const Token& token);

}  // namespace velmo

#endif  // VELMO_LEXER_TOKEN_H_
