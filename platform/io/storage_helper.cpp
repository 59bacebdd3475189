/*
 * Turns a free-space measurement into an optional count, with -1 from the bridge standing for a
 * failed one.
 */
#include "platform/io/storage_helper.h"

#include <limits>

#include "engine/core/log.h"
#include "engine/io/files.h"

namespace Brovik::Utils::Runtime {

int64_t FileSystemStorageBridge::availableBytesInPersistentDataPath() {
  const auto free = engine::io::FreeBytes(path_);
  if (!free) return -1;
  // A larger count is capped, since the cast could turn it negative and so into "unknown".
  return free.Value() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())
             ? std::numeric_limits<int64_t>::max()
             : static_cast<int64_t>(free.Value());
}

::Common::Optional<uint64_t> StorageHelper::AvailableBytesInPersistentDataPath(IStorageBridge& bridge) {
  try {
    const int64_t bytes = bridge.availableBytesInPersistentDataPath();
    // Tested before the cast, which would make -1 into 18446744073709551615; 0 passes as a real
    // count.
    if (bytes < 0) return ::Common::EmptyOptional<uint64_t>::Instance();
    return ::Common::Optional<uint64_t>(static_cast<uint64_t>(bytes), true);
  } catch (...) {
    engine::core::Log::Exception(std::current_exception());
    return ::Common::EmptyOptional<uint64_t>::Instance();
  }
}

}  // namespace Brovik::Utils::Runtime
