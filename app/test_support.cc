/*
 * Turns source text into programs, and programs or fatal errors into strings, so that a test can
 * compare one string whether a run succeeds or fails. `transformed` chains parsing, transformation
 * and printing. `onLargeStack` stands apart: it runs a body on its own thread, waits for it and
 * passes its exception on.
 */
#include "app/test_support.h"

#include <pthread.h>

#include <cstddef>
#include <exception>
#include <stdexcept>

#include "app/expand.h"
#include "parser/parser.h"
#include "syntax/fatal_error.h"
#include "syntax/printer.h"

namespace velmo::testing {

Program parse(std::string_view text) { return parseProgram(text); }

std::string print(const Program& program) {
  std::string text;
  for (const Topstmt& decl : program) {
    appendTop(text, decl);
  }
  return text;
}

std::string outcome(const std::function<Program()>& run) {
  try {
    return print(run());
  } catch (const FatalError& error) {
    return std::string("error: ") + error.what();
  }
}

std::string transformed(std::string_view text) {
  // Parsed outside `outcome`, so a failure to parse reaches the caller as an exception and not as
  // text.
  const Program program = parse(text);
  return outcome([&] { return transformProgram(program); });
}

namespace {

struct Job {
  const std::function<void()>* body;
  std::exception_ptr failure;
};

void* runJob(void* data) {
  auto* job = static_cast<Job*>(data);
  try {
    (*job->body)();
  } catch (...) {
    // An exception leaving a thread's start function would end the process, so it travels back in
    // the job.
    job->failure = std::current_exception();
  }
  return nullptr;
}

}  // namespace

void onLargeStack(const std::function<void()>& body) {
  constexpr std::size_t kStack = std::size_t{4} << 30;  // reserved, committed only where used
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, kStack);
  Job job{&body, nullptr};
  pthread_t thread;
  const int started = pthread_create(&thread, &attributes, runJob, &job);
  pthread_attr_destroy(&attributes);
  if (started != 0) {
    throw std::runtime_error("cannot start a thread with a large stack");
  }
  // The thread uses `job` on this stack, so it must have ended before `failure` is read or this
  // function returns.
  pthread_join(thread, nullptr);
  if (job.failure) {
    std::rethrow_exception(job.failure);
  }
}

}  // namespace velmo::testing
