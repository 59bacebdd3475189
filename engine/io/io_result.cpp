/*
 * Translates errno values into the module's error kinds and messages, and backs the result types'
 * checks: asking for the side a result does not hold throws std::logic_error, as a programming
 * mistake rather than an input or output failure.
 */
#include "engine/io/io_result.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace engine::io {

std::string_view ToString(IoErrorKind kind) {
  switch (kind) {
    case IoErrorKind::NotFound: return "NotFound";
    case IoErrorKind::FolderNotFound: return "FolderNotFound";
    case IoErrorKind::AlreadyExists: return "AlreadyExists";
    case IoErrorKind::IsFolder: return "IsFolder";
    case IoErrorKind::AccessDenied: return "AccessDenied";
    case IoErrorKind::NoSpace: return "NoSpace";
    case IoErrorKind::InvalidPath: return "InvalidPath";
    case IoErrorKind::InvalidData: return "InvalidData";
    case IoErrorKind::Failed: return "Failed";
  }
  // Reached only by a value outside the listed kinds.
  return "Failed";
}

// ENOENT is the same for a missing file and a missing parent folder, so it becomes NotFound here;
// telling the two apart needs a further check by the caller. Unlisted codes stay Failed, with the
// number kept in the error.
IoError IoError::FromErrno(int error, std::string_view operation, std::string_view path) {
  IoErrorKind kind = IoErrorKind::Failed;
  switch (error) {
    case ENOENT: kind = IoErrorKind::NotFound; break;
    case ENOTDIR: kind = IoErrorKind::FolderNotFound; break;
    case EEXIST:
    case ENOTEMPTY: kind = IoErrorKind::AlreadyExists; break;
    case EISDIR: kind = IoErrorKind::IsFolder; break;
    case EACCES:
    case EPERM:
    case EROFS: kind = IoErrorKind::AccessDenied; break;
    case ENOSPC:
    case EDQUOT: kind = IoErrorKind::NoSpace; break;
    case ENAMETOOLONG: kind = IoErrorKind::InvalidPath; break;
    default: break;
  }
  std::string message;
  // Gives, for example, "open 'a.txt': No such file or directory".
  message.append(operation).append(" '").append(path).append("': ").append(std::strerror(error));
  return IoError{kind, std::move(message), error};
}

const IoError& IoStatus::Error() const {
  if (ok_) detail::ThrowIoResultNoError();
  return error_;
}

namespace detail {
void ThrowIoResultNoValue(const IoError& error) {
  throw std::logic_error("IoResult holds an error, not a value: " + error.message);
}
void ThrowIoResultNoError() { throw std::logic_error("IoResult holds a success, not an error"); }
}  // namespace detail

}  // namespace engine::io
