#include "app/driver.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <exception>
#include <new>
#include <system_error>

#include "app/expand.h"
#include "app/large_stack.h"
#include "parser/parser.h"
#include "syntax/fatal_error.h"
#include "syntax/printer.h"

namespace velmo {
namespace {

constexpr std::size_t kReadChunkBytes = std::size_t{1} << 16;
// Rendered text goes out in pieces of about this size: few system calls, little held at once.
constexpr std::size_t kFlushBytes = std::size_t{1} << 16;

[[noreturn]] void failWith(const char* what, int error) {
  throw FatalError(std::string(what) + ": " + std::generic_category().message(error));
}

// A descriptor left non-blocking by whoever started us reports EAGAIN instead of waiting;
// wait here until it is ready, as a blocking one would.
void waitUntilReady(int fd, short events) {
  pollfd request{fd, events, 0};
  poll(&request, 1, -1);
}

// The message of whatever stopped the run.
std::string messageOf(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const FatalError& error) {
    return error.what();
  } catch (const std::bad_alloc&) {
    return "out of memory";
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return "unknown error";
  }
}

}  // namespace

std::string invocationName(const char* argv0) {
  std::string_view name = argv0 == nullptr ? "" : argv0;
  if (std::size_t slash = name.find_last_of("/\\"); slash != std::string_view::npos) {
    name.remove_prefix(slash + 1);
  }
  return name.empty() ? "velmo" : std::string(name);
}

std::string readAll(int fd) {
  std::string text;
  for (;;) {
    const std::size_t used = text.size();
    text.resize(used + kReadChunkBytes);
    const ssize_t got = read(fd, text.data() + used, kReadChunkBytes);
    text.resize(used + (got > 0 ? static_cast<std::size_t>(got) : 0));
    if (got == 0) {
      return text;
    }
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      waitUntilReady(fd, POLLIN);
    } else if (got < 0 && errno != EINTR) {
      failWith("read error", errno);
    }
  }
}

void writeAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t put = write(fd, text.data(), text.size());
    if (put >= 0) {
      text.remove_prefix(static_cast<std::size_t>(put));
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      waitUntilReady(fd, POLLOUT);
    } else if (errno != EINTR) {
      failWith("write error", errno);
    }
  }
}

void FdOutput::write(std::string_view text) { writeAll(fd_, text); }

void StringOutput::write(std::string_view text) { text_ += text; }

void ProgramWriter::write(const Topstmt& decl) {
  appendTop(buffer_, decl);
  if (buffer_.size() >= kFlushBytes) {
    flush();
  }
}

void ProgramWriter::finish() {
  buffer_ += '\n';
  flush();
}

void ProgramWriter::flushAfterError() noexcept {
  if (failed_) {
    return;
  }
  try {
    flush();
  } catch (...) {
    // The run already stops with an error; that error is the one to report.
  }
}

void ProgramWriter::flush() {
  failed_ = true;  // until the text is out: after a failed write nothing more is tried
  output_.write(buffer_);
  buffer_.clear();
  failed_ = false;
}

int runPipeline(std::string_view name, const std::function<std::string()>& readInput,
                Output& output, Output& error, const ExpansionLimits& limits) {
  std::exception_ptr failure;
  // Every tree is built, walked and destroyed inside the task, on its stack.
  runOnLargeStack([&] {
    ProgramWriter writer(output);
    try {
      const Program program = transformProgram(parseProgram(readInput()), limits);
      for (const Topstmt& decl : program) {
        writer.write(decl);
      }
      writer.finish();
    } catch (...) {
      writer.flushAfterError();
      failure = std::current_exception();
    }
  });
  if (!failure) {
    return 0;
  }
  try {
    error.write(std::string(name) + ": " + messageOf(failure) + "\n");
  } catch (const FatalError&) {
    // Nowhere left to say it; the exit status still tells.
  }
  return 1;
}

int runCommand(std::string_view name, int input, int output, int error) {
  FdOutput out(output);
  FdOutput err(error);
  const auto read = [&] { return readAll(input); };
  return runPipeline(name, read, out, err);
}

RunOutcome runOnText(std::string_view name, std::string_view input, const ExpansionLimits& limits) {
  StringOutput out;
  StringOutput err;
  const auto read = [&] { return std::string(input); };
  const int status = runPipeline(name, read, out, err, limits);
  return {status, out.take(), err.take()};
}

}  // namespace velmo
