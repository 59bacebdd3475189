#pragma once
/// The free space of the persistent data folder, as the analytics and the
/// board's save report it. The platform's own call answers a signed count of
/// bytes, negative when it cannot measure; on this desktop build that call is
/// a statvfs of the persistent data folder.

#include <cstdint>
#include <filesystem>
#include <memory>

#include "foundations/optional/optional.h"

namespace Brovik::Utils::Runtime {

/// The platform call "availableBytesInPersistentDataPath": free bytes, or a
/// negative number when unknown. It may also raise.
class IStorageBridge {
 public:
  virtual ~IStorageBridge() = default;
  virtual int64_t availableBytesInPersistentDataPath() = 0;
};

/// Measures the file system that holds the persistent data folder.
class FileSystemStorageBridge final : public IStorageBridge {
 public:
  explicit FileSystemStorageBridge(std::filesystem::path persistentDataPath) : path_(std::move(persistentDataPath)) {}
  int64_t availableBytesInPersistentDataPath() override;

 private:
  std::filesystem::path path_;
};

class StorageHelper {
 public:
  StorageHelper() = delete;
  /// The bridge's count when it is 0 or more; nothing when it is negative or
  /// when the bridge raises (the exception is logged as an exception entry).
  static ::Common::Optional<uint64_t> AvailableBytesInPersistentDataPath(IStorageBridge& bridge);
};

}  // namespace Brovik::Utils::Runtime
