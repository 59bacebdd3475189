// The end of level's star multiplier offer in the composed game, asked for as
// the end of a level asks: its popup lists the catalogue's three products with
// the sandbox's prices, a product bought grants its ad-free star discount and
// closes the popup, and the end of level reads "purchased"; its tip is the
// offer's own, not the stand-in that was never due.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/root/ad_free_star_multiplier_offer.h"
#include "app/root/start_bed.h"
#include "game/ingame/ad_free_star_multiplier_popup.h"
#include "game/levels/end/star_multiplier_neighbours.h"
#include "meta/economy/discounts/timed_discount_status_controller.h"
#include "meta/economy/offers/ad_free_star_multiplier_offer.h"
#include "shared/popups/popup_type.h"
#include "ui/flow/popups/popup_models.h"

namespace Lettora::Scripts::Runtime::Root {
namespace ad_free_star_multiplier_offer_test {

TEST(AdFreeStarMultiplierOfferInTheGame, ItsPopupSellsAStarBoostAndTellsTheEndOfLevelItWasBought) {
  StartBed first;
  std::unique_ptr<StartBed> second = first.SecondLaunchAtHome();
  ASSERT_TRUE(second) << first.Report().menu;
  StartBed& s = *second;

  std::vector<InGame::AdFreeStarMultiplierPopupCloseReason> closes;
  auto watching = s.Scene()->Resolve<Common::IObservable<InGame::AdFreeStarMultiplierPopupCloseReason>>()->Subscribe(
      [&](const InGame::AdFreeStarMultiplierPopupCloseReason& c) { closes.push_back(c); });
  auto popups = s.Scene()->Resolve<::Popups::IPopupController<Popups::PopupType>>();
  const auto opened = [&] {
    const auto& state = popups->CurrentPopupState().Value();
    return state.CustomInfo == Popups::PopupType::AdFreeStarMultiplierPopup &&
           state.TransitionState == ::Popups::PopupTransitionState::Opened;
  };
  auto doubleStars = s.Scene()->Resolve<TimedDiscounts::AdFreeDoubleStarsTimedDiscountStatusController>();
  ASSERT_FALSE(doubleStars->Value().Active);

  s.Scene()->Resolve<Shop::AdFreeStarMultiplierOfferController>()->RequestShow();
  ASSERT_TRUE(s.bed.RunUntil(opened, 600)) << popups->CurrentPopupState().Value().ToString();
  EXPECT_EQ(s.Label("Popup/AdFreeStarMultiplier/Item0"), "0,99 €");
  EXPECT_EQ(s.Label("Popup/AdFreeStarMultiplier/Item1"), "1,49 €");
  EXPECT_EQ(s.Label("Popup/AdFreeStarMultiplier/Item2"), "1,99 €");
  s.Tap("Popup/AdFreeStarMultiplier/Item1");
  ASSERT_TRUE(s.AnswerSandbox());
  ASSERT_TRUE(s.bed.RunUntil([&] { return !closes.empty(); }, 3000)) << popups->CurrentPopupState().Value().ToString();
  EXPECT_EQ(closes, (std::vector<InGame::AdFreeStarMultiplierPopupCloseReason>{{true}}));
  EXPECT_TRUE(doubleStars->Value().Active) << "the product's double stars run";

  auto tip = s.Scene()->Resolve<EndGame::IAdFreeStarMultiplierTutorialController>();
  EXPECT_FALSE(tip->ShouldShowTutorial()) << "level 1 is below the tip's level";
  EXPECT_NE(dynamic_cast<InGame::AdFreeStarMultiplierEndGameLink*>(tip.get()), nullptr);
  watching.Dispose();
}

}  // namespace ad_free_star_multiplier_offer_test
}  // namespace Lettora::Scripts::Runtime::Root
