#include "engine/io/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <optional>

namespace engine::io {

namespace fs = std::filesystem;

// ---- test faults ----------------------------------------------------------

struct WriteFaults {
  static std::mutex& Mutex() {
    static std::mutex mutex;
    return mutex;
  }
  static std::vector<ScopedWriteFault*>& Active() {
    static std::vector<ScopedWriteFault*> active;
    return active;
  }
  static std::optional<IoError> Check(const fs::path& path, WriteStage stage) {
    std::lock_guard lock(Mutex());
    if (Active().empty()) return std::nullopt;
    const fs::path target = fs::absolute(path).lexically_normal();
    for (ScopedWriteFault* fault : Active()) {
      if (fault->stage_ != stage || fault->target_ != target) continue;
      ++fault->hits_;
      return IoError{fault->kind_, "write '" + path.string() + "': injected failure", 0};
    }
    return std::nullopt;
  }
};

ScopedWriteFault::ScopedWriteFault(fs::path target, WriteStage stage, IoErrorKind kind)
    : target_(fs::absolute(target).lexically_normal()), stage_(stage), kind_(kind) {
  std::lock_guard lock(WriteFaults::Mutex());
  WriteFaults::Active().push_back(this);
}

ScopedWriteFault::~ScopedWriteFault() {
  std::lock_guard lock(WriteFaults::Mutex());
  std::erase(WriteFaults::Active(), this);
}

int ScopedWriteFault::Hits() const {
  std::lock_guard lock(WriteFaults::Mutex());
  return hits_;
}

// ---- helpers --------------------------------------------------------------

namespace {

fs::path FolderOf(const fs::path& path) {
  fs::path parent = path.parent_path();
  return parent.empty() ? fs::path(".") : parent;
}

bool IsFolderPath(const fs::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A missing file and a missing folder are different answers for the callers.
IoError MissingEntryError(int error, std::string_view operation, const fs::path& path) {
  IoError result = IoError::FromErrno(error, operation, path.string());
  if (error == ENOENT && !IsFolderPath(FolderOf(path))) result.kind = IoErrorKind::FolderNotFound;
  return result;
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd = -1) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int Get() const { return fd_; }
  /// Closes now and reports the close's own failure (a late write error shows up here).
  int Close() {
    const int result = ::close(fd_);
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

IoStatus WriteAll(int fd, std::span<const uint8_t> bytes, const fs::path& path) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return IoError::FromErrno(errno, "write", path.string());
    }
    done += static_cast<size_t>(n);
  }
  return {};
}

// Makes the rename itself durable: the folder's entry must reach the disk too.
void SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

IoStatus WriteAtomically(const fs::path& path, std::span<const uint8_t> bytes, bool replace) {
  const fs::path folder = FolderOf(path);
  if (!IsFolderPath(folder)) {
    IoError error = IoError::FromErrno(ENOENT, "write", path.string());
    error.kind = IoErrorKind::FolderNotFound;
    return error;
  }
  struct stat old {};
  const bool hasOld = ::stat(path.c_str(), &old) == 0;
  if (hasOld && S_ISDIR(old.st_mode)) return IoError::FromErrno(EISDIR, "write", path.string());
  if (hasOld && !replace) return IoError::FromErrno(EEXIST, "write", path.string());

  if (auto fault = WriteFaults::Check(path, WriteStage::CreateTemporary)) return *fault;
  std::string tempName = (folder / ("." + path.filename().string() + ".tmp-XXXXXX")).string();
  FileDescriptor fd(::mkostemp(tempName.data(), O_CLOEXEC));
  if (fd.Get() < 0) return IoError::FromErrno(errno, "create temporary file for", path.string());
  // Replacing a file keeps its permissions; a new file is private to the user (mkostemp's 0600).
  if (hasOld) ::fchmod(fd.Get(), old.st_mode & 07777);

  auto fail = [&](IoError error) -> IoStatus {
    ::unlink(tempName.c_str());
    return error;
  };
  if (auto fault = WriteFaults::Check(path, WriteStage::Write)) return fail(*fault);
  if (IoStatus written = WriteAll(fd.Get(), bytes, path); !written) return fail(written.Error());
  if (auto fault = WriteFaults::Check(path, WriteStage::Flush)) return fail(*fault);
  if (::fsync(fd.Get()) != 0) return fail(IoError::FromErrno(errno, "flush", path.string()));
  if (fd.Close() != 0) return fail(IoError::FromErrno(errno, "close", path.string()));
  if (auto fault = WriteFaults::Check(path, WriteStage::Rename)) return fail(*fault);
  if (replace) {
    if (::rename(tempName.c_str(), path.c_str()) != 0) return fail(IoError::FromErrno(errno, "replace", path.string()));
  } else if (::renameat2(AT_FDCWD, tempName.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) != 0) {
    // RENAME_NOREPLACE keeps a file that appeared since the check; a file
    // system without it falls back to the check made above.
    if (errno != EINVAL || ::rename(tempName.c_str(), path.c_str()) != 0) {
      return fail(IoError::FromErrno(errno, "write", path.string()));
    }
  }
  SyncFolder(folder);
  return {};
}

}  // namespace

// ---- public operations ----------------------------------------------------

IoStatus WriteFileAtomically(const fs::path& path, std::span<const uint8_t> bytes) {
  return WriteAtomically(path, bytes, true);
}

IoStatus WriteTextFileAtomically(const fs::path& path, std::string_view text) {
  return WriteAtomically(path, {reinterpret_cast<const uint8_t*>(text.data()), text.size()}, true);
}

namespace {

template <class Buffer>
IoResult<Buffer> ReadInto(const fs::path& path) {
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.Get() < 0) return MissingEntryError(errno, "read", path);
  struct stat st {};
  if (::fstat(fd.Get(), &st) != 0) return IoError::FromErrno(errno, "read", path.string());
  if (S_ISDIR(st.st_mode)) return IoError::FromErrno(EISDIR, "read", path.string());
  Buffer buffer;
  if (st.st_size > 0) buffer.reserve(static_cast<size_t>(st.st_size));
  char chunk[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(fd.Get(), chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      return IoError::FromErrno(errno, "read", path.string());
    }
    if (n == 0) break;
    buffer.insert(buffer.end(), chunk, chunk + n);
  }
  return buffer;
}

}  // namespace

IoResult<std::vector<uint8_t>> ReadWholeFile(const fs::path& path) { return ReadInto<std::vector<uint8_t>>(path); }

IoResult<std::string> ReadTextFile(const fs::path& path) { return ReadInto<std::string>(path); }

std::string_view WithoutUtf8Bom(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  return text;
}

bool FileExists(const fs::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FolderExists(const fs::path& path) { return IsFolderPath(path); }

IoStatus DeleteFile(const fs::path& path) {
  if (::unlink(path.c_str()) == 0) return {};
  const int error = errno;
  if (error == ENOENT) return {};
  // Linux answers EISDIR for a folder; other systems say EPERM.
  if (IsFolderPath(path)) return IoError::FromErrno(EISDIR, "delete", path.string());
  return IoError::FromErrno(error, "delete", path.string());
}

IoStatus CopyFile(const fs::path& from, const fs::path& to, bool overwrite) {
  auto bytes = ReadWholeFile(from);
  if (!bytes) return bytes.Error();
  return WriteAtomically(to, bytes.Value(), overwrite);
}

IoStatus CreateFolders(const fs::path& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  if (ec) return IoError::FromErrno(ec.value(), "create folder", path.string());
  if (!IsFolderPath(path)) return IoError::FromErrno(EEXIST, "create folder", path.string());
  return {};
}

IoResult<std::vector<FolderEntry>> ListFolder(const fs::path& path) {
  DIR* dir = ::opendir(path.c_str());
  if (dir == nullptr) {
    IoError error = IoError::FromErrno(errno, "list", path.string());
    if (error.kind == IoErrorKind::NotFound) error.kind = IoErrorKind::FolderNotFound;
    return error;
  }
  std::vector<FolderEntry> entries;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat st {};
    // An entry removed between readdir and stat is simply left out.
    if (::fstatat(::dirfd(dir), entry->d_name, &st, 0) != 0) continue;
    const bool isFolder = S_ISDIR(st.st_mode);
    entries.push_back({std::string(name), isFolder, isFolder ? 0 : static_cast<uint64_t>(st.st_size)});
  }
  ::closedir(dir);
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  return entries;
}

IoResult<uint64_t> FreeBytes(const fs::path& path) {
  struct statvfs st {};
  if (::statvfs(path.c_str(), &st) != 0) return MissingEntryError(errno, "measure free space of", path);
  return static_cast<uint64_t>(st.f_bavail) * static_cast<uint64_t>(st.f_frsize);
}

}  // namespace engine::io
