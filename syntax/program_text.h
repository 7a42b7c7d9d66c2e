// The text of the program being read, in memory of its own.
#ifndef VELMO_SYNTAX_PROGRAM_TEXT_H_
#define VELMO_SYNTAX_PROGRAM_TEXT_H_

#include <cstddef>
#include <optional>
#include <string_view>

#include "syntax/text_buffer.h"

namespace velmo {

/// A program's text with a NUL byte just after its last byte, where the scanner looks for the
/// end: text gathered in a buffer, or a regular file mapped into memory, which costs neither a
/// copy nor fresh memory however large the file is. Moving it moves the text; the moved-from
/// value holds the empty text.
class ProgramText {
 public:
  /// The empty text.
  ProgramText() = default;
  /// The text of `buffer`, which is terminated (`TextBuffer::terminate`).
  explicit ProgramText(TextBuffer buffer);
  /// The `size` bytes of the regular file `fd` from its offset `offset` on, a multiple of the
  /// system's page size, mapped read-only; nothing when the system does not map it. Mapped text
  /// is read from the file as the scanner reaches it.
  static std::optional<ProgramText> mapFile(int fd, std::size_t offset, std::size_t size);

  ProgramText(ProgramText&& other) noexcept;
  ProgramText& operator=(ProgramText&& other) noexcept;
  ProgramText(const ProgramText&) = delete;
  ProgramText& operator=(const ProgramText&) = delete;
  ~ProgramText();

  /// The text, without the NUL byte after it.
  std::string_view view() const { return view_; }

 private:
  // Gives the mapping back, if there is one.
  void unmap();

  TextBuffer buffer_;
  void* mapping_ = nullptr;
  std::size_t mappedBytes_ = 0;
  std::string_view view_ = "";  // the empty text points at a NUL byte too
};

}  // namespace velmo

#endif  // VELMO_SYNTAX_PROGRAM_TEXT_H_
