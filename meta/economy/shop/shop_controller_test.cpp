/*
 * Checks what a player gets and sees after a purchase by running a real ShopController against
 * recording fakes. The Shop fixture wires the fakes into the controller, subscribes to its streams
 * and keeps what they deliver. A test sets the store's answer or the menu state, asks for a
 * product, then reads the recorded balances, animations, popups and events. The store shares the
 * fixture's frame loop, so a frame is run before a store answer is checked.
 */
#include "meta/economy/shop/shop_controller.h"

#include <gtest/gtest.h>

#include "meta/economy/shop/shop_installer.h"
#include "meta/economy/shop/shop_test_kit.h"
#include "telemetry/analytics/recording_event_logger.h"

namespace Lettora::Scripts::Runtime::Shop {
namespace shop_controller_test {

using Currencies::CurrencyType;
using Currencies::CurrencyUpdateReason;
using engine::sdk::PurchaseFailureReason;
using Reason = CurrencyUpdateReason;
using ::Transitions::MenuState;
using ::Transitions::MenuType;
using ::Transitions::TransitionState;

class FixedCatalogue final : public IShopRemoteConfigurationService {
 public:
  explicit FixedCatalogue(ShopRemoteConfiguration catalogue) : catalogue(std::move(catalogue)) {}
  const ShopRemoteConfiguration& ShopRemoteConfig() const override { return catalogue; }
  std::optional<int32_t> GetCurrencyAmountFromProduct(std::string_view, CurrencyType) const override { return {}; }
  bool ShowStarterPack() const override { return true; }
  ShopProductPtr GetStopAdsSpecialOfferProduct() const override { return nullptr; }
  ShopRemoteConfiguration catalogue;
};

// Tests move between menus by writing state directly, since TransitionToMenu does nothing. It
// starts with a finished move into the shop, a state in which results may appear at once.
class Menus final : public ::Transitions::ICurrentMenuStateController {
 public:
  const engine::rx::IReadOnlyReactiveProperty<MenuState>& CurrentMenuState() const override { return state; }
  void TransitionToMenu(MenuType) override {}
  engine::rx::ReactiveProperty<MenuState> state{MenuState{MenuType::SplashMenu, MenuType::ShopMenu, TransitionState::Done}};
};

// Members are initialised in declaration order, so a new dependency must be declared before shop,
// which takes the ones above it. The base comes first and supplies bed and registry for store and
// catalogue.
struct Shop : testkit::Registry {
  std::shared_ptr<engine::sdk::RecordingInAppStore> store = std::make_shared<engine::sdk::RecordingInAppStore>(bed.Loop());
  std::shared_ptr<FixedCatalogue> catalogue = std::make_shared<FixedCatalogue>(
      ShopRemoteConfiguration::Build(ShopRemoteConfigurationJson::Parse(testkit::kCatalogue), *registry));
  std::shared_ptr<testkit::RecordingBalances> balances = std::make_shared<testkit::RecordingBalances>();
  std::shared_ptr<StopAdsPurchasedController> stopAds = std::make_shared<StopAdsPurchasedController>(store);
  std::shared_ptr<engine::sdk::ApplicationPauseEvents> pause = std::make_shared<engine::sdk::ApplicationPauseEvents>();
  std::shared_ptr<Menus> menus = std::make_shared<Menus>();
  std::shared_ptr<testkit::RecordingAnimations> animations = std::make_shared<testkit::RecordingAnimations>();
  std::shared_ptr<::Analytics::RecordingEventLogger> events = std::make_shared<::Analytics::RecordingEventLogger>();
  std::shared_ptr<engine::sdk::RecordingPerformanceMonitoring> performance =
      std::make_shared<engine::sdk::RecordingPerformanceMonitoring>();
  std::shared_ptr<ShopController> shop = std::make_shared<ShopController>(ShopController::Dependencies{
      .store = store, .catalogue = catalogue, .balances = balances, .stopAds = stopAds, .pause = pause, .menus = menus,
      .animations = animations, .events = events, .performance = performance});
  std::vector<WantToShowPurchaseSuccessPopup> popups;
  std::vector<engine::sdk::PurchaseFailure> failures;
  int chestKeys = 0;
  int hourglasses = 0;
  engine::rx::CompositeDisposable watch;

  Shop() {
    std::vector<engine::sdk::StoreProduct> known;
    // The store has to know each id a test buys, including coins.flash, the second id of the coins
    // offer, and stray, which the store sells but for which no grant is expected.
    for (const char* id : {"coins", "coins.flash", "pack", "com.velmora.lettora.stopads", "special", "forever",
                           "com.velmora.lettora.treasure.chest", "twice", "stray"}) {
      engine::sdk::StoreProduct product;
      product.id = id;
      // Differs from id, so the analytics test can tell which of the two is reported: for coins it
      // expects store.coins.
      product.storeSpecificId = std::string("store.") + id;
      product.localizedPrice = 1.99;
      product.isoCurrencyCode = "EUR";
      known.push_back(product);
    }
    store->SetCatalogue(std::move(known));
    store->Initialize(catalogue->catalogue.GetShopConfiguration(), [](bool) {});
    shop->Initialize();
    watch.Add(static_cast<Common::IObservable<WantToShowPurchaseSuccessPopup>&>(*shop).Subscribe(
        [this](const WantToShowPurchaseSuccessPopup& p) { popups.push_back(p); }));
    watch.Add(static_cast<Common::IObservable<engine::sdk::PurchaseFailure>&>(*shop).Subscribe(
        [this](const engine::sdk::PurchaseFailure& f) { failures.push_back(f); }));
    watch.Add(static_cast<Common::IObservable<TreasureChestKeyPurchased>&>(*shop).Subscribe(
        [this](const TreasureChestKeyPurchased&) { ++chestKeys; }));
    watch.Add(static_cast<Common::IObservable<InfiniteHourglassPurchaseOccurred>&>(*shop).Subscribe(
        [this](const InfiniteHourglassPurchaseOccurred&) { ++hourglasses; }));
    bed.RunFrames(1);
  }
  // The subscriptions end first because their callbacks write into this object; whatever the
  // controller publishes while it is disposed then reaches none of them.
  ~Shop() {
    watch.Dispose();
    shop->Dispose();
  }
  // Asks for the product and runs the one frame in which the store answers. A test that needs the
  // state between request and answer calls AddPurchaseIntent itself.
  void Buy(const std::string& id) {
    shop->AddPurchaseIntent(id);
    bed.RunFrames(1);
  }
};

// Credits are compared as whole lists, so order and number count too: pack must give 500 coins and
// then 4 bonus hints, with no third call.
TEST(ShopController, ACompletedPurchaseGrantsEveryContentOfTheOfferSoldUnderEitherId) {
  struct Case {
    const char* id;
    std::vector<testkit::RecordingBalances::Call> credited;
    bool stopAds;
    int chestKeys;
    int hourglasses;
  };
  const Case cases[] = {
      {"coins", {{CurrencyType::Coins, Reason::EarnFromPurchase, 100}}, false, 0, 0},
      {"coins.flash", {{CurrencyType::Coins, Reason::EarnFromPurchase, 100}}, false, 0, 0},
      {"pack", {{CurrencyType::Coins, Reason::EarnFromPurchase, 500}, {CurrencyType::BonusHint, Reason::EarnFromPurchase, 4}}, false, 0, 0},
      {"special", {{CurrencyType::Coins, Reason::EarnFromPurchase, 300}}, true, 0, 0},
      {"forever", {{CurrencyType::Coins, Reason::EarnFromPurchase, 50}}, false, 0, 1},
      {"com.velmora.lettora.treasure.chest", {}, false, 1, 0},
      {"stray", {}, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Shop s;
    s.Buy(c.id);
    EXPECT_EQ(s.balances->calls, c.credited);
    EXPECT_EQ(s.stopAds->StopAds().Value().IsPurchased, c.stopAds);
    EXPECT_EQ(s.chestKeys, c.chestKeys);
    EXPECT_EQ(s.hourglasses, c.hourglasses);
    EXPECT_FALSE(s.shop->PurchaseOnGoing().Value());
  }
}

// The two cases differ in the store's test environment, and the expected event differs in its
// first argument alone, true against false. The player counts as a payer in both.
TEST(ShopController, EverySaleIsReportedToAnalyticsAndMarksThePlayerAsAPayer) {
  struct Case {
    const char* name;
    const char* id;
    bool testEnvironment;
    std::vector<std::string> event;  // empty: none
    bool payer;
  };
  const Case cases[] = {
      {"a sale", "coins", false, {"true", "1.99", "EUR", "1", "store.coins", "recording-transaction-1", "false"}, true},
      {"in the store's test environment", "coins", true,
       {"false", "1.99", "EUR", "1", "store.coins", "recording-transaction-1", "false"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Shop s;
    s.store->SetTestEnvironment(c.testEnvironment);
    s.Buy(c.id);
    ASSERT_EQ(s.events->Events().size(), 1u);
    EXPECT_EQ(s.events->Events()[0].operation, "InAppPurchase");
    EXPECT_EQ(s.events->Events()[0].arguments, c.event);
    EXPECT_EQ(s.performance->UserIsPayer(), c.payer);
  }
}

// An offer shows an animation, a popup or nothing, and no case expects both. The chest key has
// neither, although its purchase is still announced through TreasureChestKeyPurchased.
TEST(ShopController, EachOfferShowsItsOwnResultAndTheKeyShowsNone) {
  using Runtime::Animations::Entities::AnimationType;
  struct Case {
    const char* id;
    AnimationType animation;  // None: no animation
    bool popup;
  };
  const Case cases[] = {
      {"coins", AnimationType::Coins, false},
      {"com.velmora.lettora.stopads", AnimationType::StopAds, false},
      {"special", AnimationType::StopAdsSpecial, false},
      {"pack", AnimationType::None, true},
      {"forever", AnimationType::None, true},
      {"com.velmora.lettora.treasure.chest", AnimationType::None, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Shop s;
    s.Buy(c.id);
    ASSERT_EQ(s.animations->played.size(), c.animation == AnimationType::None ? 0u : 1u);
    if (!s.animations->played.empty()) {
      EXPECT_EQ(s.animations->played[0].Type, c.animation);
      EXPECT_EQ(s.animations->played[0].Source, Runtime::Animations::AnimationSource::Shop);
    }
    ASSERT_EQ(s.popups.size(), c.popup ? 1u : 0u);
    if (c.popup) {
      EXPECT_EQ(s.popups[0].Product->Id, c.id);
    }
  }
}

TEST(ShopController, ARequestWhileAnotherWaitsIsDroppedUntilAnAnswerOrAReturnFromPause) {
  Shop s;
  s.store->SetPurchaseOutcome("coins", {std::nullopt, true});
  s.shop->AddPurchaseIntent("coins");
  s.shop->AddPurchaseIntent("pack");
  // Checked before a frame has run: the first request reaches the store inside AddPurchaseIntent,
  // while the second leaves no call, so pack is missing here.
  EXPECT_EQ(s.store->PurchaseCalls(), std::vector<std::string>{"coins"});
  EXPECT_EQ(s.shop->ProductIdPurchaseIntent().Value(), "coins");
  s.bed.RunFrames(2);
  EXPECT_TRUE(s.shop->PurchaseOnGoing().Value()) << "the store never answers";
  // Going into the pause must not free the shop; coming back from it does, even though the store
  // is still silent.
  s.pause->SetPaused(true);
  EXPECT_TRUE(s.shop->PurchaseOnGoing().Value());
  s.pause->SetPaused(false);
  EXPECT_FALSE(s.shop->PurchaseOnGoing().Value());
}

TEST(ShopController, AFailedOrCancelledPurchaseGrantsNothingAndIsReported) {
  for (const auto reason : {PurchaseFailureReason::UserCancelled, PurchaseFailureReason::PaymentDeclined}) {
    SCOPED_TRACE(std::string(engine::sdk::ToString(reason)));
    Shop s;
    s.store->SetPurchaseOutcome("pack", {reason, false});
    s.Buy("pack");
    EXPECT_TRUE(s.balances->calls.empty());
    EXPECT_TRUE(s.popups.empty());
    ASSERT_EQ(s.failures.size(), 1u);
    EXPECT_EQ(s.failures[0].reason, reason);
    EXPECT_FALSE(s.shop->PurchaseOnGoing().Value());
    // An empty outcome puts the store back to completing the purchase. Nothing was credited
    // before, so the count of 2 below is the pack's coins and hints from this second request.
    s.store->SetPurchaseOutcome("pack", {});
    s.Buy("pack");
    EXPECT_EQ(s.balances->calls.size(), 2u) << "a new request after a failure is heard";
  }
}

TEST(ShopController, APendingPurchaseFreesTheShopGrantsNothingAndIsGrantedOnceWhenTheStoreCompletesIt) {
  Shop s;
  std::vector<engine::sdk::PendingPurchase> pending;
  s.watch.Add(static_cast<Common::IObservable<engine::sdk::PendingPurchase>&>(*s.shop).Subscribe(
      [&](const engine::sdk::PendingPurchase& p) { pending.push_back(p); }));
  // The third field leaves the purchase pending: the store does answer, so the shop is free again,
  // but without a sale.
  s.store->SetPurchaseOutcome("pack", {std::nullopt, false, true});
  s.Buy("pack");
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].product.id, "pack");
  EXPECT_FALSE(s.shop->PurchaseOnGoing().Value()) << "the shop takes another request meanwhile";
  EXPECT_TRUE(s.balances->calls.empty());
  EXPECT_TRUE(s.popups.empty());
  EXPECT_TRUE(s.failures.empty()) << "pending is not a failure";
  s.Buy("coins");
  // Taken as a baseline after one coins purchase, which credits once. Completing the pack adds 2,
  // giving 3, and a second completion must leave it at 3.
  const size_t coinCalls = s.balances->calls.size();
  EXPECT_EQ(coinCalls, 1u);

  s.store->CompletePendingPurchases();
  s.bed.RunFrames(1);
  EXPECT_EQ(s.balances->calls.size(), coinCalls + 2) << "the pack's two contents";
  EXPECT_EQ(s.popups.size(), 1u);
  s.store->CompletePendingPurchases();
  s.bed.RunFrames(1);
  EXPECT_EQ(s.balances->calls.size(), coinCalls + 2) << "granted once";
}

// special credits 300 coins and forever 50, so two credits exist before the restore and still two
// after it. The hourglass message does come again, moving its count from 1 to 2. The single
// animation is from special and the single popup from forever, both shown at purchase time.
TEST(ShopController, ARestoredPurchaseGivesBackWhatLastsAndNeverCreditsItsCurrenciesAgain) {
  Shop s;
  s.Buy("special");
  s.Buy("forever");
  ASSERT_EQ(s.balances->calls.size(), 2u);
  s.store->RestorePurchases([](auto) {});
  s.bed.RunFrames(1);
  EXPECT_EQ(s.balances->calls.size(), 2u);
  EXPECT_TRUE(s.stopAds->StopAds().Value().IsPurchased);
  EXPECT_EQ(s.hourglasses, 2) << "the infinite hourglass is given back";
  EXPECT_EQ(s.animations->played.size(), 1u) << "a restore shows nothing";
  EXPECT_EQ(s.popups.size(), 1u);
  EXPECT_EQ(s.events->Events().size(), 2u) << "a restored purchase is no sale to report";
}

TEST(ShopController, AResultWaitsWhileAForbiddenMenuShowsAndAppearsWhenTheScreenAllowsIt) {
  struct Case {
    MenuState waitsIn;
  };
  // The first four rows end in a menu that holds results back. The last one names the shop itself
  // and differs from the releasing state only in its transition state, so the menu type alone does
  // not decide.
  const Case cases[] = {
      {{MenuType::SplashMenu, MenuType::LoadingMenu, TransitionState::Done}},
      {{MenuType::InGameMenu, MenuType::EndGameMenu, TransitionState::Done}},
      {{MenuType::SplashMenu, MenuType::QuizMenu, TransitionState::Done}},
      {{MenuType::InGameMenu, MenuType::AdvertisementMenu, TransitionState::Done}},
      {{MenuType::SplashMenu, MenuType::ShopMenu, static_cast<TransitionState>(6)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.waitsIn.ToString());
    Shop s;
    s.menus->state.SetValue(c.waitsIn);
    s.Buy("pack");
    s.Buy("coins");
    // Waiting holds back the display and not the goods: the pack's two credits and the one for
    // coins are in before the menu changes.
    EXPECT_EQ(s.balances->calls.size(), 3u) << "granted at once";
    EXPECT_TRUE(s.popups.empty());
    EXPECT_TRUE(s.animations->played.empty());
    // No frame runs after this, so the held popup and animation must be released by the state
    // change itself. Both come out from the one change.
    s.menus->state.SetValue({MenuType::SplashMenu, MenuType::ShopMenu, TransitionState::Done});
    EXPECT_EQ(s.popups.size(), 1u);
    EXPECT_EQ(s.animations->played.size(), 1u);
  }
}

}  // namespace shop_controller_test
}  // namespace Lettora::Scripts::Runtime::Shop
