#pragma once
/// The engine's I/O outcome values: an error with a kind callers can branch on,
/// an error-only status and a value-or-error result. Nothing in engine/io throws
/// for an input or output failure; it returns one of these.

#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace engine::io {

enum class IoErrorKind {
  NotFound,        ///< the folder exists but holds no entry of that name
  FolderNotFound,  ///< a folder on the way does not exist (or is not a folder)
  AlreadyExists,
  IsFolder,        ///< a file was expected, a folder stands there
  AccessDenied,
  NoSpace,
  InvalidPath,     ///< a path or name that is refused before any access
  InvalidData,     ///< the bytes were read but do not have the expected form
  Failed,          ///< anything else (also injected test failures)
};

std::string_view ToString(IoErrorKind kind);

struct IoError {
  IoErrorKind kind = IoErrorKind::Failed;
  std::string message;  ///< for people and logs; names the path or key, never a secret
  int systemError = 0;  ///< errno when the failure came from the system, else 0

  /// An error from errno for an operation on a path ("write '<path>': <reason>").
  static IoError FromErrno(int error, std::string_view operation, std::string_view path);
};

/// Success, or the error that stopped the operation.
class IoStatus {
 public:
  IoStatus() = default;
  IoStatus(IoError error) : error_(std::move(error)), ok_(false) {}  // NOLINT: implicit on purpose
  static IoStatus Success() { return {}; }

  bool Ok() const { return ok_; }
  explicit operator bool() const { return ok_; }
  /// The error; a programming error (std::logic_error) on a success.
  const IoError& Error() const;

 private:
  IoError error_;
  bool ok_ = true;
};

namespace detail {
[[noreturn]] void ThrowIoResultNoValue(const IoError& error);
[[noreturn]] void ThrowIoResultNoError();
}  // namespace detail

/// A value, or the error that prevented it.
template <class T>
class IoResult {
 public:
  IoResult(T value) : state_(std::in_place_index<0>, std::move(value)) {}        // NOLINT
  IoResult(IoError error) : state_(std::in_place_index<1>, std::move(error)) {}  // NOLINT

  bool Ok() const { return state_.index() == 0; }
  explicit operator bool() const { return Ok(); }

  /// The value; a programming error (std::logic_error) on an error.
  T& Value() & {
    Check();
    return std::get<0>(state_);
  }
  const T& Value() const& {
    Check();
    return std::get<0>(state_);
  }
  /// By value, so `for (auto& x : F().Value())` does not dangle.
  T Value() && {
    Check();
    return std::get<0>(std::move(state_));
  }
  /// The error; a programming error (std::logic_error) on a value.
  const IoError& Error() const {
    if (Ok()) detail::ThrowIoResultNoError();
    return std::get<1>(state_);
  }
  IoStatus Status() const { return Ok() ? IoStatus::Success() : IoStatus(std::get<1>(state_)); }

 private:
  void Check() const {
    if (!Ok()) detail::ThrowIoResultNoValue(std::get<1>(state_));
  }
  std::variant<T, IoError> state_;
};

}  // namespace engine::io
