// The timed discounts in the shipped game: a shuffle discount that runs
// while a level is played halves the shuffle's price on its badge and in the
// coins it takes, and the full price comes back when it ends; one stored at
// the last launch shows on the bonus-words button; the end of a level reads
// the two ad-free kinds.
#include <gtest/gtest.h>

#include <vector>

#include "app/root/start_bed.h"
#include "board/bonus_buttons/in_game_button_bonus.h"
#include "board/bonus_buttons/timer_discount_script.h"
#include "game/levels/end/star_multiplier_neighbours.h"
#include "meta/economy/discounts/timed_discount_end_time.h"
#include "meta/economy/discounts/timed_discount_status_controller.h"
#include "shared/currencies/currency_type.h"

namespace Lettora::Scripts::Runtime::Root {
namespace {

using Currencies::CurrencyType;
using Currencies::CurrencyUpdateReason;

TEST(TimedDiscountsInTheGame, AShuffleDiscountHalvesTheHintsBadgeAndCoinsUntilItEnds) {
  StartBed s;
  ASSERT_TRUE(s.SecondLevelReady());
  auto& board = s.Board();
  auto balances = s.Scene()->Resolve<Currencies::ICurrenciesCurrentValueController>();
  auto transactions = s.Scene()->Resolve<Currencies::ICurrenciesBalanceController>();
  const auto set = [&](CurrencyType type, int32_t value) {
    transactions->TryTransaction(type, CurrencyUpdateReason::EarnFromPurchase,
                                 value - balances->CurrencyCurrentValue(type).Value());
  };
  // Level 2 may open on its embedded tutorial, and its gifts come once a move ends it.
  Proto::testing::ScriptedPlayer player = s.Player();
  while (board.Play().mustShowEmbeddedTutorial && board.Level().currentGridWords.size() > 1 &&
         player.MakeValidMoves(1) == 1) {
  }
  // The level's shuffle gift comes first; with none left and enough coins, the press pays in coins.
  ASSERT_TRUE(s.bed.RunUntil(
      [&] { return balances->CurrencyCurrentValue(CurrencyType::BonusShuffle).Value() == 1 && board.IsActionAllowed(); },
      20000));
  set(CurrencyType::BonusShuffle, 0);
  set(CurrencyType::Coins, 500);
  std::vector<Currencies::CurrencyUpdate> spent;
  auto listening = s.Scene()->Resolve<Currencies::ICurrencyUpdateStream>()->AsObservable().Subscribe(
      [&](const Currencies::CurrencyUpdate& update) {
        if (update.Amount < 0 && update.Type == CurrencyType::Coins) spent.push_back(update);
      });
  auto& badge = *dynamic_cast<engine::scene::Component&>(*board.Refs().hintShuffleLeftLetters)
                     .GetGameObject()
                     .GetComponent<Proto::InGameButtonBonus>();
  s.bed.RunFrames(2);
  EXPECT_EQ(badge.amount.Get()->GetText(), "80");

  auto shuffle = s.Scene()->Resolve<TimedDiscounts::ShuffleTimedDiscountStatusController>();
  shuffle->ProcessReward(TimedDiscounts::MakeTimedDiscount(TimedDiscounts::TimedDiscountType::Shuffle, 15));
  s.bed.RunFrames(2);
  EXPECT_EQ(badge.amount.Get()->GetText(), "40");
  // The badge counts down to the discount's own end.
  ASSERT_NE(badge.timerDiscountScript.Get(), nullptr);
  EXPECT_EQ(badge.timerDiscountScript.Get()->EndTime(), shuffle->Value().EndTime);
  EXPECT_TRUE(badge.timerDiscountScript.Get()->Running());
  s.Tap("InGame/Bonus/Shuffle");
  ASSERT_TRUE(s.bed.RunUntil([&] { return !spent.empty(); }, 600));
  EXPECT_EQ(spent[0].Type, CurrencyType::Coins);
  EXPECT_EQ(spent[0].Amount, -40);
  EXPECT_EQ(spent[0].Reason, CurrencyUpdateReason::SpendForBonusShuffleDiscounted);
  EXPECT_EQ(balances->CurrencyCurrentValue(CurrencyType::Coins).Value(), 460);

  // Its end brought close: the badge shows the full price again.
  shuffle->SetNewEndDateFromDebugPanel(engine::core::DateTime::Now(s.bed.Clocks()).AddTicks(engine::core::kTicksPerSecond));
  s.bed.Advance(engine::core::Seconds(1.5), engine::core::TimeKind::Unscaled);
  EXPECT_FALSE(shuffle->Value().Active);
  EXPECT_EQ(badge.amount.Get()->GetText(), "80");
  listening.Dispose();
}


TEST(TimedDiscountsInTheGame, AStarBoostStoredAtTheLastLaunchRunsAtTheNextOnTheBonusWordsButton) {
  StartBed first;
  first.bed.RunUntil([&] { return first.Report().stepsAnswered == 6; }, 1200);
  first.AcceptConsent();
  ASSERT_TRUE(first.ReachesMenu("InGameMenu"));
  const auto end = engine::core::DateTime::Now(first.bed.Clocks()).AddMinutes(20);
  first.bed.Preferences()->SetString("TimedDiscount_BonusWordStarBoost_EndTime", TimedDiscounts::FormatEndTime(end));
  StartBed s(engine::sdk::SystemLanguage::English, first.bed.DataFolder(), first.bed.Preferences());
  ASSERT_TRUE(s.AtHome()) << s.Report().menu;
  auto boost = s.Scene()->Resolve<TimedDiscounts::BonusWordStarBoostTimedDiscountStatusController>();
  EXPECT_TRUE(boost->Value().Active);
  s.Tap("SplashMenu/PlayButton");
  ASSERT_TRUE(s.LevelReady(1));
  auto& button = *dynamic_cast<engine::scene::Component&>(*s.Board().GetServices().bonusWordsFeedbackButtonScript)
                      .GetGameObject()
                      .GetComponent<Proto::InGameButtonBonus>();
  EXPECT_TRUE(button.count.Discounted());
  ASSERT_NE(button.timerDiscountScript.Get(), nullptr);
  EXPECT_TRUE(button.timerDiscountScript.Get()->Running());
  EXPECT_GT(button.timerDiscountScript.Get()->GetGameObject().GetTransform().LocalScale().x, 0.5f) << "the badge shows";
}

TEST(TimedDiscountsInTheGame, TheEndOfLevelReadsBothAdFreeKindsWithTheirEnds) {
  StartBed s;
  ASSERT_TRUE(s.FirstLevelReady());
  auto endOfLevel = s.Scene()->Resolve<EndGame::IAdFreeStarMultiplierDiscounts>();
  const auto in = [&](int minutes) { return engine::core::DateTime::Now(s.bed.Clocks()).AddMinutes(minutes); };
  EXPECT_FALSE(endOfLevel->AdFreeDoubleStarsTimedDiscountStatus().Value().Active);
  s.Scene()->Resolve<TimedDiscounts::AdFreeDoubleStarsTimedDiscountStatusController>()->SetNewEndDate(in(30));
  s.Scene()->Resolve<TimedDiscounts::AdFreeTripleStarsTimedDiscountStatusController>()->SetNewEndDate(in(10));
  EXPECT_TRUE(endOfLevel->AdFreeDoubleStarsTimedDiscountStatus().Value().Active);
  EXPECT_TRUE(endOfLevel->AdFreeTripleStarsTimedDiscountStatus().Value().Active);
  EXPECT_EQ(endOfLevel->AdFreeTripleStarsTimedDiscountStatus().Value().EndTime, in(10));
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Root
