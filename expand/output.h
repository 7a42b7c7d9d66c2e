// Where the text of a program goes.
#ifndef VELMO_EXPAND_OUTPUT_H_
#define VELMO_EXPAND_OUTPUT_H_

#include <string_view>

namespace velmo {

/// Where a run's standard output or standard error goes.
class Output {
 public:
  virtual ~Output() = default;
  /// Takes all of `text`, after what it took before. Raises `FatalError` "write error: " and
  /// the reason when it cannot.
  virtual void write(std::string_view text) = 0;

 protected:
  Output() = default;
  Output(const Output&) = default;
  Output& operator=(const Output&) = default;
};

}  // namespace velmo

#endif  // VELMO_EXPAND_OUTPUT_H_
