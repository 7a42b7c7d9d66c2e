/*
 * Checks reading, writing and whole runs of the command against real descriptors: temporary files,
 * a pipe, a directory, a full device and an invalid number. Small owners keep the descriptors open
 * for as long as a test needs them, and a thrown `FatalError` is turned into text so that its
 * message can be compared. Whole runs pass through temporary files, and the in-memory run is then
 * held to the same results. A temporary file has one offset for writing and reading, so it must go
 * back to the start in between.
 */
#include "app/driver.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "syntax/fatal_error.h"
#include "syntax/program_text.h"

namespace velmo {
namespace {

TEST(InvocationName, DropsEverythingUpToTheLastSlashOrBackslash) {
  // In the two mixed paths the later separator wins, whichever kind it is. "bin/" has nothing
  // after its slash, so it ends in the same fallback as the empty and null names.
  const struct {
    const char* argv0;
    const char* name;
  } cases[] = {
      {"velmo", "velmo"},
      {"/usr/local/bin/velmo", "velmo"},
      {"./build/app/velmo-dev", "velmo-dev"},
      {"C:\\tools\\velmo.exe", "velmo.exe"},
      {"a\\b/c", "c"},
      {"a/b\\c", "c"},
      {"", "velmo"},
      {"bin/", "velmo"},
      {nullptr, "velmo"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(invocationName(c.argv0), c.name) << (c.argv0 ? c.argv0 : "(null)");
  }
}

// A temporary file, removed when closed.
class TempFile {
 public:
  TempFile() : file_(std::tmpfile(), &std::fclose) {}
  // The stream keeps ownership: callers must not close this descriptor, nor use it after the
  // `TempFile` is gone.
  int fd() const { return fileno(file_.get()); }
  void put(const std::string& text) {
    writeAll(fd(), text);
    // Writing leaves the offset at the end, where a reader would find nothing.
    lseek(fd(), 0, SEEK_SET);
  }
  std::string contents() {
    lseek(fd(), 0, SEEK_SET);
    // The view points into a temporary `ProgramText`, so the bytes are copied before that is
    // destroyed.
    return std::string(readAll(fd()).view());
  }

 private:
  std::unique_ptr<FILE, int (*)(FILE*)> file_;
};

// A file opened for the length of a test.
class OpenFile {
 public:
  OpenFile(const char* path, int flags) : fd_(open(path, flags)) {}
  // A copy would close the same descriptor a second time.
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile() {
    if (fd_ >= 0) {
      close(fd_);
    }
  }
  int fd() const { return fd_; }

 private:
  int fd_;
};

// Only `FatalError` is turned into text; any other exception leaves this function and fails the
// test.
std::string messageOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const FatalError& error) {
    return error.what();
  }
  return "(no error)";
}

// A regular file is read from its offset to its end, and left at its end, whether it is small
// enough to be read or large enough to be mapped, and whatever the offset; the text is followed
// by a NUL byte for the scanner, also when it fills its last page exactly.
TEST(ReadAll, ReadsEveryByteOfARegularFileFromItsOffset) {
  struct Case {
    std::size_t size;
    off_t from;
  };
  const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  // What is left after the offset decides the path: 100 bytes are read, 300,000 are enough to map.
  // With 4096-byte pages, 16 pages are 65,536 bytes, exactly the mapping threshold and with no
  // spare byte in the last page. Offset 1 is no multiple of the page size, 299,999 leaves a single
  // byte and 300,000 leaves none.
  const std::vector<Case> cases = {
      {100, 0},           {300'000, 0},       {16 * page, 0},
      {16 * page + 1, 0}, {300'000, 1},       {300'000, static_cast<off_t>(page)},
      {300'000, 299'999}, {300'000, 300'000},
  };
  for (const Case& c : cases) {
    std::string text;
    for (std::size_t i = 0; i < c.size; ++i) {
      // 7 is odd, so 256 successive bytes take every value once; NUL comes at i = 0, 256 and so
      // on.
      text += static_cast<char>(i * 7);  // NUL bytes too
    }
    TempFile file;
    file.put(text);
    lseek(file.fd(), c.from, SEEK_SET);
    const ProgramText read = readAll(file.fd());
    const std::string_view expected =
        std::string_view(text).substr(static_cast<std::size_t>(c.from));
    EXPECT_EQ(read.view(), expected) << c.size << " from " << c.from;
    EXPECT_EQ(*(read.view().data() + read.view().size()), '\0') << c.size << " from " << c.from;
    EXPECT_EQ(lseek(file.fd(), 0, SEEK_CUR), static_cast<off_t>(c.size));
    EXPECT_EQ(readAll(file.fd()).view(), "");
  }
}

TEST(ReadAll, TheTextOutlivesTheFile) {
  ProgramText read;
  {
    TempFile file;
    file.put(std::string(200'000, 'y'));
    // 200,000 bytes are above the mapping threshold, so the text must stay readable after its file
    // is closed and removed at the end of this block.
    read = readAll(file.fd());
  }
  ProgramText moved = std::move(read);
  EXPECT_EQ(moved.view(), std::string(200'000, 'y'));
  EXPECT_EQ(read.view(), "");  // NOLINT(bugprone-use-after-move): what a move leaves is specified
}

TEST(ReadAll, ReadsAPipeInChunksToItsEnd) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  std::string text(200'000, 'x');
  // A pipe holds only a limited amount, so writing this much on the reading thread could block for
  // good; for the same reason the read comes before the join.
  std::thread writer([&] {
    writeAll(ends[1], text);
    // The reader sees the end only once the write end is closed.
    close(ends[1]);
  });
  const ProgramText read = readAll(ends[0]);
  writer.join();
  close(ends[0]);
  EXPECT_EQ(read.view(), text);
}

TEST(ReadAll, ReportsWhyReadingFailed) {
  // A directory can be opened for reading; it is the read itself that fails.
  const OpenFile directory("/", O_RDONLY);
  EXPECT_EQ(messageOf([&] { readAll(directory.fd()); }), "read error: Is a directory");
  EXPECT_EQ(messageOf([] { readAll(-1); }), "read error: Bad file descriptor");
}

TEST(WriteAll, ReportsWhyWritingFailed) {
  // Each write to this device fails as if the disk were full.
  const OpenFile full("/dev/full", O_WRONLY);
  EXPECT_EQ(messageOf([&] { writeAll(full.fd(), "function f takes nothing returns nothing\n"); }),
            "write error: No space left on device");
  EXPECT_EQ(messageOf([] { writeAll(-1, "x"); }), "write error: Bad file descriptor");
}

// One run of the command on `input`, with standard output and standard error captured.
struct CommandRun {
  explicit CommandRun(const std::string& input, const char* outputPath = nullptr) {
    TempFile in;
    in.put(input);
    TempFile out;
    TempFile err;
    if (outputPath) {
      const OpenFile output(outputPath, O_WRONLY);
      status = runCommand("velmo", in.fd(), output.fd(), err.fd());
    } else {
      status = runCommand("velmo", in.fd(), out.fd(), err.fd());
    }
    // With an `outputPath` nothing goes to `out`, so this stays empty.
    stdoutText = out.contents();
    stderrText = err.contents();
  }
  int status;
  std::string stdoutText;
  std::string stderrText;
};

TEST(RunCommand, WritesTheProgramAndOneNewline) {
  const CommandRun run("function f takes nothing returns nothing\nendfunction\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.stdoutText, "function f takes nothing returns nothing\nendfunction\n\n");
  EXPECT_EQ(run.stderrText, "");
}

TEST(RunCommand, AnEmptyInputIsAnEmptyProgram) {
  const CommandRun run("");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.stdoutText, "\n");
}

TEST(RunCommand, AnErrorWritesOneLineAndNothingElse) {
  const CommandRun run("function f takes nothing returns nothing\nendfunction\nset x = 1\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.stdoutText, "");
  // The first two lines are a valid function, yet it is not written: the error on the third line
  // comes before any output.
  EXPECT_EQ(run.stderrText, "velmo: Parse error on line 3\n");
}

TEST(RunCommand, AFailedWriteIsNoSuccess) {
  const CommandRun run("function f takes nothing returns nothing\nendfunction\n", "/dev/full");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.stderrText, "velmo: write error: No space left on device\n");
}

TEST(RunCommand, WritesOutputLargerThanOneBufferInFull) {
  std::string input;
  std::string expected;
  // The declarations come to more than a million bytes, so the input is also large enough to be
  // mapped.
  for (int i = 0; i < 20'000; ++i) {
    std::string decl = "function f";
    decl += std::to_string(i);
    decl += " takes nothing returns nothing\nendfunction\n";
    input += decl;
    expected += decl;
  }
  const CommandRun run(input);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.stdoutText, expected + "\n");
}

TEST(RunOnText, DoesWhatTheCommandDoes) {
  const std::string instantiated =
      "function id<T> takes T a returns T\n\treturn a\nendfunction\n"
      "function g takes nothing returns nothing\n\tlocal real r = id<real>(1.5)\nendfunction\n";
  // No expected text is given: each input, valid or not, must have the same outcome by both
  // routes.
  for (const std::string& input : {
           std::string("function f takes nothing returns nothing\nendfunction\n"),
           std::string(),
           std::string("function f takes nothing returns nothing\nendfunction\nset x = 1\n"),
           instantiated,
           std::string("\xef\xbb\xbf\x01"),
       }) {
    const CommandRun command(input);
    const RunOutcome run = runOnText("velmo", input);
    EXPECT_EQ(run.status, command.status) << input;
    EXPECT_EQ(run.out, command.stdoutText) << input;
    EXPECT_EQ(run.err, command.stderrText) << input;
  }
}

TEST(RunOnText, StopsAtItsLimitsUnderItsName) {
  const char* input =
      "function grow<T> takes T a returns nothing\n\tlocal integer n = "
      "grow<List<T>>(a)\nendfunction\n"
      "function g takes nothing returns nothing\n\tlocal integer n = "
      "grow<integer>(1)\nendfunction\n";
  // Each instance of `grow` asks for one a level deeper: `grow<integer>`, `grow<List<integer>>`,
  // `grow<List<List<integer>>>`. The limit of 3 stops the run when a fourth is asked for.
  const RunOutcome run = runOnText("v", input, ExpansionLimits{3, 1000});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "v: Instantiation depth exceeded\n");
}

}  // namespace
}  // namespace velmo
