/*
 * Checks the button's count and price rules, the countdown text, the reason predicates and the
 * shared display state, all without a scene. The count tests set a displayed value with Init, make
 * a pending one with SetBonusAmount, and compare the timeline asked for with what is still shown.
 * Tables of cases cover the branches, each run on a fresh button so that no pending count carries
 * over.
 */
#include "board/bonus_buttons/bonus_button_state.h"

#include <gtest/gtest.h>

#include <vector>

namespace Lettora::Scripts::Runtime::Proto {
namespace {

using Currencies::CurrencyUpdateReason;
using engine::core::TimeSpan;
using T = BonusCountTimeline;

// Init is called repeatedly on one button on purpose: each call must fully replace the badge and
// price left by the one before, including the forced badge that InitAsAdsButton has to clear.
TEST(BonusButtonCount, ACountShowsTheBadgeAndNoneShowsThePrice) {
  BonusButtonCount b;
  b.Init(70, 0, false);
  EXPECT_TRUE(b.PriceShown());
  EXPECT_EQ(b.PriceText(), "70");
  b.Init(70, 1, false);
  EXPECT_TRUE(b.BadgeShown());
  EXPECT_EQ(b.CountText(), "1");
  b.Init(0, 0, true);
  EXPECT_TRUE(b.BadgeShown()) << "a forced badge shows at 0";
  b.InitAsAdsButton(25);
  EXPECT_TRUE(b.PriceShown());
  EXPECT_EQ(b.PriceText(), "+25");
  EXPECT_EQ(b.CountText(), "");
}

// Checks the return value and the display together, because None has two meanings: the count was
// applied, or it was left pending for the caller's animation.
TEST(BonusButtonCount, SetBonusAmountAppliesAtOnceDisappearsWhenShownOrWaitsForTheAnimation) {
  struct Case {
    const char* name;
    int32_t start, value;
    bool animate, active;
    T timeline;
    int32_t shownAfter;
    bool badgeAfter;
  };
  // The first two rows differ only in `active`: from 2 to 0, the active button keeps 2 and its
  // badge until the timeline's signal, while the inactive one drops to 0 at once. The next two
  // differ only in `animate`: from 1 to 3, the display moves to 3 or stays at 1.
  const Case cases[] = {
      {"to 0 while shown: the disappear timeline, the count applied later", 2, 0, false, true, T::Disappear, 2, true},
      {"to 0 while hidden: the price at once", 2, 0, false, false, T::None, 0, false},
      {"a new count, not animated: at once", 1, 3, false, true, T::None, 3, true},
      {"a new count, animated: left to the animation", 1, 3, true, true, T::None, 1, true},
      {"the same final amount: nothing", 2, 2, false, true, T::None, 2, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BonusButtonCount b;
    b.Init(80, c.start, false);
    EXPECT_EQ(b.SetBonusAmount(c.value, c.animate, c.active), c.timeline);
    EXPECT_EQ(b.Shown(), c.shownAfter);
    EXPECT_EQ(b.BadgeShown(), c.badgeAfter);
  }
  BonusButtonCount b;
  b.Init(80, 1, false);
  // Leaves 4 pending with 1 on display. The next call asks for 4 without animation, yet returns
  // early because it matches the pending count, so the display stays at 1.
  b.SetBonusAmount(4, true, true);
  EXPECT_EQ(b.SetBonusAmount(4, false, true), T::None);
  EXPECT_EQ(b.Shown(), 1) << "a second equal amount changes nothing, even with the display behind";
}

// The same change of count can need a different timeline when the badge is forced: 0 to 2 is
// Appear normally but Update when forced, and 1 to 0 is Disappear normally but Update when forced.
TEST(BonusButtonCount, TheArrivingAnimationPlaysUpdateAppearOrDisappear) {
  struct Case {
    int32_t shown, pending;
    bool forced;
    T timeline;
  };
  const Case cases[] = {
      {0, 2, false, T::Appear}, {1, 2, false, T::Update}, {0, 2, true, T::Update},
      {2, 1, false, T::Update}, {1, 0, false, T::Disappear}, {1, 0, true, T::Update}, {2, 2, false, T::None},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.shown << "->" << c.pending << (c.forced ? " forced" : ""));
    BonusButtonCount b;
    b.Init(0, c.shown, c.forced);
    // Animated and active, so the new count stays pending in every row, including the fall to 0,
    // where Disappear is returned here and must be named again below.
    b.SetBonusAmount(c.pending, true, true);
    if (c.pending == c.shown) b.SetBonusAmount(c.pending, true, true);
    EXPECT_EQ(b.PlayUpdateTimeline(), c.timeline);
  }
}

TEST(DiscountCountdown, MinutesAndSecondsUpToNinetyNineMinutesThenPlusNinetyNine) {
  EXPECT_EQ(DiscountCountdownText(TimeSpan::FromSecondsExact(0)), "00:00");
  EXPECT_EQ(DiscountCountdownText(TimeSpan::FromSecondsExact(-30)), "00:00");
  EXPECT_EQ(DiscountCountdownText(TimeSpan::FromSecondsExact(9 * 60 + 5)), "09:05");
  // The last value shown in full; one second more reaches 100 minutes and switches to the capped
  // form.
  EXPECT_EQ(DiscountCountdownText(TimeSpan::FromSecondsExact(99 * 60 + 59)), "99:59");
  EXPECT_EQ(DiscountCountdownText(TimeSpan::FromSecondsExact(100 * 60)), "+99:00");
  // 125 minutes and 7 seconds: the hours fold into minutes, which are capped, and the 7 seconds
  // remain.
  EXPECT_EQ(DiscountCountdownText(TimeSpan::FromSecondsExact(2 * 3600 + 5 * 60 + 7)), "+99:07");
}

TEST(BonusButtonReasons, OnlyTheRewardAnimationsReasonsAnimateItsCopyAndOnlyPurchasesThePopups) {
  for (auto reason : {CurrencyUpdateReason::EarnFromMission, CurrencyUpdateReason::EarnFromDailyReward,
                      CurrencyUpdateReason::EarnFromEndGame, CurrencyUpdateReason::EarnFromDailyPuzzleReward,
                      CurrencyUpdateReason::EarnFromQuiz, CurrencyUpdateReason::EarnFromPremiumDailyReward,
                      CurrencyUpdateReason::DebugPanelAnimation}) {
    EXPECT_TRUE(IsAnimateAnimation(reason)) << static_cast<int>(reason);
  }
  // DebugPanel is here while DebugPanelAnimation is in the list above: the two debug reasons
  // differ in whether the reward animation's copy waits.
  for (auto reason : {CurrencyUpdateReason::EarnFromPurchase, CurrencyUpdateReason::SpendForBonusShuffle,
                      CurrencyUpdateReason::EarnFromTutorial, CurrencyUpdateReason::DebugPanel}) {
    EXPECT_FALSE(IsAnimateAnimation(reason)) << static_cast<int>(reason);
  }
  EXPECT_TRUE(IsAnimationPurchase(CurrencyUpdateReason::EarnFromPurchase));
  EXPECT_FALSE(IsAnimationPurchase(CurrencyUpdateReason::EarnFromMission));
  EXPECT_FALSE(IsAnimateInGame(CurrencyUpdateReason::EarnFromPurchase));
}

TEST(InGameBonusDisplayHelper, InformNotifiesEvenWithTheStateAlreadyCurrent) {
  InGameBonusDisplayHelper helper;
  EXPECT_EQ(helper.CurrentState().Value(), InGameBonusDisplayState{});
  std::vector<InGameBonusDisplayState> heard;
  auto listening = helper.CurrentState().AsObservable().Subscribe([&](const InGameBonusDisplayState& s) { heard.push_back(s); });
  // Drops anything delivered on subscribing, so that only the two Inform calls are counted.
  heard.clear();
  const InGameBonusDisplayState showing{InGameBonusButtonsTimelineState::Showing, InGameBonusButtonsTimelineReasons::EnteringGame};
  // The second identical call is the point of the test: a property that skipped equal values would
  // leave one entry instead of two.
  helper.Inform(showing.State, showing.Reason);
  helper.Inform(showing.State, showing.Reason);
  EXPECT_EQ(heard, (std::vector<InGameBonusDisplayState>{showing, showing}));
  listening.Dispose();
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Proto
