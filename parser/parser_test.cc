/*
 * Tests the parser through parseProgram and parse: the messages and offsets of its errors, the
 * declarations it builds, the moment it hands them on, the flag for parameterised types, and very
 * deep or long input. The tests that walk a table build a fresh tree for each case, and a fresh
 * stream and sink where they call parse directly, so no case depends on the one before.
 * RecordingSink takes the place of a consumer and keeps what the parser delivers, including what
 * arrived before an error.
 */
#include "parser/parser.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "lexer/scanner.h"
#include "syntax/fatal_error.h"
#include "syntax/traversal.h"
#include "syntax/tree.h"
#include "syntax/tree_dump_testing.h"

namespace velmo {
namespace {

const std::string kHeader = "function f takes nothing returns nothing\n";

// The message that parsing `text` stops with, or "accepted".
std::string messageOf(const std::string& text) {
  Tree tree;
  try {
    parseProgram(text, tree);
    return "accepted";
  } catch (const FatalError& e) {
    // SyntaxError derives from FatalError, so this one handler gives the message of a syntax error
    // as well as that of a scanner error, and the table can tell which of them came first.
    return e.what();
  }
}

TEST(ParseProgram, ReportsTheFirstErrorOfTheText) {
  struct Case {
    std::string text;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"", "accepted"},
      {"\n\n  // only comments\n\n", "accepted"},
      {kHeader + "endfunction", "Parse error at end of input"},
      {kHeader, "Parse error at end of input"},
      {"type unit extends\n", "Parse error on line 1"},
      {"type unit extends\r\n", "Parse error on line 1"},
      {"\n\n\nset x = 1\n", "Parse error on line 4"},
      {"\r\n\r\n\r\nset x = 1\r\n", "Parse error on line 4"},
      // A failing line feed stands on the line it ends.
      {kHeader + "if a\nthen\nendif\nendfunction\n", "Parse error on line 2"},
      {kHeader + "if a\r\nthen\r\nendif\r\nendfunction\r\n", "Parse error on line 2"},
      {"globals\ninteger x\n\nendglobals\n", "Parse error on line 3"},
      // Operator and punctuation tokens report their own line like any other.
      {"\n\n\n\n\n\nnative f takes nothing returns nothing -\n", "Parse error on line 7"},
      {"\n\n\n\n\n\nnative f takes nothing returns nothing *\n", "Parse error on line 7"},
      {"\n\n\n\n\n\nnative f takes nothing returns nothing /\n", "Parse error on line 7"},
      {"\n\n\n\n\n\nnative f takes nothing returns nothing <\n", "Parse error on line 7"},
      {"\n\n\n\n\n\nnative f takes nothing returns nothing !=\n", "Parse error on line 7"},
      {"\n\n\n\n\n\nnative f takes nothing returns nothing .\n", "Parse error on line 7"},
      {kHeader + "\n\n\n\nif i < 10 then\nendif\nendfunction\n", "Parse error on line 6"},
      // Found only after default reductions, still reported at the second number.
      {kHeader + "local integer x = 1 2\nendfunction\n", "Parse error on line 2"},
      {kHeader + "\nset x = 1 +\nset y = 2 +\nendfunction\n", "Parse error on line 3"},
      // Of a syntax error and a lexical one, the earlier in the text is reported.
      {kHeader + "set = 1\n#\nendfunction\n", "Parse error on line 2"},
      {kHeader + "set x = 1\n#\nendfunction\n", "lexical error"},
      {kHeader + "call f(x #\nendfunction\n", "lexical error"},
      {kHeader + "set x = 1 2 #\nendfunction\n", "Parse error on line 2"},
      {"\nset x #\n", "Parse error on line 2"},
      {"set#", "Parse error on line 1"},
      {kHeader + "endfunction\n'", "lexical error"},
      // The end of the text would not scan, but the parse fails before it.
      {kHeader + "endfunction\nset x = 1\n#", "Parse error on line 3"},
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
  const std::string text =
      "type a extends handle\n\nnative n takes nothing returns nothing\nstruct S\nendstruct\n";
  Tree tree;
  // The blank line leaves no trace in the dump. A name of one character becomes a type variable,
  // hence TypeVar(S) for `struct S`, while the longer `handle` gives a JCustom.
  EXPECT_EQ(dumpProgram(parseProgram(text, tree)),
            "[Type(a,JCustom(handle)),Native(NotConstant,n,[],absent),Struct(TypeVar(S),[])]");
}

// Records what the parser hands on: each declaration's dump, and whether it holds a
// parameterised type.
class RecordingSink final : public DeclarationSink {
 public:
  struct Declaration {
    std::string dump;
    bool holdsParamType;
    friend bool operator==(const Declaration&, const Declaration&) = default;
  };

  void declaration(Topstmt decl, bool holdsParamType) override {
    // Dumped now: the declaration must be complete when it is handed on.
    received.push_back({dumpTop(decl), holdsParamType});
  }

  std::vector<Declaration> received;
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// that encloses RecordingSink. It makes a failed comparison of declarations print their dumps in
// readable form.
void PrintTo(const RecordingSink::Declaration& d, std::ostream* out) {
  *out << d.dump << (d.holdsParamType ? " (holds a parameterised type)" : "");
}

TEST(Parse, ReadsNoTokenAfterTheFailingOne) {
  // After the failure, the token stream goes on right after the failing token.
  struct Case {
    std::string text;
    std::optional<std::size_t> failAt;
    std::string_view next;  // the token after the failing one; empty at the end
  };
  // `return 1 2 3` fails at the `2`, offset 9 of the body, and the `3` must then still be unread.
  // The last text breaks off too early, so there is no failing token, no offset and nothing left
  // in the stream.
  const std::vector<Case> cases = {
      {"set x = 1\nfunction\n", 0, "x"},
      {kHeader + "return 1 2 3\nendfunction\n", kHeader.size() + 9, "3"},
      {kHeader + "local integer x = 1 2\n", kHeader.size() + 20, "\n"},
      {"type a extends b\nset\n", 17, "\n"},
      {"type a extends", std::nullopt, ""},
  };
  for (const Case& c : cases) {
    TokenStream tokens(c.text);
    Tree tree;
    RecordingSink sink;
    try {
      parse(tokens, tree, sink);
      ADD_FAILURE() << "accepted: " << c.text;
      continue;
    } catch (const SyntaxError& e) {
      EXPECT_EQ(e.offset(), c.failAt) << "text: " << c.text;
    }
    Token next{};
    // The same stream is read on after the exception, so its next token shows how far the parser
    // had pulled. Had it taken one token too many, the second case would give the line feed
    // instead of `3`.
    const std::string_view after = tokens.next(next) ? tokenText(c.text, next) : "";
    EXPECT_EQ(after, c.next) << "text: " << c.text;
  }
}

TEST(Parse, PassesTheScannersErrorsThrough) {
  struct Case {
    std::string text;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"type x extends #\n", "lexical error"},
      {"type x extends b\n#", "lexical error"},
      {"\nglobals\nreal r = 1" + std::string(40, '0') + ".\nendglobals\n",
       "Real literal out of range on line 3"},
  };
  for (const Case& c : cases) {
    TokenStream tokens(c.text);
    Tree tree;
    RecordingSink sink;
    // The handler for SyntaxError must stand before the one for FatalError, its base class: the
    // first handler that matches is taken, so in the other order a syntax error would end up in
    // the comparison of messages.
    try {
      parse(tokens, tree, sink);
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const SyntaxError& e) {
      ADD_FAILURE() << "syntax error " << e.what() << ": " << c.text;
    } catch (const FatalError& e) {
      EXPECT_EQ(std::string(e.what()), c.message) << "text: " << c.text;
    }
  }
}

TEST(Parse, HandsTheDeclarationsOnOneByOneInSourceOrder) {
  const std::string text =
      "\ntype a extends handle\n"
      "function id<T> takes T x returns T\nreturn x\nendfunction\n\n"
      "native n takes integer a returns nothing\n"
      "globals\nList<integer> l\nendglobals\n"
      "struct S\ninteger x\nendstruct\n"
      "constant function g takes nothing returns nothing\nendfunction\n";
  TokenStream tokens(text);
  Tree tree;
  RecordingSink sink;
  parse(tokens, tree, sink);
  // `id<T>` is built as a ParamType, which is why its function has the flag set although no other
  // type in it takes arguments. The native after it must be back at false, since the flag is reset
  // with each hand-over.
  const std::vector<RecordingSink::Declaration> expected = {
      {"Type(a,JCustom(handle))", false},
      {"Function(NotConstant,ParamType(id,[TypeVar(T)]),[(TypeVar(T),x)],present(TypeVar(T)),"
       "[Return(present(EVar(x)))])",
       true},
      {"Native(NotConstant,n,[(JInt,a)],absent)", false},
      {"Globals([Global(NotConstant,ParamType(List,[JInt]),l,absent)])", true},
      {"Struct(TypeVar(S),[(JInt,x)])", false},
      {"Function(Constant,TypeVar(g),[],absent,[])", false},
  };
  EXPECT_EQ(sink.received, expected);
}

TEST(Parse, HandsEachDeclarationOnBeforeReadingPastIt) {
  // The character after a declaration's last line feed starts no token: the declaration has
  // reached the sink by the time the scanner fails there.
  struct Case {
    std::string text;
    std::size_t handedOn;
  };
  // The count covers the declarations completed before the failing token. The last case fails with
  // a syntax error at `set` rather than in the scanner, and the declaration before it must have
  // been delivered all the same.
  const std::vector<Case> cases = {
      {"#", 0},
      {"type a extends b\n#", 1},
      {"type a extends b\nnative n takes nothing returns nothing\n#", 2},
      {kHeader + "endfunction\n#", 1},
      {"globals\nendglobals\n#", 1},
      {"struct S\nendstruct\n#", 1},
      {"type a extends b\n\n\n#", 1},
      {"type a extends b\nset x\n", 1},
  };
  for (const Case& c : cases) {
    TokenStream tokens(c.text);
    Tree tree;
    RecordingSink sink;
    EXPECT_THROW(parse(tokens, tree, sink), FatalError) << "text: " << c.text;
    EXPECT_EQ(sink.received.size(), c.handedOn) << "text: " << c.text;
  }
}

// Whether a parameterised type stands anywhere in `decl`.
bool hasParamTypeNode(Topstmt decl) {
  // Searches the finished tree and not the parser's flag, which gives the tests a second,
  // independent answer to compare the flag with.
  for (const JType type : collectNodes<JType>(decl)) {
    if (type.is<ParamType>()) {
      return true;
    }
  }
  return false;
}

TEST(Parse, TellsWhichDeclarationsHoldAParameterisedType) {
  struct Case {
    std::string text;
    bool holds;
  };
  // An empty argument list counts as well, as `Foo<>` shows. The comparisons with `<` have a
  // parenthesis, an index or a number on its left, because a bare `i < 10` is expected to be a
  // syntax error in the first table of these tests.
  const std::vector<Case> cases = {
      {"type a extends b\n", false},
      {"type a extends List<integer>\n", true},
      {"native n takes integer a, List<T> l returns nothing\n", true},
      {"native n takes integer a returns Pair<A, B>\n", true},
      {"native n takes integer a returns real\n", false},
      {kHeader + "endfunction\n", false},
      {"function f<T> takes nothing returns nothing\nendfunction\n", true},
      {"function Foo<> takes nothing returns nothing\nendfunction\n", true},
      {kHeader + "local List<integer> l\nendfunction\n", true},
      {kHeader + "loop\nif c then\nelse\nlocal real array r\nendif\nendloop\nendfunction\n", false},
      {kHeader + "loop\nif c then\nelse\nlocal Box<real> array r\nendif\nendloop\nendfunction\n",
       true},
      {kHeader + "return 1 + push<integer>(l, 2)\nendfunction\n", true},
      {kHeader + "return List<integer>.create()\nendfunction\n", true},
      {kHeader + "call f(1, g<T>(x))\nendfunction\n", true},
      {kHeader + "set x = Foo<>(1)\nendfunction\n", true},
      {kHeader + "return a.b(c) + f(x)\nendfunction\n", false},
      // Comparisons are no type arguments.
      {kHeader + "return (i) < 10 and a[i] > f(x)\nendfunction\n", false},
      {kHeader + "if a[i] < 10 then\nelseif 1 < j then\nendif\nendfunction\n", false},
      {"globals\ninteger x = f(1)\nreal array r\nendglobals\n", false},
      {"globals\ninteger x\nconstant Map<K, List<V>> m = null\nendglobals\n", true},
      {"struct S\ninteger x\nendstruct\n", false},
      {"struct S\ninteger x\nList<T> l\nendstruct\n", true},
      {"struct P<T>\nendstruct\n", true},
  };
  for (const Case& c : cases) {
    TokenStream tokens(c.text);
    Tree tree;
    RecordingSink sink;
    parse(tokens, tree, sink);
    ASSERT_EQ(sink.received.size(), 1u) << "text: " << c.text;
    EXPECT_EQ(sink.received[0].holdsParamType, c.holds) << "text: " << c.text;
  }
  // The same on whole programs: each declaration's flag is its own.
  std::string text;
  // Each text is one declaration that ends in a line feed, so the joined texts form one program
  // whose declaration i belongs to case i. A flag that stayed set would show here: the native
  // returning `real` follows one that returns `Pair<A, B>`.
  for (const Case& c : cases) {
    text += c.text;
  }
  Tree tree;
  const Program program = parseProgram(text, tree);
  TokenStream tokens(text);
  RecordingSink sink;
  parse(tokens, tree, sink);
  ASSERT_EQ(sink.received.size(), cases.size());
  ASSERT_EQ(program.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(sink.received[i].holdsParamType, cases[i].holds) << "text: " << cases[i].text;
    EXPECT_EQ(hasParamTypeNode(program[i]), cases[i].holds) << "text: " << cases[i].text;
  }
}

TEST(Parse, NestsAsDeepAsMemoryAllows) {
  // Far beyond the fixed stack limits that parsers are often built with.
  constexpr std::size_t kDepth = 100'000;
  // The parentheses leave no node in the tree, so the expected dump is the same as for `return a`.
  // All 100,000 are open at the deepest point, which the parser's stacks have to hold at once.
  const std::string text = kHeader + "return " + std::string(kDepth, '(') + "a" +
                           std::string(kDepth, ')') + "\nendfunction\n";
  Tree tree;
  EXPECT_EQ(dumpProgram(parseProgram(text, tree)),
            "[Function(NotConstant,TypeVar(f),[],absent,[Return(present(EVar(a)))])]");
}

TEST(Parse, NestsBlocksAsDeepAsMemoryAllows) {
  // Each level: a loop holding a conditional whose one elseif branch holds a call with nested
  // argument and type-argument lists, then the next level.
  constexpr std::size_t kDepth = 20'000;
  std::string text = kHeader;
  for (std::size_t i = 0; i < kDepth; ++i) {
    // The call comes before the next level's loop, so its argument lists open and close while the
    // statement lists of the blocks around it are still open. This is the nesting that ListStack
    // relies on.
    text += "loop\nif c then\nelseif d then\ncall f(g(h<List<T>>(1)), 2)\n";
  }
  for (std::size_t i = 0; i < kDepth; ++i) {
    text += "endif\nendloop\n";
  }
  text += "endfunction\n";
  Tree tree;
  const Program program = parseProgram(text, tree);
  ASSERT_EQ(program.size(), 1u);
  // The walk goes down one level per turn of a loop instead of by recursion, so the depth of the
  // program costs this test no call stack.
  List<Stmt> block = program[0].as<Function>().body;
  for (std::size_t i = 0; i < kDepth; ++i) {
    ASSERT_EQ(block.size(), 1u) << "level " << i;
    ASSERT_TRUE(block[0].is<Loop>()) << "level " << i;
    const List<Stmt> body = block[0].as<Loop>().body;
    ASSERT_EQ(body.size(), 1u) << "level " << i;
    ASSERT_TRUE(body[0].is<If>()) << "level " << i;
    const If& cond = body[0].as<If>();
    ASSERT_TRUE(cond.then.empty() && cond.otherwise.empty()) << "level " << i;
    ASSERT_EQ(cond.elseifs.size(), 1u) << "level " << i;
    const List<Stmt> branch = cond.elseifs[0].second;
    // A branch holds the call and then the loop of the next level: two statements up to level
    // 19,998, and the call alone at level 19,999, the deepest.
    ASSERT_EQ(branch.size(), i + 1 < kDepth ? 2u : 1u) << "level " << i;
    ASSERT_EQ(dumpStmt(branch[0]),
              "Call(f,[ECall(TypeVar(g),[ECall(ParamType(h,[ParamType(List,[TypeVar(T)])]),"
              "[EInt(1)])]),EInt(2)])")
        << "level " << i;
    // Steps over the call to the loop of the next level. After the deepest level nothing remains,
    // which the check behind the loop confirms.
    block = branch.subspan(1);
  }
  EXPECT_TRUE(block.empty());
}

TEST(Parse, KeepsALongElseifChainInOrder) {
  constexpr int kBranches = 1'000;
  std::string text = kHeader + "if c then\n";
  for (int i = 0; i < kBranches; ++i) {
    // Each condition is the branch's own number, so a branch that is lost or out of place can be
    // told from its neighbours.
    text += "elseif " + std::to_string(i) + " then\n";
  }
  text += "endif\nendfunction\n";
  Tree tree;
  const Program program = parseProgram(text, tree);
  const If& cond = program[0].as<Function>().body[0].as<If>();
  ASSERT_EQ(cond.elseifs.size(), static_cast<std::size_t>(kBranches));
  for (int i = 0; i < kBranches; ++i) {
    // Branch 0 must hold EInt(0) and branch 999 EInt(999); a chain in reverse order would already
    // fail at the first step.
    ASSERT_EQ(dumpExpr(cond.elseifs[i].first), "EInt(" + std::to_string(i) + ")");
  }
}

}  // namespace
}  // namespace velmo
