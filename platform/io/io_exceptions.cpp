/*
 * Turns engine I/O errors into the exception classes that callers tell apart, and sorts a stored
 * exception by rethrowing it and seeing which handler takes it.
 */
#include "platform/io/io_exceptions.h"

namespace Common::IO {

// Each case names its concrete class because make_exception_ptr stores the static type; a shared
// IoException variable would slice the subclass away.
std::exception_ptr MakeIoException(const engine::io::IoError& error) {
  switch (error.kind) {
    case engine::io::IoErrorKind::NotFound:
      return std::make_exception_ptr(FileNotFoundException(error));
    case engine::io::IoErrorKind::FolderNotFound:
      return std::make_exception_ptr(DirectoryNotFoundException(error));
    default:
      return std::make_exception_ptr(IoException(error));
  }
}

void ThrowIoException(const engine::io::IoError& error) { std::rethrow_exception(MakeIoException(error)); }

bool IsFileNotFound(const std::exception_ptr& error) noexcept {
  if (!error) return false;
  try {
    std::rethrow_exception(error);
  } catch (const FileNotFoundException&) {
    return true;
  } catch (...) {
    return false;
  }
}

bool IsFileOrFolderMissing(const std::exception_ptr& error) noexcept {
  // Rethrowing a null exception_ptr is undefined, so null is answered first.
  if (!error) return false;
  try {
    std::rethrow_exception(error);
  } catch (const FileNotFoundException&) {
    return true;
  } catch (const DirectoryNotFoundException&) {
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace Common::IO
