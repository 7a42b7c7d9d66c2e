/*
 * Turns source text into declarations and back, and drives the expansion either from raw text or
 * from declarations already built. Both drivers collect the output in memory and turn a FatalError
 * into an "error: " string, so a test compares one string whether the run succeeds or fails.
 * Deeply nested work can be handed to a separate thread, whose exception is brought back to the
 * caller.
 */
#include "expand/expansion_testing.h"

#include <pthread.h>

#include <cstddef>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <utility>

#include "expand/expand_program.h"
#include "expand/expansion.h"
#include "expand/output.h"
#include "parser/parser.h"
#include "syntax/fatal_error.h"
#include "syntax/printer.h"
#include "syntax/program_text.h"

namespace velmo::testing {
namespace {

class Collected final : public Output {
 public:
  void write(std::string_view piece) override { text += piece; }
  std::string text;
};

struct Job {
  const std::function<void()>* body;
  std::exception_ptr failure;
};

// An exception that leaves a thread's start function ends the process, so whatever the body throws
// is stored in the job for onLargeStack to throw again.
void* runJob(void* data) {
  auto* job = static_cast<Job*>(data);
  try {
    (*job->body)();
  } catch (...) {
    job->failure = std::current_exception();
  }
  return nullptr;
}

}  // namespace

Program parse(Tree& tree, std::string_view text) {
  // The names of the program are views into its text, which lives as long as the tree here,
  // followed by the NUL that the scanner looks for.
  char* held = static_cast<char*>(tree.arena().allocate(text.size() + 1, 1));
  // An empty view may hold a null pointer, which memcpy must not be given even for zero bytes.
  if (!text.empty()) {
    std::memcpy(held, text.data(), text.size());
  }
  // The view handed to the parser leaves the NUL out: "ab" takes three bytes in the arena but is
  // passed with size 2.
  held[text.size()] = '\0';
  return parseProgram(std::string_view(held, text.size()), tree);
}

std::string print(Program program) {
  std::string text;
  for (const Topstmt decl : program) {
    text += showTop(decl);
  }
  return text;
}

std::string expanded(std::string_view text, const ExpansionLimits& limits) {
  Collected out;
  try {
    TextBuffer program;
    program += text;
    program.terminate();
    expandProgram(ProgramText(std::move(program)), out, limits);
  } catch (const FatalError& error) {
    return std::string("error: ") + error.what();
  }
  // At most one newline goes: "a\n\n" becomes "a\n". Output written before a FatalError has
  // already been dropped by the return above.
  if (out.text.ends_with('\n')) {
    out.text.pop_back();
  }
  return out.text;
}

// All declarations are added before the single run, and writing comes last. The newline is
// appended to successful output only, not to an error.
std::string engineOutcome(Tree& tree, Program program, const ExpansionLimits& limits) {
  Collected out;
  try {
    Expansion expansion(limits);
    for (const Topstmt decl : program) {
      expansion.add(decl, true);
    }
    expansion.run(tree.types());
    expansion.write(out);
  } catch (const FatalError& error) {
    return std::string("error: ") + error.what();
  }
  return out.text + '\n';
}

void onLargeStack(const std::function<void()>& body) {
  // The operand is a std::size_t because 4 << 30 is 2^32, too large for a 32-bit int.
  constexpr std::size_t kStack = std::size_t{4} << 30;  // reserved, committed only where used
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, kStack);
  // The job lives in this frame and points to the caller's body, so this function must not return
  // before the thread has been joined.
  Job job{&body, nullptr};
  pthread_t thread;
  const int started = pthread_create(&thread, &attributes, runJob, &job);
  // A started thread no longer needs the attributes, and destroying them here covers the throw
  // below too.
  pthread_attr_destroy(&attributes);
  if (started != 0) {
    throw std::runtime_error("cannot start a thread with a large stack");
  }
  // Joining first makes it certain that the thread has finished writing the failure before it is
  // read.
  pthread_join(thread, nullptr);
  if (job.failure) {
    std::rethrow_exception(job.failure);
  }
}

}  // namespace velmo::testing
