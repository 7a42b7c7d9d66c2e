#include "lexer/keywords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velmo {
namespace {

// The index that `keywordIndex` must give: the place of `text` in `keywords`, or -1.
int listedIndex(std::string_view text) {
  const auto* found = std::find(keywords.begin(), keywords.end(), text);
  return found == keywords.end() ? -1 : static_cast<int>(found - keywords.begin());
}

static_assert(keywordIndex("local") == 0 && keywordIndex("endstruct") == 36);
static_assert(isKeyword("then") && !isKeyword("Then") && !isKeyword(""));

TEST(IsKeyword, ExactlyTheKeywords) {
  // Texts near the keywords: every prefix, one more character, a changed first letter.
  std::vector<std::string> texts{"", "_", "x", "endfunction2", "elsif", "int", "bool"};
  for (const std::string_view keyword : keywords) {
    for (std::size_t n = 0; n <= keyword.size(); ++n) {
      texts.emplace_back(keyword.substr(0, n));
    }
    texts.push_back(std::string(keyword) + "s");
    texts.push_back(std::string(keyword) + "2");
    std::string upper(keyword);
    upper[0] = static_cast<char>(upper[0] - 'a' + 'A');
    texts.push_back(upper);
    // The same length, second and last characters: the texts that share a keyword's slot.
    std::string inside(keyword);
    for (std::size_t i = 2; i + 1 < inside.size(); ++i) {
      inside[i] = 'q';
      texts.push_back(inside);
    }
  }
  for (const std::string& text : texts) {
    EXPECT_EQ(isKeyword(text), listedIndex(text) >= 0) << text;
    EXPECT_EQ(keywordIndex(text), listedIndex(text)) << text;
  }
}

TEST(KeywordIndex, EveryShortWordOfLowerCaseLetters) {
  // Every word of up to three letters: the slots of the short keywords and all their
  // neighbours in the hash.
  std::string word;
  const auto check = [&] { ASSERT_EQ(keywordIndex(word), listedIndex(word)) << word; };
  for (char a = 'a'; a <= 'z'; ++a) {
    word = {a};
    check();
    for (char b = 'a'; b <= 'z'; ++b) {
      word = {a, b};
      check();
      for (char c = 'a'; c <= 'z'; ++c) {
        word = {a, b, c};
        check();
      }
    }
  }
}

}  // namespace
}  // namespace velmo
