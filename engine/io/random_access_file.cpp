/*
 * Wraps one POSIX descriptor in a handle that opens, reads, writes, resizes and closes a file,
 * turning each failed system call into an IoError. Open builds the handle after its checks pass;
 * from then on a non-negative fd_ is what marks it open, and the methods test that before they
 * touch the descriptor. Offsets pass through OffsetFits before they are cast to the signed off_t.
 * Moves and Close hand over or reset fd_, so one descriptor has one owner and is closed once.
 */
#include "engine/io/random_access_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>

namespace engine::io {

namespace {

// ENOENT alone can't tell a missing file from a missing folder, so the parent is looked up to
// choose between them. A bare name such as "a.dat" has no parent and is checked against ".". The
// error_code overload keeps a failed lookup from throwing.
IoError ErrorFor(int error, const char* operation, const std::filesystem::path& path) {
  IoError result = IoError::FromErrno(error, operation, path.string());
  if (error == ENOENT) {
    std::error_code ec;
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    if (!std::filesystem::is_directory(folder, ec)) result.kind = IoErrorKind::FolderNotFound;
  }
  return result;
}

// pread/pwrite take a signed offset.
bool OffsetFits(uint64_t offset, size_t length) {
  constexpr auto kMax = static_cast<uint64_t>(std::numeric_limits<off_t>::max());
  // Subtracting from kMax instead of adding offset and length avoids unsigned wraparound: offset
  // 10 with a length of 2^64 - 5 would wrap to 5 and look valid.
  return offset <= kMax && length <= kMax - offset;
}

}  // namespace

IoResult<RandomAccessFile> RandomAccessFile::Open(const std::filesystem::path& path, FileAccess access,
                                                  FileCreation creation) {
  if (path.empty()) return IoError{IoErrorKind::InvalidPath, "open: empty path"};
  if (access == FileAccess::Read && creation != FileCreation::OpenExisting) {
    return IoError{IoErrorKind::InvalidPath, "open '" + path.string() + "': a read-only file cannot be created"};
  }
  int flags = O_CLOEXEC | (access == FileAccess::Read ? O_RDONLY : O_RDWR);
  switch (creation) {
    case FileCreation::OpenExisting: break;
    case FileCreation::OpenOrCreate: flags |= O_CREAT; break;
    case FileCreation::CreateNew: flags |= O_CREAT | O_EXCL; break;
    case FileCreation::Truncate: flags |= O_CREAT | O_TRUNC; break;
  }
  // CreateNew relies on O_EXCL, which makes the existence test and the creation one atomic step in
  // the kernel.
  int fd = -1;
  do {
    fd = ::open(path.c_str(), flags, 0644);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return ErrorFor(errno, "open", path);
  struct stat st {};
  // Opening a folder with O_RDONLY succeeds, so folders have to be caught here. The error is saved
  // before ::close, which may overwrite errno; st starts zeroed, so a failed fstat doesn't pass
  // for a folder.
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    const int error = S_ISDIR(st.st_mode) ? EISDIR : errno;
    ::close(fd);
    return ErrorFor(error, "open", path);
  }
  return RandomAccessFile(fd, path, access);
}

RandomAccessFile::RandomAccessFile(RandomAccessFile&& other) noexcept
    : fd_(other.fd_), path_(std::move(other.path_)), access_(other.access_) {
  // Without this reset both destructors would close the same descriptor number, which may by then
  // belong to another file.
  other.fd_ = -1;
}

RandomAccessFile& RandomAccessFile::operator=(RandomAccessFile&& other) noexcept {
  // A self-move would otherwise close the descriptor and leave the handle with nothing. The old
  // file is closed before its fd_ is overwritten, and an error from that Close is dropped.
  if (this != &other) {
    Close();
    fd_ = other.fd_;
    path_ = std::move(other.path_);
    access_ = other.access_;
    other.fd_ = -1;
  }
  return *this;
}

RandomAccessFile::~RandomAccessFile() { Close(); }

IoError RandomAccessFile::Closed(const char* operation) const {
  return IoError{IoErrorKind::Failed, std::string(operation) + " '" + path_.string() + "': the file is closed"};
}

IoError RandomAccessFile::ReadOnly(const char* operation) const {
  return IoError{IoErrorKind::AccessDenied, std::string(operation) + " '" + path_.string() + "': opened for reading only"};
}

IoResult<size_t> RandomAccessFile::ReadAt(uint64_t offset, std::span<uint8_t> out) const {
  if (!IsOpen()) return Closed("read");
  if (!OffsetFits(offset, out.size())) return IoError{IoErrorKind::InvalidData, "read '" + path_.string() + "': offset out of range"};
  size_t done = 0;
  // pread may return fewer bytes than asked, so the loop continues from offset + done until the
  // span is full or the file ends. An empty span returns 0 without a system call.
  while (done < out.size()) {
    const ssize_t n = ::pread(fd_, out.data() + done, out.size() - done, static_cast<off_t>(offset + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return ErrorFor(errno, "read", path_);
    }
    if (n == 0) break;  // end of file
    done += static_cast<size_t>(n);
  }
  return done;
}

IoStatus RandomAccessFile::ReadExactlyAt(uint64_t offset, std::span<uint8_t> out) const {
  IoResult<size_t> read = ReadAt(offset, out);
  if (!read) return read.Error();
  if (read.Value() != out.size()) {
    return IoError{IoErrorKind::InvalidData, "read '" + path_.string() + "': the file ends before " +
                                                 std::to_string(out.size()) + " bytes at offset " + std::to_string(offset)};
  }
  return {};
}

IoStatus RandomAccessFile::WriteAt(uint64_t offset, std::span<const uint8_t> bytes) {
  if (!IsOpen()) return Closed("write");
  if (access_ != FileAccess::ReadWrite) return ReadOnly("write");
  if (!OffsetFits(offset, bytes.size())) return IoError{IoErrorKind::InvalidData, "write '" + path_.string() + "': offset out of range"};
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::pwrite(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return ErrorFor(errno, "write", path_);
    }
    done += static_cast<size_t>(n);
  }
  return {};
}

IoResult<uint64_t> RandomAccessFile::Size() const {
  if (!IsOpen()) return Closed("size of");
  struct stat st {};
  if (::fstat(fd_, &st) != 0) return ErrorFor(errno, "size of", path_);
  return static_cast<uint64_t>(st.st_size);
}

// A size is checked as an offset with length 0, so the largest off_t value itself still passes.
IoStatus RandomAccessFile::SetSize(uint64_t size) {
  if (!IsOpen()) return Closed("resize");
  if (access_ != FileAccess::ReadWrite) return ReadOnly("resize");
  if (!OffsetFits(size, 0)) return IoError{IoErrorKind::InvalidData, "resize '" + path_.string() + "': size out of range"};
  if (::ftruncate(fd_, static_cast<off_t>(size)) != 0) return ErrorFor(errno, "resize", path_);
  return {};
}

IoStatus RandomAccessFile::Flush() {
  if (!IsOpen()) return Closed("flush");
  // A read-only handle has written nothing, so flushing it succeeds without a system call.
  if (access_ == FileAccess::Read) return {};
  if (::fsync(fd_) != 0) return ErrorFor(errno, "flush", path_);
  return {};
}

IoStatus RandomAccessFile::Close() {
  if (!IsOpen()) return {};
  const int fd = fd_;
  // Reset before the call, so the handle counts as closed even when ::close reports an error, and
  // the destructor won't close the number again.
  fd_ = -1;
  // The descriptor is gone whatever close says; EINTR must not be retried on Linux.
  if (::close(fd) != 0 && errno != EINTR) return ErrorFor(errno, "close", path_);
  return {};
}

}  // namespace engine::io
