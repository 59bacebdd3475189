// The A/B assignment over stored pairs and configurations.

#include <gtest/gtest.h>

#include <optional>

#include "engine/io/memory_preferences.h"
#include "engine/sdk/performance_monitoring.h"
#include "engine/testing/test_bed.h"
#include "telemetry/ab_testing/ab_testing_controller.h"

namespace ABTesting {
namespace {

// One launch: what the preferences hold beforehand, which test is configured, and what must come
// out. An empty optional means the key is not written at all, which differs from an empty text.
struct Row {
  const char* name;
  std::optional<std::string> storedName;
  std::optional<std::string> storedId;
  std::shared_ptr<IABTestConfiguration> configuration;
  std::string expectedId;
  std::string expectedStoredName;  ///< after the assignment
};

// The test name is fixed to "words", so a row storing "words" is in the same test and a row
// storing another name comes from a different one.
auto Custom(std::vector<std::string> newIds, std::vector<std::string> oldIds) {
  return std::make_shared<FullCustomABTestConfiguration>(std::move(newIds), std::move(oldIds), "words");
}

class ABTestingControllerTest : public ::testing::TestWithParam<Row> {};

TEST_P(ABTestingControllerTest, AssignsKeepsOrRedrawsTheGroup) {
  const auto& row = GetParam();
  engine::testing::TestBed bed;
  auto prefs = bed.Preferences();
  if (row.storedName) prefs->SetString(kABTestNameKey, *row.storedName);
  if (row.storedId) prefs->SetString(kABTestIdKey, *row.storedId);
  prefs->Save();
  auto performance = std::make_shared<engine::sdk::RecordingPerformanceMonitoring>();
  auto controller = std::make_shared<ABTestingController>(
      row.configuration, prefs, performance, bed.SharedClocks());
  std::vector<std::string> published;
  // Subscribes before Initialize() so that a value leaking out early would be recorded.
  auto recording = controller->Subscribe([&](const AssignedABTestId& id) { published.push_back(id.Id()); });
  EXPECT_FALSE(controller->HasValue());
  EXPECT_TRUE(published.empty()) << "nothing before the assignment";
  // Reading the id too early throws instead of giving an empty or default group.
  EXPECT_THROW((void)controller->Value().Id(), std::logic_error);

  controller->Initialize();
  EXPECT_TRUE(controller->HasValue());
  // One entry exactly: the assignment is published once, and the uninitialised value never shows
  // up.
  EXPECT_EQ(published, std::vector<std::string>{row.expectedId});
  EXPECT_EQ(prefs->GetString(kABTestNameKey), row.expectedStoredName);
  // The id key must exist if it was stored beforehand or if a draw changed the name. What remains
  // is a kept group without a stored id: StoredNameWithoutId reads the id as "default", finds it
  // offered and leaves the key missing.
  if (row.storedId || row.expectedStoredName != row.storedName.value_or("")) {
    EXPECT_EQ(prefs->GetString(kABTestIdKey), row.expectedId);
  } else {
    EXPECT_FALSE(prefs->HasKey(kABTestIdKey)) << "a kept group writes nothing";
  }
  // The property is set for a kept group as well as for a drawn one; true marks it permanent.
  EXPECT_EQ(performance->SessionProperty("experiment"),
            (engine::sdk::RecordingPerformanceMonitoring::Property{row.expectedId, true}));
  controller->Dispose();
}

// The lists hold at most one id, so the random draw has one possible result. New and old players
// get different ids, n and o, and the result therefore tells which list was used.
INSTANTIATE_TEST_SUITE_P(
    Cases, ABTestingControllerTest,
    ::testing::Values(
        Row{"FirstLaunchShipped", std::nullopt, std::nullopt, std::make_shared<DefaultABTestConfiguration>(), "default",
            "default"},
        Row{"LaterLaunchShipped", "default", "default", std::make_shared<DefaultABTestConfiguration>(), "default",
            "default"},
        Row{"StoredIdNoLongerOffered", "default", "gone", std::make_shared<DefaultABTestConfiguration>(), "default",
            "default"},
        Row{"StoredNameWithoutId", "default", std::nullopt, std::make_shared<DefaultABTestConfiguration>(), "default",
            "default"},
        Row{"OtherTestDrawsFromOldPlayers", "earlier", "n", Custom({"n"}, {"o"}), "o", "words"},
        Row{"KeepsAnIdOfferedToNewPlayers", "words", "n", Custom({"n"}, {"o"}), "n", "words"},
        Row{"UnofferedIdDrawsFromOldPlayers", "words", "x", Custom({"n"}, {"o"}), "o", "words"},
        Row{"FirstLaunchDrawsFromNewPlayers", std::nullopt, std::nullopt, Custom({"n"}, {"o"}), "n", "words"},
        Row{"EmptyListGivesDefault", std::nullopt, std::nullopt, Custom({}, {}), "default", "words"}),
    [](const auto& info) { return std::string(info.param.name); });

// Starts from the valid pair ("words", "n") and damages one key at a time. Without a readable name
// the player counts as new and draws n; without a readable id it becomes "default", which neither
// list offers, and the draw gives o.
TEST(ABTestingController, AStoredValueThatIsNoTextIsLoggedAndTheGroupStillAssigned) {
  const struct {
    const char* key;
    std::string expectedId;
  } cases[] = {{kABTestNameKey, "n"}, {kABTestIdKey, "o"}};  // no name: a new player; no id: an old one
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    engine::testing::TestBed bed;
    bed.Log();
    auto prefs = bed.Preferences();
    prefs->SetString(kABTestNameKey, "words");
    prefs->SetString(kABTestIdKey, "n");
    // Replaces the text under one key with a number, leaving the other key intact.
    prefs->SetInt(c.key, 3);
    auto controller = std::make_shared<ABTestingController>(
        Custom({"n"}, {"o"}), prefs, std::make_shared<engine::sdk::RecordingPerformanceMonitoring>(),
        bed.SharedClocks());
    controller->Initialize();
    ASSERT_TRUE(controller->HasValue());
    EXPECT_EQ(controller->Value().Id(), c.expectedId);
    // The draw has written a text again, so the damage does not last to the next launch.
    EXPECT_EQ(prefs->GetString(kABTestIdKey), c.expectedId);
    EXPECT_EQ(bed.Log().Messages(engine::core::LogLevel::Error),
              std::vector<std::string>{"[Startup] A/B assignment: " + std::string(c.key) +
                                       ": the stored value is not a text; read as absent"});
    controller->Dispose();
  }
}

}  // namespace
}  // namespace ABTesting
