// The sample game's A/B test through its installer in a scene container: the
// first launch's draw and its keeping, players of another test or of an
// unoffered id moved to the old-player group, and the level-configuration
// test's description.

#include "sample/services/ab_test/sample_ab_test.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/di/container.h"
#include "engine/rx/reactive_property.h"
#include "engine/sdk/performance_monitoring.h"
#include "engine/testing/test_bed.h"
#include "telemetry/ab_testing/ab_testing_controller.h"

namespace SampleGame::Scripts::ABTest {
namespace {

using ::ABTesting::AssignedABTestId;
using ::ABTesting::kABTestIdKey;
using ::ABTesting::kABTestNameKey;

/// Starts the main scene's A/B bindings on the bed's preferences, as one launch does.
struct Launch {
  // Everything the installer needs is bound inside the load callback, ahead of the install, and
  // the resolves wait until Load has returned. `performance` is set in the initialiser list, so it
  // already holds the recorder when the callback binds it.
  Launch(engine::testing::TestBed& bed, std::shared_ptr<engine::sdk::RecordingPerformanceMonitoring> sdk)
      : performance(std::move(sdk)) {
    bed.Load([](engine::scene::SceneBuilder&) {},
             [&](engine::di::Container& c) {
               c.Bind<engine::io::IPreferences>().FromInstance(bed.Preferences());
               c.Bind<engine::sdk::IPerformanceMonitoring>().FromInstance(performance);
               c.Bind<engine::core::Clocks>().FromInstance(
                   bed.SharedClocks());
               c.Install<SampleGameABTestInstaller>();
               container = &c;
             });
    assigned = container->Resolve<engine::rx::IReadOnlyReactiveProperty<AssignedABTestId>>();
    configuration = container->Resolve<::ABTesting::IABTestConfiguration>();
  }
  std::shared_ptr<engine::sdk::RecordingPerformanceMonitoring> performance;
  // A plain pointer set from inside the load callback, so it is null until Load has run it; this
  // struct does not own the container.
  engine::di::Container* container = nullptr;
  std::shared_ptr<engine::rx::IReadOnlyReactiveProperty<AssignedABTestId>> assigned;
  std::shared_ptr<::ABTesting::IABTestConfiguration> configuration;
};

TEST(SampleGameABTest, AFirstLaunchDrawsANewPlayerGroupThatLaterLaunchesKeep) {
  engine::testing::TestBed bed;
  auto performance = std::make_shared<engine::sdk::RecordingPerformanceMonitoring>();
  Launch first(bed, performance);
  // An assertion rather than an expectation: the test ends here if nothing was assigned, so the id
  // below is read only from an initialised assignment.
  ASSERT_TRUE(first.assigned->Value().isInitialized) << "assigned while the container starts";
  const std::string id = first.assigned->Value().Id();
  // The test does not fix the draw, so either new-player id passes; the later checks compare with
  // the drawn id instead of a constant.
  EXPECT_TRUE(id == "AN" || id == "BN") << id;
  EXPECT_EQ(bed.Preferences()->GetString(kABTestNameKey), "TestNewSystem0");
  EXPECT_EQ(bed.Preferences()->GetString(kABTestIdKey), id);
  // The extra parentheses keep the macro from splitting its arguments at the comma inside the
  // braces.
  EXPECT_EQ(performance->SessionProperty("experiment"),
            (engine::sdk::RecordingPerformanceMonitoring::Property{id, true}));
  EXPECT_FALSE(first.configuration->IsLevelGameConfigurationABTest());
  EXPECT_EQ(first.configuration->GetPostfixGameLevelConfigFile(first.assigned->Value()), "");

  bed.RunFrames(1);
  // The same bed means the same preferences, which is how the first draw reaches this launch; only
  // the recorder is new.
  Launch second(bed, std::make_shared<engine::sdk::RecordingPerformanceMonitoring>());
  EXPECT_EQ(second.assigned->Value().Id(), id);
}

// One row of stored state and the id it must lead to. An empty optional means the key is never
// written, which is a different case from an empty text.
struct Stored {
  // Becomes the suffix of the generated test's name, so it must be unique among the rows and made
  // of letters and digits.
  const char* test;
  std::optional<std::string> name;
  std::optional<std::string> id;
  std::string expected;
};

class StoredAssignmentTest : public ::testing::TestWithParam<Stored> {};

TEST_P(StoredAssignmentTest, IsKeptOrMovedToTheOldPlayerGroup) {
  const auto& row = GetParam();
  engine::testing::TestBed bed;
  // The state has to be stored before the launch, because the assignment is made while the
  // container starts.
  if (row.name) bed.Preferences()->SetString(kABTestNameKey, *row.name);
  if (row.id) bed.Preferences()->SetString(kABTestIdKey, *row.id);
  bed.Preferences()->Save();
  Launch launch(bed, std::make_shared<engine::sdk::RecordingPerformanceMonitoring>());
  EXPECT_EQ(launch.assigned->Value().Id(), row.expected);
  EXPECT_EQ(bed.Preferences()->GetString(kABTestNameKey), "TestNewSystem0") << "the new name is stored";
  EXPECT_EQ(bed.Preferences()->GetString(kABTestIdKey), row.expected);
}

// The first row stores "AN", an id this test does offer, yet expects "AO": a foreign test name
// outweighs a familiar id. "ZZ" fails the other way, with the right name but an unoffered id. The
// last two rows show that a matching pair is left alone, whichever group it belongs to.
INSTANTIATE_TEST_SUITE_P(
    Rows, StoredAssignmentTest,
    ::testing::Values(Stored{"AnotherTestsPlayer", "OtherTest", "AN", "AO"},
                      Stored{"AnotherTestWithTheDefaultId", "OtherTest", std::nullopt, "AO"},
                      Stored{"AnUnofferedId", "TestNewSystem0", "ZZ", "AO"},
                      Stored{"AnOldPlayerStays", "TestNewSystem0", "AO", "AO"},
                      Stored{"ANewPlayerGroupStays", "TestNewSystem0", "BN", "BN"}),
    [](const auto& info) { return std::string(info.param.test); });

TEST(LevelConfigABTestConfiguration, NamesItselfAfterTheVersionUnlessGivenANameAndMapsTheIdToAPostfix) {
  // The postfix rule is handed in by the caller, so id "B" gives "_B" below.
  const auto postfix = [](const AssignedABTestId& id) { return "_" + id.Id(); };
  const LevelConfigABTestConfiguration unnamed({"A", "B"}, {"C"}, postfix, "1.4.2");
  EXPECT_EQ(unnamed.ABTestName(), "levelConfig_1.4.2");
  EXPECT_TRUE(unnamed.IsLevelGameConfigurationABTest());
  EXPECT_EQ(unnamed.AvailableExperimentsIdsForNewPlayers(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(unnamed.AvailableExperimentsIdsForOldPlayers(), std::vector<std::string>{"C"});
  EXPECT_EQ(unnamed.GetPostfixGameLevelConfigFile({true, "B"}), "_B");

  // With a fifth argument the version no longer shapes the name. The same id may stand in both the
  // new-player and the old-player list.
  const LevelConfigABTestConfiguration named({"A"}, {"A"}, postfix, "1.4.2", "levels");
  EXPECT_EQ(named.ABTestName(), "levels");
}

}  // namespace
}  // namespace SampleGame::Scripts::ABTest
