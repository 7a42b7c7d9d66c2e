// The velmo command: standard input to standard output, errors as one line on standard error.
#ifndef VELMO_APP_DRIVER_H_
#define VELMO_APP_DRIVER_H_

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "expand/limits.h"
#include "expand/output.h"
#include "syntax/program_text.h"

namespace velmo {

/// The name that heads the command's error line: `argv0` without everything up to and including
/// its last "/" or "\" (an extension stays), or "velmo" when that leaves nothing or `argv0` is
/// null.
std::string invocationName(const char* argv0);

/// Everything that can be read from the file descriptor `fd`, up to its end, byte for byte. A
/// regular file of 64 KiB or more is mapped into memory (from an offset that is a multiple of the
/// page size) rather than read, its offset then moved to its end as reading would; a smaller one
/// is read into memory of its size at once. Raises `FatalError` "read error: " and the system's
/// reason when reading fails, e.g. "read error: Is a directory".
ProgramText readAll(int fd);

/// Writes all of `text` to the file descriptor `fd`, however many writes that takes. Raises
/// `FatalError` "write error: " and the system's reason when writing fails, e.g.
/// "write error: No space left on device".
void writeAll(int fd, std::string_view text);

/// An output to a file descriptor, through `writeAll`.
class FdOutput final : public Output {
 public:
  explicit FdOutput(int fd) : fd_(fd) {}
  void write(std::string_view text) override;

 private:
  int fd_;
};

/// An output held in memory: everything written, in order. Never fails.
class StringOutput final : public Output {
 public:
  void write(std::string_view text) override;
  /// Everything written so far.
  const std::string& text() const { return text_; }
  /// Everything written so far, taken out of the output.
  std::string take() { return std::move(text_); }

 private:
  std::string text_;
};

/// Runs the whole command once: takes the program text that `readInput` gives, parses it,
/// expands its templates within `limits`, renames and drops them, and writes the result to
/// `output`, returning exit status 0. Nothing is written before the expansion is complete, so a
/// lexical, syntax or instantiation error leaves `output` empty. On an error the line
/// `name` ": " message goes to `error`, and the status is 1. The work, `readInput` included,
/// runs on a large stack of its own, so programs nested a million levels deep are handled like
/// any others.
int runPipeline(std::string_view name, const std::function<ProgramText()>& readInput,
                Output& output, Output& error, const ExpansionLimits& limits = {});

/// `runPipeline` reading the program from the file descriptor `input` to its end, and writing
/// to the file descriptors `output` and `error`: the velmo command.
int runCommand(std::string_view name, int input, int output, int error);

/// What one run of the command gives: its exit status, its standard output and its
/// standard error, for an input held in memory.
struct RunOutcome {
  int status;
  std::string out;
  std::string err;
};

/// `runPipeline` on the program text `input`, with both outputs in memory: what the command
/// does with that text on its standard input, under `limits`.
RunOutcome runOnText(std::string_view name, std::string_view input,
                     const ExpansionLimits& limits = {});

}  // namespace velmo

#endif  // VELMO_APP_DRIVER_H_
