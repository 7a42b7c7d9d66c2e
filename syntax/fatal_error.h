// The one error of the whole system.
#ifndef VELMO_SYNTAX_FATAL_ERROR_H_
#define VELMO_SYNTAX_FATAL_ERROR_H_

#include <stdexcept>
#include <string>

namespace velmo {

/// A fatal error: it carries the message that ends the run. Every stage raises it, nothing but
/// the driver catches it, and the driver reports the message and exits with status 1.
class FatalError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace velmo

#endif  // VELMO_SYNTAX_FATAL_ERROR_H_
