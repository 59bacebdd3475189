/*
 * Checks how the helper turns bridge answers into optional values, using a bridge with a preset
 * answer, and runs the file system bridge on a real folder.
 */
#include "platform/io/storage_helper.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/testing/test_bed.h"

namespace Brovik::Utils::Runtime {
namespace {

class FixedBridge final : public IStorageBridge {
 public:
  explicit FixedBridge(int64_t bytes, bool raise = false) : bytes_(bytes), raise_(raise) {}
  int64_t availableBytesInPersistentDataPath() override {
    // Thrown in place of an answer, so bytes_ plays no part when raise_ is set.
    if (raise_) throw std::runtime_error("no bridge on this platform");
    return bytes_;
  }

 private:
  int64_t bytes_;
  bool raise_;
};

TEST(StorageHelper, NegativeOrFailingAnswersGiveNoValue) {
  engine::core::ScopedLogCapture log;
  FixedBridge negative(-1);
  FixedBridge failing(0, true);
  EXPECT_FALSE(StorageHelper::AvailableBytesInPersistentDataPath(negative).HasValue());
  // Still 0 here because a negative answer is not logged; the raise below brings the count to 1,
  // so the order of these checks matters.
  EXPECT_EQ(log->Count(engine::core::LogLevel::Exception), 0u);
  EXPECT_FALSE(StorageHelper::AvailableBytesInPersistentDataPath(failing).HasValue());
  EXPECT_EQ(log->Count(engine::core::LogLevel::Exception), 1u);
}

TEST(StorageHelper, ZeroAndPositiveCountsAreValues) {
  FixedBridge zero(0);
  FixedBridge some(123456789012LL);
  // 0 is a measured count, not a failure, and must keep its value flag.
  EXPECT_EQ(StorageHelper::AvailableBytesInPersistentDataPath(zero), ::Common::Optional<uint64_t>(0, true));
  EXPECT_EQ(StorageHelper::AvailableBytesInPersistentDataPath(some).Value(), 123456789012ULL);
}

TEST(StorageHelper, FileSystemBridgeMeasuresTheDataFolder) {
  engine::testing::TempDir dir;
  FileSystemStorageBridge bridge(dir.Path());
  EXPECT_GT(bridge.availableBytesInPersistentDataPath(), 0);
  // The path does not exist, so the measurement fails and the bridge answers -1.
  FileSystemStorageBridge missing(dir.Path() / "missing");
  EXPECT_LT(missing.availableBytesInPersistentDataPath(), 0);
}

}  // namespace
}  // namespace Brovik::Utils::Runtime
