// The velmo command: standard input to standard output, errors as one line on standard error.
#ifndef VELMO_APP_DRIVER_H_
#define VELMO_APP_DRIVER_H_

#include <string>
#include <string_view>

#include "syntax/ast.h"

namespace velmo {

/// The name that heads the command's error line: `argv0` without everything up to and including
/// its last "/" or "\" (an extension stays), or "velmo" when that leaves nothing or `argv0` is
/// null.
std::string invocationName(const char* argv0);

/// Everything that can be read from the file descriptor `fd`, up to its end, byte for byte.
/// Raises `FatalError` "read error: " and the system's reason when reading fails, e.g.
/// "read error: Is a directory".
std::string readAll(int fd);

/// Writes all of `text` to the file descriptor `fd`, however many writes that takes. Raises
/// `FatalError` "write error: " and the system's reason when writing fails, e.g.
/// "write error: No space left on device".
void writeAll(int fd, std::string_view text);

/// The output of one run: the texts of the declarations, one after the other, then one newline.
/// Declarations are rendered one at a time into a buffer that goes out whenever it has grown
/// large, so the whole text is never held at once.
class ProgramWriter {
 public:
  explicit ProgramWriter(int fd) : fd_(fd) {}

  /// Renders `decl` after the declarations before it. May write (see `writeAll`).
  void write(const Topstmt& decl);
  /// Ends the output with its newline and writes everything still held. Raises as `writeAll`.
  void finish();
  /// Writes what is still held, as far as the file takes it, when the run stops with an error:
  /// what has been rendered reaches the file before the error line. Never raises.
  void flushAfterError() noexcept;

 private:
  void flush();

  int fd_;
  std::string buffer_;
  bool failed_ = false;
};

/// Runs the whole command once: reads the program from `input` to its end, parses it, expands
/// its templates, renames and drops them, and writes the result to `output`, returning exit
/// status 0. On an error nothing more is rendered, what has been written is flushed, the line
/// `name` ": " message goes to `error`, and the status is 1. The work runs on a large stack of
/// its own, so programs nested a million levels deep are handled like any others.
int runCommand(std::string_view name, int input, int output, int error);

}  // namespace velmo

#endif  // VELMO_APP_DRIVER_H_
