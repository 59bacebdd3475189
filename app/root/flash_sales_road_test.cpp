// Flash sales in the composed game, on a second launch at home: the shop's
// coin rows sell under their discount ids with the normal price as the old
// price and a countdown, a sale under a discount id credits its coins and
// ends them, and the rows go back to their normal prices.

#include <gtest/gtest.h>

#include <memory>

#include "app/root/start_bed.h"
#include "engine/scene/test_kit.h"
#include "meta/economy/offers/flash_sales.h"
#include "meta/economy/shop/shop_list.h"
#include "shared/currencies/currencies_contracts.h"
#include "shared/currencies/currency_type.h"

namespace Lettora::Scripts::Runtime::Root {
namespace flash_sales_road_test {

using Currencies::CurrencyType;

/// A second launch at home, with the shop's list and its rows at hand.
struct FlashLaunch {
  StartBed first;
  std::unique_ptr<StartBed> second = first.SecondLaunchAtHome();
  StartBed& s() { return *second; }
  Shop::ShopListItemConfiguration& List() { return *s().Scene()->Resolve<Shop::ShopListItemConfiguration>("ShopMenu/List"); }
  Shop::ShopListItemExposer& Row(size_t i) { return *List().Rows().at(i).Get(); }
  int32_t Coins() {
    return s().Scene()->Resolve<Currencies::ICurrenciesCurrentValueController>()->CurrencyCurrentValue(CurrencyType::Coins).Value();
  }
};

TEST(FlashSalesRoad, TheShopSellsUnderDiscountIdsUntilOneIsBoughtThenReturnsToItsPrices) {
  FlashLaunch l;
  ASSERT_TRUE(l.second) << l.first.Report().menu;
  auto flash = l.s().Scene()->Resolve<Shop::ShopFlashSalesController>();
  const auto now = engine::core::DateTime::Now(l.s().bed.Clocks());
  flash->SetEndTimeFromDebugPanel(now.AddTicks(2 * 3600 * engine::core::kTicksPerSecond));
  bool opened = false;
  for (int i = 0; i < 20 && !opened; ++i) {
    l.s().Tap("ForegroundMenu/ShopButton");
    opened = l.s().ReachesMenu("ShopMenu", 120);
  }
  ASSERT_TRUE(opened) << l.s().Report().menu;

  // Coins small (with a discount id) and the starter pack (without).
  EXPECT_TRUE(l.Row(0).ShowsFlashPrice());
  EXPECT_EQ(l.Row(0).ProductId(), "com.velmora.lettora.coins.small.flash");
  EXPECT_EQ(l.Row(0).priceText.Get()->GetText(), "0,99 €");
  EXPECT_EQ(l.Row(0).flashSalesOldPriceText.Get()->GetText(), "1,99 €");
  EXPECT_TRUE(l.Row(0).flashSalesBottom.Get()->ActiveSelf());
  EXPECT_EQ(l.Row(0).flashSalesEndTimeText.Get()->GetText().rfind("1h 59m", 0), 0u) << l.Row(0).flashSalesEndTimeText.Get()->GetText();
  EXPECT_FALSE(l.Row(1).ShowsFlashPrice());
  EXPECT_EQ(l.Row(1).priceText.Get()->GetText(), "2,99 €");
  EXPECT_FALSE(l.Row(1).flashSalesBottom.Get()->ActiveSelf());

  const int32_t before = l.Coins();
  engine::scene::testkit::InputSimulator(l.s().bed).TapOn(*l.Row(0).purchaseButton.Get());
  ASSERT_TRUE(l.s().AnswerSandbox());
  l.s().bed.RunUntil([&] { return !flash->ShopFlashSales().Value().IsActive; }, 300);
  EXPECT_EQ(l.Coins(), before + 250) << "the discount id grants the offer's coins";
  EXPECT_FALSE(flash->ShopFlashSales().Value().IsActive) << "a sale under a discount id ends them";
  l.s().bed.RunFrames(2);
  EXPECT_FALSE(l.Row(0).ShowsFlashPrice());
  EXPECT_EQ(l.Row(0).ProductId(), "com.velmora.lettora.coins.small");
  EXPECT_EQ(l.Row(0).priceText.Get()->GetText(), "1,99 €");
  EXPECT_FALSE(l.Row(0).flashSalesBottom.Get()->ActiveSelf());
}

}  // namespace flash_sales_road_test
}  // namespace Lettora::Scripts::Runtime::Root
