#pragma once
/// File primitives of the persistent data folder: whole-file reads, atomic
/// writes (temporary file in the same folder, flushed and synced, renamed over
/// the old one), delete, copy, list and free space. Every failure is returned
/// as an IoError; nothing throws for an input or output failure.
///
/// Safe from any thread. Two writers of one file are not coordinated: each
/// file belongs to one owner.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/aligned_bytes.h"
#include "engine/io/io_result.h"

namespace engine::io {

/// Replaces the file's whole content, or leaves the old content untouched on
/// failure. The folder must exist (a missing one is FolderNotFound and nothing
/// is created); a folder at the path is IsFolder. A crash leaves the old or the
/// new content, never a mix. Any name the file system allows (up to 255 bytes)
/// can be written. The temporary file beside the target is
/// ".<name, cut to 226 bytes>.<16 hex digits of the name>.tmp-XXXXXX"; one that a
/// crash left behind is removed by the next write of the same file.
IoStatus WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes);
IoStatus WriteTextFileAtomically(const std::filesystem::path& path, std::string_view text);

/// The file's bytes. A missing file is NotFound when its folder exists and
/// FolderNotFound when it does not.
IoResult<std::vector<uint8_t>> ReadWholeFile(const std::filesystem::path& path);
/// The same read straight into an aligned, writable buffer (one read of the
/// file's size, nothing cleared first).
IoResult<AlignedBytes> ReadWholeFileAligned(const std::filesystem::path& path);
/// The file's bytes as a string, unchanged (see WithoutUtf8Bom).
IoResult<std::string> ReadTextFile(const std::filesystem::path& path);
/// The text without a leading UTF-8 byte-order mark.
std::string_view WithoutUtf8Bom(std::string_view text);

/// True when a regular file (or a link to one) stands at the path.
bool FileExists(const std::filesystem::path& path);
bool FolderExists(const std::filesystem::path& path);

/// Removes the file; a file that is not there is a success. A folder is IsFolder.
IoStatus DeleteFile(const std::filesystem::path& path);

/// Copies `from` to `to` through an atomic write. An existing `to` is replaced
/// only with `overwrite`; otherwise it is AlreadyExists and stays as it was.
IoStatus CopyFile(const std::filesystem::path& from, const std::filesystem::path& to, bool overwrite);

/// Creates the folder and any missing parents (an existing folder is a success).
IoStatus CreateFolders(const std::filesystem::path& path);

struct FolderEntry {
  std::string name;
  bool isFolder = false;
  uint64_t size = 0;  ///< bytes of a file; 0 for a folder
  bool operator==(const FolderEntry&) const = default;
};

/// The folder's entries ordered by name ("." and ".." left out).
IoResult<std::vector<FolderEntry>> ListFolder(const std::filesystem::path& path);

/// Removes the temporary files of atomic writes in `folder` (not below it)
/// whose writer is gone; a write in progress keeps its own. Answers how many
/// were removed. Run at start for the data folder.
int RemoveAbandonedTemporaryFiles(const std::filesystem::path& folder);

/// Bytes an unprivileged writer may still use on the file system of `path`.
IoResult<uint64_t> FreeBytes(const std::filesystem::path& path);

/// Where an atomic write can be made to fail by ScopedWriteFault.
enum class WriteStage { CreateTemporary, Write, Flush, Rename };

/// Test hook: while alive, atomic writes to `target` fail at `stage` with an
/// error of `kind`, as the system's failure would (the temporary file is
/// cleaned up the same way). Process-wide; for tests only.
class ScopedWriteFault {
 public:
  ScopedWriteFault(std::filesystem::path target, WriteStage stage, IoErrorKind kind = IoErrorKind::Failed);
  ~ScopedWriteFault();
  ScopedWriteFault(const ScopedWriteFault&) = delete;
  ScopedWriteFault& operator=(const ScopedWriteFault&) = delete;

  /// How many writes this fault has stopped.
  int Hits() const;

 private:
  friend struct WriteFaults;
  std::filesystem::path target_;
  WriteStage stage_;
  IoErrorKind kind_;
  int hits_ = 0;
};

}  // namespace engine::io
