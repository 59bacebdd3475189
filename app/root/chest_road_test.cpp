// The treasure chest in the composed game: the coins of a level's grid reach the chest's balance; the first
// grid with chest coins opens the chest's first tooltip, which holds the board and closes by its button.

#include <gtest/gtest.h>

#include "app/root/start_bed.h"
#include "engine/scene/test_kit.h"
#include "meta/economy/chest/treasure_chest_controller.h"
#include "meta/economy/chest/treasure_chest_exposers.h"
#include "meta/economy/chest/treasure_chest_tutorial_controller.h"
#include "shared/currencies/currencies_contracts.h"
#include "shared/currencies/currency_type.h"

namespace Lettora::Scripts::Runtime::Root {
namespace {

// Reads the balance afresh on every call, so a value stored before a level can be compared with
// one read after it.
int32_t Balance(StartBed& s, Currencies::CurrencyType type) {
  return s.Scene()->Resolve<Currencies::ICurrenciesCurrentValueController>()->CurrencyCurrentValue(type).Value();
}

// Plays the second level only to get to the third, whose grid has treasure coins, then compares
// balances from before and after that level.
TEST(ChestRoad, TheTreasureCoinsOfALevelAreCreditedToTheChestOnceEach) {
  StartBed s;
  ASSERT_TRUE(s.SecondLevelReady());
  ASSERT_TRUE(s.Player().PlayAllWords());
  ASSERT_TRUE(s.ReachesMenu("EndGameMenu"));
  ASSERT_TRUE(s.ReachesMenu("InGameMenu"));
  ASSERT_TRUE(s.LevelReady(3));
  // Read before playing and required to be above zero; with no coins on the grid, the balance
  // checks below would pass without any credit being made.
  const int32_t coins = s.Board().Level().coinsToFind;
  ASSERT_GT(coins, 0) << "the third level carries treasure coins";
  const int32_t safeBefore = Balance(s, Currencies::CurrencyType::Safe);
  const int32_t coinsBefore = Balance(s, Currencies::CurrencyType::Coins);
  ASSERT_TRUE(s.Player().PlayAllWords());
  ASSERT_TRUE(s.ReachesMenu("EndGameMenu"));
  EXPECT_EQ(s.Board().Level().coinsFound, coins);
  // An exact match catches both a lost and a repeated credit: with 5 coins on the grid and 20 in
  // the chest, the result must be 25, while crediting twice would give 30.
  EXPECT_EQ(Balance(s, Currencies::CurrencyType::Safe), safeBefore + coins) << "each coin of the grid, once";
  // Only a lower bound, because the ordinary coins may rise for other reasons while the level is
  // played and won.
  EXPECT_GE(Balance(s, Currencies::CurrencyType::Coins), coinsBefore) << "the chest is not opened by collecting";
  auto chest = s.Scene()->Resolve<TreasureChest::TreasureChestController>();
  // The number the chest displays is checked apart from the stored balance, as one could be right
  // while the other lags behind.
  EXPECT_EQ(chest->DisplayedContent(), safeBefore + coins) << "the chest counts the landed coins in";
}

TEST(ChestRoad, TheFirstTooltipHoldsTheFirstGridWithChestCoinsAndClosesByItsButton) {
  StartBed s;
  ASSERT_TRUE(s.SecondLevelReady());
  ASSERT_TRUE(s.Player().PlayAllWords());
  ASSERT_TRUE(s.ReachesMenu("EndGameMenu"));
  auto zone = s.Scene()->Resolve<TreasureChest::TreasureChestTooltipZoneExposer>("TreasureChest/SimpleTooltipZone");
  auto tutorial = s.Scene()->Resolve<TreasureChest::TreasureChestTutorialController>();
  // ActiveInHierarchy is also false when a parent is inactive, so this asks whether the tooltip
  // can really be on screen.
  const auto shown = [&] { return zone->Root.Get()->ActiveInHierarchy(); };
  EXPECT_FALSE(tutorial->IsDisplayingTutorial()) << "no chest coins on the first two grids";
  // Into level 3 without closing anything on the way.
  ASSERT_TRUE(s.bed.RunUntil([&] { return s.Report().menu.find("To InGameMenu, state Done") != std::string::npos &&
                                          s.Board().Level().currentLevel == 3 && shown(); },
                             3000))
      << s.Report().menu;
  // The completed step is still 0 while the tooltip is open and becomes 1 only once it has been
  // closed by its button.
  EXPECT_EQ(tutorial->GetTreasureChestCompletedStep(), 0);
  EXPECT_FALSE(s.Board().IsActionAllowed()) << "the tooltip holds the board";

  engine::scene::testkit::InputSimulator(s.bed).TapOn(*zone->Button.Get());
  s.bed.RunFrames(2);
  EXPECT_FALSE(shown());
  EXPECT_FALSE(tutorial->IsDisplayingTutorial());
  EXPECT_EQ(tutorial->GetTreasureChestCompletedStep(), 1);
  // The board may take some frames to be released after the tooltip closes, so this waits up to
  // 600 frames instead of checking at once.
  EXPECT_TRUE(s.bed.RunUntil([&] { return s.Board().IsActionAllowed(); }, 600)) << "the board plays on";
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Root
