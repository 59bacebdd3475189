// The sample's shop on its real composition, without a window: a Diamonds
// pack confirmed in the sandbox's sheet is credited once with its success
// notice, which closes by its button; a cancelled one credits nothing and
// its failure notice says why; the shop menu lists the ad removal with its
// sandbox price; the home screen's Subscribe button opens the subscriptions'
// popup, whose buttons close it and ask the sandbox for their product, and its
// Test buy button asks for the test consumable.

#include <gtest/gtest.h>

#include "sample/app/sample_launch_test_kit.h"

namespace SampleGame::Scripts::Root::ShopTests {
namespace {

using Popups::Entities::PopupType;
using ::Popups::PopupTransitionState;
using ShopLaunch = LaunchTesting::SampleLaunch;

TEST(SampleShop, APackConfirmedInTheSandboxIsCreditedOnceAndACancelledOneCreditsNothing) {
  ShopLaunch launch;
  launch.Home();
  const int32_t before = launch.Diamonds();
  auto& sheet = launch.Sheet();

  launch.Tap("SplashMenu/BuyDiamondsButton");
  ASSERT_TRUE(launch.bed.RunUntil([&] { return sheet.Root->ActiveSelf(); }, 60)) << "the sandbox asks first";
  EXPECT_EQ(sheet.PriceText->GetText(), "1,99 €");
  launch.Tap("SplashMenu/BuyDiamondsButton");  // a second tap while the sheet is up buys nothing more
  launch.Tap(*sheet.ConfirmButton.Get());
  ASSERT_TRUE(launch.PopupIs(PopupType::PurchaseProductSuccess, PopupTransitionState::Opened));
  EXPECT_EQ(launch.Diamonds(), before + 50);
  EXPECT_FALSE(sheet.Root->ActiveSelf());
  launch.Tap("Popup/NextButton");
  ASSERT_TRUE(launch.PopupIs(PopupType::PurchaseProductSuccess, PopupTransitionState::Closed));
  launch.bed.RunFrames(30);
  EXPECT_EQ(launch.Diamonds(), before + 50) << "credited once";

  launch.Tap("SplashMenu/BuyDiamondsButton");
  ASSERT_TRUE(launch.bed.RunUntil([&] { return sheet.Root->ActiveSelf(); }, 60));
  launch.Tap(*sheet.CancelButton.Get());
  ASSERT_TRUE(launch.PopupIs(PopupType::PurchaseProductFail, PopupTransitionState::Opened));
  EXPECT_NE(launch.Object<engine::scene::Text>("Popup/Notification/MainText").GetText(), "");
  EXPECT_EQ(launch.Diamonds(), before + 50);
  EXPECT_FALSE(launch.Scene()->Resolve<SampleShop::ShopController>()->PurchaseOnGoing().Value());
  launch.Tap("Popup/NextButton");
  ASSERT_TRUE(launch.PopupIs(PopupType::PurchaseProductFail, PopupTransitionState::Closed));
}

TEST(SampleShop, TheShopMenuListsTheAdRemovalWithItsSandboxPrice) {
  ShopLaunch launch;
  launch.Home();
  launch.Scene()->Resolve<::Transitions::ICurrentMenuStateController>()->TransitionToMenu(::Transitions::MenuType::ShopMenu);
  ASSERT_TRUE(launch.Reaches("ShopMenu"));
  auto& list = launch.Object<SampleShop::ShopListItemConfiguration>("Splash/ShopList");
  ASSERT_TRUE(launch.bed.RunUntil([&] { return list.Enabled.Value(); }, 120));
  launch.bed.RunFrames(10);
  auto* item = list.Container->GetGameObject().GetComponentInChildren<SampleShop::ShopListItemExposer>();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->productId, SampleShop::STOP_ADS_PRODUCT_ID);
  EXPECT_EQ(item->priceText->GetText(), "3,99 €");
  launch.Tap(*item->purchaseButton.Get());
  ASSERT_TRUE(launch.bed.RunUntil([&] { return launch.Sheet().Root->ActiveSelf(); }, 60));
  launch.Tap(*launch.Sheet().ConfirmButton.Get());
  ASSERT_TRUE(launch.bed.RunUntil([&] { return item->purchased; }, 120)) << "the item turns to owned";
  EXPECT_TRUE(launch.Scene()->Resolve<Lettora::Scripts::Runtime::Shop::IStopAdsPurchasedController>()->StopAds().Value().IsPurchased);
  EXPECT_FALSE(launch.Object<engine::scene::Button>("SplashMenu/StopAdsButton").GetGameObject().ActiveSelf());
}

TEST(SampleShop, TheSubscriptionsPopupAndTheTestConsumableAreAskedFromHome) {
  ShopLaunch launch;
  launch.Home();
  auto& sheet = launch.Sheet();
  struct Case {
    const char* button;
    const char* price;
  };
  for (const Case& c : {Case{"PopupSubscription/BuyHebdoSubscriptionButton", "2,99 €"},
                        Case{"PopupSubscription/BuyMonthlySubscriptionButton", "7,99 €"}}) {
    SCOPED_TRACE(c.button);
    launch.TapServed("SplashMenu/ManageSubscriptionButton");
    ASSERT_TRUE(launch.PopupIs(PopupType::ManageSubscription, PopupTransitionState::Opened));
    EXPECT_TRUE(launch.Object<engine::scene::GameObject>("Popup/ManageSubscription/Root").ActiveSelf());
    launch.Tap(c.button);
    ASSERT_TRUE(launch.PopupIs(PopupType::ManageSubscription, PopupTransitionState::Closed)) << "a choice closes the popup";
    ASSERT_TRUE(launch.bed.RunUntil([&] { return sheet.Root->ActiveSelf(); }, 60)) << "and asks the sandbox";
    EXPECT_EQ(sheet.PriceText->GetText(), c.price);
    launch.Tap(*sheet.CancelButton.Get());
    ASSERT_TRUE(launch.PopupIs(PopupType::PurchaseProductFail, PopupTransitionState::Opened));
    launch.Tap("Popup/NextButton");
    ASSERT_TRUE(launch.PopupIs(PopupType::PurchaseProductFail, PopupTransitionState::Closed));
    launch.bed.RunFrames(60);
  }
  launch.Tap("SplashMenu/BuyConsumableButton");
  ASSERT_TRUE(launch.bed.RunUntil([&] { return sheet.Root->ActiveSelf(); }, 60));
  EXPECT_EQ(sheet.PriceText->GetText(), "0,99 €");
}

}  // namespace
}  // namespace SampleGame::Scripts::Root::ShopTests
