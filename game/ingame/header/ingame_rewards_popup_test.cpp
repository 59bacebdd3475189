// The in-game rewards popup over the kit's scene: which sections show for
// which state of the player, back refused while an achievement is collected,
// a collect that credits once however often the row is tapped, the mission
// view's markers, and the play-time texts.

#include "game/ingame/header/ingame_rewards_popup.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/ingame/header/ingame_header_test_kit.h"

namespace Lettora::Scripts::Runtime::InGame {
namespace ingame_rewards_popup_test {

using Achievements::AchievementType;
using header_test_kit::MissionOf;
using header_test_kit::RewardsBed;
using Popups::PopupType;
using Type = Missions::MissionV2UpdateType;

// Each case names only the sections it is about; a section in neither list is not checked. Every
// case gets its own bed, so nothing a case publishes or collects carries into the next.
TEST(InGameRewardsPopup, SectionsShowForTheStateOfThePlayer) {
  struct Case {
    const char* name;
    std::function<void(RewardsBed&)> arrange;
    std::vector<std::string> shown;
    std::vector<std::string> hidden;
  };
  const std::string mission = "Popup/InGameRewards/MissionContainer";
  const std::string achievements = "Popups/InGameRewardsPopup/Achievements/Root";
  const std::string daily = "Popups/InGameRewardsPopup/DailyPuzzleUnlockSectionExposer";
  const std::string board = "Popups/InGameRewardsPopup/LeaderboardUnlockSectionExposer";
  const std::string quiz = "Popups/InGameRewardsPopup/QuizUnlockSectionExposer";
  const std::string period = "Popups/InGameRewardsPopup/LeaderboardPeriodRewardSectionExposer";
  // The unlock cases sit around the thresholds 7, 25 and 20. Level 3 is below all three, level 7
  // is no longer below 7 and so hides only the daily puzzle, and level 30 is past all of them. For
  // the mission, steps of 5 and 10 add up to 15, so progress 15 with step index 1 collected leaves
  // nothing to collect.
  const Case cases[] = {
      {"no mission, nothing completed, level 3", [](RewardsBed& s) { s.PublishSave(3); }, {daily, board, quiz},
       {mission, achievements, period}},
      {"a mission runs", [](RewardsBed& s) { s.missions->Publish(MissionOf({5, 10}, 2), Type::LoadingAtStart); }, {mission}, {}},
      {"every step collected", [](RewardsBed& s) { s.missions->Publish(MissionOf({5, 10}, 15, 1), Type::CollectingStepReward); },
       {},
       {mission}},
      {"an achievement completed in play", [](RewardsBed& s) { s.Count(AchievementType::BonusWord, 5); }, {achievements}, {}},
      {"level 7: the daily puzzle is open", [](RewardsBed& s) { s.PublishSave(7); }, {board, quiz}, {daily}},
      {"level 30, a language without quizzes",
       [](RewardsBed& s) {
         s.SetQuizzesOffered(false);
         s.PublishSave(30);
       },
       {},
       {daily, board, quiz}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RewardsBed s;
    // Loading ends before the case is arranged because the unlock sections stay idle until then.
    s.EndLoading();
    s.InGame();
    c.arrange(s);
    // Opening comes after arranging, since the mission section decides whether it shows at each
    // opening.
    s.OpenPopup();
    for (const std::string& id : c.shown) EXPECT_TRUE(s.Active(id)) << id;
    for (const std::string& id : c.hidden) EXPECT_FALSE(s.Active(id)) << id;
  }
}

TEST(InGameRewardsPopup, UnlockRowsReadTheLevelAgainstTheirThresholdOnlyAfterLoading) {
  RewardsBed s;
  // The level is saved before loading ends and not published again, so the row texts below also
  // show that the end of loading picks up a level already known.
  s.PublishSave(3);
  auto& daily = s.Object<InGameRewardsPopupSectionContentExposer>("Popups/InGameRewardsPopup/DailyPuzzleUnlock/ContentExposer");
  auto& board = s.Object<InGameRewardsPopupSectionContentExposer>("Popups/InGameRewardsPopup/LeaderboardUnlock/ContentExposer");
  EXPECT_EQ(daily.Text->GetText(), "") << "nothing before loading has completed";
  s.EndLoading();
  EXPECT_EQ(daily.Text->GetText(), "Daily at 7");
  EXPECT_EQ(daily.ProgressBar->ProgressText->GetText(), "3/7");
  EXPECT_EQ(board.ProgressBar->ProgressText->GetText(), "3/25");
  // Level 8 is not below 7, so the frame hides, yet its row goes on to 8/7: the count is not
  // capped at the threshold.
  s.PublishSave(8);
  EXPECT_FALSE(s.Active("Popups/InGameRewardsPopup/DailyPuzzleUnlockSectionExposer"));
  EXPECT_EQ(daily.ProgressBar->ProgressText->GetText(), "8/7") << "the hidden row is still written";
}

TEST(InGameRewardsPopup, NoLeaderboardServiceHidesThePeriodSectionAndTellsTheHeaderAtEachLevelStart) {
  RewardsBed s;
  std::vector<bool> outcomes;
  // Subscribed before the first level start, so that the outcome of that check is recorded too.
  auto watch = s.Get<Common::IObservable<LeaderboardPeriodRewardCheckComplete>>()->Subscribe(
      [&outcomes](const LeaderboardPeriodRewardCheckComplete& check) { outcomes.push_back(check.RewardAvailable); });
  s.InGame();
  // Gives the check's task time to finish before the next level starts, so each start yields its
  // own outcome.
  s.Advance(0.05);
  s.InGame();
  s.Advance(0.05);
  EXPECT_EQ(outcomes, (std::vector<bool>{false, false}));
  EXPECT_FALSE(s.Active("Popups/InGameRewardsPopup/LeaderboardPeriodRewardSectionExposer"));
  // The observer writes to outcomes by reference, and outcomes is destroyed before the bed, so the
  // subscription ends here first.
  watch.Dispose();
}

TEST(InGameRewardsPopup, CollectingAnAchievementCreditsOnceAndHoldsThePopupUntilItsRowIsGone) {
  RewardsBed s;
  s.InGame();
  // One jump to 10 passes the tiers at 5 and at 10 together, which gives two rows.
  s.Count(AchievementType::BonusWord, 10);
  auto section = s.Get<InGameRewardsPopupAchievementsSectionController>();
  auto popup = s.Get<InGameRewardsPopupControllerV2>();
  ASSERT_EQ(section->Rows().size(), 2u) << "two tiers reached, in completion order";
  EXPECT_EQ(section->Rows()[0].Id, 1);
  s.OpenPopup();
  EXPECT_TRUE(popup->CanBack());
  auto* row = section->RowOf(section->Rows()[0]);
  ASSERT_NE(row, nullptr);
  // The count stands at 10, but the row of the first tier reads 5/5: a completed row stops at its
  // own step count.
  EXPECT_EQ(row->ContentExposer->ProgressBar->ProgressText->GetText(), "5/5");
  auto& button = *row->ContentExposer->CollectButton;
  RewardsBed::Click(button);
  // No time passes between the taps, so the second one lands while the first collect is still
  // playing. The coins are already credited then, before the row closes.
  RewardsBed::Click(button);
  EXPECT_EQ(s.CoinsCredited(), 50) << "a double tap credits once";
  EXPECT_TRUE(section->Busy().Value());
  EXPECT_FALSE(popup->CanBack());
  EXPECT_TRUE(s.Active("Popup/InGameRewards/ClickPreventer"));
  s.PressBack();
  EXPECT_TRUE(s.closeRequests.empty()) << "back is refused while the row leaves";
  // Runs 0.2 seconds past the closing time of 1.7, so the row has left and busy has been released.
  s.Advance(InGameRewardsPopupAchievementsSectionController::kRowCloseSeconds + 0.2);
  EXPECT_FALSE(section->Busy().Value());
  EXPECT_TRUE(popup->CanBack());
  EXPECT_FALSE(s.Active("Popup/InGameRewards/ClickPreventer"));
  ASSERT_EQ(section->Rows().size(), 1u);
  EXPECT_EQ(section->Rows()[0].Id, 2) << "the other row keeps its button";
  EXPECT_EQ(s.CoinsCredited(), 50);
  s.PressBack();
  // Exactly one request: the press refused earlier is dropped, not kept until the popup is free.
  EXPECT_EQ(s.closeRequests, std::vector<PopupType>{PopupType::InGameRewards});
}

TEST(InGameRewardsPopup, ACollectElsewhereRemovesTheRowAtOnce) {
  RewardsBed s;
  s.Count(AchievementType::BonusWord, 5);
  auto section = s.Get<InGameRewardsPopupAchievementsSectionController>();
  ASSERT_EQ(section->Rows().size(), 1u);
  // Collects through the book instead of the row's button. No animation plays, so the row is gone
  // without advancing time and the popup is never held.
  s.book->Collect(section->Rows()[0]);
  EXPECT_TRUE(section->Rows().empty());
  EXPECT_FALSE(section->Busy().Value());
  EXPECT_FALSE(s.Active("Popups/InGameRewardsPopup/Achievements/Root"));
}

// Steps of 5, 10 and 15 are amounts to add up, so they end at 5, 15 and 30. The first two become
// markers at 5/30 and 15/30 of the bar, and the last is the bar's end, shown by its own text.
TEST(InGameRewardsMissionView, MarkersStandAtEachStepsShareAndTurnWhenCollected) {
  RewardsBed s;
  auto section = s.Get<InGameRewardsPopupMissionSectionController>();
  auto& view = s.Object<InGameRewardsMissionSectionExposer>("Popups/InGameRewardsPopup/Mission/ContentExposer");
  s.missions->Publish(MissionOf({5, 10, 15}, 7), Type::LoadingAtStart);
  ASSERT_EQ(section->Markers().size(), 2u);
  EXPECT_EQ(view.BannerTitleText->GetText(), "Bonus day");
  EXPECT_EQ(view.MissionDayDescriptionText->GetText(), "Description 2");
  EXPECT_EQ(section->Markers()[0]->StepAmountText->GetText(), "5");
  EXPECT_EQ(section->Markers()[1]->StepAmountText->GetText(), "15");
  EXPECT_FLOAT_EQ(section->Markers()[0]->GetGameObject().GetRectTransform()->AnchorMin().x, 5.0f / 30);
  EXPECT_FLOAT_EQ(section->Markers()[1]->GetGameObject().GetRectTransform()->AnchorMax().x, 15.0f / 30);
  EXPECT_EQ(view.LastStepText->GetText(), "30");
  EXPECT_TRUE(view.LastStepText->GetGameObject().ActiveSelf());
  EXPECT_EQ(view.ProgressBar->ProgressText->GetText(), "7/30");
  // Progress stays at 7 and only the collected index moves to 0, so the first marker turns because
  // of the collect, not because of progress.
  s.missions->Publish(MissionOf({5, 10, 15}, 7, 0), Type::CollectingStepReward);
  EXPECT_TRUE(section->Markers()[0]->Collected());
  EXPECT_FALSE(section->Markers()[1]->Collected());
  // A new mission of one step: no marker but the final one, and the bar's own count.
  s.missions->Publish(MissionOf({600}, 75, -1, Missions::MissionV2Type::PlayDuration), Type::Renew);
  EXPECT_TRUE(section->Markers().empty());
  EXPECT_FALSE(view.LastStepText->GetGameObject().ActiveSelf());
  EXPECT_TRUE(view.ProgressBar->ProgressText->GetGameObject().ActiveSelf());
  // Play duration counts seconds: 75 is 1 minute 15 and 600 is 10 minutes. The bar pads to two
  // digits, unlike ConvertTimespan below.
  EXPECT_EQ(view.ProgressBar->ProgressText->GetText(), "01m 15s / 10m 00s");
}

TEST(InGameRewardsPopup, PlayTimeReadsInHoursOnceThereIsOne) {
  // Zero parts are left out, so 3600 reads "1h", but below an hour the minutes always stay: 45
  // gives "0m 45s" and 0 gives "0m".
  const std::pair<int64_t, const char*> cases[] = {{5400, "1h 30m"}, {3600, "1h"}, {45, "0m 45s"}, {7500, "2h 5m"}, {0, "0m"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(ConvertTimespan(seconds), text) << seconds;
}

TEST(InGameRewardsPopup, TheNextGoalSectionShowsTheHomeCardsNextAchievementAndHidesOnceNoneIsLeft) {
  RewardsBed s;
  const std::string frame = "Popups/InGameRewardsPopup/NextGoalSectionExposer";
  auto& row = s.Object<InGameRewardsPopupSectionContentExposer>("Popups/InGameRewardsPopup/NextGoal/ContentExposer");
  EXPECT_FALSE(s.Active(frame)) << "no goal before loading has completed";
  s.Count(Achievements::AchievementType::BonusWord, 7);  // 5 reached, 7 of 10 next
  s.EndLoading();
  EXPECT_TRUE(s.Active(frame));
  EXPECT_EQ(row.Text->GetText(), "Bonus 10\n*ACHIEVEMENT_DESC_4*");
  EXPECT_EQ(row.ProgressBar->ProgressText->GetText(), "7/10");
  // Reaching 10 is enough to move on, without collecting it. The next goal is a play time of 7500
  // seconds, shown as 2h 5m.
  s.Count(Achievements::AchievementType::BonusWord, 12);
  EXPECT_EQ(row.ProgressBar->ProgressText->GetText(), "0m / 2h 5m") << "a reached goal gives way to the next one";
  // Walks a copy of the list, so counting and collecting in the book cannot disturb the loop.
  for (const auto& achievement : std::vector<Achievements::LettoraAchievement>(s.book->Achievements())) {
    s.Count(achievement.Type, achievement.StepCount);
    s.book->Collect(achievement);
  }
  // One more count arrives with every achievement collected; no next goal is left, so the frame
  // hides instead of keeping the last one.
  s.Count(Achievements::AchievementType::BonusWord, 13);
  EXPECT_FALSE(s.Active(frame));
}

}  // namespace ingame_rewards_popup_test
}  // namespace Lettora::Scripts::Runtime::InGame
