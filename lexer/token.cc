/*
 * Computes source positions from the text and renders tokens as one-line strings. A token holds an
 * offset and a length but no line or column, so its position is found by replaying the characters
 * before it, at a cost that grows with the offset. Rendering starts from the kind's name and lets
 * the kind choose the payload, which, except for a real, is read again from the text. Nothing is
 * kept between calls.
 */
#include "lexer/token.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "lexer/literals.h"

namespace velmo {
namespace {

// Wrapping addition: a text too long for the fields gives meaningless positions, never
// undefined behaviour.
std::int32_t plus(std::int32_t value, std::uint32_t step) {
  // Unsigned arithmetic wraps modulo 2^32, so 2147483647 plus 1 gives -2147483648.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) + step);
}

constexpr std::array<std::string_view, 23> kKindNames{
    "TInt",  "TReal",      "TString",     "TPlus",        "TMinus",        "TMul",
    "TDiv",  "TCmpE",      "TCmpNE",      "TCmpGE",       "TCmpLE",        "TCmpG",
    "TCmpL", "TOpenParen", "TCloseParen", "TOpenBracket", "TCloseBracket", "TComma",
    "TDot",  "TNewline",   "TEquals",     "TSym",         "TKwd"};
// A kind indexes the table by its value, so the names must stand in the enum's order; this check
// notices only a different count.
static_assert(kKindNames.size() == static_cast<std::size_t>(TokenKind::TKwd) + 1);

void appendText(std::string& out, std::string_view text) {
  constexpr std::string_view kHex = "0123456789abcdef";
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    // The unsigned byte keeps both digit indices within 0 to 15. Escaping the backslash too keeps
    // a literal \x09 in the source distinct from an escaped tab.
    if (c < 32 || c >= 127 || c == '\\') {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += ch;
    }
  }
}

}  // namespace

TokenPos advancePos(TokenPos pos, unsigned char c) {
  switch (c) {
    case '\n':
      return {plus(pos.offset, 1), plus(pos.line, 1), 1};
    case '\t': {
      const auto column = static_cast<std::uint32_t>(pos.column);
      // Rounds up to a multiple of eight, then adds one: column 8 gives 15 / 8 * 8 + 1 = 9, column
      // 9 gives 17.
      return {plus(pos.offset, 1), pos.line, static_cast<std::int32_t>((column + 7) / 8 * 8 + 1)};
    }
    default:
      return {plus(pos.offset, 1), pos.line, plus(pos.column, 1)};
  }
}

TokenPos positionOf(std::string_view text, std::size_t offset) {
  TokenPos pos = startPos;
  // substr clamps the count, so an offset past the end gives the position just after the text.
  for (const char c : text.substr(0, offset)) {
    pos = advancePos(pos, static_cast<unsigned char>(c));
  }
  return pos;
}

std::int32_t lineOf(std::string_view text, std::size_t offset) {
  const std::string_view before = text.substr(0, offset);
  const auto feeds = static_cast<std::uint32_t>(std::count(before.begin(), before.end(), '\n'));
  return plus(1, feeds);
}

TokenPos getTokenPos(std::string_view text, const Token& token) {
  return positionOf(text, token.offset);
}

std::string_view tokenKindName(TokenKind kind) {
  return kKindNames[static_cast<std::size_t>(kind)];
}

std::string showToken(std::string_view text, const Token& token) {
  std::string out(tokenKindName(token.kind));
  const std::string_view spelled = tokenText(text, token);
  switch (token.kind) {
    case TokenKind::TInt:
      out += ' ';
      if (spelled.front() == '\'') {
        out += std::to_string(charCodeValue(spelled));
      } else if (spelled.starts_with("0x")) {
        out += integerValue(spelled.substr(2), 16).get_str();
      } else {
        // The explicit base keeps leading zeros decimal: 007 is 7.
        out += integerValue(spelled, 10).get_str();
      }
      break;
    case TokenKind::TReal: {
      std::array<char, 32> digits{};
      const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), token.real).ptr;
      out += ' ';
      out.append(digits.data(), end);
      break;
    }
    case TokenKind::TString:
      out += ' ';
      appendText(out, spelled.substr(1, spelled.size() - 2));
      break;
    case TokenKind::TSym:
    case TokenKind::TKwd:
      out += ' ';
      appendText(out, spelled);
      break;
    default:
      break;
  }
  return out;
}

}  // namespace velmo
