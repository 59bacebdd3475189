#pragma once
/// The error of the formatting and parsing helpers when a format string or a
/// composite pattern is malformed (a bad specifier, "{3}" with two arguments).
/// Text that merely fails to parse is an answer (no value), never this error.

#include <stdexcept>

namespace engine::core {

class FormatException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine::core
