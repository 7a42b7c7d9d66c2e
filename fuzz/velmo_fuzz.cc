// The libFuzzer target: the whole command in-process on the fuzzer's bytes, through the same
// entry point as the velmo command, with the output in memory. Besides what the sanitizers
// catch, every input must give the command's shape of outcome, and every input that parses
// must give what the literal pass-by-pass expansion gives. A violation prints what was expected
// and what came, and aborts, so that libFuzzer keeps the input.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "app/driver.h"
#include "app/large_stack.h"
#include "expand/expand_reference_testing.h"
#include "expand/limits.h"
#include "parser/parser.h"
#include "syntax/fatal_error.h"
#include "syntax/tree.h"

namespace velmo {
namespace {

constexpr std::string_view kName = "velmo";

// Low bounds, so that templates that keep asking for bigger instances stop after a few
// milliseconds instead of filling the memory that libFuzzer allows: the literal expansion takes
// time in proportion to the square of the instances it makes. Every way an expansion ends is
// reached well within them.
constexpr ExpansionLimits kLimits{50, std::uint64_t{64} << 10};

// What the literal transformation says the command must print, when the input parses.
struct Expectation {
  // The parse failed with this message, or the parse succeeded and the command's outcome is
  // `reference` ("error: " and a message, or the whole standard output).
  std::optional<std::string> parseError;
  std::string reference;
};

// Prints `text` whole, NUL bytes included.
void show(const char* heading, std::string_view text) {
  std::fprintf(stderr, "---- %s\n", heading);
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fputc('\n', stderr);
}

[[noreturn]] void violated(const char* property, std::string_view expected, const RunOutcome& run) {
  std::fprintf(stderr, "\n==== velmo_fuzz: %s\n", property);
  show("expected", expected);
  std::fprintf(stderr, "---- exit status %d\n", run.status);
  show("standard output", run.out);
  show("standard error", run.err);
  std::fprintf(stderr, "====\n");
  std::abort();
}

// The message of a failed run, from its one line "velmo: MESSAGE\n".
std::string_view messageOf(const RunOutcome& run) {
  std::string_view line = run.err;
  line.remove_prefix(kName.size() + 2);
  line.remove_suffix(1);
  return line;
}

// Success: status 0, nothing on standard error, the text ending in its newline. Failure:
// status 1, nothing on standard output, one line "velmo: " message on standard error.
void checkShape(const RunOutcome& run) {
  if (run.status == 0) {
    if (!run.err.empty()) {
      violated("a success writes nothing on standard error", "", run);
    }
    if (!run.out.ends_with('\n')) {
      violated("a success ends its output with a newline", "...\\n", run);
    }
  } else if (run.status == 1) {
    if (!run.out.empty()) {
      violated("a failure writes nothing on standard output", "", run);
    }
    const std::string prefix = std::string(kName) + ": ";
    if (!run.err.starts_with(prefix) || !run.err.ends_with('\n') ||
        run.err.find('\n') != run.err.size() - 1 || run.err.size() == prefix.size() + 1) {
      violated("a failure writes exactly one line \"velmo: MESSAGE\" on standard error",
               "velmo: MESSAGE\\n", run);
    }
  } else {
    violated("the exit status is 0 or 1", "0 or 1", run);
  }
}

Expectation expectationFor(std::string_view input) {
  Expectation expectation;
  try {
    const std::string text(input);  // followed by the NUL that the scanner looks for
    Tree tree;
    const Program program = parseProgram(text, tree);
    expectation.reference = testing::referenceOutcome(tree, program, kLimits);
  } catch (const FatalError& error) {
    expectation.parseError = error.what();
  }
  return expectation;
}

void checkAgainstTheReference(const RunOutcome& run, const Expectation& expectation) {
  if (expectation.parseError) {
    if (run.status != 1 || messageOf(run) != *expectation.parseError) {
      violated("an input that does not parse fails with the parse error", *expectation.parseError,
               run);
    }
    return;
  }
  const std::string& reference = expectation.reference;
  if (reference.starts_with("error: ")) {
    if (run.status != 1 || messageOf(run) != std::string_view(reference).substr(7)) {
      violated("the command fails as the literal expansion does", reference, run);
    }
  } else if (run.status != 0 || run.out != reference) {
    violated("the command prints what the literal expansion gives", reference, run);
  }
}

void checkOne(std::string_view input) {
  const RunOutcome run = runOnText(kName, input, kLimits);
  checkShape(run);
  // Parsed, transformed and freed on a large stack, as the command does its own work, so
  // that deep nesting is no stack overflow here either.
  Expectation expectation;
  runOnLargeStack([&] { expectation = expectationFor(input); });
  checkAgainstTheReference(run, expectation);
}

}  // namespace
}  // namespace velmo

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  velmo::checkOne(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
