// The reserved words of the language.
#ifndef VELMO_LEXER_KEYWORDS_H_
#define VELMO_LEXER_KEYWORDS_H_

#include <array>
#include <cstddef>
#include <cstdint>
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

namespace keyword_table {

// Every identifier is looked up, so the lookup hashes into a table built at compile time from
// `keywords` and compares one text. The hash reads the length and the second and last
// characters, which every keyword has; the table is checked below to give each keyword a slot
// of its own.
inline constexpr std::size_t kSlots = 128;
inline constexpr std::uint8_t kNoKeyword = 0xFF;

constexpr std::size_t slotOf(std::string_view text) {
  const auto at = [text](std::size_t i) {
    return static_cast<std::size_t>(static_cast<unsigned char>(text[i]));
  };
  return (text.size() + at(1) * 11 + at(text.size() - 1) * 8) % kSlots;
}

constexpr std::array<std::uint8_t, kSlots> makeTable() {
  std::array<std::uint8_t, kSlots> table{};
  table.fill(kNoKeyword);
  for (std::size_t i = 0; i < keywords.size(); ++i) {
    table[slotOf(keywords[i])] = static_cast<std::uint8_t>(i);
  }
  return table;
}

inline constexpr std::array<std::uint8_t, kSlots> kTable = makeTable();

constexpr bool everyKeywordHasItsSlot() {
  for (std::size_t i = 0; i < keywords.size(); ++i) {
    if (keywords[i].size() < 2 || kTable[slotOf(keywords[i])] != static_cast<std::uint8_t>(i)) {
      return false;
    }
  }
  return true;
}
static_assert(everyKeywordHasItsSlot(), "two keywords share a slot: change the hash");

}  // namespace keyword_table

/// The index of `text` in `keywords`, or -1 when it is none of them.
constexpr int keywordIndex(std::string_view text) {
  if (text.size() < 2) {
    return -1;
  }
  const std::uint8_t index = keyword_table::kTable[keyword_table::slotOf(text)];
  if (index == keyword_table::kNoKeyword || keywords[index].size() != text.size()) {
    return -1;
  }
  // Byte by byte: keywords are short, and a call to a general comparison costs more.
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (keywords[index][i] != text[i]) {
      return -1;
    }
  }
  return index;
}

/// Whether `text` is one of the keywords.
constexpr bool isKeyword(std::string_view text) { return keywordIndex(text) >= 0; }

}  // namespace velmo

#endif  // VELMO_LEXER_KEYWORDS_H_
