// The header's rules as tables (the icon, the mission's share of its next
// step, the eight kinds the buttons hide behind) and its controller over the
// kit's scene: the icon follows the missions and achievements only in game,
// a tap while the board is busy is dropped, and the gift's tip shows once.

#include "game/ingame/header/ingame_header.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/ingame/header/ingame_header_test_kit.h"

namespace Lettora::Scripts::Runtime::InGame {
namespace ingame_header_test {

using header_test_kit::MissionOf;
using header_test_kit::RewardsBed;
using Popups::PopupType;
using ::Popups::PopupTransitionState;
using Type = Missions::MissionV2UpdateType;

// Runs both rules in sequence, reading a mission and then choosing, so a case fails if either one
// drifts. With steps of 5 and 10, a count of 6 has reached the first step, 2 has reached none, and
// 15 with index 1 collected has finished both.
TEST(InGameHeaderIcon, TheGiftWinsThenAMissionRunningThenTheAchievementIcon) {
  struct Case {
    const char* name;
    std::optional<Missions::RunningMissionV2> mission;
    bool achievement, leaderboard;
    InGameHeaderIcon icon;
  };
  const Case cases[] = {
      {"nothing", std::nullopt, false, false, InGameHeaderIcon::Achievement},
      {"a step waits", MissionOf({5, 10}, 6), false, false, InGameHeaderIcon::DailyReward},
      {"an achievement waits", MissionOf({5, 10}, 2), true, false, InGameHeaderIcon::DailyReward},
      {"a period reward waits", std::nullopt, false, true, InGameHeaderIcon::DailyReward},
      {"a mission runs", MissionOf({5, 10}, 2), false, false, InGameHeaderIcon::Mission},
      {"the mission is done and collected", MissionOf({5, 10}, 15, 1), false, false, InGameHeaderIcon::Achievement},
  };
  for (const Case& c : cases) {
    // A fresh state for each case, because a reading leaves some old values in place.
    HeaderMissionState state;
    ReadHeaderMission(c.mission, state);
    EXPECT_EQ(ChooseHeaderIcon(state, c.achievement, c.leaderboard), c.icon) << c.name;
  }
}

// One state is reused throughout on purpose: the kept progress can only be seen if earlier
// readings carry over.
TEST(InGameHeaderIcon, TheBorderIsTheShareOfTheNextStepAndKeepsItWhileAStepWaits) {
  HeaderMissionState state;
  ReadHeaderMission(MissionOf({5, 10}, 8, 0), state);
  EXPECT_FLOAT_EQ(state.progress, 0.3f) << "(8 - 5) / 10";
  // Nothing collected, so the first step is next: 2 / 5 = 0.4.
  ReadHeaderMission(MissionOf({5, 10}, 2), state);
  EXPECT_FLOAT_EQ(state.progress, 0.4f);
  // The first step is reached at 5 but not collected. Computing anew would give 7 / 5 = 1.4, so
  // the reading keeps 0.4.
  ReadHeaderMission(MissionOf({5, 10}, 7), state);
  EXPECT_TRUE(state.available);
  EXPECT_FLOAT_EQ(state.progress, 0.4f) << "kept while the first step waits";
  ReadHeaderMission(std::nullopt, state);
  EXPECT_FALSE(state.running);
  EXPECT_FALSE(state.available);
}

// The first three cases cover each state other than Closed. The last three use a kind outside the
// list, so the result there depends on the waiting popup alone.
TEST(InGameHeaderButtons, HiddenWhileOneOfTheEightKindsIsUpOrWaitsNext) {
  struct Case {
    PopupType kind;
    PopupTransitionState state;
    std::optional<PopupType> next;
    bool visible;
  };
  const Case cases[] = {
      {PopupType::InGameRewards, PopupTransitionState::Opening, std::nullopt, false},
      {PopupType::InGameRewards, PopupTransitionState::Opened, std::nullopt, false},
      {PopupType::PurchaseProductSuccess, PopupTransitionState::Closing, std::nullopt, false},
      {PopupType::InGameRewards, PopupTransitionState::Closed, std::nullopt, true},
      {PopupType::BonusWords, PopupTransitionState::Opened, std::nullopt, true},
      {PopupType::BonusWords, PopupTransitionState::Closed, PopupType::DailyReward, false},
      {PopupType::BonusWords, PopupTransitionState::Closed, PopupType::BonusWords, true},
  };
  for (const Case& c : cases) {
    const ::Popups::PopupState<PopupType> state{::Popups::PopupClosingReason::NotClosedByUser, c.state,
                                                ::Transitions::MenuType::InGameMenu, c.kind};
    EXPECT_EQ(HeaderButtonsVisible(state, c.next), c.visible) << static_cast<int>(c.kind) << " " << static_cast<int>(c.state);
  }
}

TEST(InGameHeader, TheIconFollowsTheMissionInGameAndATapWhileTheBoardIsBusyIsDropped) {
  RewardsBed s;
  auto header = s.Get<InGameHeaderRewardsIconAndHomeButtonController>();
  auto& icon = s.Object<InGameHeaderRewardsIconExposer>("InGame/Header/RewardsIcon");
  // Published before the game opens: the reading is stored, but no icon is chosen until the menu
  // changes.
  s.missions->Publish(MissionOf({5, 10}, 2), Type::LoadingAtStart);
  EXPECT_EQ(header->CurrentIcon(), InGameHeaderIcon::Unknown) << "out of the game nothing is chosen";
  s.InGame();
  EXPECT_EQ(header->CurrentIcon(), InGameHeaderIcon::Mission);
  EXPECT_FLOAT_EQ(icon.BorderImage->FillAmount(), 0.4f);
  // The icon stays Mission, so this checks that an unchanged mission icon is still redrawn: 3 / 5
  // = 0.6.
  s.missions->Publish(MissionOf({5, 10}, 3), Type::RegularProgression);
  EXPECT_FLOAT_EQ(icon.BorderImage->FillAmount(), 0.6f) << "the mission is drawn again at each update";

  s.SetPopup(PopupType::InGameRewards, PopupTransitionState::Opening);
  EXPECT_FALSE(s.Active("InGameMenu/HomeButton/Root"));
  EXPECT_FALSE(icon.Root->ActiveSelf());
  // The same kind no longer hides the buttons once it is closed.
  s.SetPopup(PopupType::InGameRewards, PopupTransitionState::Closed);
  EXPECT_TRUE(s.Active("InGameMenu/HomeButton/Root"));

  std::vector<PopupType>& asked = s.AskedPopups();
  // Drops requests recorded so far, so the checks below see just the clicks.
  asked.clear();
  s.SetActionAllowed(false);
  RewardsBed::Click(*icon.Button);
  EXPECT_TRUE(asked.empty());
  s.SetActionAllowed(true);
  RewardsBed::Click(*icon.Button);
  // Exactly one request after two clicks: the first was not kept for when the board became free.
  EXPECT_EQ(asked, std::vector<PopupType>{PopupType::InGameRewards});
}

TEST(InGameHeader, TheFirstGiftShowsItsTipOnceTheBoardAllowsAndNeverAgain) {
  RewardsBed s;
  auto header = s.Get<InGameHeaderRewardsIconAndHomeButtonController>();
  s.InGame();
  // Closed before the gift arrives, so the tip starts its wait instead of showing at once.
  s.SetActionAllowed(false);
  s.missions->Publish(MissionOf({5, 10}, 6), Type::RegularProgression);
  EXPECT_EQ(header->CurrentIcon(), InGameHeaderIcon::DailyReward);
  s.Advance(0.2);
  EXPECT_TRUE(s.tips->tips.empty()) << "waits for the board";
  s.SetActionAllowed(true);
  // The wait tests the board once a frame, so time must pass before the tip can appear.
  s.Advance(0.1);
  ASSERT_EQ(s.tips->tips.size(), 1u);
  EXPECT_EQ(s.tips->tips[0].text, "A gift");
  EXPECT_TRUE(header->IsDisplayingTutorial());
  // Collected: the icon turns back to the mission, which ends the tip and records it.
  s.missions->Publish(MissionOf({5, 10}, 6, 0), Type::CollectingStepReward);
  // Gives the cancelled tip time to finish and record itself. With 6 done and the first step
  // collected, no step waits, since the second is reached at 15.
  s.Advance(0.1);
  EXPECT_FALSE(header->IsDisplayingTutorial());
  EXPECT_TRUE(header->TutorialHasBeenShown());
  // Now the second step is reached and waits, which brings the gift back; the stored flag is what
  // holds the tip off.
  s.missions->Publish(MissionOf({5, 10}, 15, 0), Type::RegularProgression);
  s.Advance(0.2);
  EXPECT_EQ(header->CurrentIcon(), InGameHeaderIcon::DailyReward);
  EXPECT_EQ(s.tips->tips.size(), 1u) << "a later gift has no tip";
}

}  // namespace ingame_header_test
}  // namespace Lettora::Scripts::Runtime::InGame
