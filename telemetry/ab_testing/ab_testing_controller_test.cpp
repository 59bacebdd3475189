// The A/B assignment over stored pairs and configurations.

#include <gtest/gtest.h>

#include <optional>

#include "engine/io/memory_preferences.h"
#include "engine/sdk/performance_monitoring.h"
#include "engine/testing/test_bed.h"
#include "telemetry/ab_testing/ab_testing_controller.h"

namespace ABTesting {
namespace {

struct Row {
  const char* name;
  std::optional<std::string> storedName;
  std::optional<std::string> storedId;
  std::shared_ptr<IABTestConfiguration> configuration;
  std::string expectedId;
  std::string expectedStoredName;  ///< after the assignment
};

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
      row.configuration, prefs, performance, std::shared_ptr<engine::core::Clocks>(std::shared_ptr<void>(), &bed.Clocks()));
  std::vector<std::string> published;
  auto recording = controller->Subscribe([&](const AssignedABTestId& id) { published.push_back(id.Id()); });
  EXPECT_FALSE(controller->HasValue());
  EXPECT_TRUE(published.empty()) << "nothing before the assignment";
  EXPECT_THROW((void)controller->Value().Id(), std::logic_error);

  controller->Initialize();
  EXPECT_TRUE(controller->HasValue());
  EXPECT_EQ(published, std::vector<std::string>{row.expectedId});
  EXPECT_EQ(prefs->GetString(kABTestNameKey), row.expectedStoredName);
  if (row.storedId || row.expectedStoredName != row.storedName.value_or("")) {
    EXPECT_EQ(prefs->GetString(kABTestIdKey), row.expectedId);
  } else {
    EXPECT_FALSE(prefs->HasKey(kABTestIdKey)) << "a kept group writes nothing";
  }
  EXPECT_EQ(performance->SessionProperty("experiment"),
            (engine::sdk::RecordingPerformanceMonitoring::Property{row.expectedId, true}));
  controller->Dispose();
}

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

}  // namespace
}  // namespace ABTesting
