/*
 * Checks the expansion from source text to output text, comparing each result as one string that
 * holds either the plain program or "error: " and a message. Tables of small programs fix which
 * instances are made, where they stand, how they are named and which failure wins. Further tests
 * work on the two bounds, maxPasses and maxInstanceText, with programs that grow without end and
 * with limits set exactly at and just below what a program needs. The last test nests types,
 * expressions and statements thousands of levels deep.
 */
#include "expand/expansion.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "expand/expansion_testing.h"

namespace velmo {
namespace {

using testing::expanded;

// The lines of a program, each ended by a line feed.
std::string lines(std::initializer_list<std::string_view> text) {
  std::string result;
  for (const std::string_view line : text) {
    (result += line) += '\n';
  }
  return result;
}

// Must stay above kDeeper, kWider and kMore, whose initialisers read it: variables at namespace
// scope in one file are initialised in the order of their definitions. The header holds no type
// arguments, so the same string serves in inputs and in expected outputs.
const std::string kMainHeader = "function main takes nothing returns nothing";

// One row of a table; the name appears only in the message of a failed comparison.
struct Case {
  const char* name;
  std::string input;
  std::string output;  // or "error: " and the message
};

// Compares whole texts, so a wrong order, a missing instance or a stray line fails as surely as a
// wrong name. EXPECT_EQ lets the remaining rows run after a mismatch.
void runCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    EXPECT_EQ(expanded(c.input), c.output) << c.name << "\n" << c.input;
  }
}

// Two orders meet in the expected texts. Templates keep their places in the source, and at each
// place the instances stand by pass first and by request within the pass. In the row about a later
// pass, main asks for f<integer> and g<real>, so pass 1 makes f_integer and g_real. Only f_integer
// then asks for g<integer>, made in pass 2. So g_real comes before g_integer, although integer
// sorts before real.
TEST(Expansion, PlacesInstancesBeforeTheirTemplatesAndRenames) {
  // An instance is named from the bindings and a use from its own arguments, so the two can
  // differ. Pair<T,T> asked for with <integer,real> binds T to integer, then to real: the struct
  // becomes Pair_real_real while the local keeps Pair_integer_real. Likewise f<List<T>> called as
  // f<Set<integer>> yields f_List_integer beside a call of f_Set_integer. A template that is
  // itself dropped still gives its concrete requests: unused<T> calls make<real>, and so make_real
  // appears.
  runCases({
      {"a struct and a function instance, each where its template stood",
       lines({"struct List<T>", "\tT head", "endstruct",
              "function push<T> takes List<T> l, T x returns List<T>", "\tlocal List<T> tmp",
              "\treturn l", "endfunction", kMainHeader, "\tlocal List<integer> a",
              "\tset a = push<integer>(a, 1)", "endfunction"}),
       lines({"struct List_integer", "\tinteger head", "endstruct",
              "function push_integer takes List_integer l, integer x returns List_integer",
              "\tlocal List_integer tmp", "\treturn l", "endfunction", kMainHeader,
              "\tlocal List_integer a", "\tset a = push_integer(a,1)", "endfunction"})},
      {"the requests of one pass in ascending order: built-in types first",
       lines({"function pair<T> takes T x returns nothing", "endfunction", kMainHeader,
              "\tset a = pair<real>(1)", "\tset a = pair<List<integer>>(1)",
              "\tset a = pair<integer>(1)", "endfunction"}),
       lines({"function pair_integer takes integer x returns nothing", "endfunction",
              "function pair_real takes real x returns nothing", "endfunction",
              "function pair_List_integer takes List_integer x returns nothing", "endfunction",
              kMainHeader, "\tset a = pair_real(1)", "\tset a = pair_List_integer(1)",
              "\tset a = pair_integer(1)", "endfunction"})},
      {"a later pass puts its instances after those of earlier passes",
       lines({"function g<T> takes T x returns nothing", "endfunction",
              "function f<T> takes T x returns nothing", "\tset a = g<T>(x)", "endfunction",
              kMainHeader, "\tset a = f<integer>(1)", "\tset a = g<real>(1)", "endfunction"}),
       lines({"function g_real takes real x returns nothing", "endfunction",
              "function g_integer takes integer x returns nothing", "endfunction",
              "function f_integer takes integer x returns nothing", "\tset a = g_integer(x)",
              "endfunction", kMainHeader, "\tset a = f_integer(1)", "\tset a = g_real(1)",
              "endfunction"})},
      {"names in character order: capitals first, a prefix first",
       lines({"function f<T> takes T x returns nothing", "endfunction", kMainHeader,
              "\tset a = f<pair>(1)", "\tset a = f<Pair>(1)", "\tset a = f<PairX>(1)",
              "\tset a = f<List>(1)", "endfunction"}),
       lines({"function f_List takes List x returns nothing", "endfunction",
              "function f_Pair takes Pair x returns nothing", "endfunction",
              "function f_PairX takes PairX x returns nothing", "endfunction",
              "function f_pair takes pair x returns nothing", "endfunction", kMainHeader,
              "\tset a = f_pair(1)", "\tset a = f_Pair(1)", "\tset a = f_PairX(1)",
              "\tset a = f_List(1)", "endfunction"})},
      {"a later binding of a variable replaces an earlier one",
       lines({"struct Pair<T,T>", "\tT first", "endstruct", kMainHeader,
              "\tlocal Pair<integer,real> p", "endfunction"}),
       lines({"struct Pair_real_real", "\treal first", "endstruct", kMainHeader,
              "\tlocal Pair_integer_real p", "endfunction"})},
      {"a parameterised parameter matches an argument of any name",
       lines({"function f<List<T>> takes T x returns nothing", "endfunction", kMainHeader,
              "\tset a = f<Set<integer>>(1)", "endfunction"}),
       lines({"function f_List_integer takes integer x returns nothing", "endfunction", kMainHeader,
              "\tset a = f_Set_integer(1)", "endfunction"})},
      {"a parameter that is a plain type matches itself and binds nothing",
       lines({"function k<T,integer> takes T x returns nothing", "endfunction", kMainHeader,
              "\tset a = k<real,integer>(1)", "endfunction"}),
       lines({"function k_real_integer takes real x returns nothing", "endfunction", kMainHeader,
              "\tset a = k_real_integer(1)", "endfunction"})},
      {"a hand-written instance stays beside the template's",
       lines({"function f<integer> takes nothing returns nothing", "endfunction",
              "function f<T> takes nothing returns nothing", "\tlocal T x", "endfunction",
              kMainHeader, "\tset a = f<integer>()", "endfunction"}),
       lines({"function f_integer takes nothing returns nothing", "endfunction",
              "function f_integer takes nothing returns nothing", "\tlocal integer x",
              "endfunction", kMainHeader, "\tset a = f_integer()", "endfunction"})},
      {"empty type arguments are concrete",
       lines({"struct Foo<>", "\tinteger x", "endstruct", kMainHeader, "\tlocal Foo<> f",
              "\tset a = foo<>()", "endfunction"}),
       lines({"struct Foo_", "\tinteger x", "endstruct", kMainHeader, "\tlocal Foo_ f",
              "\tset a = foo_()", "endfunction"})},
      {"one-character names are type variables, also outside templates",
       lines({"struct S", "endstruct", "function f takes nothing returns nothing",
              "\tlocal List<X> l", "\tlocal T<integer> t", "\tset a = g(x)", "endfunction"}),
       lines({"struct S", "endstruct", "function f takes nothing returns nothing",
              "\tlocal List<X> l", "\tlocal T_integer t", "\tset a = g(x)", "endfunction"})},
      {"a call instantiates only functions, a local only structs",
       lines({"struct Box<T>", "\tT item", "endstruct", "function Box<T> takes T x returns nothing",
              "endfunction", "struct Only<T>", "endstruct",
              "function only<T> takes nothing returns nothing", "endfunction", kMainHeader,
              "\tlocal Box<integer> b", "\tset a = Box<real>(1)", "\tset a = Only<real>()",
              "\tlocal only<real> o", "endfunction"}),
       lines({"struct Box_integer", "\tinteger item", "endstruct",
              "function Box_real takes real x returns nothing", "endfunction", kMainHeader,
              "\tlocal Box_integer b", "\tset a = Box_real(1)", "\tset a = Only_real()",
              "\tlocal only_real o", "endfunction"})},
      {"requests from global initial values and from templates never instantiated",
       lines({"globals", "\tinteger g = make<integer>()", "endglobals",
              "function make<T> takes nothing returns nothing", "endfunction",
              "function unused<T> takes nothing returns nothing", "\tset a = make<real>()",
              "\tlocal U u", "endfunction"}),
       lines({"globals", "integer g = make_integer()", "endglobals",
              "function make_integer takes nothing returns nothing", "endfunction",
              "function make_real takes nothing returns nothing", "endfunction"})},
      {"what asks for nothing: arrays, methods, globals, parameters, members, type arguments",
       lines({"struct List<T>", "endstruct", "struct Pair<T,U>", "endstruct", "globals",
              "\tList<real> g", "endglobals", "function f takes List<integer> p returns List<code>",
              "\tlocal List<string> array a", "\tset a = List<boolean>.get(1)",
              "\tlocal List<Pair<integer,real>> l", "endfunction"}),
       lines({"struct List_Pair_integer_real", "endstruct", "globals", "List_real g", "endglobals",
              "function f takes List_integer p returns List_code", "\tlocal List_string array a",
              "\tset a = List_boolean.get(1)", "\tlocal List_Pair_integer_real l", "endfunction"})},
      {"a request that meets no template changes nothing, and one used twice is made once",
       lines({"function f<T> takes nothing returns nothing", "\tset a = f<T>()",
              "\tset a = missing<T>()", "endfunction", kMainHeader, "\tset a = f<integer>()",
              "\tset a = f<integer>()", "endfunction"}),
       lines({"function f_integer takes nothing returns nothing", "\tset a = f_integer()",
              "\tset a = missing_integer()", "endfunction", kMainHeader, "\tset a = f_integer()",
              "\tset a = f_integer()", "endfunction"})},
      {"a variable callee or receiver takes the bound type, which may ask for more",
       lines({"struct List<T>", "endstruct", "function List<T> takes nothing returns nothing",
              "endfunction", "function f<T> takes nothing returns nothing", "\tset a = T(1)",
              "\tset a = T.get()", "endfunction", kMainHeader, "\tset a = f<List<integer>>()",
              "endfunction"}),
       lines({"function List_integer takes nothing returns nothing", "endfunction",
              "function f_List_integer takes nothing returns nothing", "\tset a = List_integer(1)",
              "\tset a = List_integer.get()", "endfunction", kMainHeader,
              "\tset a = f_List_integer()", "endfunction"})},
      {"only templates: nothing left",
       lines({"function f<T> takes nothing returns nothing", "endfunction", "struct S<T>",
              "endstruct"}),
       ""},
  });
}

// Each program fails in one or more ways, and the expected message shows which failure is raised.
// An unbound variable is spelled "not found" for a function and "not foudn" for a struct, so the
// row with both kinds can tell them apart: main asks for S<integer> first, yet the function's
// message wins. In the row about order within a kind, b<integer,real> comes first in the source,
// but a<integer> sorts before it and its failure is the one reported.
TEST(Expansion, StopsAtTheFirstFailure) {
  // Put in front of some failing programs: its text is ready before the failure happens, and the
  // expected result is still the message alone.
  const std::string plain = lines({"function p takes nothing returns nothing", "endfunction"});
  runCases({
      {"more arguments than parameters",
       lines({"function f<T> takes nothing returns nothing", "endfunction", kMainHeader,
              "\tset a = f<integer,real>()", "endfunction"}),
       "error: Different length!"},
      {"fewer arguments than parameters, inside a parameterised parameter",
       lines({"function f<List<T,U>> takes nothing returns nothing", "endfunction", kMainHeader,
              "\tset a = f<Set<integer>>()", "endfunction"}),
       "error: Different length!"},
      {"the length before the pairs of the same list",
       lines({"function k<T,integer> takes nothing returns nothing", "endfunction", kMainHeader,
              "\tset a = k<real>()", "endfunction"}),
       "error: Different length!"},
      {"a plain parameter against another type",
       lines({"function k<T,integer> takes nothing returns nothing", "endfunction", kMainHeader,
              "\tset a = k<real,real>()", "endfunction"}),
       "error: Type argument mismatch"},
      {"a parameterised parameter against a plain type",
       lines({"function f<List<T>> takes nothing returns nothing", "endfunction", kMainHeader,
              "\tset a = f<integer>()", "endfunction"}),
       "error: Type argument mismatch"},
      {"an unbound variable in a function",
       plain + lines({"function f<T> takes nothing returns nothing", "\tlocal U u", "endfunction",
                      kMainHeader, "\tset a = f<integer>()", "endfunction"}),
       "error: typevar not found"},
      {"an unbound variable in a struct",
       plain + lines({"struct S<T>", "\tU m", "endstruct", kMainHeader, "\tlocal S<integer> s",
                      "endfunction"}),
       "error: typevar not foudn"},
      {"every template of the name gets an instance, and one of them fails",
       lines({"function f<T> takes nothing returns nothing", "endfunction",
              "function f<T,U> takes nothing returns nothing", "endfunction", kMainHeader,
              "\tset a = f<integer>()", "endfunction"}),
       "error: Different length!"},
      {"function requests before struct requests",
       lines({"struct S<T>", "\tU m", "endstruct", "function f<T> takes nothing returns nothing",
              "\tlocal U u", "endfunction", kMainHeader, "\tlocal S<integer> s",
              "\tset a = f<integer>()", "endfunction"}),
       "error: typevar not found"},
      {"within a kind, the first request in order fails first",
       lines({"function a<T> takes nothing returns nothing", "\tlocal U u", "endfunction",
              "function b<T> takes nothing returns nothing", "endfunction", kMainHeader,
              "\tset x = b<integer,real>()", "\tset x = a<integer>()", "endfunction"}),
       "error: typevar not found"},
      {"a failure found in a later pass",
       lines({"function f<T> takes nothing returns nothing", "\tset a = g<T,T>()", "endfunction",
              "function g<T> takes nothing returns nothing", "endfunction", kMainHeader,
              "\tset a = f<integer>()", "endfunction"}),
       "error: Different length!"},
  });
}

// A template that asks for a bigger instance of itself in every pass.
const std::string kDeeper =
    lines({"function f<T> takes nothing returns nothing", "\tset a = f<List<T>>()", "endfunction",
           kMainHeader, "\tset a = f<integer>()", "endfunction"});
// The plain name of the bound type more than doubles with every pass: integer has 7 characters,
// Pair_integer_integer 4 + 2 + 7 + 7 = 20, and the next one 4 + 2 + 20 + 20 = 46. The number of
// instances stays at one a pass, so it is their length that meets the text bound.
const std::string kWider =
    lines({"function f<T> takes nothing returns nothing", "\tset a = f<Pair<T,T>>()", "endfunction",
           kMainHeader, "\tset a = f<integer>()", "endfunction"});
// Every instance asks for two new ones, so pass n makes 2^(n-1) instances: 1, 2, 4, 8 and so on.
// The names grow by only two characters a pass; here it is the count that fills the text bound.
const std::string kMore = lines({"function f<T> takes nothing returns nothing",
                                 "\tset a = f<A<T>>()", "\tset a = f<B<T>>()", "endfunction",
                                 kMainHeader, "\tset a = f<integer>()", "endfunction"});

// Growth in depth, in length and in number must each end in an error. Which bound stops a program
// depends on how fast its text grows compared with its passes.
TEST(Expansion, StopsARunawayExpansion) {
  // The input is a pointer to one of the constants above, so rows can share a program without
  // copying it.
  struct Limited {
    const char* name;
    const std::string* input;
    ExpansionLimits limits;
    const char* message;
  };
  // Empty braces take the default limits. With {40, 1 << 20}, kMore would have 2^21 - 1 = 2097151
  // instances after 21 passes, more than the 1048576 characters allowed even at one character
  // each, so the text bound comes well before pass 40. With {5, 1 << 20} it makes 1 + 2 + 4 + 8 +
  // 16 = 31 short instances, which fit, and the requests found for a sixth pass raise the depth
  // error.
  for (const Limited& c : std::vector<Limited>{
           {"a type one level deeper in every pass", &kDeeper, {}, "Instantiation depth exceeded"},
           {"a type twice as long in every pass", &kWider, {}, "Expansion too large"},
           {"twice as many instances in every pass", &kMore, {40, 1 << 20}, "Expansion too large"},
           {"small bounds", &kDeeper, {5, 1 << 20}, "Instantiation depth exceeded"},
           {"small bounds", &kMore, {5, 1 << 20}, "Instantiation depth exceeded"},
       }) {
    EXPECT_EQ(expanded(*c.input, c.limits), std::string("error: ") + c.message) << c.name;
  }
}

// Both bounds are inclusive: a program that needs exactly the limit expands, and one that needs a
// single pass or character more fails.
TEST(Expansion, BoundsAreTheLastAllowedValues) {
  // Three passes make instances (f, g, h), a fourth finds nothing new.
  const std::string chain =
      lines({"function h<T> takes nothing returns nothing", "endfunction",
             "function g<T> takes nothing returns nothing", "\tset a = h<List<T>>()", "endfunction",
             "function f<T> takes nothing returns nothing", "\tset a = g<List<T>>()", "endfunction",
             kMainHeader, "\tset a = f<integer>()", "endfunction"});
  // Pass 1 makes f<integer> and pass 2 makes g<List<integer>>. That leaves h<List<List<integer>>>
  // as a new request when both allowed passes are used up.
  EXPECT_EQ(expanded(chain, {2, 1 << 20}), "error: Instantiation depth exceeded");
  // Three passes are enough, because the search after them finds nothing new and is not counted
  // against the limit.
  const std::string output = expanded(chain, {3, 1 << 20});
  // The measurements below are taken from this output, so the test ends here if it is an error
  // message.
  ASSERT_FALSE(output.starts_with("error")) << output;

  // The instances print to exactly their measured text.
  const std::string mainText = lines({kMainHeader, "\tset a = f_integer()", "endfunction"});
  // The templates are dropped and main stands last in the source, so whatever precedes main's text
  // was printed from instances. Checking the ending first also keeps the subtraction below from
  // wrapping around.
  ASSERT_TRUE(output.ends_with(mainText)) << output;
  const std::size_t instanceText = output.size() - mainText.size();
  // The total measured from the output must agree with the length that the expansion works out
  // before it prints anything. At exactly this bound the output is unchanged.
  EXPECT_EQ(expanded(chain, {3, instanceText}), output);
  // One character less and the last instance goes over the bound.
  EXPECT_EQ(expanded(chain, {3, instanceText - 1}), "error: Expansion too large");
}

// When a pass both fails and passes its text bound, the message depends on the text of the
// instances that stand before the failure. For one request those instances stand in the order of
// their templates in the source, so swapping the two templates changes what counts.
TEST(Expansion, OnlyTheTextBeforeAFailureCanMakeItTooLarge) {
  // One request meets two templates of its name; the one with two parameters fails.
  const char* const one = "function f<T> takes nothing returns nothing\nendfunction";
  // The call gives one type argument, so binding it to these two parameters raises "Different
  // length!".
  const char* const two = "function f<T,U> takes nothing returns nothing\nendfunction";
  const char* const call = "\tset a = f<integer>()";
  // The length of the one instance that succeeds, taken as the whole output less the text of main.
  // Measuring it keeps the limits below right if the printed form changes.
  const std::size_t instanceText =
      expanded(lines({one, kMainHeader, call, "endfunction"})).size() -
      lines({kMainHeader, "\tset a = f_integer()", "endfunction"}).size();
  // Hides the outer Case within this test and adds a text bound for each row.
  struct Case {
    const char* name;
    std::string input;
    std::uint64_t maxText;
    const char* message;
  };
  // In the first two rows the good template comes first, so its text counts: a bound of
  // instanceText just holds it and the length error is raised, while instanceText - 1 does not and
  // the size error comes first. In the last row the failing template comes first. The text before
  // it is 0, which does not exceed a bound of 0, so the length error wins although the later
  // instance could not fit.
  for (const Case& c : std::vector<Case>{
           {"the instance before the failure fits",
            lines({one, two, kMainHeader, call, "endfunction"}), instanceText, "Different length!"},
           {"the instance before the failure is too large",
            lines({one, two, kMainHeader, call, "endfunction"}), instanceText - 1,
            "Expansion too large"},
           {"the instance after the failure is too large",
            lines({two, one, kMainHeader, call, "endfunction"}), 0, "Different length!"},
       }) {
    // The pass limit of 3 plays no part, since each program fails in its first pass.
    EXPECT_EQ(expanded(c.input, {3, c.maxText}), std::string("error: ") + c.message) << c.name;
  }
}

// No declaration is added or dropped, but the text is the printer's own form and not a copy of the
// input.
TEST(Expansion, GivesBackAProgramWithoutTemplatesAsItWas) {
  const std::string plain = lines({kMainHeader, "\tset a = f(1)", "\tlocal T<integer> t",
                                   "\tif (x) < 1 then", "\treturn", "\tendif", "endfunction"});
  // The condition (x) < 1 is printed as (x < 1), the if gains an else line, and else and endif
  // lose their tabs. T<integer> is renamed even though no template T exists: its request simply
  // meets none.
  EXPECT_EQ(expanded(plain),
            lines({kMainHeader, "\tset a = f(1)", "\tlocal T_integer t", "\tif (x < 1) then",
                   "\treturn", "else", "endif", "endfunction"}));
}

// Builds `depth` levels of `open`, then `inner`, then `depth` times `close`.
std::string nest(std::size_t depth, std::string_view open, std::string_view inner,
                 std::string_view close) {
  std::string text;
  // The exact final length is reserved, so the thousands of appends never move the text. With
  // depth 2, "L<", "T" and ">" give "L<L<T>>".
  text.reserve(depth * (open.size() + close.size()) + inner.size());
  for (std::size_t i = 0; i < depth; ++i) {
    text += open;
  }
  text += inner;
  for (std::size_t i = 0; i < depth; ++i) {
    text += close;
  }
  return text;
}

// One template holds a deep type, a deep binary expression, a deep unary expression and deep
// statements, each with a use of T at its innermost point, so a binding has to reach the bottom of
// every one.
TEST(Expansion, HandlesDeepNesting) {
  // Types nest deepest; the other constructs matter as much to the parser as to the expansion.
  constexpr std::size_t kTypeDepth = 10000;
  // Used for both expressions and for the statements, where each level is a loop with an if
  // inside, so those nest 6000 constructs deep.
  constexpr std::size_t kDepth = 3000;
  // The expansion itself stays small. Both calls in main are made in the first pass, the inner
  // f<T>() then asks for an instance that is already done, and g<T>() meets no template.
  const std::string input =
      lines({"function f<T> takes nothing returns nothing"}) + "\tlocal " +
      nest(kTypeDepth, "L<", "T", ">") + " deep\n" +
      "\tset a = " + nest(kDepth, "(1 + ", "T(x)", ")") + "\n" +
      "\tset a = " + nest(kDepth, "- ", "g<T>()", "") + "\n" +
      nest(kDepth, "loop\nif x then\n", "set a = f<T>()\n", "endif\nendloop\n") +
      lines({"endfunction", kMainHeader, "\tset a = f<integer>()", "\tset a = f<real>()",
             "endfunction"});
  // Code that recurses over nested types or syntax, as Expansion::plainLength does for type
  // arguments, takes a stack frame for each level, so the whole expansion runs inside this call.
  testing::onLargeStack([&] {
    const std::string output = expanded(input);
    // The elements are turned into std::string so that the literals below can be joined to them
    // with +.
    for (const std::string type : {"integer", "real"}) {
      // Closing brackets leave nothing behind in a plain name, which is why the type is built with
      // an empty close: two levels of L<L<integer>> would give L_L_integer. For the statements
      // only the innermost level is looked for, with the else line that the printer adds and no
      // indentation before else, endif and endloop.
      for (const std::string& line :
           {"function f_" + type + " takes nothing returns nothing\n",
            "\tlocal " + nest(kTypeDepth, "L_", type, "") + " deep\n",
            "\tset a = " + nest(kDepth, "(1 + ", type + "(x)", ")") + "\n",
            "\tset a = " + nest(kDepth, "- ", "g_" + type + "()", "") + "\n",
            "\tset a = f_" + type + "()\nelse\nendif\nendloop\n"}) {
        // Each line is searched for on its own, so this test does not fix the order of the
        // instances. The message is cut to 80 characters because the line with the deep type has
        // more than 20000.
        EXPECT_NE(output.find(line), std::string::npos) << line.substr(0, 80);
      }
    }
  });
}

}  // namespace
}  // namespace velmo
