#include "lexer/token.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace velmo {

namespace {

// Wrapping addition: a text too long for the fields gives meaningless positions, never
// undefined behaviour.
std::int32_t plus(std::int32_t value, std::uint32_t step) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) + step);
}

constexpr std::array<std::string_view, std::variant_size_v<Token>> kKindNames{
    "TInt",  "TReal",      "TString",     "TPlus",        "TMinus",        "TMul",
    "TDiv",  "TCmpE",      "TCmpNE",      "TCmpGE",       "TCmpLE",        "TCmpG",
    "TCmpL", "TOpenParen", "TCloseParen", "TOpenBracket", "TCloseBracket", "TComma",
    "TDot",  "TNewline",   "TEquals",     "TSym",         "TKwd"};

void appendText(std::string& out, std::string_view text) {
  constexpr std::string_view kHex = "0123456789abcdef";
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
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
      return {plus(pos.offset, 1), pos.line, static_cast<std::int32_t>((column + 7) / 8 * 8 + 1)};
    }
    default:
      return {plus(pos.offset, 1), pos.line, plus(pos.column, 1)};
  }
}

TokenPos advancePosOver(TokenPos pos, std::string_view text) {
  for (const char c : text) {
    pos = advancePos(pos, static_cast<unsigned char>(c));
  }
  return pos;
}

TokenPos getTokenPos(const Token& token) {
  return std::visit([](const auto& t) { return t.pos; }, token);
}

std::string_view tokenKindName(const Token& token) { return kKindNames[token.index()]; }

std::string showToken(const Token& token) {
  std::string out(tokenKindName(token));
  std::visit(
      [&out](const auto& t) {
        using T = std::remove_cvref_t<decltype(t)>;
        if constexpr (std::is_same_v<T, TInt>) {
          out += ' ';
          out += t.value.get_str();
        } else if constexpr (std::is_same_v<T, TReal>) {
          std::array<char, 32> digits{};
          const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), t.value).ptr;
          out += ' ';
          out.append(digits.data(), end);
        } else if constexpr (std::is_same_v<T, TString> || std::is_same_v<T, TSym> ||
                             std::is_same_v<T, TKwd>) {
          out += ' ';
          appendText(out, t.text);
        }
      },
      token);
  return out;
}

}  // namespace velmo
