/*
 * Runs the feed against a real missions controller with hand-pushed streams, and checks the
 * running mission's step count. The date given to `Fed` decides which mission runs, so each test
 * picks the day whose mission hears the signal under test. Its constructor leaves a level already
 * loaded, and the tests then push words, results or time.
 */
#include "board/moons/missions_feed.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "board/testing/board_fakes.h"
#include "meta/progress/missions/missions_test_kit.h"
#include "platform/testing/platform_test_kit.h"

namespace Lettora::Scripts::Runtime::Proto {
namespace missions_feed_test {

using Missions::MissionV2Type;
using Missions::test_kit::Local;

// Joins the stream interface the feed subscribes to with a source that a test can push into.
class LevelLoads final : public ::Transitions::ILoadGameLevelStream<LevelConfigData, float>,
                         public PlatformTestKit::SignalSource<::Transitions::LoadedLevelData<LevelConfigData, float>> {
 public:
  LevelLoads() : SignalSource(false) {}
};
class LevelEnds final : public ::Transitions::IGameCompletedStream<LevelConfigData, float>,
                        public PlatformTestKit::SignalSource<::Transitions::EndGameResult<LevelConfigData, float>> {
 public:
  LevelEnds() : SignalSource(false) {}
};

/// The feed between the board's streams and the missions, on a day given as a January 2026 date.
struct Fed {
  // The order matters: the save is filled and the feed subscribed before the load is pushed,
  // because the load handler reads the save at that moment and a mission is expected to be running
  // afterwards.
  explicit Fed(int day) : missions(Local(day, 9), Missions::test_kit::kWeek) {
    missions.Start();
    save->SetValue({std::make_shared<User::UserSaveData<float>>(User::UserSaveData<float>::Dictionary{},
                                                                std::optional<std::string>("L10"), 10)});
    feed = std::make_shared<MissionsBoardFeed>(missions.controller, gridWords, bonusWords, loads, ends, save, menus, popups);
    feed->Initialize();
    loads->Push({});
  }
  // Runs before any member is destroyed, so the feed can still clear its gate on a living
  // controller.
  ~Fed() { feed->Dispose(); }
  // Reads the running mission's value, so a mission must have started.
  int32_t Count() { return missions.controller->RunningMission().Value().CompletedStepsCount; }

  Missions::test_kit::Progression missions;
  std::shared_ptr<PlatformTestKit::SignalSource<GridWordFoundSignal>> gridWords =
      std::make_shared<PlatformTestKit::SignalSource<GridWordFoundSignal>>(false);
  std::shared_ptr<PlatformTestKit::SignalSource<SingleBonusWordFoundSignal>> bonusWords =
      std::make_shared<PlatformTestKit::SignalSource<SingleBonusWordFoundSignal>>(false);
  std::shared_ptr<LevelLoads> loads = std::make_shared<LevelLoads>();
  std::shared_ptr<LevelEnds> ends = std::make_shared<LevelEnds>();
  std::shared_ptr<engine::rx::ReactiveProperty<User::CurrentUserSaveData<float>>> save =
      std::make_shared<engine::rx::ReactiveProperty<User::CurrentUserSaveData<float>>>();
  std::shared_ptr<testing::Menus> menus = std::make_shared<testing::Menus>();
  std::shared_ptr<testing::PopupQueue> popups = std::make_shared<testing::PopupQueue>();
  // Stays null until the constructor body makes it from the members above.
  std::shared_ptr<MissionsBoardFeed> feed;
};

// Both kinds of word are pushed but the mission collects bonus words, so only "TEA" moves the
// count, from 0 to 1.
TEST(MissionsBoardFeed, ALevelLoadedPastTheTenthStartsTheDaysMissionWhichHearsItsOwnWords) {
  Fed f(5);
  ASSERT_TRUE(f.missions.controller->RunningMission().HasValue()) << "best level 10: level 11 is open";
  EXPECT_EQ(f.missions.controller->RunningMission().Value().MissionType, MissionV2Type::CollectBonusWords);
  f.gridWords->Push({.Word = "PLANET", .IsCrescentMooned = false});
  f.bonusWords->Push({.Word = "TEA"});
  EXPECT_EQ(f.Count(), 1);
}

TEST(MissionsBoardFeed, OnlyWonLevelsCount) {
  Fed f(6);
  ASSERT_EQ(f.missions.controller->RunningMission().Value().MissionType, MissionV2Type::CompleteLevels);
  // Covers both ends of the winning range and two statuses outside it: `Lose` and `Started` leave
  // the count at 0, then the two wins bring it to 2.
  for (User::UserLevelStatus status : {User::UserLevelStatus::Lose, User::UserLevelStatus::Started,
                                       User::UserLevelStatus::Win1Star, User::UserLevelStatus::WinPerfect}) {
    ::Transitions::EndGameResult<LevelConfigData, float> result;
    result.UserLevelStatus = status;
    f.ends->Push(result);
  }
  EXPECT_EQ(f.Count(), 2);
}

TEST(MissionsBoardFeed, PlaySecondsCountOnlyOnTheBoardWithNoPopupOpen) {
  Fed f(7);
  ASSERT_EQ(f.missions.controller->RunningMission().Value().MissionType, MissionV2Type::PlayDuration);
  // Counts without any menu being set up here, so the fakes must start with the in-game menu open
  // and the popup closed.
  f.missions.bed.Advance(engine::core::Seconds(1));
  EXPECT_EQ(f.Count(), 1);
  BoardPopupState open;
  open.TransitionState = ::Popups::PopupTransitionState::Opened;
  f.popups->state.SetValue(open);
  // Three more seconds pass behind the popup; without the gate the count would reach 4.
  f.missions.bed.Advance(engine::core::Seconds(3));
  EXPECT_EQ(f.Count(), 1) << "a popup is open";
}

}  // namespace missions_feed_test
}  // namespace Lettora::Scripts::Runtime::Proto
