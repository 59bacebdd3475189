// The ad-removal special offer after a level: when it is due, and its flow
// through the popup queue's reports, the purchase request and its outcome.
#include "meta/economy/offers/stop_ads_popup_display_controller.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/testing/test_bed.h"
#include "meta/economy/offers/level_frequency.h"
#include "meta/economy/offers/offers_test_kit.h"
#include "platform/testing/platform_test_kit.h"

namespace Lettora::Scripts::Runtime::Shop::Controllers {
namespace stop_ads_offer_test {

using Popups::PopupType;
using ::Popups::PopupClosingReason;
using ::Popups::PopupTransitionState;
using PopupStateOf = ::Popups::PopupState<PopupType>;

// Serves the one special product the offer needs and gives neutral answers to the rest. A null
// `special` means that there is no offer.
class OfferCatalogue final : public IShopRemoteConfigurationService {
 public:
  const ShopRemoteConfiguration& ShopRemoteConfig() const override { return empty; }
  std::optional<int32_t> GetCurrencyAmountFromProduct(std::string_view, Currencies::CurrencyType) const override { return {}; }
  bool ShowStarterPack() const override { return false; }
  ShopProductPtr GetStopAdsSpecialOfferProduct() const override { return special; }
  ShopRemoteConfiguration empty;
  ShopProductPtr special;
};
// Starts at the end-game menu, where a failed purchase brings the offer back; a test moves to the
// shop by setting `state`, since TransitionToMenu does nothing.
class OfferMenus final : public ::Transitions::ICurrentMenuStateController {
 public:
  const engine::rx::IReadOnlyReactiveProperty<::Transitions::MenuState>& CurrentMenuState() const override { return state; }
  void TransitionToMenu(::Transitions::MenuType) override {}
  engine::rx::ReactiveProperty<::Transitions::MenuState> state{::Transitions::MenuState{
      ::Transitions::MenuType::InGameMenu, ::Transitions::MenuType::EndGameMenu, ::Transitions::TransitionState::Done}};
};

// One offer controller with settable dependencies and recorded events. The constructor sends no
// store signal, so each test that needs a ready store must push it.
struct OfferBed {
  engine::testing::TestBed bed;
  /// The offer's three values.
  std::shared_ptr<offers_test_kit::OffersConfig> config = std::make_shared<offers_test_kit::OffersConfig>(
      offers_test_kit::OffersConfig::Values{{"stop_ads_popup_first_display_at_level", 11},
                                            {"stop_ads_popup_level_display_frequency", 11},
                                            {"stop_ads_popup_enabled", 1}});
  std::shared_ptr<offers_test_kit::OffersQueue> queue = std::make_shared<offers_test_kit::OffersQueue>();
  std::shared_ptr<PlatformTestKit::SignalSource<::Shop::IAPInitializedInfo>> storeReady =
      std::make_shared<PlatformTestKit::SignalSource<::Shop::IAPInitializedInfo>>();
  std::shared_ptr<offers_test_kit::OffersShop> shop = std::make_shared<offers_test_kit::OffersShop>();
  std::shared_ptr<offers_test_kit::OffersStopAds> stopAds = std::make_shared<offers_test_kit::OffersStopAds>();
  std::shared_ptr<OfferCatalogue> catalogue = std::make_shared<OfferCatalogue>();
  std::shared_ptr<OfferMenus> menus = std::make_shared<OfferMenus>();
  std::shared_ptr<StopAdsPopupDisplayController> offer;
  int shows = 0, completions = 0;
  std::vector<PopupClosingReason> hides;
  engine::rx::CompositeDisposable watching;

  OfferBed() {
    // Shared with the catalogue and still changeable, so a test can clear the price or remove the
    // product after the controller has been built.
    auto special = std::make_shared<ShopProduct>();
    special->Id = "com.velmora.lettora.stopads.special";
    special->PriceString = "$4.99";
    catalogue->special = special;
    StopAdsPopupDisplayController::Dependencies deps;
    deps.config = config;
    deps.menus = menus;
    deps.popups = engine::di::Lazy<StopAdsPopupDisplayController::PopupController>(queue);
    deps.storeReady = storeReady;
    deps.shop = shop;
    deps.stopAds = stopAds;
    deps.catalogue = catalogue;
    offer = std::make_shared<StopAdsPopupDisplayController>(std::move(deps));
    offer->Initialize();
    watching.Add(static_cast<Common::IObservable<WantToShowStopAdsPopup>&>(*offer).Subscribe(
        [this](const WantToShowStopAdsPopup&) { ++shows; }));
    watching.Add(static_cast<Common::IObservable<WantToHideStopAdsPopup>&>(*offer).Subscribe(
        [this](const WantToHideStopAdsPopup& h) { hides.push_back(h.Reason); }));
    watching.Add(static_cast<Common::IObservable<StopAdsPopupFlowCompleted>&>(*offer).Subscribe(
        [this](const StopAdsPopupFlowCompleted&) { ++completions; }));
  }
  // The subscriptions go first because their callbacks write into this bed.
  ~OfferBed() {
    watching.Dispose();
    offer->Dispose();
  }
  // Reads through `special`, so it must not be called once a test has set that to null.
  const std::string& Id() const { return catalogue->special->Id; }
};

// Unlike the present box, the frequency counts from zero and not from the first level: with first
// 15 and frequency 10 the offer is due at 15 and then at 20, while 25, ten levels after the first,
// is not due. Frequency 0 leaves the first level alone, and a negative one works as its absolute
// value.
TEST(PromotionLevels, DueAtTheFirstIndexThenAtMultiplesOfTheFrequency) {
  struct Case {
    int32_t first, frequency;
    std::vector<int32_t> due, notDue;
  };
  const Case cases[] = {
      {11, 11, {11, 22, 33}, {10, 12, 21}},
      {15, 10, {15, 20, 30, 40}, {14, 25}},
      {5, 1, {5, 6, 7, 100}, {4}},
      {5, -1, {5, 6, 7}, {4}},
      {5, 0, {5}, {4, 6, 10}},
      {5, -10, {5, 10, 20}, {15 + 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.first) + " every " + std::to_string(c.frequency));
    for (int32_t level : c.due) EXPECT_TRUE(IsDueAtLevel(level, c.first, c.frequency)) << level;
    for (int32_t level : c.notDue) EXPECT_FALSE(IsDueAtLevel(level, c.first, c.frequency)) << level;
  }
}

// Each case after the first breaks exactly one condition, so a refusal points at that condition.
TEST(StopAdsOffer, IsDueOnlyWithAReadyStoreAPricedOfferAdsStillShownAndTheSwitchOn) {
  struct Case {
    const char* name;
    bool storeReady, hasOffer, priced, adsRemoved, enabled, due;
  };
  const Case cases[] = {
      {"everything in place", true, true, true, false, true, true},
      {"the store failed", false, true, true, false, true, false},
      {"no special offer", true, false, true, false, true, false},
      {"no price from the store", true, true, false, false, true, false},
      {"ads already removed", true, true, true, true, true, false},
      {"switched off", true, true, true, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OfferBed t;
    if (!c.hasOffer) t.catalogue->special = nullptr;
    // Goes through the product pointer, so a case may drop the offer or its price but not both.
    if (!c.priced) t.catalogue->special->PriceString.clear();
    if (c.adsRemoved) t.stopAds->SetStopAdsPurchased();
    t.config->values["stop_ads_popup_enabled"] = c.enabled ? 1 : 0;
    t.storeReady->Push({c.storeReady});
    // Level 22 is past the first level, 11, and a multiple of the frequency, so the level never
    // causes a refusal here. Level 21 is not due, whatever the other conditions say.
    EXPECT_EQ(t.offer->CanOpenPopupAtEndGame(22), c.due);
    EXPECT_FALSE(t.offer->CanOpenPopupAtEndGame(21));
  }
}

TEST(StopAdsOffer, AskingItsPurchaseClosesItAndAFailureShowsItAgainUntilTheSuccessPopupCloses) {
  OfferBed t;
  t.storeReady->Push({true});
  t.offer->Open();
  EXPECT_EQ(t.shows, 1);
  t.queue->Report(PopupType::StopAds, PopupTransitionState::Opened);
  // A request for another product must leave the offer open; only its own id hides it.
  t.shop->AddPurchaseIntent("another.product");
  EXPECT_TRUE(t.hides.empty());
  // The hide comes with the purchase request itself, before any outcome and without a frame
  // running, whereas the present box waits for the store's answer.
  t.shop->AddPurchaseIntent(t.Id());
  EXPECT_EQ(t.hides, std::vector<PopupClosingReason>{PopupClosingReason::Accept});
  t.queue->Report(PopupType::StopAds, PopupTransitionState::Closed, PopupClosingReason::Accept);
  EXPECT_EQ(t.completions, 0) << "closed for its purchase: the flow waits for the outcome";

  // The Closing report is enough to bring the offer back; the popup need not have reached Closed.
  t.queue->Report(PopupType::PurchaseProductFail, PopupTransitionState::Closing);
  EXPECT_EQ(t.shows, 2) << "a failed purchase brings the offer back";
  // The success popup's close is what completes the flow, even after a failure in between.
  t.queue->Report(PopupType::PurchaseProductSuccess, PopupTransitionState::Closed);
  EXPECT_EQ(t.completions, 1);
  t.queue->Report(PopupType::PurchaseProductFail, PopupTransitionState::Closing);
  EXPECT_EQ(t.shows, 2) << "the flow is over";
}

TEST(StopAdsOffer, ClosedWithoutBuyingEndsTheFlowAndInTheShopAFailureDoesNotBringItBack) {
  OfferBed t;
  t.storeReady->Push({true});
  t.offer->Open();
  t.shop->AddPurchaseIntent(t.Id());
  // With the shop as the current menu, the failure popup's closing no longer shows the offer, so
  // the count stays at the one from Open.
  t.menus->state.SetValue({::Transitions::MenuType::EndGameMenu, ::Transitions::MenuType::ShopMenu,
                           ::Transitions::TransitionState::Done});
  t.queue->Report(PopupType::PurchaseProductFail, PopupTransitionState::Closing);
  EXPECT_EQ(t.shows, 1);
  // The flow was still running in the shop; a close with a reason other than Accept completes it,
  // although a purchase had been asked for.
  t.queue->Report(PopupType::StopAds, PopupTransitionState::Closed, PopupClosingReason::Close);
  EXPECT_EQ(t.completions, 1);
}

// The catalogue has its priced product here, but no ready signal has been pushed, and Open then
// publishes no show.
TEST(StopAdsOffer, WithoutAnOfferOpenShowsNothing) {
  OfferBed t;
  t.offer->Open();
  EXPECT_EQ(t.shows, 0);
}

}  // namespace stop_ads_offer_test
}  // namespace Lettora::Scripts::Runtime::Shop::Controllers
