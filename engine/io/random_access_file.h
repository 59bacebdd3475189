#pragma once
/// A file opened for reads and writes at any offset (small fixed-layout
/// files updated in place). Every failure is returned as an IoError, as in
/// files.h; nothing throws for an input or output failure. Writes go to the
/// system at once; Flush() makes them durable. Move-only; the destructor closes.
/// One owner per file, one thread at a time.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>

#include "engine/io/io_result.h"

namespace engine::io {

enum class FileAccess { Read, ReadWrite };

enum class FileCreation {
  OpenExisting,  ///< a missing file is NotFound (FolderNotFound without its folder)
  OpenOrCreate,  ///< a missing file is created empty (ReadWrite only)
  CreateNew,     ///< an existing file is AlreadyExists (ReadWrite only)
  Truncate,      ///< created, or emptied when it exists (ReadWrite only)
};

class RandomAccessFile {
 public:
  /// Creation modes other than OpenExisting need ReadWrite (InvalidPath
  /// otherwise: nothing is touched). A folder at the path is IsFolder.
  static IoResult<RandomAccessFile> Open(const std::filesystem::path& path, FileAccess access,
                                         FileCreation creation = FileCreation::OpenExisting);

  RandomAccessFile(RandomAccessFile&& other) noexcept;
  RandomAccessFile& operator=(RandomAccessFile&& other) noexcept;
  RandomAccessFile(const RandomAccessFile&) = delete;
  RandomAccessFile& operator=(const RandomAccessFile&) = delete;
  ~RandomAccessFile();

  bool IsOpen() const { return fd_ >= 0; }
  const std::filesystem::path& Path() const { return path_; }

  /// Reads up to out.size() bytes at `offset`; fewer (maybe 0) at the end of the file.
  IoResult<size_t> ReadAt(uint64_t offset, std::span<uint8_t> out) const;
  /// Reads exactly out.size() bytes; a file that ends before is InvalidData.
  IoStatus ReadExactlyAt(uint64_t offset, std::span<uint8_t> out) const;
  /// Writes all of `bytes` at `offset`; a gap past the end reads as zeros.
  /// A handle opened for reading is AccessDenied (also for SetSize).
  IoStatus WriteAt(uint64_t offset, std::span<const uint8_t> bytes);
  IoResult<uint64_t> Size() const;
  /// Cuts or extends (with zeros) the file to `size` bytes.
  IoStatus SetSize(uint64_t size);
  /// Makes the written bytes durable (fsync).
  IoStatus Flush();
  /// Closes the file; later calls fail with Failed. Closing twice is a success.
  IoStatus Close();

 private:
  RandomAccessFile(int fd, std::filesystem::path path, FileAccess access)
      : fd_(fd), path_(std::move(path)), access_(access) {}
  IoError Closed(const char* operation) const;
  IoError ReadOnly(const char* operation) const;

  int fd_ = -1;
  std::filesystem::path path_;
  FileAccess access_ = FileAccess::Read;
};

}  // namespace engine::io
