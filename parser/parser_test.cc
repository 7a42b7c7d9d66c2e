#include "parser/parser.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "lexer/scanner.h"
#include "syntax/fatal_error.h"
#include "syntax/tree_dump.h"

namespace velmo {
namespace {

// The message that parsing `text` stops with, or "accepted".
std::string messageOf(const std::string& text) {
  try {
    parseProgram(text);
    return "accepted";
  } catch (const FatalError& e) {
    return e.what();
  }
}

TEST(ParseProgram, ReportsTheFirstErrorOfTheText) {
  const std::string header = "function f takes nothing returns nothing\n";
  struct Case {
    std::string text;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"", "accepted"},
      {"\n\n  // only comments\n\n", "accepted"},
      {header + "endfunction", "Parse error at end of input"},
      {header, "Parse error at end of input"},
      {"type unit extends\n", "Parse error on line 1"},
      {"type unit extends\r\n", "Parse error on line 1"},
      {"\n\n\nset x = 1\n", "Parse error on line 4"},
      {"\r\n\r\n\r\nset x = 1\r\n", "Parse error on line 4"},
      // A failing line feed stands on the line it ends.
      {header + "if a\nthen\nendif\nendfunction\n", "Parse error on line 2"},
      {"globals\ninteger x\n\nendglobals\n", "Parse error on line 3"},
      // Operator and punctuation tokens report their own line like any other.
      {"\n\n\n\n\n\nnative f takes nothing returns nothing -\n", "Parse error on line 7"},
      {"\n\n\n\n\n\nnative f takes nothing returns nothing *\n", "Parse error on line 7"},
      {"\n\n\n\n\n\nnative f takes nothing returns nothing /\n", "Parse error on line 7"},
      {"\n\n\n\n\n\nnative f takes nothing returns nothing <\n", "Parse error on line 7"},
      {"\n\n\n\n\n\nnative f takes nothing returns nothing !=\n", "Parse error on line 7"},
      {"\n\n\n\n\n\nnative f takes nothing returns nothing .\n", "Parse error on line 7"},
      {header + "\n\n\n\nif i < 10 then\nendif\nendfunction\n", "Parse error on line 6"},
      // Found only after default reductions, still reported at the second number.
      {header + "local integer x = 1 2\nendfunction\n", "Parse error on line 2"},
      {header + "\nset x = 1 +\nset y = 2 +\nendfunction\n", "Parse error on line 3"},
      // Of a syntax error and a lexical one, the earlier in the text is reported.
      {header + "set = 1\n#\nendfunction\n", "Parse error on line 2"},
      {header + "set x = 1\n#\nendfunction\n", "lexical error"},
      {header + "call f(x #\nendfunction\n", "lexical error"},
      {header + "set x = 1 2 #\nendfunction\n", "Parse error on line 2"},
      {"\nset x #\n", "Parse error on line 2"},
      {header + "endfunction\n'", "lexical error"},
      {header + "endfunction\nset x = 1\n#", "Parse error on line 3"},
      {"globals\nreal r = 1" + std::string(50, '0') + ".0\nendglobals\n",
       "Real literal out of range on line 2"},
      {"globals\nreal r = \n" + std::string("1") + std::string(50, '0') + ".0\nendglobals\n",
       "Parse error on line 2"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(messageOf(c.text), c.message) << "text: " << c.text;
  }
}

TEST(ParseProgram, BuildsTheDeclarationsInSourceOrder) {
  EXPECT_EQ(
      dumpProgram(parseProgram("type a extends handle\n\nnative n takes nothing returns nothing\n"
                               "struct S\nendstruct\n")),
      "[Type(a,JCustom(handle)),Native(NotConstant,n,[],absent),Struct(TypeVar(S),[])]");
}

// A token sequence that counts how often it is asked for a token.
class CountingSource {
 public:
  explicit CountingSource(const std::string& text) {
    TokenStream stream(text);
    while (std::optional<Token> token = stream.next()) {
      tokens_.push_back(std::move(*token));
    }
  }

  TokenSource source() {
    return [this]() -> std::optional<Token> {
      ++asked_;
      if (asked_ > tokens_.size()) {
        return std::nullopt;
      }
      return tokens_[asked_ - 1];
    };
  }
  std::size_t asked() const { return asked_; }
  std::size_t size() const { return tokens_.size(); }

 private:
  std::vector<Token> tokens_;
  std::size_t asked_ = 0;
};

TEST(Parse, ReadsNoTokenAfterTheFailingOne) {
  // The failing tokens: "set", the first; then the "2" after "return 1", the tenth.
  CountingSource atFirst("set x = 1\nfunction\n");
  EXPECT_THROW(parse(atFirst.source()), FatalError);
  EXPECT_EQ(atFirst.asked(), 1u);

  CountingSource inBody("function f takes nothing returns nothing\nreturn 1 2 3\nendfunction\n");
  EXPECT_THROW(parse(inBody.source()), FatalError);
  EXPECT_EQ(inBody.asked(), 10u);
}

TEST(Parse, AsksOnceForTheEndOfTheTokens) {
  CountingSource tokens("type a extends b\n\n");
  parse(tokens.source());
  EXPECT_EQ(tokens.asked(), tokens.size() + 1);
}

TEST(Parse, PassesTheSourcesErrorsThrough) {
  // "type x extends", then a source that cannot give the next token.
  const std::vector<Token> tokens = {TKwd{{0, 1, 1}, "type"}, TSym{{5, 1, 6}, "x"},
                                     TKwd{{7, 1, 8}, "extends"}};
  std::size_t given = 0;
  try {
    parse([&]() -> std::optional<Token> {
      if (given == tokens.size()) {
        throw FatalError("no token here");
      }
      return tokens[given++];
    });
    FAIL() << "accepted";
  } catch (const FatalError& e) {
    EXPECT_STREQ(e.what(), "no token here");
  }
}

TEST(Parse, NestsAsDeepAsMemoryAllows) {
  // Far beyond the fixed stack limits that parsers are often built with.
  constexpr std::size_t kDepth = 100'000;
  const std::string text = "function f takes nothing returns nothing\nreturn " +
                           std::string(kDepth, '(') + "a" + std::string(kDepth, ')') +
                           "\nendfunction\n";
  EXPECT_EQ(dumpProgram(parseProgram(text)),
            "[Function(NotConstant,TypeVar(f),[],absent,[Return(present(EVar(a)))])]");
}

TEST(Parse, KeepsALongElseifChainInOrder) {
  constexpr int kBranches = 1'000;
  std::string text = "function f takes nothing returns nothing\nif c then\n";
  for (int i = 0; i < kBranches; ++i) {
    text += "elseif " + std::to_string(i) + " then\n";
  }
  text += "endif\nendfunction\n";
  const Program program = parseProgram(text);
  const If& cond = *program.at(0).getIf<Function>()->body.at(0).getIf<If>();
  ASSERT_EQ(cond.elseifs.size(), static_cast<std::size_t>(kBranches));
  for (int i = 0; i < kBranches; ++i) {
    ASSERT_EQ(dumpExpr(cond.elseifs[i].first), "EInt(" + std::to_string(i) + ")");
  }
}

}  // namespace
}  // namespace velmo
