// Scanning speed over a generated program of realistic shape.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <optional>
#include <string>
#include <variant>

#include "lexer/scan_result.h"
#include "lexer/scanner.h"
#include "lexer/token.h"

namespace velmo {
namespace {

std::string sampleProgram(std::size_t functions) {
  std::string text = "\xEF\xBB\xBF// generated\n";
  for (std::size_t i = 0; i < functions; ++i) {
    const std::string n = std::to_string(i);
    text += "struct Pair" + n + "<A,B>\n\tA first\n\tB second\nendstruct\n";
    text += "function push" + n + "<T> takes List<T> xs, T x returns nothing\r\n";
    text += "    local integer count_" + n + " = 0x1F + 'abcd' * " + n + "\n";
    text += "    local real ratio = 3.25 / .5 - 16777217.0\n";
    text += "    // keep going, counting up\n";
    text += "    loop\n        exitwhen count_" + n + " >= 10 or not (xs.size() != 0)\n";
    text += "        set count_" + n + " = count_" + n + " + 1\n";
    text += "        call print(\"item \\\"" + n + "\\\"\\n\", xs.get(count_" + n + "))\n";
    text += "    endloop\nendfunction\n\n";
  }
  return text;
}

void BM_ScanTokens(benchmark::State& state) {
  const std::string text = sampleProgram(static_cast<std::size_t>(state.range(0)));
  std::size_t count = 0;
  for (auto _ : state) {
    TokenStream tokens = scanTokens(text);
    while (std::optional<Token> token = tokens.next()) {
      benchmark::DoNotOptimize(token);
      ++count;
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  state.counters["tokens"] =
      benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ScanTokens)->Arg(10)->Arg(1000)->Arg(20000);

// The automaton's steps alone, without building the tokens.
void BM_ScanOne(benchmark::State& state) {
  const std::string text = sampleProgram(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    ScanState at{startPos, text};
    while (true) {
      const ScanResult step = scanOne(at);
      if (const auto* skipped = std::get_if<ScanSkip>(&step)) {
        at = skipped->after;
      } else if (const auto* matched = std::get_if<ScanToken>(&step)) {
        at = matched->after;
      } else {
        break;
      }
    }
    benchmark::DoNotOptimize(at);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ScanOne)->Arg(1000);

}  // namespace
}  // namespace velmo
