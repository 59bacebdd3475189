// The daily puzzle in the composed game, on a launch past its unlock level:
// the home screen's Daily button plays today's level at once while it is new;
// winning it opens the calendar on this month with the day marked won and the
// month's count risen towards the first gift of the shipped table; the
// calendar's back button leads home, where the Daily button now opens the
// calendar; an older date still to pay, played from it, is charged when its
// level loads.

#include <gtest/gtest.h>

#include <fstream>

#include "app/root/start_bed.h"
#include "engine/core/date_time.h"
#include "engine/scene/test_kit.h"
#include "game/daily/daily_puzzle_popup_controller.h"
#include "game/daily/hourglass_popups.h"
#include "meta/daily/timed/daily_puzzle_timer_controller.h"
#include "meta/daily/timed/daily_puzzle_timer_popups.h"
#include "shared/popups/popup_type.h"
#include "ui/flow/popups/popup_models.h"
#include "meta/daily/daily_puzzle_save_unlock_controller.h"
#include "shared/currencies/currencies_contracts.h"
#include "shared/currencies/currency_type.h"

namespace Lettora::Scripts::Runtime::Root {
namespace daily_road_test {

using DailyPuzzle::DailyPuzzlePopupController;
using DailyPuzzle::DailyPuzzlePopupState;
using DailyPuzzle::DayState;
using engine::core::DateTime;

/// Mid-December 2026, among the shipped daily levels.
constexpr int64_t kToday = 1797328800000;  // 2026-12-15T10:00:00Z

struct DailyLaunch {
  StartBed first;
  std::unique_ptr<StartBed> second;
  /// `configValues` is the local configuration file's content, when the launch has one.
  explicit DailyLaunch(const char* configValues = nullptr) {
    first.bed.RunUntil([&] { return first.Report().stepsAnswered == 6; }, 1200);
    first.AcceptConsent();
    first.ReachesMenu("InGameMenu");
    // Past the daily puzzle's unlock level (7); the first launch's unfinished level keeps nothing worth its save.
    std::ofstream(first.bed.DataFolder() / "userSaveData-en_US.json", std::ios::trunc)
        << R"({"LastCompletedLevelId":"","MaxLevelIndexCompleted":8,"LevelSaveData":{}})";
    // Today's free spin of the daily wheel taken, so the home screen offers no wheel first.
    const auto preferences = first.bed.Preferences();
    preferences->SetString("DailyReward_LastConsumedDateTime", "12/15/2026 09:00:00");
    preferences->SetString("DailyReward_ConsumeBoxInfo",
                           R"({"BoxList":[{"BoxIndex":0,"Rewardable":{"rt":1,"rc":{"ct":1,"ca":10}}}],"PossibleRewards":[],"SeenAds":false})");
    preferences->SetInt("DailyReward_ConsumedCount", 2);
    if (configValues) std::ofstream(first.bed.DataFolder() / "configValues.json", std::ios::trunc) << configValues;
    second = std::make_unique<StartBed>(engine::sdk::SystemLanguage::English, first.bed.DataFolder(), preferences);
    s().bed.SystemClock().SetUtcNowMs(kToday);
  }
  StartBed& s() { return *second; }
  std::shared_ptr<DailyPuzzlePopupController> Calendar() { return s().Scene()->Resolve<DailyPuzzlePopupController>(); }
  DayState StateOf(const DateTime& date) {
    for (const auto& week : Calendar()->Grid().Weeks) {
      for (const auto& cell : week) {
        if (cell.State != DayState::Invisible && cell.Date == date) return cell.State;
      }
    }
    return DayState::Invisible;
  }
  DailyPuzzle::DailyPuzzlePopupExposer& View() { return *s().Scene()->Resolve<DailyPuzzle::DailyPuzzlePopupExposer>("DailyPuzzleMenu"); }
  void TapOn(engine::scene::Button* button) { engine::scene::testkit::InputSimulator(s().bed).TapOn(*button); }
  /// A daily level laid out and playable.
  bool Playable() {
    return s().bed.RunUntil([&] { return !s().Board().Grid().chars.empty() && !s().Board().Play().loadingNextLevel; }, 3000);
  }
  int32_t Coins() {
    return s().Scene()->Resolve<Currencies::ICurrenciesCurrentValueController>()->CurrencyCurrentValue(Currencies::CurrencyType::Coins).Value();
  }
  /// Taps the home screen's Daily button until `menu` opens.
  bool DailyLeadsTo(const std::string& menu) {
    for (int i = 0; i < 20; ++i) {
      s().Tap("SplashMenu/DailyPuzzleButton");
      if (s().ReachesMenu(menu, 240)) return true;
    }
    return false;
  }
};

TEST(DailyPuzzleRoad, TodaysLevelIsWonFromHomeAndTheCalendarMarksIt) {
  DailyLaunch l;
  ASSERT_TRUE(l.s().AtHome()) << l.s().Report().menu;
  ASSERT_TRUE(l.DailyLeadsTo("InGameMenu")) << l.s().Report().menu;
  ASSERT_TRUE(l.Playable());
  ASSERT_TRUE(l.s().Player().PlayAllWords());

  ASSERT_TRUE(l.s().ReachesMenu("DailyPuzzleMenu")) << l.s().Report().menu;
  ASSERT_TRUE(l.s().bed.RunUntil([&] { return l.Calendar()->State() == DailyPuzzlePopupState::OpenEndGame; }, 600));
  EXPECT_EQ(l.StateOf(DateTime(2026, 12, 15)), DayState::Complete);
  EXPECT_EQ(l.View().ProgressText->GetText(), "1/31");
  // The shipped gifts table, read through the rewardables: its first gift waits at five days.
  EXPECT_EQ(l.View().NextGiftText->GetText(), "5");
  EXPECT_FALSE(l.s().bed.Log().Contains("Impossible to find reward type"));
  EXPECT_FALSE(l.s().bed.Log().Contains("The gifts table cannot be read"));

  l.TapOn(l.View().BackButton);
  ASSERT_TRUE(l.s().ReachesMenu("SplashMenu")) << l.s().Report().menu;
  ASSERT_TRUE(l.s().AtHome());
  ASSERT_TRUE(l.DailyLeadsTo("DailyPuzzleMenu")) << l.s().Report().menu;
  ASSERT_TRUE(l.s().bed.RunUntil([&] { return l.Calendar()->State() == DailyPuzzlePopupState::OpenSplash; }, 600));
  EXPECT_EQ(l.StateOf(DateTime(2026, 12, 15)), DayState::Complete);
  ASSERT_TRUE(l.Calendar()->SelectedDate().has_value());
  const DateTime older = *l.Calendar()->SelectedDate();
  EXPECT_EQ(older, DateTime(2026, 12, 1)) << "the earliest date still open";

  const int32_t before = l.Coins();
  ASSERT_GE(before, 25);
  l.TapOn(l.View().PlayButton);
  ASSERT_TRUE(l.s().ReachesMenu("InGameMenu")) << l.s().Report().menu;
  ASSERT_TRUE(l.Playable());
  EXPECT_EQ(l.Coins(), before - 25);
  EXPECT_TRUE(l.s().Scene()->Resolve<DailyPuzzle::IDailyPuzzleSaveUnlockService>()->IsUnlocked(older));
}

TEST(DailyPuzzleRoad, TheTimedModeTurnedOnCountsDownAsksBeforeLeavingAndSellsAHourglass) {
  DailyLaunch l(R"({"daily_puzzle_timed_mode_enabled": true, "daily_puzzle_timer_first_time": 10})");
  ASSERT_TRUE(l.s().AtHome()) << l.s().Report().menu;
  using Kind = Popups::PopupType;
  using PTS = ::Popups::PopupTransitionState;
  auto popups = l.s().Scene()->Resolve<::Popups::IPopupController<Kind>>();
  auto popupIs = [&](Kind kind, PTS transition) {
    const auto& state = popups->CurrentPopupState().Value();
    return state.CustomInfo == kind && state.TransitionState == transition;
  };
  auto timer = l.s().Scene()->Resolve<DailyPuzzle::IDailyPuzzleTimerController>();
  auto timeOver = l.s().Scene()->Resolve<DailyPuzzle::IDailyPuzzleTimerPopupController>();
  auto hourglasses = [&] {
    return l.s().Scene()->Resolve<Currencies::ICurrenciesCurrentValueController>()->CurrencyCurrentValue(Currencies::CurrencyType::Hourglass).Value();
  };
  ASSERT_TRUE(l.DailyLeadsTo("InGameMenu")) << l.s().Report().menu;
  ASSERT_TRUE(l.Playable());
  auto countdown = l.s().Scene()->Resolve<DailyPuzzle::DailyPuzzleTimerController>();
  ASSERT_TRUE(l.s().bed.RunUntil([&] { return countdown->IsRunning(); }, 600));
  EXPECT_LE(countdown->GetRemainingTimeInSecond(), 10.0);
  EXPECT_TRUE(l.s().Scene()->Resolve<DailyPuzzle::IDailyPuzzleSaveUnlockService>()->IsBlocked(DateTime(2026, 12, 15)))
      << "a started timed date is lost on time unless finished";

  // A back press asks first; Stay goes on with the level.
  l.s().CloseTipIfShown();
  l.s().Back();
  ASSERT_TRUE(l.s().bed.RunUntil([&] { return popupIs(Kind::DailyPuzzleTimedBack, PTS::Opened); }, 300));
  auto back = l.s().Scene()->Resolve<DailyPuzzle::DailyBackPopupExposer>("DailyPuzzleTimedBack");
  l.TapOn(back->StayButton);
  ASSERT_TRUE(l.s().bed.RunUntil([&] { return popupIs(Kind::DailyPuzzleTimedBack, PTS::Closed); }, 600));
  EXPECT_NE(l.s().Report().menu.find("To InGameMenu, state Done"), std::string::npos) << "Stay keeps the level";

  ASSERT_TRUE(l.s().bed.RunUntil([&] { return timeOver->IsActive() && timeOver->IsVisible(); }, 1200));
  EXPECT_EQ(hourglasses(), 0);
  auto zone = l.s().Scene()->Resolve<DailyPuzzle::TutorialMessageZoneWithTwoButtonsExposer>("DailyPuzzleTimerOverMessageZoneExposer");
  l.TapOn(zone->Button);
  ASSERT_TRUE(l.s().bed.RunUntil([&] { return popupIs(Kind::HourglassBuyPopup, PTS::Opened); }, 600))
      << "without a hourglass, continue offers to buy one";
  EXPECT_FALSE(timeOver->IsVisible());
  auto buy = l.s().Scene()->Resolve<DailyPuzzle::HourglassBuyPopupExposer>("HourglassBuyPopup");
  EXPECT_TRUE(buy->hourglassLineExposers.back()->Shown()) << "the catalogue's infinite hourglass";
  // The free hourglass's tutorial is played through: the back key leaves the popup open.
  l.s().Back();
  l.s().bed.RunFrames(30);
  EXPECT_TRUE(popupIs(Kind::HourglassBuyPopup, PTS::Opened)) << "back closed the popup during its tutorial";
  l.TapOn(buy->hourglassLineExposers.front()->FreeButton);
  EXPECT_EQ(hourglasses(), 1);
  ASSERT_TRUE(l.s().bed.RunUntil([&] { return popupIs(Kind::HourglassBuyPopup, PTS::Closed) && timeOver->IsVisible(); }, 600));
  l.TapOn(zone->Button);
  EXPECT_EQ(hourglasses(), 0);
  EXPECT_FALSE(timeOver->IsActive());
  ASSERT_TRUE(l.s().bed.RunUntil([&] { return timer->GetRemainingTimeInSecond() > 9; }, 600)) << "a new countdown";
}

}  // namespace daily_road_test
}  // namespace Lettora::Scripts::Runtime::Root
