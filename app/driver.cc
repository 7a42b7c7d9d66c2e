#include "app/driver.h"

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <exception>
#include <new>
#include <optional>
#include <system_error>
#include <utility>

#include "app/large_stack.h"
#include "expand/expand_program.h"
#include "syntax/fatal_error.h"

namespace velmo {
namespace {

constexpr std::size_t kReadChunkBytes = std::size_t{1} << 16;
// A regular file of this size or more is mapped into memory rather than read: a copy and as much
// fresh memory as the file is large are saved.
constexpr std::size_t kMapBytes = std::size_t{1} << 16;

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

// Where a regular file is read from and what is left of it, as far as its size tells; nothing
// for anything else.
struct FileLeft {
  off_t at;
  std::size_t bytes;
};
std::optional<FileLeft> regularFileLeft(int fd) {
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    return std::nullopt;
  }
  const off_t at = lseek(fd, 0, SEEK_CUR);
  if (at < 0) {
    return std::nullopt;
  }
  return FileLeft{at, info.st_size > at ? static_cast<std::size_t>(info.st_size - at) : 0};
}

// The rest of a regular file of at least `kMapBytes` bytes, mapped into memory, with the file's
// offset moved to its end as reading it would; nothing where the system does not map it, or
// where the file's size has changed meanwhile (reading then takes what there is).
std::optional<ProgramText> mapRest(int fd, const std::optional<FileLeft>& left) {
  if (!left || left->bytes < kMapBytes) {
    return std::nullopt;
  }
  std::optional<ProgramText> text =
      ProgramText::mapFile(fd, static_cast<std::size_t>(left->at), left->bytes);
  if (!text) {
    return std::nullopt;
  }
  const off_t end = left->at + static_cast<off_t>(left->bytes);
  const std::optional<FileLeft> now = regularFileLeft(fd);
  if (!now || now->at != left->at || now->bytes != left->bytes || lseek(fd, end, SEEK_SET) != end) {
    return std::nullopt;
  }
  return text;
}

}  // namespace

std::string invocationName(const char* argv0) {
  std::string_view name = argv0 == nullptr ? "" : argv0;
  if (std::size_t slash = name.find_last_of("/\\"); slash != std::string_view::npos) {
    name.remove_prefix(slash + 1);
  }
  return name.empty() ? "velmo" : std::string(name);
}

ProgramText readAll(int fd) {
  const std::optional<FileLeft> left = regularFileLeft(fd);
  if (std::optional<ProgramText> mapped = mapRest(fd, left)) {
    return std::move(*mapped);
  }
  // Room for a regular file at once (and one byte more, to see its end without growing).
  TextBuffer text(left && left->bytes != 0 ? left->bytes + 1 : kReadChunkBytes);
  for (;;) {
    // Whatever room is left (the byte beyond a regular file's size shows its end); when none
    // is, twice the room.
    std::size_t room = text.capacity() - text.size();
    if (room == 0) {
      room = std::max(text.size(), kReadChunkBytes);
    }
    const ssize_t got = read(fd, text.room(room), room);
    if (got > 0) {
      text.extend(static_cast<std::size_t>(got));
    } else if (got == 0) {
      text.terminate();
      return ProgramText(std::move(text));
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      waitUntilReady(fd, POLLIN);
    } else if (errno != EINTR) {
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

int runPipeline(std::string_view name, const std::function<ProgramText()>& readInput,
                Output& output, Output& error, const ExpansionLimits& limits) {
  std::exception_ptr failure;
  // Every tree is built, walked and given back inside the task, on its stack.
  runOnLargeStack([&] {
    try {
      expandProgram(readInput(), output, limits);
    } catch (...) {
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
  const auto read = [&] {
    TextBuffer text;
    text += input;
    text.terminate();
    return ProgramText(std::move(text));
  };
  const int status = runPipeline(name, read, out, err, limits);
  return {status, out.take(), err.take()};
}

}  // namespace velmo
