// The daily mission's popups and its increment over the kit's scene: the
// increment's rule as a table, the presentation asked for once per mission
// and never after a shuffle, and the reward collection popup that waits for
// the board, collects one step a second after opening, credits it once and
// closes with its reward animation, the next waiting step coming after it.

#include "game/ingame/header/mission_popups.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "game/ingame/header/ingame_header_test_kit.h"

namespace Lettora::Scripts::Runtime::InGame {
namespace mission_popups_test {

using header_test_kit::MissionOf;
using header_test_kit::RewardsBed;
using Missions::MissionV2Type;
using Popups::PopupType;
using ::Popups::PopupTransitionState;
using Type = Missions::MissionV2UpdateType;

TEST(MissionIncrement, ShowsTheGainSinceTheLastShownAndPlayTimeOnlyAtANewMinute) {
  struct Case {
    MissionV2Type type;
    int32_t previous, completed;
    std::optional<int32_t> shown;
  };
  const Case cases[] = {
      {MissionV2Type::CollectBonusWords, 3, 4, 1},
      {MissionV2Type::CollectBonusWords, 7, 7, std::nullopt},  // restored at 7: nothing until beyond
      {MissionV2Type::CollectBonusWords, 9, 5, std::nullopt},
      {MissionV2Type::CollectCrescentMoons, 2, 5, 3},
      {MissionV2Type::PlayDuration, 59, 60, std::nullopt},
      {MissionV2Type::PlayDuration, 60, 61, 1},
      {MissionV2Type::PlayDuration, 0, 1, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MissionIncrement(c.type, c.previous, c.completed), c.shown)
        << static_cast<int>(c.type) << " " << c.previous << " -> " << c.completed;
  }
}

using MissionPopupsBed = RewardsBed;

TEST(MissionPresentation, AskedAtTheFirstGridOfAMissionNotAfterAShuffleAndOnceShown) {
  MissionPopupsBed s;
  s.missions->Publish(MissionOf({5, 10}, 0), Type::Renew);
  auto& banner = *s.Object<DailyMissionPresentationPopupExposer>("Popup/DailyMissionPresentation").BannerText;
  EXPECT_EQ(banner.GetText(), "Bonus day");
  EXPECT_TRUE(s.Active("Popup/DailyMissionPresentation/Type2"));
  EXPECT_FALSE(s.Active("Popup/DailyMissionPresentation/Type1"));
  s.NewGrid(true);
  EXPECT_TRUE(s.asked.empty()) << "a shuffled grid is no new level";
  s.NewGrid(false);
  EXPECT_EQ(s.asked, std::vector<PopupType>{PopupType::DailyMissionPresentation});
  s.SetPopup(PopupType::DailyMissionPresentation, PopupTransitionState::Opening);
  s.SetPopup(PopupType::DailyMissionPresentation, PopupTransitionState::Opened);
  EXPECT_FALSE(s.missions->presentationDue);
  s.NewGrid(false);
  EXPECT_EQ(s.asked.size(), 1u);
}

TEST(MissionRewardCollection, WaitsForTheBoardCollectsOneStepPerPopupAndCreditsItOnce) {
  MissionPopupsBed s;
  s.InGame();
  s.SetActionAllowed(false);
  s.missions->Publish(MissionOf({5, 5}, 12), Type::RegularProgression);  // both steps reached
  s.Advance(0.2);
  EXPECT_EQ(s.asked, std::vector<PopupType>{}) << "not while the board is busy";
  s.SetActionAllowed(true);
  s.Advance(0.05);
  ASSERT_EQ(s.asked, std::vector<PopupType>{PopupType::DailyMissionRewardCollection});

  s.SetActionAllowed(false);  // the popup holds the board
  s.SetPopup(PopupType::DailyMissionRewardCollection, PopupTransitionState::Opening);
  s.SetPopup(PopupType::DailyMissionRewardCollection, PopupTransitionState::Opened);
  s.Advance(0.5);
  EXPECT_EQ(s.missions->running->LastCollectedStepIndex, -1) << "a second after opening";
  s.Advance(0.6);
  EXPECT_EQ(s.missions->running->LastCollectedStepIndex, 0);
  EXPECT_EQ(s.CoinsCredited(), 0) << "credited a second after the collect";
  s.Advance(1.1);
  EXPECT_EQ(s.CoinsCredited(), 5);
  EXPECT_EQ(s.closeRequests, std::vector<PopupType>{PopupType::DailyMissionRewardCollection}) << "closed by its reward animation";
  s.Advance(0.5);
  EXPECT_EQ(s.CoinsCredited(), 5) << "one step per popup";

  // The collect's own update asks again for the second step once the board is free.
  s.SetPopup(PopupType::DailyMissionRewardCollection, PopupTransitionState::Closed);
  s.SetActionAllowed(true);
  s.Advance(0.05);
  EXPECT_EQ(s.asked.size(), 2u);
}

TEST(MissionRewardCollection, AStepReachedOffTheBoardWaitsForTheNextLevel) {
  MissionPopupsBed s;
  s.missions->Publish(MissionOf({5}, 5), Type::RegularProgression);
  s.Advance(0.2);
  EXPECT_TRUE(s.asked.empty());
  s.InGame();
  s.Advance(0.05);
  EXPECT_EQ(s.asked, std::vector<PopupType>{PopupType::DailyMissionRewardCollection});
}

TEST(MissionIncrementAnimation, ShowsTheGainOfABonusWordAndNothingForARestoredCount) {
  MissionPopupsBed s;
  auto& text = s.Object<engine::scene::Text>("InGameMenu/IncrementMissionText");
  s.missions->Publish(MissionOf({10}, 7), Type::LoadingAtStart);
  s.SetActionAllowed(false);
  s.SetActionAllowed(true);
  EXPECT_EQ(text.GetText(), "") << "restored at 7: nothing to show";
  s.missions->Publish(MissionOf({10}, 8), Type::RegularProgression);
  EXPECT_EQ(text.GetText(), "+1");
  s.missions->Publish(MissionOf({10}, 10, -1, MissionV2Type::CompleteLevels), Type::RegularProgression);
  EXPECT_EQ(text.GetText(), "+1") << "levels show their gain when play resumes";
  s.SetActionAllowed(false);
  s.SetActionAllowed(true);
  EXPECT_EQ(text.GetText(), "+2");
}

}  // namespace mission_popups_test
}  // namespace Lettora::Scripts::Runtime::InGame
