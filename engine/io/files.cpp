#include "engine/io/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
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

// ---- temporary files of atomic writes ------------------------------------
//
// ".<head>.<hash>.tmp-XXXXXX": <head> is the target's name, cut to 226 bytes
// (at a character boundary) so that any legal name of up to 255 bytes still
// gives a legal temporary; <hash> is 16 hex digits of the whole name, which
// tells apart targets whose names share the first 226 bytes. The writer holds
// an exclusive flock on its temporary until the rename, so a temporary that
// can be locked belongs to a writer that died.

constexpr size_t kTemporaryHeadMax = 226;
constexpr std::string_view kTemporaryTail = ".tmp-";
constexpr size_t kTemporaryRandom = 6;

uint64_t NameHash(std::string_view name) {
  uint64_t hash = 0xcbf29ce484222325ull;  // FNV-1a
  for (const char c : name) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ull;
  }
  return hash;
}

std::string TemporaryPrefix(std::string_view name) {
  size_t head = std::min(name.size(), kTemporaryHeadMax);
  while (head > 0 && head < name.size() && (static_cast<unsigned char>(name[head]) & 0xC0) == 0x80) --head;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hash(16, '0');
  uint64_t value = NameHash(name);
  for (int i = 15; i >= 0; --i, value >>= 4) hash[static_cast<size_t>(i)] = kHex[value & 0xF];
  return "." + std::string(name.substr(0, head)) + "." + hash + std::string(kTemporaryTail);
}

bool IsHex(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// The shape of any atomic write's temporary, whatever its target.
bool LooksLikeTemporary(std::string_view name) {
  constexpr size_t kFixed = 1 + 1 + 16 + kTemporaryTail.size() + kTemporaryRandom;
  if (name.size() <= kFixed || name.size() > kFixed + kTemporaryHeadMax || name.front() != '.') return false;
  const size_t tail = name.size() - kTemporaryRandom - kTemporaryTail.size();
  return name.substr(tail, kTemporaryTail.size()) == kTemporaryTail && name[tail - 17] == '.' &&
         IsHex(name.substr(tail - 16, 16));
}

// Removes the temporary `name` of `folder` unless a live writer holds it.
bool RemoveIfAbandoned(int folderFd, const char* name) {
  const int fd = ::openat(folderFd, name, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat st {};
  const bool abandoned = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  const bool removed = abandoned && ::unlinkat(folderFd, name, 0) == 0;
  ::close(fd);
  return removed;
}

// Removes the temporaries that `accept` picks and no live writer holds.
int RemoveAbandonedTemporaries(const fs::path& folder, const std::function<bool(std::string_view)>& accept) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return 0;
  int removed = 0;
  while (const dirent* entry = ::readdir(dir)) {
    if (accept(entry->d_name) && RemoveIfAbandoned(::dirfd(dir), entry->d_name)) ++removed;
  }
  ::closedir(dir);
  return removed;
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

  const std::string prefix = TemporaryPrefix(path.filename().string());
  // What an earlier write of this file left behind when its process died.
  RemoveAbandonedTemporaries(folder, [&](std::string_view name) {
    return name.size() == prefix.size() + kTemporaryRandom && name.starts_with(prefix);
  });

  if (auto fault = WriteFaults::Check(path, WriteStage::CreateTemporary)) return *fault;
  std::string tempName = (folder / (prefix + std::string(kTemporaryRandom, 'X'))).string();
  FileDescriptor fd(::mkostemp(tempName.data(), O_CLOEXEC));
  if (fd.Get() < 0) return IoError::FromErrno(errno, "create temporary file for", path.string());
  // Held until the rename: a temporary nobody holds was left by a crash.
  ::flock(fd.Get(), LOCK_EX);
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
  if (auto fault = WriteFaults::Check(path, WriteStage::Rename)) return fail(*fault);
  // The descriptor (and so the lock) stays open through the rename; the fsync
  // above has already reported any late write error.
  if (replace) {
    if (::rename(tempName.c_str(), path.c_str()) != 0) return fail(IoError::FromErrno(errno, "replace", path.string()));
  } else if (::renameat2(AT_FDCWD, tempName.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) != 0) {
    // RENAME_NOREPLACE keeps a file that appeared since the check; a file
    // system without it falls back to the check made above.
    if (errno != EINVAL || ::rename(tempName.c_str(), path.c_str()) != 0) {
      return fail(IoError::FromErrno(errno, "write", path.string()));
    }
  }
  fd.Close();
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

// Whether `fd`, just opened on `path`, can be read whole: its size in `size`.
IoStatus OpenedToRead(const FileDescriptor& fd, const fs::path& path, size_t& size) {
  if (fd.Get() < 0) return MissingEntryError(errno, "read", path);
  struct stat st {};
  if (::fstat(fd.Get(), &st) != 0) return IoError::FromErrno(errno, "read", path.string());
  if (S_ISDIR(st.st_mode)) return IoError::FromErrno(EISDIR, "read", path.string());
  size = static_cast<size_t>(st.st_size);
  return {};
}

template <class Buffer>
IoResult<Buffer> ReadInto(const fs::path& path) {
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  size_t size = 0;
  if (IoStatus opened = OpenedToRead(fd, path, size); !opened) return opened.Error();
  Buffer buffer;
  buffer.reserve(size);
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

IoResult<AlignedBytes> ReadWholeFileAligned(const fs::path& path) {
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  size_t size = 0;
  if (IoStatus opened = OpenedToRead(fd, path, size); !opened) return opened.Error();
  AlignedBytes buffer(size);
  size_t done = 0;
  while (done < buffer.size()) {
    const ssize_t n = ::read(fd.Get(), buffer.data() + done, buffer.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return IoError::FromErrno(errno, "read", path.string());
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  buffer.ShrinkTo(done);
  // A file that grew since fstat is read again to its end, as ReadWholeFile would.
  if (done == buffer.size()) {
    uint8_t probe;
    ssize_t n;
    while ((n = ::read(fd.Get(), &probe, 1)) < 0 && errno == EINTR) {
    }
    if (n > 0) {
      auto rest = ReadInto<std::vector<uint8_t>>(path);
      if (!rest) return rest.Error();
      return AlignedBytes::CopyOf(rest.Value());
    }
  }
  return buffer;
}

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

int RemoveAbandonedTemporaryFiles(const fs::path& folder) {
  return RemoveAbandonedTemporaries(folder, LooksLikeTemporary);
}

IoResult<uint64_t> FreeBytes(const fs::path& path) {
  struct statvfs st {};
  if (::statvfs(path.c_str(), &st) != 0) return MissingEntryError(errno, "measure free space of", path);
  return static_cast<uint64_t>(st.f_bavail) * static_cast<uint64_t>(st.f_frsize);
}

}  // namespace engine::io
