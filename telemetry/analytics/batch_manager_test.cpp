/*
 * Exercises a BatchManager through its public calls and reads the outcome back from the serialised
 * bytes, its preferences and the breadcrumbs. Each test gets a manager whose batch 1 is already
 * open, adds records or properties, then looks at the open batch through GetBatch or asks
 * PrepareBatchToWrite to save and perhaps close it. The current batch index tells whether a batch
 * was closed: it stays at 1 until the next one opens.
 */
#include "telemetry/analytics/batch_manager.h"

#include <gtest/gtest.h>

#include "engine/testing/test_bed.h"
#include "telemetry/analytics/analytics_test_kit.h"

namespace Brovik::Analytics {
namespace batch_manager_test {

using namespace Data;
using namespace Data::Events;
using namespace Data::UserProperties;

// The report and clock callbacks hold this fixture's address, so a manager must not outlive the
// fixture. The member order matters too: files is built from dir, which therefore has to come
// first.
struct BatchManagerFixture : ::testing::Test {
  engine::testing::TempDir dir;
  Helpers::FileHelper files{dir.Path()};
  std::vector<std::string> breadcrumbs;
  AnalyticsReport report{.breadcrumb = [this](const std::string& b) { breadcrumbs.push_back(b); },
                         .error = [](const std::string&) {}};
  int64_t clock = 100;
  // Opens a batch with no user properties and then clears the breadcrumbs, so tests see just what
  // their own calls leave. The clock moves by one at each reading (101, 102, ...), which makes
  // timestamps distinct and ordered.
  std::unique_ptr<BatchManager> Make(DeviceFacts device = analytics_testing::TestDevice()) {
    auto prefs = Preferences::Build(files, kSchema20100, KnownVersions(), report);
    auto manager = std::make_unique<BatchManager>(std::move(prefs), std::move(device), report, [this] { return ++clock; });
    manager->CreateBatch(nullptr);
    breadcrumbs.clear();
    return manager;
  }
  // The returned pointer looks into the vector's own memory, so the bytes must be present and must
  // outlive every use of the batch.
  static const Batch* Root(const std::optional<std::vector<uint8_t>>& bytes) { return GetBatch(bytes->data()); }
};

TEST_F(BatchManagerFixture, ABatchOfUserPropertiesAloneIsNeitherWrittenNorClosed) {
  auto manager = Make();
  manager->AddGameLanguage(Text("fr"));
  std::optional<std::vector<uint8_t>> bytes;
  uint64_t index = 9;
  // Even an explicit request to close is refused here: without events the call returns false,
  // leaves bytes unset and keeps index 1.
  bool createNext = true;
  EXPECT_FALSE(manager->PrepareBatchToWrite(bytes, index, createNext, 3072));
  EXPECT_FALSE(bytes.has_value());
  EXPECT_EQ(manager->GetPreferences().CurrentBatchIndex(), 1u);
}

TEST_F(BatchManagerFixture, TheSizeLimitClosesABatchOnlyPastItsLastByte) {
  // Find the exact serialised size of a one-event batch, then set the limit on either side of it.
  for (const int over : {0, 1}) {
    // With over = 0 the limit equals the batch size and the batch stays open; with over = 1 the
    // limit is one byte less, so the batch closes and index 2 opens.
    SCOPED_TRACE(over);
    auto manager = Make();
    manager->AddEvent(CustomEventT{.Name = std::string(100, 'x')});
    std::optional<std::vector<uint8_t>> probe;
    uint64_t index = 0;
    bool createNext = false;
    // SIZE_MAX cannot be passed, so this probe measures the batch without closing it, and the
    // second save serialises the same records again.
    ASSERT_TRUE(manager->PrepareBatchToWrite(probe, index, createNext, SIZE_MAX));
    const size_t size = probe->size();
    breadcrumbs.clear();
    std::optional<std::vector<uint8_t>> bytes;
    ASSERT_TRUE(manager->PrepareBatchToWrite(bytes, index, createNext, size - over));
    EXPECT_EQ(createNext, over == 1);
    EXPECT_EQ(index, 1u);
    EXPECT_EQ(manager->GetPreferences().CurrentBatchIndex(), over == 1 ? 2u : 1u);
    EXPECT_EQ(breadcrumbs, over == 1 ? std::vector<std::string>{"[Q] Size limit Next 1"} : std::vector<std::string>{});
  }
}

TEST_F(BatchManagerFixture, AnAskedClosingLeavesNoBreadcrumbAndTheNextBatchStartsEmptyWithTheProperties) {
  auto manager = Make();
  manager->AddUserId(Text("u1"));
  manager->AddEvent(GameStartedEventT{.LevelId = "L1"});
  std::optional<std::vector<uint8_t>> bytes;
  uint64_t index = 0;
  bool createNext = true;
  // The limit of 10 bytes would be passed as well, but createNext is already true, so the closing
  // counts as requested and no size breadcrumb appears.
  ASSERT_TRUE(manager->PrepareBatchToWrite(bytes, index, createNext, 10));
  EXPECT_TRUE(breadcrumbs.empty());
  const Batch* closed = Root(bytes);
  EXPECT_EQ(closed->user_properties(), nullptr) << "the closed batch began before the property was set";
  EXPECT_EQ(closed->user_property_changed()->size(), 1u);
  EXPECT_EQ(closed->device_status()->current_batch_index(), 1u);
  EXPECT_EQ(closed->device_info()->os()->str(), "Linux 6");
  EXPECT_EQ(closed->device_pseudo_id()->str(), "device-1");

  const auto next = manager->GetBatch();
  const Batch* open = Root(next);
  EXPECT_EQ(open->batch_index(), 2u);
  EXPECT_EQ(open->game_starteds(), nullptr);
  ASSERT_EQ(open->user_properties()->size(), 1u);
  EXPECT_EQ(open->user_properties()->Get(0)->user_id_user_property()->value()->str(), "u1");
  // The carried-over user id is a property and not an event, so the new batch has nothing to save
  // yet.
  EXPECT_FALSE(manager->HasEvents());
}

// Seven calls give six changes: the repeated Yes is skipped. Returning to experiment A counts,
// because the comparison is with the current value and not with all earlier ones.
TEST_F(BatchManagerFixture, OnlyAChangedValueRecordsAChange) {
  auto manager = Make();
  manager->AddGdprAccepted(GdprAcceptedType::Yes);
  manager->AddGdprAccepted(GdprAcceptedType::Yes);
  manager->AddGdprAccepted(GdprAcceptedType::No);
  manager->AddExperiment(Text("A"));
  manager->AddExperiment(Text("B"));
  manager->AddExperiment(Text("A"));
  manager->AddStockCoins(-5);
  const auto bytes = manager->GetBatch();
  const auto* changes = Root(bytes)->user_property_changed();
  ASSERT_EQ(changes->size(), 6u);
  EXPECT_EQ(changes->Get(0)->user_property()->type(), UserPropertyType::Gdpr);
  EXPECT_EQ(changes->Get(1)->user_property()->gdpr()->value(), GdprAcceptedType::No);
  EXPECT_EQ(changes->Get(4)->user_property()->experiment()->value()->str(), "A");
  EXPECT_EQ(changes->Get(5)->user_property()->stock_coins()->value(), -5);
  EXPECT_LT(changes->Get(0)->ts(), changes->Get(5)->ts());
}

TEST_F(BatchManagerFixture, DeviceIdentityAndStatusFollowTheDevice) {
  DeviceFacts device = analytics_testing::TestDevice();
  // This id triggers the fallback pseudo id: "FB-" (3 characters) and a GUID of 32 make the 35
  // checked below.
  device.deviceUniqueIdentifier = "cd9e459ea708a948d5c2f5a6ca8838cf";
  device.availableBytes.reset();
  device.reachability = [] { return NetworkReachability::NotReachable; };
  auto manager = Make(device);
  // Set after Make has opened the batch, so a status captured at opening could not contain it; the
  // save has to build a new one.
  manager->DiskErrorReported = true;
  manager->AddEvent(UserActivityEventT{});
  const auto bytes = manager->GetBatch();
  const Batch* batch = Root(bytes);
  const std::string pseudo = batch->device_pseudo_id()->str();
  EXPECT_EQ(pseudo, "FB-" + manager->GetPreferences().GuidString());
  EXPECT_EQ(pseudo.size(), 35u);
  std::optional<std::vector<uint8_t>> saved;
  uint64_t index = 0;
  bool createNext = false;
  ASSERT_TRUE(manager->PrepareBatchToWrite(saved, index, createNext, 3072));
  const DeviceStatus* status = Root(saved)->device_status();
  EXPECT_FALSE(status->device_available_bytes_known());
  EXPECT_EQ(status->device_available_bytes(), 0u);
  EXPECT_TRUE(status->disk_error_reported()) << "refreshed at each save";
  EXPECT_EQ(status->network_reachability(), NetworkReachability::NotReachable);
}

TEST_F(BatchManagerFixture, ABusyBatchLockSkipsTheSave) {
  auto manager = Make();
  manager->AddEvent(UserActivityEventT{});
  auto held = manager->LockBatch();
  std::optional<std::vector<uint8_t>> bytes;
  uint64_t index = 0;
  bool createNext = true;
  // Starts as true so that the false checked below can come from the call alone.
  std::atomic<bool> result{true};
  // The attempt needs its own thread, because trying to lock a std::timed_mutex that the same
  // thread already holds is undefined behaviour. The 20 ms wait replaces the two-second default.
  std::thread other([&] { result = manager->PrepareBatchToWrite(bytes, index, createNext, 3072, std::chrono::milliseconds(20)); });
  other.join();
  EXPECT_FALSE(result.load());
  EXPECT_EQ(manager->GetPreferences().CurrentBatchIndex(), 1u);
}

}  // namespace batch_manager_test
}  // namespace Brovik::Analytics
