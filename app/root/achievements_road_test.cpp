// The achievements in the composed game: their counters, the home goal card
// and the popup reached from the burger menu, where a reached goal is
// collected once.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/root/start_bed.h"
#include "game/home/goal_shortcut.h"
#include "game/ingame/header/achievements_popup.h"
#include "meta/progress/achievements/achievements_controller.h"
#include "meta/themes/theme_unlocked_controller.h"
#include "shared/currencies/currencies_contracts.h"

namespace Lettora::Scripts::Runtime::Root {
namespace achievements_road_test {

namespace ach = Achievements;

TEST(AchievementsRoad, TheThemesCounterFollowsTheUnlockedThemes) {
  StartBed s;
  ASSERT_TRUE(s.FirstLevelReady()) << s.Report().menu;
  const ach::AchievementsBook& book = s.Scene()->Resolve<ach::AchievementsController>()->Book();
  const auto themes = s.Scene()->Resolve<Themes::ThemeUnlockedController>();
  // With an empty list the comparison below could pass as 0 equal to 0 and prove nothing.
  ASSERT_FALSE(themes->UnlockedThemes().Value().empty());
  EXPECT_EQ(book.CompletedSteps(ach::AchievementType::UnlockedTheme), static_cast<int32_t>(themes->UnlockedThemes().Value().size()));
}

// The goal is reached through the book instead of by play, then collected the way a player does
// it: card, popup, medal. The order matters, since the balance has to be read before anything is
// collected and the taps have to wait for the medal.
TEST(AchievementsRoad, TheHomeGoalCardOpensThePopupWhereTheReachedGoalIsCollectedOnce) {
  StartBed first;
  std::unique_ptr<StartBed> second = first.SecondLaunchAtHome();
  ASSERT_TRUE(second) << first.Report().menu;
  StartBed& s = *second;
  ach::AchievementsBook& book = s.Scene()->Resolve<ach::AchievementsController>()->Book();
  // Taken by value, so the id, step count and reward compared later do not depend on what the
  // update does to the book's list.
  const ach::LettoraAchievement goal = book.Achievements().front();
  // Passing the full step count reaches the goal in one call: a goal of 5 steps is updated with 5.
  book.UpdateAchievement(goal.Type, goal.StepCount);
  s.bed.RunFrames(2);
  auto card = s.Scene()->Resolve<ach::AchievementAndDailyMissionSplashScreenShortcutExposer>(
      engine::di::BindingId("SplashMenu/AchievementShortcut"));
  EXPECT_TRUE(card->Root->ActiveSelf()) << "the home screen shows the goal nearest completion";
  // Asserted, not expected, because the next line dereferences the optional.
  ASSERT_TRUE(card->CurrentAchievement().has_value());
  EXPECT_EQ(card->CurrentAchievement()->Id, goal.Id);

  const auto& coins = s.Scene()->Resolve<Currencies::ICurrenciesCurrentValueController>()->CurrencyCurrentValue(Currencies::CurrencyType::Coins);
  // The number is copied here while coins stays a reference to the live property, so the two can
  // differ after the collect.
  const int32_t before = coins.Value();
  engine::scene::PointerEventData tap;
  card->Button->Button->OnPointerClick(tap);
  auto popups = s.Scene()->Resolve<::Popups::IPopupController<Popups::PopupType>>();
  // The popup's type alone is not enough: waiting for Opened as well keeps the search for the
  // medal from starting during the opening transition.
  ASSERT_TRUE(s.bed.RunUntil([&] {
    const auto& now = popups->CurrentPopupState().Value();
    return now.CustomInfo == Popups::PopupType::Achievements && now.TransitionState == ::Popups::PopupTransitionState::Opened;
  }, 1200));
  auto root = s.Scene()->Resolve<engine::scene::GameObject>(engine::di::BindingId("Popup/Achievements/Root"));
  ach::AchievementSingleElemExposer* medal = nullptr;
  ASSERT_TRUE(s.bed.RunUntil([&] {
    // Gathered anew on each poll, so a medal that appears or becomes collectable later is still
    // found.
    std::vector<ach::AchievementSingleElemExposer*> shown;
    root->GetComponentsInChildren(shown);
    // The id is matched too, so another medal that can be collected is not taken for this goal's.
    for (auto* one : shown)
      if (one->Current().Id == goal.Id && one->collectButtonCanvasGroup->Interactable()) medal = one;
    return medal != nullptr;
  }, 1200)) << "the reached medal offers its collect once it has unlocked";
  // No frame runs between the two taps, so the second arrives before the first collect has had a
  // frame to finish, which is when a reward could be paid twice.
  for (int tap = 0; tap < 2; ++tap) {
    engine::scene::PointerEventData click;
    medal->collectButton->Button->OnPointerClick(click);
  }
  auto popup = s.Scene()->Resolve<ach::AchievementsPopupController>();
  // Read before any frame runs. If the popup were not busy yet, the wait below would end at once
  // and the balance would be compared too early.
  EXPECT_TRUE(popup->Busy());
  ASSERT_TRUE(s.bed.RunUntil([&] { return !popup->Busy(); }, 1200));
  // With 100 coins before and a reward of 20, this wants 120; a second credit would give 140.
  EXPECT_EQ(coins.Value(), before + goal.RewardAmount) << "credited once, however often it was tapped";
  const auto& collected = book.CollectedAchievements();
  EXPECT_NE(std::find(collected.begin(), collected.end(), goal), collected.end());
}

}  // namespace achievements_road_test
}  // namespace Lettora::Scripts::Runtime::Root
