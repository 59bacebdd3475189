// The shop in the composed game, on a second launch at home: opened from the
// shop icon, its list priced by the sandbox store, a coin pack bought (the
// tester confirms in the sandbox's sheet) credited once and shown on the coin
// counter, a declined one crediting nothing and showing the failure popup, a
// pack shown in the success popup, and the shop left by its back button and
// by the back key.

#include <gtest/gtest.h>

#include "app/root/start_bed.h"
#include "engine/scene/test_kit.h"
#include "meta/economy/shop/shop_list.h"
#include "shared/popups/popup_type.h"
#include "ui/flow/popups/popup_models.h"
#include "shared/currencies/currencies_contracts.h"
#include "shared/currencies/currency_type.h"

namespace Lettora::Scripts::Runtime::Root {
namespace shop_road_test {

using Currencies::CurrencyType;

struct ShopLaunch {
  StartBed first;
  std::unique_ptr<StartBed> second;
  StartBed& s;
  ShopLaunch() : s(Second()) {}
  StartBed& Second() {
    first.bed.RunUntil([&] { return first.Report().stepsAnswered == 6; }, 1200);
    first.AcceptConsent();
    first.ReachesMenu("InGameMenu");
    second = std::make_unique<StartBed>(engine::sdk::SystemLanguage::English, first.bed.DataFolder(), first.bed.Preferences());
    return *second;
  }
  int32_t Coins() {
    return s.Scene()->Resolve<Currencies::ICurrenciesCurrentValueController>()->CurrencyCurrentValue(CurrencyType::Coins).Value();
  }
  Shop::ShopListItemConfiguration& List() { return *s.Scene()->Resolve<Shop::ShopListItemConfiguration>("ShopMenu/List"); }
  std::string Counter() { return s.Scene()->Resolve<engine::scene::Text>("GameMenuSoftCurrencyText")->GetText(); }
  /// Taps the icon until the shop is open.
  bool OpensShop() {
    for (int i = 0; i < 20; ++i) {
      s.Tap("ForegroundMenu/ShopButton");
      if (s.ReachesMenu("ShopMenu", 120)) return true;
    }
    return false;
  }
  const ::Popups::PopupState<Popups::PopupType>& Popup() {
    return s.Scene()->Resolve<::Popups::IPopupController<Popups::PopupType>>()->CurrentPopupState().Value();
  }
  bool PopupShows(Popups::PopupType kind) {
    return s.bed.RunUntil([&] { return Popup().CustomInfo == kind && Popup().TransitionState == ::Popups::PopupTransitionState::Opened; }, 600);
  }
  bool PopupCloses() {
    return s.bed.RunUntil([&] { return Popup().TransitionState == ::Popups::PopupTransitionState::Closed; }, 600);
  }
  /// The text a player reads in a popup's named child.
  std::string Shown(const std::string& popup, const std::string& child) {
    auto root = s.Scene()->Resolve<engine::scene::GameObject>(popup);
    std::vector<engine::scene::Text*> texts;
    root->GetComponentsInChildren(texts, true);
    for (auto* text : texts) {
      if (text->GetGameObject().Name() == child) return text->GetText();
    }
    return "<no " + child + ">";
  }
  /// Presses a row's price, then answers the sandbox's sheet.
  void Buy(size_t row, Shop::SandboxAnswer answer = Shop::SandboxAnswer::Confirm) {
    engine::scene::testkit::InputSimulator(s.bed).TapOn(*List().Rows().at(row).Get()->purchaseButton.Get());
    EXPECT_TRUE(s.AnswerSandbox(answer));
    s.bed.RunFrames(10);
  }
};

TEST(ShopRoad, OpensFromTheIconSellsThroughTheSandboxAndIsLeftByItsButtonAndTheBackKey) {
  ShopLaunch l;
  ASSERT_TRUE(l.s.AtHome()) << l.s.Report().menu;
  ASSERT_TRUE(l.OpensShop()) << l.s.Report().menu;
  std::vector<std::string> listed;
  for (const auto& offer : l.List().ShopItems()) listed.push_back(offer->Id);
  EXPECT_EQ(listed, (std::vector<std::string>{"com.velmora.lettora.coins.small", "com.velmora.lettora.starter",
                                              "com.velmora.lettora.coins.medium", "com.velmora.lettora.pack.big",
                                              "com.velmora.lettora.coins.large", "com.velmora.lettora.stopads"}));
  EXPECT_EQ(l.List().Rows().at(0).Get()->priceText.Get()->GetText(), "1,99 €");
  for (size_t i = 0; i < l.List().ShopItems().size(); ++i) {
    std::vector<std::string> shown;
    for (const auto& entry : l.List().Rows().at(i).Get()->iconPictures)
      if (entry.picture.Get()->ActiveSelf()) shown.push_back(entry.icon);
    EXPECT_EQ(shown, std::vector<std::string>{l.List().ShopItems()[i]->Icon}) << "each card shows its offer's picture";
  }

  const int32_t before = l.Coins();
  l.Buy(1);  // the starter pack: coins and bonuses, shown in the success popup
  ASSERT_TRUE(l.PopupShows(Popups::PopupType::PurchaseProductSuccess)) << l.Popup().ToString();
  EXPECT_EQ(l.Coins(), before + 500);
  EXPECT_EQ(l.Shown("Popup/PurchaseSuccess/Root", "Title"), "Starter pack");
  EXPECT_EQ(l.Shown("Popup/PurchaseSuccess/Root", "Contents"), "500 coins\n3 hints\n2 reveals\n2 shuffles");
  l.s.bed.RunFrames(150);
  EXPECT_EQ(l.Counter(), std::to_string(before + 500)) << "the counter counts as the popup shows the coins";
  l.s.Tap("Popup/PurchaseSuccess/TapToContinue");
  ASSERT_TRUE(l.PopupCloses()) << l.Popup().ToString();
  listed.clear();
  for (const auto& offer : l.List().ShopItems()) listed.push_back(offer->Id);
  EXPECT_EQ(listed, (std::vector<std::string>{"com.velmora.lettora.coins.small", "com.velmora.lettora.coins.medium",
                                              "com.velmora.lettora.pack.big", "com.velmora.lettora.coins.large",
                                              "com.velmora.lettora.stopads"}))
      << "starter packs end at the first sale of a pack, which the store keeps no record of";

  l.Buy(0);
  EXPECT_EQ(l.Coins(), before + 750);
  l.s.bed.RunUntil([&] { return l.Counter() == std::to_string(before + 750); }, 900);
  EXPECT_EQ(l.Counter(), std::to_string(before + 750)) << "the counter counts up once the reward's coins land";
  l.s.bed.RunFrames(600);  // the reward animation ends before the shop can be left
  l.Buy(3, Shop::SandboxAnswer::Fail);
  ASSERT_TRUE(l.PopupShows(Popups::PopupType::PurchaseProductFail)) << l.Popup().ToString();
  EXPECT_EQ(l.Coins(), before + 750);
  EXPECT_EQ(l.Shown("Popup/PurchaseFail/Root", "Description"), "The payment was declined.");
  l.s.Tap("Popup/PurchaseFail/CloseButton");
  ASSERT_TRUE(l.PopupCloses()) << l.Popup().ToString();

  l.s.Tap("ShopMenu/BackButton");
  ASSERT_TRUE(l.s.ReachesMenu("SplashMenu", 600)) << l.s.Report().menu;
  l.s.bed.RunFrames(180);
  ASSERT_TRUE(l.OpensShop()) << l.s.Report().menu;
  l.s.bed.RunFrames(30);
  l.s.Back();
  EXPECT_TRUE(l.s.ReachesMenu("SplashMenu", 600)) << l.s.Report().menu;
}

}  // namespace shop_road_test
}  // namespace Lettora::Scripts::Runtime::Root
