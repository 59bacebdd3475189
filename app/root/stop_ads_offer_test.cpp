// The ad-removal special offer in the composed game, opened as the end of a
// level opens it: its popup shows the catalogue's special offer with the
// sandbox's price, its button buys it (ads removed, its coins credited once),
// the flow ends, and the offer is never due again.

#include <gtest/gtest.h>

#include <vector>

#include "app/root/start_bed.h"
#include "meta/economy/end_game_offers.h"
#include "meta/economy/shop/shop_controller.h"
#include "shared/currencies/currencies_contracts.h"
#include "shared/currencies/currency_type.h"
#include "shared/popups/popup_type.h"
#include "ui/flow/popups/popup_models.h"

namespace Lettora::Scripts::Runtime::Root {
namespace stop_ads_offer_test {

using Currencies::CurrencyType;

TEST(StopAdsOfferInTheGame, ItsPopupSellsTheSpecialOfferOnceAndTheFlowEnds) {
  StartBed first;
  first.bed.RunUntil([&] { return first.Report().stepsAnswered == 6; }, 1200);
  first.AcceptConsent();
  ASSERT_TRUE(first.ReachesMenu("InGameMenu"));
  StartBed s(engine::sdk::SystemLanguage::English, first.bed.DataFolder(), first.bed.Preferences());
  ASSERT_TRUE(s.AtHome()) << s.Report().menu;

  auto offer = s.Scene()->Resolve<Shop::IStopAdsPopupDisplayController>();
  EXPECT_TRUE(offer->CanOpenPopupAtEndGame(22));
  EXPECT_FALSE(offer->CanOpenPopupAtEndGame(21));
  int completions = 0;
  auto watching = s.Scene()->Resolve<Common::IObservable<Shop::StopAdsPopupFlowCompleted>>()->Subscribe(
      [&](const Shop::StopAdsPopupFlowCompleted&) { ++completions; });
  auto popups = s.Scene()->Resolve<::Popups::IPopupController<Popups::PopupType>>();
  const auto shows = [&](Popups::PopupType kind) {
    const auto& state = popups->CurrentPopupState().Value();
    return state.CustomInfo == kind && state.TransitionState == ::Popups::PopupTransitionState::Opened;
  };
  auto balances = s.Scene()->Resolve<Currencies::ICurrenciesCurrentValueController>();
  const int32_t coins = balances->CurrencyCurrentValue(CurrencyType::Coins).Value();

  offer->Open();
  ASSERT_TRUE(s.bed.RunUntil([&] { return shows(Popups::PopupType::StopAds); }, 600))
      << popups->CurrentPopupState().Value().ToString();
  EXPECT_EQ(s.Label("Popup/StopAds/PurchaseButton"), "5,99 €");
  s.Tap("Popup/StopAds/PurchaseButton");
  ASSERT_TRUE(s.AnswerSandbox());
  ASSERT_TRUE(s.bed.RunUntil([&] { return completions == 1; }, 3000)) << popups->CurrentPopupState().Value().ToString();
  EXPECT_EQ(balances->CurrencyCurrentValue(CurrencyType::Coins).Value(), coins + 1000);
  EXPECT_TRUE(s.Scene()->Resolve<Shop::IStopAdsPurchasedController>()->StopAds().Value().IsPurchased);
  EXPECT_FALSE(offer->CanOpenPopupAtEndGame(22)) << "ads are removed";
  s.bed.RunFrames(600);
  EXPECT_EQ(completions, 1);
  watching.Dispose();
}

}  // namespace stop_ads_offer_test
}  // namespace Lettora::Scripts::Runtime::Root
