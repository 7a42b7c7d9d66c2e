// For the parser's tests: the outcome of a parse as one comparable string.
#ifndef VELMO_PARSER_PARSE_OUTCOME_H_
#define VELMO_PARSER_PARSE_OUTCOME_H_

#include <cstddef>
#include <string>

namespace velmo {

/// The outcome of a parse that fails at the token starting at `offset` of the text, or at the
/// end of input when `offset` is the text's length.
std::string failsAt(std::size_t offset);

/// The outcome of parsing `text`: the tree dump of its program, or `failsAt` the failing token.
/// The text is parsed over its tokens with each token moved to a line of its own, numbered by
/// its place in the sequence, so that the syntax error names the very token it failed at even
/// among its neighbours on one line. Any other error gives its message.
std::string parseOutcome(const std::string& text);

}  // namespace velmo

#endif  // VELMO_PARSER_PARSE_OUTCOME_H_
