#pragma once
/// The exceptions that the file service's results carry. Callers tell the
/// file-not-found kind (the folder exists, the file does not) apart from every
/// other failure with IsFileNotFound; a path whose folder is missing is a
/// DirectoryNotFoundException, which is not of that kind.

#include <exception>
#include <stdexcept>
#include <string>

#include "engine/io/io_result.h"

namespace Common::IO {

/// An input or output failure of the file system.
class IoException : public std::runtime_error {
 public:
  explicit IoException(const engine::io::IoError& error) : std::runtime_error(error.message), kind_(error.kind) {}
  engine::io::IoErrorKind Kind() const noexcept { return kind_; }

 private:
  engine::io::IoErrorKind kind_;
};

/// The folder exists but holds no file of that name.
class FileNotFoundException : public IoException {
 public:
  using IoException::IoException;
};

/// A folder on the way to the file does not exist.
class DirectoryNotFoundException : public IoException {
 public:
  using IoException::IoException;
};

/// The exception of the right class for an engine I/O error.
std::exception_ptr MakeIoException(const engine::io::IoError& error);
/// Throws the exception of the right class for an engine I/O error.
[[noreturn]] void ThrowIoException(const engine::io::IoError& error);

/// True when the exception is of the file-not-found kind.
bool IsFileNotFound(const std::exception_ptr& error) noexcept;
/// True when the file or a folder on its way is missing.
bool IsFileOrFolderMissing(const std::exception_ptr& error) noexcept;

}  // namespace Common::IO
