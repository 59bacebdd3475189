#pragma once
/// The exceptions of results: reading the side of a result that is not there,
/// using a result no factory made, and the features' "neither Ok nor Err".
///
/// All four derive directly from std::exception (the base exception class) and
/// keep its inner exception empty; the error a result carried travels in the
/// public field `InnerError` instead.

#include <exception>
#include <string>
#include <utility>

namespace Brovik::Common {

/// Raised by UnsafeUnwrap on an Err; `InnerError` is the result's error.
template <class TError>
class UnwrapException : public std::exception {
 public:
  explicit UnwrapException(TError e) : InnerError(std::move(e)) {}
  const char* what() const noexcept override { return "Exception of type 'UnwrapException' was thrown."; }

  TError InnerError;
};

/// Raised by UnsafeGetErr on an Ok; `InnerError` is then TError's default.
template <class TError>
class GetErrException : public std::exception {
 public:
  explicit GetErrException(TError e) : InnerError(std::move(e)) {}
  const char* what() const noexcept override { return "Exception of type 'GetErrException' was thrown."; }

  TError InnerError;
};

/// Raised by every operation of a default-initialised (Uninitialized) result.
class ResultDefaultConstructorUsedException : public std::exception {
 public:
  const char* what() const noexcept override {
    return "Exception of type 'ResultDefaultConstructorUsedException' was thrown.";
  }
};

/// Raised by the features for a result that answered neither IsOk nor IsErr.
class BrovikResultShouldNeverHappenException : public std::exception {
 public:
  explicit BrovikResultShouldNeverHappenException(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

}  // namespace Brovik::Common
