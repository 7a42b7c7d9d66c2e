// Scanning speed over a generated program of realistic shape.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "lexer/scan_result.h"
#include "lexer/scanner.h"
#include "lexer/token.h"

namespace velmo {
namespace {

// One function and one struct of a program; "@" stands for a number that differs per copy.
constexpr std::string_view kDeclarations =
    "struct Pair@<A,B>\n\tA first\n\tB second\nendstruct\n"
    "function push@<T> takes List<T> xs, T x returns nothing\r\n"
    "    local integer count_@ = 0x1F + 'abcd' * @\n"
    "    local real ratio = 3.25 / .5 - 16777217.0\n"
    "    // keep going, counting up\n"
    "    loop\n"
    "        exitwhen count_@ >= 10 or not (xs.size() != 0)\n"
    "        set count_@ = count_@ + 1\n"
    "        call print(\"item \\\"@\\\"\\n\", xs.get(count_@))\n"
    "    endloop\n"
    "endfunction\n"
    "\n";

// Builds a text that starts with a byte-order mark and a comment, followed by the declarations
// with each '@' replaced by the copy's index. With copy 12, "count_@" becomes "count_12", so names
// differ between copies.
std::string sampleProgram(std::size_t copies) {
  std::string text = "\xEF\xBB\xBF// generated\n";
  for (std::size_t i = 0; i < copies; ++i) {
    const std::string number = std::to_string(i);
    for (const char c : kDeclarations) {
      if (c == '@') {
        text += number;
      } else {
        text += c;
      }
    }
  }
  return text;
}

void BM_ScanTokens(benchmark::State& state) {
  // Built before the timed loop, so its cost is not measured.
  const std::string text = sampleProgram(static_cast<std::size_t>(state.range(0)));
  std::size_t count = 0;
  for (auto _ : state) {
    TokenStream tokens = scanTokens(text);
    // One Token serves the whole pass, as next() writes into it.
    Token token;
    while (tokens.next(token)) {
      benchmark::DoNotOptimize(token);
      ++count;
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  // The count runs over all iterations, and kIsRate divides it by the elapsed time, giving tokens
  // per second.
  state.counters["tokens"] =
      benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ScanTokens)->Arg(10)->Arg(1000)->Arg(20000);

// The automaton's steps alone, without building the tokens.
void BM_ScanOne(benchmark::State& state) {
  const std::string text = sampleProgram(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    ScanState at{0};
    while (true) {
      const ScanResult step = scanOne(text, at);
      // An error ends the loop just as the end of the text does, so the sample has to scan cleanly
      // for the byte count below to hold.
      if (step.outcome != ScanOutcome::ScanSkip && step.outcome != ScanOutcome::ScanToken) {
        break;
      }
      at = step.after;
    }
    // Each step starts from the state the previous one returned, so using the last state keeps the
    // whole chain of steps from being optimized away.
    benchmark::DoNotOptimize(at);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ScanOne)->Arg(1000);

}  // namespace
}  // namespace velmo
