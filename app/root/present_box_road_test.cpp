// The present box in the composed game: the starter box sold once through
// the sandbox store (its coins credited once however often the button is
// pressed), then the two-for-one box that the next choice starts; a
// cancelled purchase grants nothing, shows its popup and ends the flow. The
// home screen's offer buttons sell through it and through the store.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/root/start_bed.h"
#include "game/home/splash_menu_offer_buttons.h"
#include "meta/economy/shop/shop_controller.h"
#include "meta/economy/end_game_offers.h"
#include "meta/economy/shop_promotions.h"
#include "shared/currencies/currencies_contracts.h"
#include "shared/currencies/currency_type.h"
#include "shared/popups/popup_type.h"
#include "ui/flow/popups/popup_models.h"

namespace Lettora::Scripts::Runtime::Root {
namespace present_box_road_test {

using Currencies::CurrencyType;
using Popups::PopupType;
using Kind = Shop::PresentBoxOfferType;

struct BoxRoad {
  std::unique_ptr<StartBed> first = std::make_unique<StartBed>();
  std::unique_ptr<StartBed> s = first->SecondLaunchAtHome();
  std::shared_ptr<::Popups::IPopupController<PopupType>> popups;
  std::vector<Shop::PresentBoxPopupFlowCompleted> ends;
  engine::rx::Disposable watching;

  BoxRoad() {
    if (!s) return;
    popups = s->Scene()->Resolve<::Popups::IPopupController<PopupType>>();
    // The callback writes into ends through this, so the object has to stay where it was built.
    // Flows are kept in order of arrival, which lets a test check both how many ended and which
    // ones.
    watching = s->Scene()->Resolve<Common::IObservable<Shop::PresentBoxPopupFlowCompleted>>()->Subscribe(
        [this](const Shop::PresentBoxPopupFlowCompleted& end) { ends.push_back(end); });
  }
  // The destructor body runs before the members are destroyed, so the subscription is cut while
  // ends still exists and tearing down s cannot push into a dead vector.
  ~BoxRoad() { watching.Dispose(); }
  // Waits until the wanted popup is the current one and fully Opened; one still in transition does
  // not count, so a tap made after a true result meets an open popup. False means the frames ran
  // out.
  bool Shows(PopupType kind, int frames = 900) {
    return s->bed.RunUntil(
        [&] {
          const auto& state = popups->CurrentPopupState().Value();
          return state.CustomInfo == kind && state.TransitionState == ::Popups::PopupTransitionState::Opened;
        },
        frames);
  }
  int32_t Coins() {
    return s->Scene()->Resolve<Currencies::ICurrenciesCurrentValueController>()->CurrencyCurrentValue(CurrencyType::Coins).Value();
  }
  std::string State() const { return popups->CurrentPopupState().Value().ToString(); }
};

TEST(PresentBoxInTheGame, TheStarterBoxSellsOnceThenTheTwoForOneBoxStartsItsOffer) {
  BoxRoad r;
  ASSERT_TRUE(r.s) << r.first->Report().menu;
  StartBed& s = *r.s;
  auto choice = s.Scene()->Resolve<Shop::IPresentBoxToShow>();
  auto box = s.Scene()->Resolve<Shop::IShopPresentBoxController>();
  const auto starter = choice->GetPresentBoxToShow();
  ASSERT_TRUE(starter.HasValue());
  EXPECT_EQ(starter.Value(), (Shop::WantToShowPresentBoxPopup{"com.velmora.lettora.starter", Kind::Starter}));
  // Read before the sale so that the later check compares a difference and does not depend on the
  // starting balance.
  const int32_t coins = r.Coins();

  box->OpenPresentBox(starter.Value());
  ASSERT_TRUE(r.Shows(PopupType::ShopPresentBox)) << r.State();
  EXPECT_EQ(s.Label("Popup/ShopPresentBox/BuyButton"), "2,99 €");
  s.Tap("Popup/ShopPresentBox/BuyButton");
  // The second press comes before the sandbox has answered, while the first purchase is still
  // pending.
  s.Tap("Popup/ShopPresentBox/BuyButton");
  ASSERT_TRUE(s.AnswerSandbox());
  ASSERT_TRUE(r.Shows(PopupType::PurchaseProductSuccess, 3000)) << r.State();
  EXPECT_TRUE(r.ends.empty()) << "the flow waits for the success popup to close";
  s.Tap("Popup/PurchaseSuccess/TapToContinue");
  ASSERT_TRUE(s.bed.RunUntil([&] { return !r.ends.empty(); }, 1200)) << r.State();
  // The wait above stops at the first completion. These extra frames give a repeated completion or
  // a second credit time to appear before the exact checks below.
  s.bed.RunFrames(300);
  EXPECT_EQ(r.ends, (std::vector<Shop::PresentBoxPopupFlowCompleted>{{"com.velmora.lettora.starter", Kind::Starter}}));
  // With 200 coins at the start this expects 700; crediting the sale twice would give 1200.
  EXPECT_EQ(r.Coins(), coins + 500) << "two presses, one sale";

  const auto duo = choice->GetPresentBoxToShow();
  ASSERT_TRUE(duo.HasValue()) << "the starter is no longer offered once a pack is bought";
  EXPECT_EQ(duo.Value(), (Shop::WantToShowPresentBoxPopup{"com.velmora.lettora.pack.duo", Kind::TwoForOne}));
  // Read before the second box is opened: asking for the next choice is enough to make the offer
  // active.
  const auto& offer = s.Scene()->Resolve<Shop::IShopTwoForOneController>()->ShopTwoForOne().Value();
  EXPECT_TRUE(offer.IsActive);
  EXPECT_EQ(offer.ProductId, "com.velmora.lettora.pack.duo");
  box->OpenPresentBox(duo.Value());
  ASSERT_TRUE(r.Shows(PopupType::ShopPresentBox)) << r.State();
  EXPECT_EQ(s.Label("Popup/ShopPresentBox/BuyButton"), "4,99 €");
}

TEST(PresentBoxInTheGame, ACancelledPurchaseGrantsNothingShowsItsPopupAndEndsTheFlow) {
  BoxRoad r;
  ASSERT_TRUE(r.s) << r.first->Report().menu;
  StartBed& s = *r.s;
  const int32_t coins = r.Coins();
  // The box is named directly here, without asking IPresentBoxToShow, so the test does not depend
  // on which offer is due.
  s.Scene()->Resolve<Shop::IShopPresentBoxController>()->OpenPresentBox({"com.velmora.lettora.pack.big", Kind::Regular});
  ASSERT_TRUE(r.Shows(PopupType::ShopPresentBox)) << r.State();
  s.Tap("Popup/ShopPresentBox/BuyButton");
  ASSERT_TRUE(s.AnswerSandbox(Shop::SandboxAnswer::Cancel));
  ASSERT_TRUE(r.Shows(PopupType::PurchaseProductFail, 3000)) << r.State();
  // Unlike the success path, the flow has already ended while the failure popup is still open, so
  // nothing is tapped to close it.
  EXPECT_EQ(r.ends, (std::vector<Shop::PresentBoxPopupFlowCompleted>{{"com.velmora.lettora.pack.big", Kind::Regular}}));
  EXPECT_EQ(r.Coins(), coins);
}

TEST(HomeOfferButtonsInTheGame, TheBundleOfferSellsItsBoxThenOffersTheNextWithItsCountdownAndAdRemovalSellsOnce) {
  BoxRoad r;
  ASSERT_TRUE(r.s) << r.first->Report().menu;
  StartBed& s = *r.s;
  const auto bundle = s.Scene()->Resolve<Menus::Splash::SplashScreenBundleOfferButtonExposer>("SplashMenu/BundleOfferButton");
  const auto stopAds = s.Scene()->Resolve<Menus::Splash::SplashScreenStopAdsButtonExposer>("SplashMenu/StopAdsButton");
  EXPECT_TRUE(bundle->GetGameObject().ActiveInHierarchy()) << "the starter box";
  EXPECT_FALSE(bundle->remainingTimeRoot.Get()->ActiveSelf()) << "a starter box has no end";
  EXPECT_TRUE(stopAds->GetGameObject().ActiveInHierarchy());

  s.Tap("SplashMenu/BundleOfferButton/Button");
  ASSERT_TRUE(r.Shows(PopupType::ShopPresentBox)) << r.State();
  EXPECT_EQ(s.Label("Popup/ShopPresentBox/BuyButton"), "2,99 €");
  s.Tap("Popup/ShopPresentBox/BuyButton");
  ASSERT_TRUE(s.AnswerSandbox());
  ASSERT_TRUE(r.Shows(PopupType::PurchaseProductSuccess, 3000)) << r.State();
  s.Tap("Popup/PurchaseSuccess/TapToContinue");
  // The countdown root was inactive for the starter box, so its activation marks the switch to the
  // next offer.
  ASSERT_TRUE(s.bed.RunUntil([&] { return bundle->remainingTimeRoot.Get()->ActiveSelf(); }, 1200))
      << "the flow's end refreshes the button: the two-for-one box, with its countdown";
  EXPECT_TRUE(bundle->GetGameObject().ActiveInHierarchy());
  EXPECT_FALSE(bundle->remainingTimeText.Get()->GetText().empty());
  ASSERT_TRUE(s.ReachesMenu("SplashMenu"));

  s.Tap("SplashMenu/StopAdsButton/Button");
  ASSERT_TRUE(s.AnswerSandbox());
  // No result popup is awaited here; the button leaving the screen shows that the purchase went
  // through, and the controller's own state is checked after it.
  ASSERT_TRUE(s.bed.RunUntil([&] { return !stopAds->GetGameObject().ActiveInHierarchy(); }, 3000)) << r.State();
  EXPECT_TRUE(s.Scene()->Resolve<Shop::IStopAdsPurchasedController>()->StopAds().Value().IsPurchased);
}

}  // namespace present_box_road_test
}  // namespace Lettora::Scripts::Runtime::Root
