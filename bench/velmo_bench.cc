// The whole pipeline - parse, expand, rename, print - on generated programs of growing size.
// Each benchmark reports its complexity in the size parameter: the expansion is meant to be
// linear (up to a logarithm) in the size of its output.
#include <benchmark/benchmark.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "app/large_stack.h"
#include "expand/expand_program.h"
#include "expand/output.h"
#include "syntax/program_text.h"
#include "syntax/text_buffer.h"

namespace velmo {
namespace {

// `text` with `pieces` appended, one after the other.
void append(std::string& text, std::initializer_list<std::string_view> pieces) {
  for (const std::string_view piece : pieces) {
    text += piece;
  }
}

// `count` plain functions, each asking for an instance of a function template with a struct
// type of its own; every function instance then asks for a struct instance in the next pass.
std::string manyInstances(int count) {
  std::string text =
      "struct Cell<T>\n\tT value\n\tinteger count\nendstruct\n"
      "function wrap<T> takes T x returns Cell<T>\n\tlocal Cell<T> cell\n"
      "\tset cell.value = x\n\treturn cell\nendfunction\n";
  for (int i = 0; i < count; ++i) {
    const std::string n = std::to_string(i);
    append(text, {"struct Item", n, "\n\tinteger id\nendstruct\n"});
    append(text, {"function use", n, " takes nothing returns nothing\n\tlocal Item", n,
                  " item\n\tset item.id = wrap<Item", n, ">(item)\nendfunction\n"});
  }
  return text;
}

// A chain of `length` function templates, each calling the next: one new instance per pass,
// for each of two types.
std::string instanceChain(int length) {
  std::string text;
  for (int i = 0; i < length; ++i) {
    append(text, {"function step", std::to_string(i), "<T> takes T x returns T\n\treturn step",
                  std::to_string(i + 1), "<T>(x)\nendfunction\n"});
  }
  append(text, {"function step", std::to_string(length),
                "<T> takes T x returns T\n\treturn x\nendfunction\n"
                "function main takes nothing returns nothing\n"
                "\tlocal integer n = step0<integer>(1)\n\tlocal real r = step0<real>(1.0)\n"
                "endfunction\n"});
  return text;
}

// One template with `count` statements of every kind, instantiated for three types.
std::string longFunction(int count) {
  std::string text = "function work<T> takes T x, integer n returns T\n\tlocal T acc = x\n";
  for (int i = 0; i < count; ++i) {
    const std::string n = std::to_string(i);
    switch (i % 4) {
      case 0:
        append(text, {"\tlocal List<T> l", n, " = make<T>(acc, ", n, " * n + 0x1F)\n"});
        break;
      case 1:
        append(text, {"\tset acc = combine<T>(acc, l", std::to_string(i - 1), ".first())\n"});
        break;
      case 2:
        append(text, {"\tif n > ", n, " and not (n == 2) then\n\t\tcall log(\"step ", n,
                      "\", 1.5)\n\telse\n\t\tset n = n - 1\n\tendif\n"});
        break;
      default:
        append(text, {"\tloop\n\t\texitwhen n <= ", n, "\n\t\tset n = n / 2\n\tendloop\n"});
        break;
    }
  }
  text +=
      "\treturn acc\nendfunction\n"
      "struct List<T>\n\tT head\nendstruct\n"
      "function make<T> takes T x, integer n returns List<T>\n\treturn null\nendfunction\n"
      "function combine<T> takes T x, T y returns T\n\treturn x\nendfunction\n"
      "function main takes nothing returns nothing\n"
      "\tlocal integer a = work<integer>(1, 2)\n\tlocal real b = work<real>(1.0, 2)\n"
      "\tlocal string c = work<string>(\"x\", 2)\nendfunction\n";
  return text;
}

// One run of the command's pipeline, on its large stack as the command runs it.
void runPipeline(benchmark::State& state, const std::string& text) {
  // Counts what is written without keeping it, as a pipe to another program would.
  class Counted final : public Output {
   public:
    void write(std::string_view piece) override { bytes += piece.size(); }
    std::size_t bytes = 0;
  };
  std::size_t outputBytes = 0;
  for (auto _ : state) {
    runOnLargeStack([&] {
      Counted output;
      TextBuffer program;
      program += text;
      program.terminate();
      expandProgram(ProgramText(std::move(program)), output);
      outputBytes = output.bytes;
    });
  }
  state.SetComplexityN(state.range(0));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  state.counters["output_bytes"] = static_cast<double>(outputBytes);
}

void BM_ManyInstances(benchmark::State& state) {
  runPipeline(state, manyInstances(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_ManyInstances)
    ->RangeMultiplier(4)
    ->Range(1 << 8, 1 << 16)
    ->UseRealTime()
    ->Complexity(benchmark::oN);

void BM_InstanceChain(benchmark::State& state) {
  runPipeline(state, instanceChain(static_cast<int>(state.range(0))));
}
// Below the bound on the number of passes.
BENCHMARK(BM_InstanceChain)
    ->RangeMultiplier(2)
    ->Range(50, 800)
    ->UseRealTime()
    ->Complexity(benchmark::oN);

void BM_LongFunction(benchmark::State& state) {
  runPipeline(state, longFunction(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_LongFunction)
    ->RangeMultiplier(4)
    ->Range(1 << 8, 1 << 16)
    ->UseRealTime()
    ->Complexity(benchmark::oN);

}  // namespace
}  // namespace velmo

BENCHMARK_MAIN();
