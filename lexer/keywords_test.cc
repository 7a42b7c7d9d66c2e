#include "lexer/keywords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velmo {
namespace {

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
  }
  for (const std::string& text : texts) {
    const bool listed = std::find(keywords.begin(), keywords.end(), text) != keywords.end();
    EXPECT_EQ(isKeyword(text), listed) << text;
  }
}

}  // namespace
}  // namespace velmo
