/*
 * Pushes load events by hand and checks which values the controller publishes, and in what order.
 * The fixture starts listening before a test's first push and turns each value into a string, so a
 * test compares the complete history and a silent repeat shows as a missing entry.
 */
#include "board/last_played/last_played_level_controller.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/testing/test_bed.h"
#include "ui/flow/levelflow/level_flow_test_kit.h"

namespace Lettora::Scripts::Runtime::Proto {
namespace {

using ::Transitions::testkit::Payload;
using ::Transitions::testkit::MakeLevel;
using LoadStream = ::Transitions::testkit::PushStream<::Transitions::ILoadGameLevelStream<Payload, float>,
                                                    ::Transitions::LoadedLevelData<Payload, float>>;

struct LastPlayedFixture : ::testing::Test {
  engine::testing::TestBed bed;
  std::shared_ptr<LoadStream> loads = std::make_shared<LoadStream>();
  LastPlayedLevelController<Payload, float> controller{loads};
  std::vector<std::string> heard;
  engine::rx::Disposable listening;

  // Initialize comes before any push because the controller subscribes to the load stream there.
  // The listener receives the current value as soon as it subscribes, which is why the expected
  // histories begin with "none".
  void SetUp() override {
    controller.Initialize();
    listening = controller.LastLevelPlayed().AsObservable().Subscribe([this](const LastPlayedLevel<Payload>& last) {
      heard.push_back(last.HasLevel() ? last.Level->Id() : "none");
    });
  }
  void TearDown() override {
    listening.Dispose();
    controller.Dispose();
  }
  void Load(const ::Transitions::LevelConfigurationPtr<Payload>& level) { loads->Push({level, {}}); }
};

TEST_F(LastPlayedFixture, HoldsNoLevelBeforeTheFirstLoad) {
  EXPECT_FALSE(controller.LastLevelPlayed().Value().HasLevel());
  EXPECT_EQ(heard, (std::vector<std::string>{"none"}));
}

TEST_F(LastPlayedFixture, FollowsTheLoadedLevelAndNotifiesOnlyOnAChange) {
  auto a = MakeLevel(1, "A");
  auto b = MakeLevel(2, "B");
  Load(a);
  Load(b);
  Load(b);  // the same configuration object again: silent
  EXPECT_EQ(controller.LastLevelPlayed().Value().Level, b);
  Load(a);
  EXPECT_EQ(heard, (std::vector<std::string>{"none", "A", "B", "A"}));
}

TEST_F(LastPlayedFixture, AnEqualButDistinctConfigurationIsAChange) {
  // Two calls build two objects with the same id. Equality compares the pointers, so the second
  // load counts as a change and "C" is heard twice.
  Load(MakeLevel(3, "C"));
  Load(MakeLevel(3, "C"));
  EXPECT_EQ(heard, (std::vector<std::string>{"none", "C", "C"}));
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Proto
