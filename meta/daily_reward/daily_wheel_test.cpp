/*
 * Checks the daily wheel from its reward table to its popup states. Rows read from the built-in
 * values become a table of sectors, and each reward is then looked up in that table. The spin runs
 * on a small scene whose clock the test advances by hand, and sector n must come to rest at -(45 *
 * n + 22.5) degrees. The last test takes the popup's state machine through each pairing of state
 * and event.
 */
#include "meta/daily_reward/daily_wheel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "engine/scene/game_object.h"
#include "engine/scene/scene_builder.h"
#include "engine/testing/test_bed.h"
#include "meta/daily_reward/daily_reward_test_kit.h"
#include "meta/daily_reward/daily_wheel_state_machine.h"
#include "shared/config_values/default_config_keys.h"

namespace Lettora::Scripts::Runtime::DailyReward {
namespace daily_wheel_test {

using Currencies::Currency;
using Currencies::CurrencyType;
using Sector = WheelCamembertRewardIndex;

std::vector<RewardAndWeight> BuiltInRows() {
  testkit::DailyWheelConfig config;
  testkit::WheelRewards rewards;
  return ReadDailyRewardValues(config.GetStringValue(DefaultConfig::DefaultConfigKeys::DailyRewardValues), rewards);
}

TEST(DailyWheelSectors, TheBuiltInTableFillsEverySectorAndTheRestLandsOnTheBox) {
  const auto rows = BuiltInRows();
  const WheelSectorTable table = BuildSectorTable(rows);
  // The coin amounts 15, 20, 25 and 30 fill Coins0 to Coins3 in rising order, and each of the
  // three bonuses holds its sector with an amount of 1. Box has no entry: SectorOf answers it for
  // rewards such as TripleStars.
  const WheelSectorTable expected{{Sector::Coins0, 15}, {Sector::Coins1, 20},    {Sector::Coins2, 25}, {Sector::Coins3, 30},
                                  {Sector::Shuffle, 1}, {Sector::Hint, 1}, {Sector::RevealWord, 1}};
  EXPECT_EQ(table, expected);
  struct Case {
    ::Rewardables::RewardablePtr reward;
    Sector sector;
  };
  // 50 coins equals no entry of the table, yet must land on Coins3. The rewards at rows 7 and 12
  // must land on Box, so the built-in values need at least 13 rows, in a fixed order.
  const Case cases[] = {
      {std::make_shared<Currency>(CurrencyType::Coins, 15), Sector::Coins0},
      {std::make_shared<Currency>(CurrencyType::Coins, 20), Sector::Coins1},
      {std::make_shared<Currency>(CurrencyType::Coins, 25), Sector::Coins2},
      {std::make_shared<Currency>(CurrencyType::Coins, 30), Sector::Coins3},
      {std::make_shared<Currency>(CurrencyType::Coins, 50), Sector::Coins3},
      {std::make_shared<Currency>(CurrencyType::BonusHint, 1), Sector::Hint},
      {std::make_shared<Currency>(CurrencyType::BonusRevealWord, 1), Sector::RevealWord},
      {std::make_shared<Currency>(CurrencyType::BonusShuffle, 1), Sector::Shuffle},
      {std::make_shared<Currency>(CurrencyType::TripleStars, 1), Sector::Box},
      {rows[7].Reward, Sector::Box},
      {rows[12].Reward, Sector::Box},
  };
  for (const Case& c : cases) EXPECT_EQ(SectorOf(*c.reward, table), c.sector);
}

TEST(DailyWheelSectors, ATableTheWheelCannotLayOutIsRefused) {
  auto coins = [](int32_t amount) { return RewardAndWeight{1, std::make_shared<Currency>(CurrencyType::Coins, amount)}; };
  EXPECT_THROW(BuildSectorTable({coins(1), coins(2), coins(3), coins(4), coins(5)}), std::out_of_range);
  EXPECT_THROW(BuildSectorTable({{1, std::make_shared<Currency>(CurrencyType::Stars, 3)}}), std::out_of_range);
  const WheelSectorTable twoCoins = BuildSectorTable({coins(1), coins(2)});
  // 9 matches neither 1 nor 2 and this table holds no Coins3, so the lookup throws, unlike the 50
  // coins that land on Coins3 in the full table.
  EXPECT_THROW(SectorOf(Currency(CurrencyType::Coins, 9), twoCoins), std::out_of_range);
}

TEST(DailyWheelSpin, TheAngleRuleAddsFiveTurnsToTheSectorsRestingAngle) {
  // Five turns are 1800 degrees, and sector n adds 45 * n + 22.5, which is the middle of a
  // 45-degree sector. Sector 7 gives 1800 + 315 + 22.5 = 2137.5, turned negatively. The second
  // argument is the wheel's present angle: from 100, a turn of -2012.5 ends at -1912.5, the same
  // rest as from 0.
  EXPECT_FLOAT_EQ(DailyRewardWheelUtils::SpinAmount(0, 0), -1822.5f);
  EXPECT_FLOAT_EQ(DailyRewardWheelUtils::SpinAmount(7, 0), -2137.5f);
  EXPECT_FLOAT_EQ(DailyRewardWheelUtils::SpinAmount(2, 100), -1912.5f - 100);
}

struct WheelBed {
  WheelBed() {
    bed.Load([this](engine::scene::SceneBuilder& b) {
      engine::scene::GameObject& root = b.Object("Wheel");
      wheel = &root.AddComponent<WheelExposer>();
      wheel->wheelRoot = &root.GetTransform();
      wheel->turningCircle = &b.Object("Circle", &root).GetTransform();
      wheel->center = &b.Object("Center", &root).GetTransform();
      wheel->flash = &b.Object("Flash", &root).GetTransform();
    });
  }
  // std::fmod keeps the sign of its first argument, so a positive remainder is moved down one
  // turn. The result lies above -360 and at most at 0: 337.5 and -1822.5 both give -22.5 and can
  // be compared with one expected angle.
  float RestingAngle() const {
    const float z = std::fmod(wheel->turningCircle->RotationZ(), 360.0f);
    return z > 0 ? z - 360.0f : z;
  }
  engine::testing::TestBed bed;
  WheelExposer* wheel = nullptr;
};

TEST(DailyWheelSpin, TheWheelStopsWithTheDrawnSectorUnderThePointerFromAnyStart) {
  for (const float start : {0.0f, 37.0f, -200.0f}) {
    for (const int sector : {0, 3, 7}) {
      SCOPED_TRACE(std::to_string(start) + " to " + std::to_string(sector));
      WheelBed w;
      w.wheel->turningCircle->SetLocalEulerAngles({0, 0, start});
      bool done = false;
      // The coroutine reaches its captures through the closure object, so the lambda has a name
      // and outlives the task. Calling a temporary lambda would leave the resumed body with
      // dangling references.
      auto spin = [&]() -> engine::tasks::Task<> {
        co_await DailyRewardWheelUtils::SpinWheel(w.bed.Tweens(), *w.wheel, sector, engine::tasks::CancellationToken::None());
        done = true;
      };
      auto task = spin();
      // 3.4 s is too short and 3.6 s is enough, which pins the spin's length without tying the
      // test to one frame.
      w.bed.Advance(engine::core::Seconds(3.4));
      EXPECT_FALSE(done);
      w.bed.Advance(engine::core::Seconds(0.2));
      EXPECT_TRUE(done);
      EXPECT_NEAR(w.RestingAngle(), -(45.0f * sector + 22.5f), 0.01f);
    }
  }
}

TEST(DailyWheelSpin, ACancelledSpinJumpsToItsEndAndEndsCancelled) {
  WheelBed w;
  engine::tasks::CancellationTokenSource source;
  bool cancelled = false;
  auto spin = [&]() -> engine::tasks::Task<> {
    try {
      co_await DailyRewardWheelUtils::SpinWheel(w.bed.Tweens(), *w.wheel, 5, source.Token());
    } catch (const engine::tasks::OperationCanceledException&) {
      cancelled = true;
    }
  };
  auto task = spin();
  w.bed.Advance(engine::core::Seconds(1));
  // Nothing advances the clock after this call, so both checks hold only if cancelling resumes the
  // coroutine at once. One second in, the spin is far from done, yet the wheel must already stand
  // at -247.5, the rest of sector 5.
  source.Cancel();
  EXPECT_TRUE(cancelled);
  EXPECT_NEAR(w.RestingAngle(), -(45.0f * 5 + 22.5f), 0.01f);
}

TEST(DailyWheelAnimations, EachRewardPlaysItsKindAndTheOthersAreRefused) {
  using Animations::Entities::AnimationType;
  EXPECT_EQ(DailyRewardWheelUtils::GetCurrencyAnimationType(CurrencyType::Coins), AnimationType::Coins);
  EXPECT_EQ(DailyRewardWheelUtils::GetCurrencyAnimationType(CurrencyType::BonusRevealWord), AnimationType::Reveal);
  EXPECT_EQ(DailyRewardWheelUtils::GetCurrencyAnimationType(CurrencyType::BonusHint), AnimationType::Hint);
  EXPECT_EQ(DailyRewardWheelUtils::GetCurrencyAnimationType(CurrencyType::BonusShuffle), AnimationType::Shuffle);
  EXPECT_EQ(DailyRewardWheelUtils::GetCurrencyAnimationType(CurrencyType::TripleStars), AnimationType::GiftTripleStars);
  EXPECT_THROW(DailyRewardWheelUtils::GetCurrencyAnimationType(CurrencyType::Stars), std::out_of_range);
  EXPECT_EQ(DailyRewardWheelUtils::GetTimedDiscountAnimationType(1), AnimationType::GiftBonusWord);
  EXPECT_EQ(DailyRewardWheelUtils::GetTimedDiscountAnimationType(2), AnimationType::GiftHint);
  EXPECT_EQ(DailyRewardWheelUtils::GetTimedDiscountAnimationType(3), AnimationType::GiftReveal);
  EXPECT_EQ(DailyRewardWheelUtils::GetTimedDiscountAnimationType(4), AnimationType::GiftShuffle);
  EXPECT_THROW(DailyRewardWheelUtils::GetTimedDiscountAnimationType(5), std::out_of_range);
}

/// Every state meets every event: the rows given move the machine, every other pair leaves it where it is.
TEST(DailyWheelStateMachine, EveryStateAndEventFollowsTheTable) {
  using S = DailyRewardWheelOfFortuneState;
  using E = DailyRewardWheelOfFortuneEvent;
  // Restart leads from OpeningWheel straight to WaitForCloseOrRewarded and so skips the first
  // spin. The three ways into TemporaryClosing come back through TemporaryClosed and
  // TemporaryOpening to that same waiting state.
  const std::map<std::pair<S, E>, S> rows{
      {{S::Closed, E::WantToOpen}, S::Opening},
      {{S::Opening, E::OpenComplete}, S::OpeningWheel},
      {{S::OpeningWheel, E::OpenWheelComplete}, S::WaitForFirstSpin},
      {{S::WaitForFirstSpin, E::RequestFirstSpin}, S::WheelSpinning},
      {{S::OpeningWheel, E::Restart}, S::WaitForCloseOrRewarded},
      {{S::WheelSpinning, E::SpinComplete}, S::RewardAnimation},
      {{S::RewardAnimation, E::RewardAnimationComplete}, S::WaitForCloseOrRewarded},
      {{S::WaitForCloseOrRewarded, E::LimitNumberDailyRewardReached}, S::ClosingWheel},
      {{S::WaitForCloseOrRewarded, E::RewardedVideoRequest}, S::WaitForRewardedResult},
      {{S::WaitForCloseOrRewarded, E::WantToOpenPremiumDailyRewardPopup}, S::WaitForPremiumClosed},
      {{S::WaitForPremiumClosed, E::WantToClose}, S::TemporaryClosing},
      {{S::WaitForRewardedResult, E::RewardedVideoFail}, S::TemporaryClosing},
      {{S::WaitForRewardedResult, E::RewardedVideoSuccess}, S::WheelSpinning},
      {{S::WaitForRewardedResult, E::RewardedVideoSkip}, S::WaitForCloseOrRewarded},
      {{S::RewardAnimation, E::WantToOpenRewardPopup}, S::TemporaryClosing},
      {{S::TemporaryClosing, E::CloseComplete}, S::TemporaryClosed},
      {{S::TemporaryClosing, E::PremiumDailyRewardPopupClosed}, S::TemporaryClosed},
      {{S::TemporaryClosed, E::WantToOpen}, S::TemporaryOpening},
      {{S::TemporaryOpening, E::OpenComplete}, S::WaitForCloseOrRewarded},
      {{S::WaitForCloseOrRewarded, E::WantToClose}, S::ClosingWheel},
      {{S::ClosingWheel, E::CloseWheelComplete}, S::Closing},
      {{S::Closing, E::CloseComplete}, S::Closed},
  };
  // Drives a fresh machine to `target` along the rows (each state is reached from Closed).
  auto reach = [&rows](DailyRewardWheelStateMachine& machine, S target) {
    // Holds, for each state found so far, a list of events that leads to it from Closed. Passes
    // over the rows repeat until one adds nothing, since a row can come before the row that
    // reaches its starting state. Opening gets WantToOpen, then OpeningWheel gets that list plus
    // OpenComplete. The first path found stays, so it need not be the shortest.
    std::map<S, std::vector<E>> paths{{S::Closed, {}}};
    for (bool grew = true; grew;) {
      grew = false;
      for (const auto& [from, to] : rows) {
        if (paths.count(from.first) && !paths.count(to)) {
          paths[to] = paths[from.first];
          paths[to].push_back(from.second);
          grew = true;
        }
      }
    }
    // A state that no row leads to has no path, and at() throws; a new state therefore needs a row
    // before this test can pass.
    for (const E event : paths.at(target)) machine.HandleTransitionEvent(event);
    return machine.CurrentState() == target;
  };
  for (const auto& [state, stateName] : Utils::EnumValues<S>::entries) {
    for (const auto& [event, eventName] : Utils::EnumValues<E>::entries) {
      SCOPED_TRACE(std::string(stateName) + " on " + std::string(eventName));
      DailyRewardWheelStateMachine machine;
      ASSERT_TRUE(reach(machine, state));
      machine.HandleTransitionEvent(event);
      const auto row = rows.find({state, event});
      EXPECT_EQ(machine.CurrentState(), row == rows.end() ? state : row->second);
    }
  }
}

}  // namespace daily_wheel_test
}  // namespace Lettora::Scripts::Runtime::DailyReward
