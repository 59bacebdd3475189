// The treasure chest in the composed game: the coins of a level's grid reach the chest's balance.

#include <gtest/gtest.h>

#include "app/root/start_bed.h"
#include "meta/economy/chest/treasure_chest_controller.h"
#include "shared/currencies/currencies_contracts.h"
#include "shared/currencies/currency_type.h"

namespace Lettora::Scripts::Runtime::Root {
namespace {

int32_t Balance(StartBed& s, Currencies::CurrencyType type) {
  return s.Scene()->Resolve<Currencies::ICurrenciesCurrentValueController>()->CurrencyCurrentValue(type).Value();
}

TEST(ChestRoad, TheTreasureCoinsOfALevelAreCreditedToTheChestOnceEach) {
  StartBed s;
  ASSERT_TRUE(s.SecondLevelReady());
  ASSERT_TRUE(s.Player().PlayAllWords());
  ASSERT_TRUE(s.ReachesMenu("EndGameMenu"));
  ASSERT_TRUE(s.ReachesMenu("InGameMenu"));
  ASSERT_TRUE(s.LevelReady(3));
  const int32_t coins = s.Board().Level().coinsToFind;
  ASSERT_GT(coins, 0) << "the third level carries treasure coins";
  const int32_t safeBefore = Balance(s, Currencies::CurrencyType::Safe);
  const int32_t coinsBefore = Balance(s, Currencies::CurrencyType::Coins);
  ASSERT_TRUE(s.Player().PlayAllWords());
  ASSERT_TRUE(s.ReachesMenu("EndGameMenu"));
  EXPECT_EQ(s.Board().Level().coinsFound, coins);
  EXPECT_EQ(Balance(s, Currencies::CurrencyType::Safe), safeBefore + coins) << "each coin of the grid, once";
  EXPECT_GE(Balance(s, Currencies::CurrencyType::Coins), coinsBefore) << "the chest is not opened by collecting";
  auto chest = s.Scene()->Resolve<TreasureChest::TreasureChestController>();
  EXPECT_EQ(chest->DisplayedContent(), safeBefore + coins) << "the chest counts the landed coins in";
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Root
