// The grammar's expressions against an independent reader: a precedence-climbing procedure
// that decides by the current terminal and, after a name, the one after it. On random texts
// both must build the same tree or fail at the same token.

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "lexer/scanner.h"
#include "parser/parse_outcome.h"
#include "parser/parser.h"
#include "parser/terminals.h"
#include "syntax/tree_dump.h"

namespace velmo {
namespace {

using T = Grammar::token;

// Where the reader stopped: the index of the token it failed at.
struct Failure {
  std::size_t at;
};

class ReferenceReader {
 public:
  explicit ReferenceReader(const std::vector<Token>& tokens) : tokens_(tokens) {}

  // A whole expression, which must end where the tokens end.
  Expr whole() {
    Expr e = exp(1);
    if (current() != T::YYEOF) {
      fail();
    }
    return e;
  }

 private:
  Terminal terminalAt(std::size_t i) const {
    return i < tokens_.size() ? terminalOf(tokens_[i]) : T::YYEOF;
  }
  Terminal current() const { return terminalAt(next_); }
  [[noreturn]] void fail() const { throw Failure{next_}; }
  void expect(Terminal terminal) {
    if (current() != terminal) {
      fail();
    }
    ++next_;
  }
  std::string takeName() {
    if (current() != T::ID) {
      fail();
    }
    return std::get<TSym>(tokens_[next_++]).text;
  }

  static int levelOf(Terminal t) {
    switch (t) {
      case T::CMP_E:
      case T::CMP_NE:
      case T::CMP_GE:
      case T::CMP_LE:
      case T::CMP_G:
      case T::CMP_L:
        return 1;
      case T::KW_OR:
      case T::KW_AND:
        return 2;
      case T::PLUS:
      case T::MINUS:
        return 3;
      case T::MUL:
      case T::DIV:
        return 4;
      default:
        return 0;
    }
  }
  static Binop binopOf(Terminal t) {
    switch (t) {
      case T::CMP_E:
        return Binop::CmpE;
      case T::CMP_NE:
        return Binop::CmpNE;
      case T::CMP_GE:
        return Binop::CmpGE;
      case T::CMP_LE:
        return Binop::CmpLE;
      case T::CMP_G:
        return Binop::CmpG;
      case T::CMP_L:
        return Binop::CmpL;
      case T::KW_OR:
        return Binop::Or;
      case T::KW_AND:
        return Binop::And;
      case T::PLUS:
        return Binop::Add;
      case T::MINUS:
        return Binop::Sub;
      case T::MUL:
        return Binop::Mul;
      default:
        return Binop::Div;
    }
  }
  static std::optional<JType> keywordType(Terminal t) {
    switch (t) {
      case T::KW_INTEGER:
        return JInt{};
      case T::KW_REAL:
        return JReal{};
      case T::KW_STRING:
        return JString{};
      case T::KW_CODE:
        return JCode{};
      case T::KW_BOOLEAN:
        return JBool{};
      default:
        return std::nullopt;
    }
  }

  Expr exp(int minLevel) {
    Expr left = prefix();
    for (int level = levelOf(current()); level != 0 && level >= minLevel;
         level = levelOf(current())) {
      const Binop op = binopOf(current());
      ++next_;
      Expr right = exp(level + 1);
      left = EBin{op, left, right};
    }
    return left;
  }

  Expr prefix() {
    if (current() == T::KW_NOT) {
      ++next_;
      return EUnary{Unaryop::Not, prefix()};
    }
    if (current() == T::MINUS) {
      ++next_;
      return EUnary{Unaryop::Neg, exp(4)};
    }
    return primary();
  }

  Expr primary() {
    const Terminal t = current();
    if (std::optional<JType> type = keywordType(t)) {
      ++next_;
      return afterType(*type);
    }
    switch (t) {
      case T::INT:
        return EInt{std::get<TInt>(tokens_[next_++]).value};
      case T::REAL:
        return EReal{std::get<TReal>(tokens_[next_++]).value};
      case T::STRING:
        return EString{std::get<TString>(tokens_[next_++]).text};
      case T::KW_NULL:
        ++next_;
        return ENull{};
      case T::KW_TRUE:
        ++next_;
        return EBool{true};
      case T::KW_FALSE:
        ++next_;
        return EBool{false};
      case T::KW_FUNCTION:
        ++next_;
        return ECode{takeName()};
      case T::OPEN_PAREN: {
        ++next_;
        Expr inner = exp(1);
        expect(T::CLOSE_PAREN);
        return inner;
      }
      case T::ID: {
        const Terminal after = terminalAt(next_ + 1);
        std::string name = takeName();
        if (after == T::OPEN_BRACKET) {
          ++next_;
          Expr index = exp(1);
          expect(T::CLOSE_BRACKET);
          return EArray{name, index};
        }
        if (after == T::CMP_L) {
          ++next_;
          return afterType(ParamType{name, typeArgs()});
        }
        if (after == T::OPEN_PAREN || after == T::DOT) {
          return afterType(typeName(name));
        }
        return EVar{name};
      }
      default:
        fail();
    }
  }

  Expr afterType(const JType& type) {
    if (current() == T::OPEN_PAREN) {
      ++next_;
      std::vector<Expr> args = argList();
      expect(T::CLOSE_PAREN);
      return ECall{type, args};
    }
    expect(T::DOT);
    std::string method = takeName();
    expect(T::OPEN_PAREN);
    std::vector<Expr> args = argList();
    expect(T::CLOSE_PAREN);
    return EMethod{type, method, args};
  }

  JType type() {
    if (std::optional<JType> keyword = keywordType(current())) {
      ++next_;
      return *keyword;
    }
    std::string name = takeName();
    if (current() != T::CMP_L) {
      return typeName(name);
    }
    ++next_;
    return ParamType{name, typeArgs()};
  }

  // After the "<".
  std::vector<JType> typeArgs() {
    std::vector<JType> args;
    if (current() == T::CMP_G) {
      ++next_;
      return args;
    }
    if (current() == T::COMMA) {
      ++next_;
    }
    args.push_back(type());
    for (;;) {
      if (current() == T::COMMA) {
        ++next_;
        args.push_back(type());
      } else {
        expect(T::CMP_G);
        return args;
      }
    }
  }

  // After the "(", up to the ")" that it leaves.
  std::vector<Expr> argList() {
    std::vector<Expr> args;
    if (current() == T::CLOSE_PAREN) {
      return args;
    }
    if (current() == T::COMMA) {
      ++next_;
    }
    args.push_back(exp(1));
    while (current() == T::COMMA) {
      ++next_;
      args.push_back(exp(1));
    }
    return args;
  }

  const std::vector<Token>& tokens_;
  std::size_t next_ = 0;
};

// Random expression texts: well-formed ones from a small generator, then damaged by a few
// insertions, deletions and replacements of single tokens.
class TextGenerator {
 public:
  explicit TextGenerator(unsigned seed) : random_(seed) {}

  std::string next() {
    std::vector<std::string> words;
    expression(words, 4);
    for (int damage = pick(3); damage > 0; --damage) {
      const auto at = static_cast<std::ptrdiff_t>(pick(static_cast<int>(words.size()) + 1));
      const bool inside = at < static_cast<std::ptrdiff_t>(words.size());
      switch (pick(3)) {
        case 0:
          words.insert(words.begin() + at, anyWord());
          break;
        case 1:
          if (inside) {
            words.erase(words.begin() + at);
          }
          break;
        default:
          if (inside) {
            words[static_cast<std::size_t>(at)] = anyWord();
          }
          break;
      }
    }
    std::string text;
    for (const std::string& word : words) {
      text += word + " ";
    }
    return text;
  }

 private:
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  template <std::size_t N>
  std::string oneOf(const char* const (&choices)[N]) {
    return choices[pick(static_cast<int>(N))];
  }
  std::string anyWord() {
    static constexpr const char* kWords[] = {
        "a",        "b",       "f",   "T", "foo", "1", "2.5", "\"s\"", "null", "true",
        "function", "integer", "not", "-", "+",   "*", "/",   "==",    "<",    ">",
        ">=",       "or",      "and", "(", ")",   "[", "]",   ",",     "."};
    return oneOf(kWords);
  }
  std::string name() {
    static constexpr const char* kNames[] = {"a", "b", "f", "T", "foo", "List"};
    return oneOf(kNames);
  }

  void typeText(std::vector<std::string>& out, int depth) {
    switch (depth > 0 ? pick(4) : 0) {
      case 0:
        out.push_back(name());
        break;
      case 1:
        out.push_back(pick(2) ? "integer" : "real");
        break;
      default: {
        out.push_back(name());
        out.push_back("<");
        list(out, depth, [&] { typeText(out, depth - 1); });
        out.push_back(">");
      }
    }
  }

  // Zero to three elements, sometimes after a leading comma.
  template <class Element>
  void list(std::vector<std::string>& out, int depth, Element element) {
    const int count = depth > 0 ? pick(4) : 0;
    if (count > 0 && pick(4) == 0) {
      out.push_back(",");
    }
    for (int i = 0; i < count; ++i) {
      if (i != 0) {
        out.push_back(",");
      }
      element();
    }
  }

  void expression(std::vector<std::string>& out, int depth) {
    static constexpr const char* kInfix[] = {
        "+", "-", "*", "/", "==", "!=", "<", ">", "<=", ">=", "or", "and"};
    switch (depth > 0 ? pick(10) : pick(3)) {
      case 0:
        out.push_back(name());
        break;
      case 1:
        out.push_back(pick(2) ? "1" : "2.5");
        break;
      case 2:
        out.push_back(pick(2) ? "true" : "function g");
        break;
      case 3:
        out.push_back("(");
        expression(out, depth - 1);
        out.push_back(")");
        break;
      case 4:
        out.push_back(pick(2) ? "not" : "-");
        expression(out, depth - 1);
        break;
      case 5:
        out.push_back(name());
        out.push_back("[");
        expression(out, depth - 1);
        out.push_back("]");
        break;
      case 6:
      case 7:
        typeText(out, depth - 1);
        if (pick(3) == 0) {
          out.push_back(".");
          out.push_back(name());
        }
        out.push_back("(");
        list(out, depth, [&] { expression(out, depth - 1); });
        out.push_back(")");
        break;
      default:
        expression(out, depth - 1);
        out.push_back(oneOf(kInfix));
        expression(out, depth - 1);
    }
  }

  std::mt19937 random_;
};

TEST(Grammar, ExpressionsAgreeWithPrecedenceClimbing) {
  const std::string before = "function f takes nothing returns nothing\nreturn ";
  const std::string after = "\nendfunction\n";
  constexpr int kRounds = 4000;
  TextGenerator generator(20240601);
  int accepted = 0;
  for (int round = 0; round < kRounds; ++round) {
    const std::string text = generator.next();
    std::vector<Token> tokens;
    TokenStream stream(text);
    while (std::optional<Token> token = stream.next()) {
      tokens.push_back(std::move(*token));
    }
    if (tokens.empty()) {
      continue;  // a bare "return"
    }

    std::string expected;
    try {
      expected = "[Function(NotConstant,TypeVar(f),[],absent,[Return(present(" +
                 dumpExpr(ReferenceReader(tokens).whole()) + "))])]";
      ++accepted;
    } catch (const Failure& failure) {
      // Past the last token stands the line feed that ends the statement.
      expected = failsAt(before.size() + (failure.at < tokens.size()
                                              ? getTokenPos(tokens[failure.at]).offset
                                              : text.size()));
    }
    std::string program = before;
    program += text;
    program += after;
    ASSERT_EQ(parseOutcome(program), expected) << "text: " << text;
  }
  // The comparison means something only if both outcomes are common.
  EXPECT_GT(accepted, kRounds / 10);
  EXPECT_LT(accepted, kRounds - kRounds / 10);
}

}  // namespace
}  // namespace velmo
