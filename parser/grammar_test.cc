// The grammar, case by case: the tree each text builds, or the token at which it fails.
//
// A case text marks the token its parse must fail at with "@" written directly before it ("@"
// at the very end: the parse fails at the end of input).

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lexer/token.h"
#include "parser/parser.h"
#include "syntax/fatal_error.h"
#include "syntax/tree.h"
#include "syntax/tree_dump_testing.h"

namespace velmo {
namespace {

// unmark drops every "@", so a case cannot use this character as program text.
constexpr char kMarker = '@';

// The text without its marker, and where the marker stood.
struct MarkedText {
  std::string text;
  // Optional because 0 is a real place: "@return" must fail at its very first token, while a text
  // without a marker must parse.
  std::optional<std::size_t> failAt;
};

// "i < @10" becomes "i < 10" with failAt 4, the index of the 1. A second marker would replace the
// place of the first.
MarkedText unmark(std::string_view marked) {
  MarkedText result;
  for (char c : marked) {
    if (c == kMarker) {
      // The characters kept so far are the index of the next one in the stripped text, or the
      // text's length when the marker comes last.
      result.failAt = result.text.size();
    } else {
      result.text += c;
    }
  }
  return result;
}

// The outcome of a parse that fails at the token starting at `offset` of the text, or at the
// end of input when `offset` is the text's length.
std::string failsAt(std::size_t offset) { return "fails at offset " + std::to_string(offset); }

// The outcome of parsing `text`: the dump of its program, `failsAt` the failing token, or the
// message of any other error. A syntax error's message must name the failing token's line.
std::string parseOutcome(const std::string& text) {
  // A new tree for each parse, so no case meets the nodes of another. It lives until the dump has
  // been made into a string of its own.
  Tree tree;
  try {
    return dumpProgram(parseProgram(text, tree));
  } catch (const SyntaxError& e) {
    const std::string message =
        e.offset() ? "Parse error on line " + std::to_string(lineOf(text, *e.offset()))
                   : "Parse error at end of input";
    // The string returned here equals no expected outcome, so a wrong message fails the case even
    // when the offset is right, and the report shows both messages.
    if (e.what() != message) {
      return "\"" + std::string(e.what()) + "\" where \"" + message + "\" was due";
    }
    // An error at the end of input has no offset. The text's length stands for it, which is also
    // what a marker at the end of an unwrapped text gives.
    return failsAt(e.offset().value_or(text.size()));
  } catch (const FatalError& e) {
    // Returned rather than thrown on, so an unexpected error shows up as a mismatch of its case
    // and the remaining cases still run.
    return e.what();
  }
}

struct Case {
  // Written without the surroundings that checkCases adds, so a marker's place is relative to this
  // text alone.
  std::string_view text;  // may hold the marker
  std::string_view dump;  // the expected tree, when the text holds no marker
};

// Checks every case, each written between `before` and `after` to make a program;
// `wrapDump` turns a case's expected dump into the program's.
template <class Wrap>
void checkCases(const std::vector<Case>& cases, const std::string& before, const std::string& after,
                Wrap wrapDump) {
  // Uses EXPECT and not ASSERT below, so one failing case does not hide those after it.
  for (const Case& c : cases) {
    const MarkedText marked = unmark(c.text);
    std::string program = before;
    program += marked.text;
    program += after;
    // The marker decides which outcome is due, and the dump of a marked case is ignored. The place
    // is moved by the length of `before`: "a + @" as an expression stands after 48 characters and
    // must fail at 48 + 4 = 52.
    const std::string expected =
        marked.failAt ? failsAt(before.size() + *marked.failAt) : wrapDump(std::string(c.dump));
    // Prints the text with its marker, which tells apart cases that differ only in where they must
    // fail.
    EXPECT_EQ(parseOutcome(program), expected) << "text: " << c.text;
  }
}

const std::string kHeader = "function f takes nothing returns nothing\n";
// Has no line feed in front: statement cases bring their own, and the expression cases add one to
// end the return.
const std::string kFooter = "endfunction\n";

// The operator cases fix four levels, from loosest to tightest: comparisons, then "or" with "and",
// then "+" with "-", then "*" with "/". Each level groups from the left. So "a == b and c == d" is
// (a == (b and c)) == d, which differs from the usual reading in many languages. "not" covers only
// the next operand, while a minus also covers the products after it.
TEST(Grammar, Expressions) {
  // In "1 < x < 3" the first "<" follows a literal and compares; the second follows a name and
  // opens type arguments, so the 3 is refused. In "a[i] < b < c" the arguments of b are still open
  // when the line feed comes. The integers around 18446744073709551616, which is 2^64, show that
  // values are not cut to 64 bits. 'abcd' is read in base 256: ((97 * 256 + 98) * 256 + 99) * 256
  // + 100 = 1633837924.
  const std::vector<Case> cases = {
      // Operator levels and grouping.
      {"not a + b", "EBin(Add,EUnary(Not,EVar(a)),EVar(b))"},
      {"not a * b", "EBin(Mul,EUnary(Not,EVar(a)),EVar(b))"},
      {"-a * b", "EUnary(Neg,EBin(Mul,EVar(a),EVar(b)))"},
      {"-a + b", "EBin(Add,EUnary(Neg,EVar(a)),EVar(b))"},
      {"-a - b", "EBin(Sub,EUnary(Neg,EVar(a)),EVar(b))"},
      {"-a or b", "EBin(Or,EUnary(Neg,EVar(a)),EVar(b))"},
      {"-a == b", "EBin(CmpE,EUnary(Neg,EVar(a)),EVar(b))"},
      {"a * -b * c", "EBin(Mul,EVar(a),EUnary(Neg,EBin(Mul,EVar(b),EVar(c))))"},
      {"a / -b * c", "EBin(Div,EVar(a),EUnary(Neg,EBin(Mul,EVar(b),EVar(c))))"},
      {"a * -b + c", "EBin(Add,EBin(Mul,EVar(a),EUnary(Neg,EVar(b))),EVar(c))"},
      {"not -a * b", "EUnary(Not,EUnary(Neg,EBin(Mul,EVar(a),EVar(b))))"},
      {"- not a * b", "EUnary(Neg,EBin(Mul,EUnary(Not,EVar(a)),EVar(b)))"},
      {"a - -b * c", "EBin(Sub,EVar(a),EUnary(Neg,EBin(Mul,EVar(b),EVar(c))))"},
      {"a - b - c", "EBin(Sub,EBin(Sub,EVar(a),EVar(b)),EVar(c))"},
      {"a / b * c", "EBin(Mul,EBin(Div,EVar(a),EVar(b)),EVar(c))"},
      {"a == b == c", "EBin(CmpE,EBin(CmpE,EVar(a),EVar(b)),EVar(c))"},
      {"a != b >= c <= d > e",
       "EBin(CmpG,EBin(CmpLE,EBin(CmpGE,EBin(CmpNE,EVar(a),EVar(b)),EVar(c)),EVar(d)),EVar(e))"},
      {"a or b and c", "EBin(And,EBin(Or,EVar(a),EVar(b)),EVar(c))"},
      {"a and b or c", "EBin(Or,EBin(And,EVar(a),EVar(b)),EVar(c))"},
      {"a == b and c == d", "EBin(CmpE,EBin(CmpE,EVar(a),EBin(And,EVar(b),EVar(c))),EVar(d))"},
      {"a or b + c", "EBin(Or,EVar(a),EBin(Add,EVar(b),EVar(c)))"},
      {"a + b * c - d", "EBin(Sub,EBin(Add,EVar(a),EBin(Mul,EVar(b),EVar(c))),EVar(d))"},
      {"a == - b + c", "EBin(CmpE,EVar(a),EBin(Add,EUnary(Neg,EVar(b)),EVar(c)))"},
      {"(a + b) * c", "EBin(Mul,EBin(Add,EVar(a),EVar(b)),EVar(c))"},
      {"- -1", "EUnary(Neg,EUnary(Neg,EInt(1)))"},
      {"not not a", "EUnary(Not,EUnary(Not,EVar(a)))"},
      {"a == not b", "EBin(CmpE,EVar(a),EUnary(Not,EVar(b)))"},
      {"2 * -x", "EBin(Mul,EInt(2),EUnary(Neg,EVar(x)))"},
      {"((a))", "EVar(a)"},

      // A "<" directly after a name opens type arguments.
      {"i < @10", ""},
      {"(i) < 10", "EBin(CmpL,EVar(i),EInt(10))"},
      {"a[i] < 10", "EBin(CmpL,EArray(a,EVar(i)),EInt(10))"},
      {"f(x) < 10", "EBin(CmpL,ECall(TypeVar(f),[EVar(x)]),EInt(10))"},
      {"function f < x", "EBin(CmpL,ECode(f),EVar(x))"},
      {"10 < i", "EBin(CmpL,EInt(10),EVar(i))"},
      {"i > 10", "EBin(CmpG,EVar(i),EInt(10))"},
      {"i <= 10", "EBin(CmpLE,EVar(i),EInt(10))"},
      {"-x < @3", ""},
      {"1 < x < @3", ""},
      {"a[i] < b < c@", ""},
      {"a < b > (c)", "ECall(ParamType(a,[TypeVar(b)]),[EVar(c)])"},
      {"a < b > @c", ""},
      {"function f<integer@>", ""},

      // Calls, method calls and their callees.
      {"f(x)", "ECall(TypeVar(f),[EVar(x)])"},
      {"foo(x)", "ECall(JCustom(foo),[EVar(x)])"},
      {"push<integer>(l, 1)", "ECall(ParamType(push,[JInt]),[EVar(l),EInt(1)])"},
      {"T<integer>(x)", "ECall(ParamType(T,[JInt]),[EVar(x)])"},
      {"integer(x)", "ECall(JInt,[EVar(x)])"},
      {"code(real(1), string(2), boolean(3))",
       "ECall(JCode,[ECall(JReal,[EInt(1)]),ECall(JString,[EInt(2)]),ECall(JBool,[EInt(3)])])"},
      {"integer@<integer>(x)", ""},
      {"a.b(c)", "EMethod(TypeVar(a),b,[EVar(c)])"},
      {"List<integer>.create()", "EMethod(ParamType(List,[JInt]),create,[])"},
      {"integer.foo()", "EMethod(JInt,foo,[])"},
      {"x.f@<integer>(1)", ""},
      {"x.@integer()", ""},

      // Argument and type-argument lists: only the first element may be empty.
      {"f()", "ECall(TypeVar(f),[])"},
      {"f(, x)", "ECall(TypeVar(f),[EVar(x)])"},
      {"f(, x, y)", "ECall(TypeVar(f),[EVar(x),EVar(y)])"},
      {"f(,@)", ""},
      {"f(x,@)", ""},
      {"f(, @, x)", ""},
      {"f(a,@\nb)", ""},
      {"Foo<>(1)", "ECall(ParamType(Foo,[]),[EInt(1)])"},
      {"Foo<, T>(1)", "ECall(ParamType(Foo,[TypeVar(T)]),[EInt(1)])"},
      {"Foo<T, U>(1)", "ECall(ParamType(Foo,[TypeVar(T),TypeVar(U)]),[EInt(1)])"},
      {"Foo<T,@>(1)", ""},
      {"Foo<,@>(1)", ""},
      {"Foo<, @, T>(1)", ""},
      {"Map<K, List<V>>(1)",
       "ECall(ParamType(Map,[TypeVar(K),ParamType(List,[TypeVar(V)])]),[EInt(1)])"},
      {"Map<List<K>, V>(1)",
       "ECall(ParamType(Map,[ParamType(List,[TypeVar(K)]),TypeVar(V)]),[EInt(1)])"},
      {"A<B<C<D>, E>, F<>>(1)",
       "ECall(ParamType(A,[ParamType(B,[ParamType(C,[TypeVar(D)]),TypeVar(E)]),"
       "ParamType(F,[])]),[EInt(1)])"},

      // Lists inside lists of their own kind.
      {"f(a, g(b, c), d)",
       "ECall(TypeVar(f),[EVar(a),ECall(TypeVar(g),[EVar(b),EVar(c)]),EVar(d)])"},
      {"f(g(h(a), b), c)",
       "ECall(TypeVar(f),[ECall(TypeVar(g),[ECall(TypeVar(h),[EVar(a)]),EVar(b)]),EVar(c)])"},
      {"f(, g(, a), b)", "ECall(TypeVar(f),[ECall(TypeVar(g),[EVar(a)]),EVar(b)])"},
      {"f(g(), a[h(b, c)])",
       "ECall(TypeVar(f),[ECall(TypeVar(g),[]),EArray(a,ECall(TypeVar(h),[EVar(b),EVar(c)]))])"},
      {"o.m(p.n(a, b), c)",
       "EMethod(TypeVar(o),m,[EMethod(TypeVar(p),n,[EVar(a),EVar(b)]),EVar(c)])"},
      {"f<A<B>>(g<C>(x), y)",
       "ECall(ParamType(f,[ParamType(A,[TypeVar(B)])]),[ECall(ParamType(g,[TypeVar(C)]),[EVar(x)]),"
       "EVar(y)])"},
      {"f(g(a, @), b)", ""},

      // Primaries.
      {"42", "EInt(42)"},
      {"123456789012345678901234567890", "EInt(123456789012345678901234567890)"},
      {"18446744073709551615", "EInt(18446744073709551615)"},
      {"18446744073709551616", "EInt(18446744073709551616)"},
      {"000000000000000000000000000017", "EInt(17)"},
      {"0x1F", "EInt(31)"},
      {"0xFFff", "EInt(65535)"},
      {"0xFFFFFFFFFFFFFFFF", "EInt(18446744073709551615)"},
      {"0x10000000000000000", "EInt(18446744073709551616)"},
      {"0x00000000000000000000001", "EInt(1)"},
      {"'a'", "EInt(97)"},
      {"'0'", "EInt(48)"},
      {"'abcd'", "EInt(1633837924)"},
      {".5", "EReal(0.5)"},
      {"2.5", "EReal(2.5)"},
      {R"("a\"b\n")", R"(EString("a\"b\n"))"},
      {"null", "ENull"},
      {"true", "EBool(true)"},
      {"false", "EBool(false)"},
      {"function f", "ECode(f)"},
      {"function @integer", ""},
      {"a[i + 1]", "EArray(a,EBin(Add,EVar(i),EInt(1)))"},
      {"-1", "EUnary(Neg,EInt(1))"},

      // Nothing follows a primary but an infix operator.
      {"a[1]@[2]", ""},
      {"a[i]@(x)", ""},
      {"f(a)@[1]", ""},
      {"(f)@(x)", ""},
      {"f(x)@.g()", ""},
      {"a.b@", ""},
      {"a.b@.c()", ""},
      {"integer@", ""},
      {"true@(1)", ""},
      {"a @b", ""},
      {"a + @", ""},
  };
  // The line feed before the footer ends the return statement. A text that breaks off, such as
  // "a.b", therefore fails at that line feed and not at the end of input.
  checkCases(cases, kHeader + "return ", "\n" + kFooter, [](const std::string& dump) {
    // The case's dump is the returned value alone, so the return, the body's list, the function
    // and the program's list are all added here.
    return "[Function(NotConstant,TypeVar(f),[],absent,[Return(present(" + dump + "))])]";
  });
}

// Line feeds separate statements, and blank or comment lines between them leave nothing in the
// tree. An empty else gives the same tree as no else. The elseif branches form one flat list of
// condition and body pairs, which is why the nested case checks that inner branches do not end up
// in the outer list. Locals are accepted anywhere in a body, also inside loops and conditionals.
TEST(Grammar, Statements) {
  // Several marked cases show how statements are narrower than expressions. "call" takes a plain
  // name, so neither type arguments nor a method may follow it; "set" takes no index; an array
  // local takes no initial value. A condition and its "then" share a line, so "if a" fails at the
  // line feed. A second "function" fails at that word, because the body is still waiting for its
  // endfunction.
  const std::vector<Case> cases = {
      {"", "[]"},
      {"\n\nreturn\n\n// note\n\n", "[Return(absent)]"},
      {"return\nreturn 0\n", "[Return(absent),Return(present(EInt(0)))]"},
      {"local integer x\nlocal integer y = 1\nlocal real array a\n",
       "[Local(JInt,x,absent),Local(JInt,y,present(EInt(1))),LocalArray(JReal,a)]"},
      {"local T x\nlocal List<integer> l\n",
       "[Local(TypeVar(T),x,absent),Local(ParamType(List,[JInt]),l,absent)]"},
      {"local integer array a @= 0\n", ""},
      {"local integer @\n", ""},
      {"loop\nendloop\n", "[Loop([])]"},
      {"loop\nexitwhen i > 10\nset i = i + 1\nendloop\n",
       "[Loop([Exitwhen(EBin(CmpG,EVar(i),EInt(10))),Set(i,EBin(Add,EVar(i),EInt(1)))])]"},
      {"loop @x\nendloop\n", ""},
      {"loop\nendloop @x\n", ""},
      {"exitwhen true\n", "[Exitwhen(EBool(true))]"},
      {"call f(1, 2)\ncall f()\ncall f(, 1)\n",
       "[Call(f,[EInt(1),EInt(2)]),Call(f,[]),Call(f,[EInt(1)])]"},
      {"call f@<integer>(1)\n", ""},
      {"call o@.m()\n", ""},
      {"@f(1)\n", ""},
      {"set a.b.c = 1\nset i = 0\n", "[Set(a.b.c,EInt(1)),Set(i,EInt(0))]"},
      {"set a@[1] = 2\n", ""},
      {"set a = 1 @set b = 2\n", ""},
      {"if c then\nendif\n", "[If(EVar(c),[],[],[])]"},
      {"if c then\nelse\nendif\n", "[If(EVar(c),[],[],[])]"},
      {"if a then\nreturn 1\nelseif b then\nreturn 2\nelse\nreturn 3\nendif\n",
       "[If(EVar(a),[Return(present(EInt(1)))],[(EVar(b),[Return(present(EInt(2)))])],"
       "[Return(present(EInt(3)))])]"},
      {"if a then\nelseif b then\ncall f()\nelseif c then\nelseif d then\nendif\n",
       "[If(EVar(a),[],[(EVar(b),[Call(f,[])]),(EVar(c),[]),(EVar(d),[])],[])]"},
      {"if c then\n\nreturn\n\nelseif d then\n\nelse\n\nendif\n",
       "[If(EVar(c),[Return(absent)],[(EVar(d),[])],[])]"},
      // Conditionals inside each branch of a conditional keep their own branches.
      {"if a then\nif b then\nelseif c then\nendif\nelseif d then\nif e then\nelseif f then\n"
       "elseif g then\nendif\nelseif h then\nelse\nif i then\nelseif j then\nendif\nendif\n",
       "[If(EVar(a),[If(EVar(b),[],[(EVar(c),[])],[])],"
       "[(EVar(d),[If(EVar(e),[],[(EVar(f),[]),(EVar(g),[])],[])]),(EVar(h),[])],"
       "[If(EVar(i),[],[(EVar(j),[])],[])])]"},
      {"if a then\nelse\n@elseif b then\nendif\n", ""},
      {"if a then\nelse\n@else\nendif\n", ""},
      {"if a then\nelse @if b then\nendif\nendif\n", ""},
      {"if a@\nthen\nendif\n", ""},
      {"if a then @return\nendif\n", ""},
      {"if i < @10 then\nendif\n", ""},
      {"if (i) < 10 then\nendif\n", "[If(EBin(CmpL,EVar(i),EInt(10)),[],[],[])]"},
      {"set x = 1\nloop\nlocal integer y\nif c then\nlocal real z\nendif\nendloop\nlocal code w\n",
       "[Set(x,EInt(1)),Loop([Local(JInt,y,absent),If(EVar(c),[Local(JReal,z,absent)],[],[])]),"
       "Local(JCode,w,absent)]"},
      {"@function g takes nothing returns nothing\n", ""},
      {"@constant local integer x\n", ""},
  };
  // The header moves the marked places by 41: "loop @x" must fail at 41 + 5 = 46.
  checkCases(cases, kHeader, kFooter, [](const std::string& dump) {
    // Here a case's dump is the whole statement list with its brackets, so none are added around
    // it, unlike for a single expression.
    return "[Function(NotConstant,TypeVar(f),[],absent," + dump + ")]";
  });
}

// These texts are whole programs. "constant" may precede a function, a native or a plain global,
// but not a type, a struct, a globals block or a global array. Parameters are either "nothing" or
// a list without empty elements; the leading comma that calls allow is refused here. A function's
// name may carry type parameters, a native's may not.
TEST(Grammar, Declarations) {
  // Blank lines are skipped between declarations, but not inside a struct or a globals block,
  // where an empty line fails at its own line feed. A comment there does not help, since it ends
  // before the line feed: "// note" fails just after the "e". Fields take neither an initial value
  // nor "array". The grammar itself accepts a built-in type as a struct's name, so "struct
  // integer" gives a tree.
  const std::vector<Case> cases = {
      {"", "[]"},
      {"\n  \n// only a comment\n\t\n", "[]"},
      {"// no line feed after me", "[]"},
      {"function f takes nothing returns nothing\nendfunction\n",
       "[Function(NotConstant,TypeVar(f),[],absent,[])]"},
      {"\n\nfunction f takes nothing returns nothing\nendfunction\n\n// between\n\n"
       "native g takes nothing returns nothing\n\n",
       "[Function(NotConstant,TypeVar(f),[],absent,[]),Native(NotConstant,g,[],absent)]"},
      {"native f takes nothing returns nothing\n", "[Native(NotConstant,f,[],absent)]"},
      {"constant function f takes nothing returns nothing\nendfunction\n",
       "[Function(Constant,TypeVar(f),[],absent,[])]"},
      {"constant native f takes integer a, real b returns integer\n",
       "[Native(Constant,f,[(JInt,a),(JReal,b)],present(JInt))]"},
      {"function Pair<A, B> takes T x, List<T> l returns B\nendfunction\n",
       "[Function(NotConstant,ParamType(Pair,[TypeVar(A),TypeVar(B)]),"
       "[(TypeVar(T),x),(ParamType(List,[TypeVar(T)]),l)],present(TypeVar(B)),[])]"},
      {"constant @globals\nendglobals\n", ""},
      {"constant @type a extends b\n", ""},
      {"constant @struct S\nendstruct\n", ""},
      {"native f takes @returns nothing\n", ""},
      {"native f takes @, integer a returns nothing\n", ""},
      {"native f takes integer a, @returns nothing\n", ""},
      {"native f@<T> takes nothing returns nothing\n", ""},
      {"native f takes nothing returns nothing @x\n", ""},
      {"function f takes nothing returns nothing\nendfunction @x\n", ""},
      {"type unit extends handle\n", "[Type(unit,JCustom(handle))]"},
      {"type u extends T\n", "[Type(u,TypeVar(T))]"},
      {"type unit extends@\nhandle\n", ""},
      {"struct Vec\nendstruct\n", "[Struct(JCustom(Vec),[])]"},
      {"struct T\nendstruct\n", "[Struct(TypeVar(T),[])]"},
      {"struct integer\nendstruct\n", "[Struct(JInt,[])]"},
      {"struct Point\ninteger x\nreal y\nList<T> l\nendstruct\n",
       "[Struct(JCustom(Point),[(JInt,x),(JReal,y),(ParamType(List,[TypeVar(T)]),l)])]"},
      {"struct Point\ninteger x @= 0\nendstruct\n", ""},
      {"struct Point\ninteger @array x\nendstruct\n", ""},
      {"struct Point\n@\ninteger x\nendstruct\n", ""},
      {"struct Point\ninteger x\n@\nendstruct\n", ""},
      {"struct Point\n// note@\nendstruct\n", ""},
      {"globals\nendglobals\n", "[Globals([])]"},
      {"globals\nconstant integer N = 5\nconstant integer M\ninteger array A\nreal x\n"
       "string s = \"a\"\nendglobals\n",
       "[Globals([Global(Constant,JInt,N,present(EInt(5))),Global(Constant,JInt,M,absent),"
       "GlobalArray(JInt,A),Global(NotConstant,JReal,x,absent),"
       "Global(NotConstant,JString,s,present(EString(\"a\")))])]"},
      {"globals\n@\nendglobals\n", ""},
      {"globals\ninteger x\n@\nendglobals\n", ""},
      {"globals\n  // note@\ninteger x\nendglobals\n", ""},
      {"globals\nconstant integer @array A\nendglobals\n", ""},
      {"globals\ninteger array A @= 0\nendglobals\n", ""},
      {"globals @integer x\nendglobals\n", ""},

      // Every declaration ends with a line feed.
      {"function f takes nothing returns nothing\nendfunction@", ""},
      {"function f takes nothing returns nothing\n@", ""},
      {"native f takes nothing returns nothing@", ""},
      {"type unit extends handle@", ""},
      {"globals\nendglobals@", ""},
      {"struct S\nendstruct@", ""},

      // Statements belong in function bodies.
      {"\n@set x = 1\n", ""},
      {"@return\n", ""},
  };
  // With nothing around the text, a marker's place is the offset in the program, and one at the
  // very end means the end of input: "globals\nendglobals" has 8 + 10 = 18 characters and must
  // fail at offset 18.
  checkCases(cases, "", "", [](const std::string& dump) { return dump; });
}

// A target cannot simply be the stretch of source from its first part to its last, as "a . b"
// would then differ from "a.b". The case with three statements mixes both spellings in one
// program, to show that one target's layout does not affect the next.
TEST(Grammar, DottedTargetsDoNotDependOnTheLayoutBetweenTheirParts) {
  // Blanks, carriage returns and byte-order marks between the parts are skipped; the target is
  // the names joined by ".". A line comment cannot stand between them: it ends at a line feed.
  const std::vector<Case> cases = {
      {"set a.b = 1\n", "[Set(a.b,EInt(1))]"},
      {"set a . b = 1\n", "[Set(a.b,EInt(1))]"},
      {"set a .b = 1\n", "[Set(a.b,EInt(1))]"},
      {"set a. b = 1\n", "[Set(a.b,EInt(1))]"},
      {"set a\t.\t\tb = 1\n", "[Set(a.b,EInt(1))]"},
      {"set a\r.\rb = 1\n", "[Set(a.b,EInt(1))]"},
      {"set a\xEF\xBB\xBF.\xEF\xBB\xBF\xEF\xBB\xBF b = 1\n", "[Set(a.b,EInt(1))]"},
      {"set abc . de  .  f = 1\n", "[Set(abc.de.f,EInt(1))]"},
      {"set a.b . c.d = 1\n", "[Set(a.b.c.d,EInt(1))]"},
      {"set a . b.c . d = 1\n", "[Set(a.b.c.d,EInt(1))]"},
      {"set a . b = 1\nset a.b = 2\nset a .b.c = 3\n",
       "[Set(a.b,EInt(1)),Set(a.b,EInt(2)),Set(a.b.c,EInt(3))]"},
      {"set a // note@\n.b = 1\n", ""},
      {"set a .@. b = 1\n", ""},
      {"set a . @= 1\n", ""},
  };
  // The comment case fails at the line feed after "note", at 41 + 13 = 54, before the ".b" of the
  // next line is reached. The other two fail where a name is due after a dot.
  checkCases(cases, kHeader, kFooter, [](const std::string& dump) {
    // The dump is again the full statement list, since one case holds three statements.
    return "[Function(NotConstant,TypeVar(f),[],absent," + dump + ")]";
  });
}

}  // namespace
}  // namespace velmo
