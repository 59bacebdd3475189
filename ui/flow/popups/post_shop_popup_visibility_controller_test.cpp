/*
 * Moves the menu flow in and out of the shop and counts the signals, reading the count both in
 * mid-transition and once the machine is Done.
 */
#include "ui/flow/popups/post_shop_popup_visibility_controller.h"

#include <gtest/gtest.h>

#include "ui/flow/popups/popup_test_kit.h"

namespace Popups {
namespace {

using Transitions::MenuType;

class PostShopPopupTest : public ::testing::Test, public testkit::PopupBed {
 protected:
  void SetUp() override {
    LoadPopups();
    recording = container->Resolve<IWantToShowPostShopPopupStream>()->Subscribe([this](engine::rx::Unit) {
      ++signals;
    });
    ASSERT_TRUE(RunUntilDone());
  }
  void Go(MenuType menu, bool wish = false) {
    requests.Request(menu, wish);
    ASSERT_TRUE(RunUntilDone());
  }
  void Buy() { purchases->OnNext({}); }

  engine::rx::Disposable recording;
  int signals = 0;
};

TEST_F(PostShopPopupTest, LeavingWithoutBuyingSignalsOnceWhenTheShopStartsClosing) {
  Go(MenuType::ShopMenu);
  ads->ready.SetValue(true);
  requests.Request(MenuType::SplashMenu, true);
  EXPECT_EQ(signals, 0) << "not while the interstitial is tried";
  ads->Answer();
  EXPECT_EQ(signals, 1);
  ASSERT_TRUE(RunUntilDone());
  EXPECT_EQ(signals, 1);
}

TEST_F(PostShopPopupTest, APurchaseDuringTheVisitSilencesItButOneBeforeTheShopOpenedIsForgotten) {
  Go(MenuType::ShopMenu);
  Buy();
  Go(MenuType::SplashMenu);
  EXPECT_EQ(signals, 0);

  // Buys between the request and the end of the opening: when the opening completes, the mark is
  // cleared, so leaving for LevelMenu counts 1.
  requests.Request(MenuType::ShopMenu);
  Buy();  // still opening
  ASSERT_TRUE(RunUntilDone());
  Go(MenuType::LevelMenu);
  EXPECT_EQ(signals, 1);
}

TEST_F(PostShopPopupTest, LeavingTheShopForTheShopIsADeparture) {
  Go(MenuType::ShopMenu);
  // The state becomes (ShopMenu, ShopMenu, 6). Previous names the shop, which is enough for the
  // signal, so Current naming it too does not hold it back.
  requests.Request(MenuType::ShopMenu);
  EXPECT_EQ(signals, 1);
}

}  // namespace
}  // namespace Popups
