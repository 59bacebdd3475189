/*
 * Drives the daily wheel's controllers without a screen through DailyModelBed: signals and clock
 * moves go in, and the tests read back published properties, the stored preferences and the log.
 * Start() is what makes the controllers read those preferences, so the tests that need stored
 * state write it first. The cases cover the period and its lock, the allowance of spins, the
 * weighted draw, the level gate and the visit counter.
 */
#include "meta/daily_reward/daily_reward_controllers.h"

#include <gtest/gtest.h>

#include "engine/core/date_format.h"
#include "meta/daily_reward/daily_reward_test_kit.h"
#include "shared/config_values/default_config_keys.h"

namespace Lettora::Scripts::Runtime::DailyReward {
namespace daily_reward_controllers_test {

using engine::core::DateTime;
using Keys = DefaultConfig::DefaultConfigKeys;
using Prefs = DailyRewardPlayerPrefKeys;

DateTime Utc(int y, int mo, int d, int h, int mi, int s = 0) {
  return DateTime(y, mo, d, h, mi, s, 0, engine::core::DateTimeKind::Utc);
}

/// Takes the period's free spin the way the wheel does: a box, then the free-spin signal.
void TakeFreeSpin(testkit::DailyModelBed& m) {
  // The reward is drawn while the argument is built, so the draw comes before the box is recorded.
  m.signals->BoxOpened({0, m.available->GetRandomAvailableReward()});
  m.signals->FreeSpinConsumed();
}

TEST(DailyRewardAvailability, FirstLaunchIsDueAndTheFreeSpinLocksThePeriodUntilItsEnd) {
  testkit::DailyModelBed m(Utc(2026, 12, 24, 8, 30).ToUnixMs());
  m.Start();
  EXPECT_TRUE(m.available->AvailabilityUpdate().Value().Available);
  EXPECT_TRUE(m.available->FreeSpinAvailable());
  TakeFreeSpin(m);
  EXPECT_FALSE(m.available->FreeSpinAvailable());
  EXPECT_EQ(m.bed.Preferences()->GetString(Prefs::LastConsumedDateTime), "12/24/2026 08:30:00");
  const auto locked = m.available->AvailabilityUpdate().Value();
  EXPECT_FALSE(locked.Available);
  EXPECT_FALSE(locked.Rewards.HasValue());
  // The bed's period is eight hours: 08:30 plus 8 h is 16:30.
  EXPECT_EQ(locked.NextDateRewardAvailable, Utc(2026, 12, 24, 16, 30));

  // One second before the end the period is still locked; the timer set at the check opens the next one.
  m.SetUtc(Utc(2026, 12, 24, 16, 29, 59));
  // This check runs with one second left in the period, so the timer it leaves pending is a short
  // one.
  m.available->CheckAvailability();
  EXPECT_FALSE(m.available->AvailabilityUpdate().Value().Available);
  m.SetUtc(Utc(2026, 12, 24, 16, 30, 1));
  // SetUtc moves the wall clock and Advance runs the scheduler. CheckAvailability is not called
  // again here, so the new value has to come from the pending timer; 2.5 seconds outlasts the one
  // second that remained.
  m.bed.Advance(engine::core::Seconds(2.5), engine::core::TimeKind::Unscaled);
  EXPECT_TRUE(m.available->AvailabilityUpdate().Value().Available);
  EXPECT_TRUE(m.available->FreeSpinAvailable());
  // The new period also empties the opened boxes, which brings back the full allowance of rewarded
  // spins.
  EXPECT_EQ(m.available->OpenedBoxCount(), 0);
}

TEST(DailyRewardAvailability, ClockChangesNeverGrantAPeriodTwice) {
  struct Case {
    const char* name;
    // The last row is the exact due instant, so the bound is inclusive: 16:29 is locked and 16:30
    // is open. The 2001 row is simply far earlier than the stored due time.
    DateTime now;
    bool available;
  };
  // The free spin is taken at 12/24 08:30 UTC; the next is due at 16:30 UTC.
  const Case cases[] = {
      {"set back a day", Utc(2026, 12, 23, 8, 30), false},
      {"set back past the minimum date's period", Utc(2001, 1, 1, 0, 0), false},
      {"set forward inside the period", Utc(2026, 12, 24, 16, 29), false},
      {"set forward past the period", Utc(2026, 12, 24, 16, 30), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new bed for each row keeps one row's clock and stored spin out of the next.
    testkit::DailyModelBed m(Utc(2026, 12, 24, 8, 30).ToUnixMs());
    m.Start();
    TakeFreeSpin(m);
    m.SetUtc(c.now);
    m.available->CheckAvailability();
    EXPECT_EQ(m.available->AvailabilityUpdate().Value().Available, c.available);
    EXPECT_EQ(m.available->FreeSpinAvailable(), c.available);
  }
}

TEST(DailyRewardAvailability, ARestartInsideAUsedPeriodStaysLocked) {
  testkit::DailyModelBed first(Utc(2026, 3, 1, 10, 0).ToUnixMs());
  first.Start();
  TakeFreeSpin(first);
  testkit::DailyModelBed second(Utc(2026, 3, 1, 12, 0).ToUnixMs());
  // The second bed stands for the restarted game: just the date and the box info cross over, and
  // they must be in place before Start reads them.
  second.bed.Preferences()->SetString(Prefs::LastConsumedDateTime, first.bed.Preferences()->GetString(Prefs::LastConsumedDateTime));
  second.bed.Preferences()->SetString(Prefs::ConsumeBoxInfo, first.bed.Preferences()->GetString(Prefs::ConsumeBoxInfo));
  second.Start();
  EXPECT_FALSE(second.available->AvailabilityUpdate().Value().Available);
  EXPECT_FALSE(second.available->FreeSpinAvailable());
  EXPECT_EQ(second.available->OpenedBoxCount(), 1);
  // Six spins are allowed in a period, the free one included; the one restored box leaves 5.
  EXPECT_EQ(second.available->RewardedAdSpinAvailableCount(), 5);
}

TEST(DailyRewardAvailability, AStoredDateThatDoesNotReadMakesTheWheelDue) {
  for (const char* stored : {"", "yesterday", "13/45/2026 99:00:00", "01/01/0001 00:00:00"}) {
    SCOPED_TRACE(stored);
    testkit::DailyModelBed m;
    m.bed.Preferences()->SetString(Prefs::LastConsumedDateTime, stored);
    // "{}" parses to a save with no boxes, so the date alone decides the outcome here.
    m.bed.Preferences()->SetString(Prefs::ConsumeBoxInfo, "{}");
    m.Start();
    EXPECT_TRUE(m.available->AvailabilityUpdate().Value().Available);
    EXPECT_TRUE(m.available->FreeSpinAvailable());
  }
}

TEST(DailyRewardAvailability, ADamagedBoxInfoIsKeptAsideWithOneLineAndTheFreeSpinStaysUsed) {
  testkit::DailyModelBed m(Utc(2026, 3, 1, 12, 0).ToUnixMs());
  m.bed.Preferences()->SetString(Prefs::LastConsumedDateTime, "03/01/2026 10:00:00");
  // The text breaks off inside a key, so it cannot parse. The stored date is two hours old, well
  // inside the eight-hour period, and must keep the free spin used although the boxes are lost.
  m.bed.Preferences()->SetString(Prefs::ConsumeBoxInfo, "{\"BoxList\":[{\"BoxIn");
  // Clearing the log first makes the count below cover Start alone.
  m.bed.Log().Clear();
  m.Start();
  EXPECT_EQ(m.bed.Preferences()->GetString(Prefs::ConsumeBoxInfoAside), "{\"BoxList\":[{\"BoxIn");
  EXPECT_EQ(m.bed.Log().Count(engine::core::LogLevel::Error), 1u);
  EXPECT_FALSE(m.available->FreeSpinAvailable());
  EXPECT_FALSE(m.available->AvailabilityUpdate().Value().Available);
  // Parse would throw if the damaged text were still under the main key; it now holds a readable
  // default save.
  EXPECT_EQ(DailyRewardBoxSave::Parse(m.bed.Preferences()->GetString(Prefs::ConsumeBoxInfo)), DailyRewardBoxSave{});
}

TEST(DailyRewardAllowance, TheFreeSpinAndFiveRewardedSpinsThenNoneUnlessUnlimited) {
  testkit::DailyModelBed m;
  m.Start();
  EXPECT_EQ(m.available->RewardedAdSpinAvailableCount(), 6);
  for (int i = 0; i < 6; ++i) m.signals->BoxOpened({i, m.available->GetRandomAvailableReward()});
  EXPECT_EQ(m.available->RewardedAdSpinAvailableCount(), 0);
  EXPECT_FALSE(m.available->IsDailyRewardLeft());
  // The switch is flipped after Start, so IsDailyRewardLeft has to read it at the call and not
  // keep an early copy.
  m.config->bools[std::string(Keys::DailyRewardLimitationNumberActive)] = false;
  EXPECT_TRUE(m.available->IsDailyRewardLeft());
  m.signals->BoxOpened({6, m.available->GetRandomAvailableReward()});
  // Seven boxes against six allowed would give -1; the count stops at 0 even when spins are
  // unlimited.
  EXPECT_EQ(m.available->RewardedAdSpinAvailableCount(), 0);
}

TEST(DailyRewardDraw, DrawsByWeightAmongTheRowsThatAreNotFlashSales) {
  testkit::DailyModelBed m;
  m.Start();
  struct Case {
    int32_t r;
    int32_t type;
    int32_t amount;  ///< of a currency; -1 for another reward
  };
  // A row wins when the running sum of weights reaches r. Both 0 and 15 give the first row and 16
  // the second, so the first weight is 15; 99 and 100 both fall in the last row.
  const Case cases[] = {{0, 1, 15}, {15, 1, 15}, {16, 1, 20}, {31, 1, 25}, {99, 1, 1}, {100, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.r);
    m.random->draws = {c.r};
    const auto reward = m.available->GetRandomAvailableReward();
    EXPECT_EQ(m.random->lastMax, 100);
    // An ASSERT, because the cast below throws std::bad_cast for a reward that is not a currency.
    ASSERT_EQ(reward->GetRewardType(), c.type);
    const auto& currency = dynamic_cast<const Currencies::Currency&>(*reward);
    EXPECT_EQ(currency.Amount(), c.amount);
  }
  // 70 lands on the timed discount, which has no amount and so stays out of the table above.
  m.random->draws = {70};
  EXPECT_EQ(m.available->GetRandomAvailableReward()->GetRewardType(), static_cast<int32_t>(::Rewardables::RewardableType::TimedDiscount));
}

TEST(DailyRewardDraw, GivesTheFlashSalesFirstWhileTheShopSaysTheyAreDueAndDrawsAsUsualOtherwise) {
  testkit::DailyModelBed m;
  m.Start();
  constexpr auto kFlashSales = static_cast<int32_t>(::Rewardables::RewardableType::ShopFlashSales);
  m.flashSales->due = true;
  // The scripted draw is 0 in both halves, so the due flag is the one thing that can change the
  // result.
  m.random->draws = {0};
  EXPECT_EQ(m.available->GetRandomAvailableReward()->GetRewardType(), kFlashSales);
  m.flashSales->due = false;
  m.random->draws = {0};
  EXPECT_NE(m.available->GetRandomAvailableReward()->GetRewardType(), kFlashSales);
}

TEST(DailyRewardStatus, OpensOnceTheLevelBeforeTheUnlockLevelIsCompleted) {
  struct Case {
    int32_t furthest;
    bool featureOn;
    bool available;
  };
  // Levels are counted by index: 3 opens the wheel and 2 does not, so the bed unlocks at level 4
  // (index 4 - 1). The last row shows that the switch wins over any progress.
  const Case cases[] = {{2, true, false}, {3, true, true}, {40, true, true}, {40, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.furthest);
    testkit::DailyModelBed m;
    m.config->bools[std::string(Keys::DailyRewardAvailable)] = c.featureOn;
    m.Start(c.furthest);
    EXPECT_EQ(m.status->Available().Value(), c.available);
    // FeatureAvailable follows the switch alone; at index 2 it is true while Available is false.
    EXPECT_EQ(m.status->FeatureAvailable().Value(), c.featureOn);
  }
}

TEST(DailyRewardCount, EachVisitEndedRaisesTheStoredCounter) {
  testkit::DailyModelBed fresh;
  // Start is not called, so the counter must already be listening once the bed is built.
  fresh.signals->VisitEnded();
  fresh.signals->VisitEnded();
  EXPECT_EQ(fresh.count->Count().Value(), 2);
  EXPECT_EQ(fresh.bed.Preferences()->GetInt(Prefs::ConsumedCount), 2);
}

}  // namespace daily_reward_controllers_test
}  // namespace Lettora::Scripts::Runtime::DailyReward
