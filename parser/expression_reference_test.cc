// The grammar's expressions against an independent reader: a precedence-climbing procedure
// that decides by the current terminal and, after a name, the one after it. On random texts
// both must build the same tree or fail at the same token, and agree on whether the tree holds
// a parameterised type.

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lexer/scanner.h"
#include "lexer/token.h"
#include "parser/grammar.hh"
#include "parser/parser.h"
#include "parser/terminals.h"
#include "syntax/tree.h"
#include "syntax/tree_dump_testing.h"

namespace velmo {
namespace {

// Where the reader stopped: the index of the token it failed at.
struct Failure {
  // Equal to the number of tokens when the reader failed at the end.
  std::size_t at;
};

// Reads one expression by recursive descent, moving next_ forward and never back. A token is
// tested before it is consumed, so at a failure next_ is the first token that cannot continue the
// text, which is what the parser's error offset is compared with.
class ReferenceReader {
 public:
  ReferenceReader(std::string_view text, const std::vector<Token>& tokens, Tree& tree)
      : text_(text), tokens_(tokens), tree_(tree) {}

  // A whole expression, which must end where the tokens end.
  Expr whole() {
    const Expr e = exp(1);
    if (current() != TOK_YYEOF) {
      fail();
    }
    return e;
  }

  // Whether a type with type arguments was read.
  bool readParamType() const { return readParamType_; }

 private:
  int terminalAt(std::size_t i) const {
    // Every index past the tokens reads as the end, so looking one token ahead needs no check of
    // its own.
    return i < tokens_.size() ? terminalOf(tokens_[i]) : TOK_YYEOF;
  }
  int current() const { return terminalAt(next_); }
  // As this never returns, primary's default branch can end without a value.
  [[noreturn]] void fail() const { throw Failure{next_}; }
  void expect(int terminal) {
    if (current() != terminal) {
      fail();
    }
    ++next_;
  }
  // Does not check the bounds: callers have already seen a real terminal at next_.
  std::string_view take() { return tokenText(text_, tokens_[next_++]); }
  std::string_view takeName() {
    if (current() != TOK_ID) {
      fail();
    }
    return take();
  }

  // Higher levels bind tighter, and 0 means that the terminal is no infix operator. "or" and "and"
  // share a level, so they group from the left whichever comes first.
  static int levelOf(int t) {
    switch (t) {
      case TOK_CMP_E:
      case TOK_CMP_NE:
      case TOK_CMP_GE:
      case TOK_CMP_LE:
      case TOK_CMP_G:
      case TOK_CMP_L:
        return 1;
      case TOK_KW_OR:
      case TOK_KW_AND:
        return 2;
      case TOK_PLUS:
      case TOK_MINUS:
        return 3;
      case TOK_MUL:
      case TOK_DIV:
        return 4;
      default:
        return 0;
    }
  }
  static Binop binopOf(int t) {
    switch (t) {
      case TOK_CMP_E:
        return Binop::CmpE;
      case TOK_CMP_NE:
        return Binop::CmpNE;
      case TOK_CMP_GE:
        return Binop::CmpGE;
      case TOK_CMP_LE:
        return Binop::CmpLE;
      case TOK_CMP_G:
        return Binop::CmpG;
      case TOK_CMP_L:
        return Binop::CmpL;
      case TOK_KW_OR:
        return Binop::Or;
      case TOK_KW_AND:
        return Binop::And;
      case TOK_PLUS:
        return Binop::Add;
      case TOK_MINUS:
        return Binop::Sub;
      case TOK_MUL:
        return Binop::Mul;
      default:
        // exp calls this only for a terminal with a level other than 0, so what remains here is
        // TOK_DIV.
        return Binop::Div;
    }
  }
  // Serves as test and conversion in one: an empty result tells the caller that no built-in type
  // stands here.
  static std::optional<JType> keywordType(int t) {
    switch (t) {
      case TOK_KW_INTEGER:
        return TypeTable::integer();
      case TOK_KW_REAL:
        return TypeTable::real();
      case TOK_KW_STRING:
        return TypeTable::string();
      case TOK_KW_CODE:
        return TypeTable::code();
      case TOK_KW_BOOLEAN:
        return TypeTable::boolean();
      default:
        return std::nullopt;
    }
  }

  // Reads an operand and then every operator of at least minLevel. In "a + b * c" the right side
  // of "+" is read with minLevel 4, takes "* c" because its level is 4, and gives a + (b * c).
  Expr exp(int minLevel) {
    Expr left = prefix();
    for (int level = levelOf(current()); level != 0 && level >= minLevel;
         level = levelOf(current())) {
      const Binop op = binopOf(current());
      ++next_;
      // One level higher makes equal operators group from the left: in "a - b - c" the right side
      // stops before the second "-", whose level 3 is below 4, and the loop then takes it with (a
      // - b) as its left operand.
      const Expr right = exp(level + 1);
      left = tree_.make<EBin>(op, left, right);
    }
    return left;
  }

  Expr prefix() {
    if (current() == TOK_KW_NOT) {
      ++next_;
      // The operand is another prefix expression, not a product, so "not a * b" is (not a) * b.
      return tree_.make<EUnary>(Unaryop::Not, prefix());
    }
    if (current() == TOK_MINUS) {
      ++next_;
      // Level 4 lets the minus take in the products after it: "-a * b" is -(a * b), while "-a + b"
      // is (-a) + b. The caller's minLevel plays no part, so in "a * -b * c" the minus covers b *
      // c.
      return tree_.make<EUnary>(Unaryop::Neg, exp(4));
    }
    return primary();
  }

  Expr primary() {
    const int t = current();
    if (const std::optional<JType> type = keywordType(t)) {
      ++next_;
      // A type keyword is not a value by itself; it must go on as a call or a method call.
      return afterType(*type);
    }
    switch (t) {
      case TOK_INT:
        // The generator writes no integer but 1, so the other literal forms do not have to be read
        // here.
        return tree_.make<EInt>(tree_.integer(mpz_class(std::string(take()))));
      case TOK_REAL:
        return tree_.make<EReal>(tokens_[next_++].real);
      case TOK_STRING: {
        const std::string_view quoted = take();
        // Drops the quotes and leaves the characters between them as they are spelled.
        return tree_.make<EString>(quoted.substr(1, quoted.size() - 2));
      }
      case TOK_KW_NULL:
        ++next_;
        return tree_.make<ENull>();
      case TOK_KW_TRUE:
        ++next_;
        return tree_.make<EBool>(true);
      case TOK_KW_FALSE:
        ++next_;
        return tree_.make<EBool>(false);
      case TOK_KW_FUNCTION:
        ++next_;
        return tree_.make<ECode>(takeName());
      case TOK_OPEN_PAREN: {
        ++next_;
        // Starts again at the loosest level, so a comparison may stand inside a tighter operator's
        // operand. The parentheses leave no node of their own.
        const Expr inner = exp(1);
        expect(TOK_CLOSE_PAREN);
        return inner;
      }
      case TOK_ID: {
        // Must be read before takeName moves next_; otherwise it would be the second terminal
        // after the name.
        const int after = terminalAt(next_ + 1);
        const std::string_view name = takeName();
        if (after == TOK_OPEN_BRACKET) {
          ++next_;
          const Expr index = exp(1);
          expect(TOK_CLOSE_BRACKET);
          return tree_.make<EArray>(name, index);
        }
        if (after == TOK_CMP_L) {
          ++next_;
          // A "<" right after a name is never a comparison: "a < 1" fails at the 1, where a type
          // is due.
          return afterType(paramType(name));
        }
        if (after == TOK_OPEN_PAREN || after == TOK_DOT) {
          return afterType(typeName(tree_, name));
        }
        return tree_.make<EVar>(name);
      }
      default:
        fail();
    }
  }

  // Expects next_ just after the type. Either the arguments follow at once, or a dot, a method
  // name and then the arguments. With anything else the dot's check fails, so a bare "integer"
  // fails at the token after it.
  Expr afterType(JType type) {
    if (current() == TOK_OPEN_PAREN) {
      ++next_;
      const List<Expr> args = argList();
      expect(TOK_CLOSE_PAREN);
      return tree_.make<ECall>(type, args);
    }
    expect(TOK_DOT);
    const std::string_view method = takeName();
    expect(TOK_OPEN_PAREN);
    const List<Expr> args = argList();
    expect(TOK_CLOSE_PAREN);
    return tree_.make<EMethod>(type, method, args);
  }

  // Calls paramType for a name with arguments, which calls this again for each argument, so types
  // nest to any depth: List<Map<a, b>>.
  JType type() {
    if (const std::optional<JType> keyword = keywordType(current())) {
      ++next_;
      return *keyword;
    }
    const std::string_view name = takeName();
    if (current() != TOK_CMP_L) {
      return typeName(tree_, name);
    }
    ++next_;
    return paramType(name);
  }

  // After the "<": the type arguments, then the type of `name` with them.
  JType paramType(std::string_view name) {
    // Set for nested types and for an empty "<>" as well. It is never cleared, so one reader
    // serves one expression.
    readParamType_ = true;
    std::vector<JType> args;
    if (current() == TOK_CMP_G) {
      ++next_;
      return tree_.make<ParamType>(name, List<JType>(args));
    }
    // A leading comma stands for an empty first element that leaves no trace: "<, T>" gives the
    // one argument T. A type must follow it, so "<,>" fails at the ">".
    if (current() == TOK_COMMA) {
      ++next_;
    }
    args.push_back(type());
    for (;;) {
      if (current() == TOK_COMMA) {
        ++next_;
        args.push_back(type());
      } else {
        expect(TOK_CMP_G);
        return tree_.make<ParamType>(name, List<JType>(args));
      }
    }
  }

  // After the "(", up to the ")" that it leaves.
  List<Expr> argList() {
    // Each call collects into its own vector, so the arguments of an inner call do not mix with
    // those of the outer one: f(a, g(b, c), d) has three.
    std::vector<Expr> args;
    if (current() == TOK_CLOSE_PAREN) {
      return {};
    }
    // As with type arguments, the first element alone may be empty: "(, x)" gives one argument and
    // "(x,)" fails at the ")".
    if (current() == TOK_COMMA) {
      ++next_;
    }
    args.push_back(exp(1));
    while (current() == TOK_COMMA) {
      ++next_;
      args.push_back(exp(1));
    }
    return tree_.list(std::span<const Expr>(args));
  }

  std::string_view text_;
  // The tokens and the tree are references and the text is a view, so all three must outlive the
  // reader, and the tokens must have been scanned from this very text.
  const std::vector<Token>& tokens_;
  Tree& tree_;
  std::size_t next_ = 0;
  bool readParamType_ = false;
};

// Random expression texts: well-formed ones from a small generator, then damaged by a few
// insertions, deletions and replacements of single tokens.
class TextGenerator {
 public:
  // A fixed seed lets a failing text be produced again, as long as the standard library's
  // distribution stays the same.
  explicit TextGenerator(unsigned seed) : random_(seed) {}

  // Builds a list of words first, so that damage hits whole words and not single characters. An
  // undamaged text may still be refused, as when the infix "<" happens to follow a name.
  std::string next() {
    std::vector<std::string> words;
    expression(words, 4);
    // Zero, one or two changes, so about a third of the texts stay as generated.
    for (int damage = pick(3); damage > 0; --damage) {
      // The range includes the place after the last word, where an insertion appends and the other
      // two changes do nothing. It is also valid when an erasure has left no words.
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
      // The blank keeps neighbouring words from being scanned as one token, such as "1" and "2.5".
      text += word + " ";
    }
    return text;
  }

 private:
  // Gives 0 to n - 1, so n must be at least 1.
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  template <std::size_t N>
  std::string oneOf(const char* const (&choices)[N]) {
    return choices[pick(static_cast<int>(N))];
  }
  // Strings and null come only from here, as does unbalanced punctuation.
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
    // At depth 0 a plain name ends the recursion; above it, half of the draws give a type with
    // arguments.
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
    // No comma without an element after it, since that list would be refused.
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
    // At depth 0 only the first three cases can be drawn, and these do not recurse. The other
    // cases pass on a smaller depth, so the text stays finite.
    switch (depth > 0 ? pick(10) : pick(3)) {
      case 0:
        out.push_back(name());
        break;
      case 1:
        out.push_back(pick(2) ? "1" : "2.5");
        break;
      case 2:
        // "function g" is one word but two tokens, so a replacement or an erasure hits both
        // together.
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
        // The operands get no parentheses: a sum written as the left operand of "*" is read back
        // with another grouping, which is what puts the operator levels to the test.
        expression(out, depth - 1);
        out.push_back(oneOf(kInfix));
        expression(out, depth - 1);
    }
  }

  std::mt19937 random_;
};

// Keeps the one declaration of a parse and whether it holds a parameterised type.
class LastDeclaration final : public DeclarationSink {
 public:
  void declaration(Topstmt decl, bool holdsParamType) override {
    // Lets the test tell one declaration from none or several, as a later one overwrites the dump.
    ++count;
    dump = dumpTop(decl);
    holds = holdsParamType;
  }
  int count = 0;
  std::string dump;
  bool holds = false;
};

// With the tree and the flag in one string, a single comparison covers both and a mismatch shows
// both.
std::string describe(const std::string& dump, bool holdsParamType) {
  return dump + (holdsParamType ? ", holding a parameterised type" : "");
}

TEST(Grammar, ExpressionsAgreeWithPrecedenceClimbing) {
  // These 48 characters shift every offset. For the text "a + " the reader fails past its last
  // token, so the expected offset is 48 + 4 = 52, the line feed at the start of `after`.
  const std::string before = "function f takes nothing returns nothing\nreturn ";
  const std::string after = "\nendfunction\n";
  constexpr int kRounds = 4000;
  TextGenerator generator(20240601);
  int accepted = 0;
  for (int round = 0; round < kRounds; ++round) {
    const std::string text = generator.next();
    std::vector<Token> tokens;
    TokenStream stream(text);
    for (Token token{}; stream.next(token);) {
      tokens.push_back(token);
    }
    // Damage can erase the only word. The reader would then fail, while a return without a value
    // is accepted.
    if (tokens.empty()) {
      continue;  // a bare "return"
    }

    // Both readings build in this tree and are compared by their dumps, not by the identity of
    // their nodes.
    Tree tree;
    std::string expected;
    try {
      ReferenceReader reader(text, tokens, tree);
      const Expr e = reader.whole();
      expected = describe(
          "Function(NotConstant,TypeVar(f),[],absent,[Return(present(" + dumpExpr(e) + "))])",
          reader.readParamType());
      ++accepted;
    } catch (const Failure& failure) {
      // Past the last token stands the line feed that ends the statement.
      expected =
          "fails at offset " +
          std::to_string(before.size() +
                         (failure.at < tokens.size() ? tokens[failure.at].offset : text.size()));
    }

    std::string program = before;
    program += text;
    program += after;
    TokenStream programTokens(program);
    LastDeclaration sink;
    std::string actual;
    try {
      parse(programTokens, tree, sink);
      actual = sink.count == 1 ? describe(sink.dump, sink.holds) : "not one declaration";
    } catch (const SyntaxError& e) {
      // An error without an offset means the end of input. This lies beyond every expected offset,
      // so such an error never counts as agreement.
      actual = "fails at offset " + std::to_string(e.offset().value_or(program.size()));
    }
    ASSERT_EQ(actual, expected) << "text: " << text;
  }
  // The comparison means something only if both outcomes are common.
  EXPECT_GT(accepted, kRounds / 10);
  // With 4000 rounds the count must lie strictly between 400 and 3600. Skipped rounds still belong
  // to the 4000 but are not counted as accepted.
  EXPECT_LT(accepted, kRounds - kRounds / 10);
}

}  // namespace
}  // namespace velmo
