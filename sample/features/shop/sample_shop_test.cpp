// The sample's shop controller over a hand-driven store: one purchase at a
// time, each transaction granted once, what a failure or a return from pause
// ends, the ad removal's restore, the success notice held back by the end of
// level, and the over-scroll curve of the shop list.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/rx/subject.h"
#include "sample/features/currencies/currencies_test_kit.h"
#include "sample/features/shop/sample_shop.h"
#include "sample/features/shop/shop_list.h"
#include "ui/flow/transitions/menu_streams.h"

namespace SampleGame::Scripts::SampleShop {
namespace {

using Currencies::CurrencyType;
using engine::sdk::PurchaseFailureReason;
using engine::sdk::StorePurchase;

/// A store whose answers the test sends.
class HandStore final : public engine::sdk::IInAppStore {
 public:
  // Answers before returning, so the controller's setup runs straight through; the product list is
  // kept for the tests to compare.
  void Initialize(const std::vector<engine::sdk::ProductDefinition>& products, std::function<void(bool)> done) override {
    defined = products;
    done(true);
  }
  bool IsInitialized() const override { return true; }
  // Only the Diamonds pack and the ad removal are known, and both are described as consumables at
  // the same price.
  std::optional<engine::sdk::StoreProduct> Product(std::string_view id) const override {
    if (id != TEST_BUY_SOFT_CURRENCY_1_ID && id != STOP_ADS_PRODUCT_ID) return std::nullopt;
    return engine::sdk::StoreProduct{std::string(id), "sandbox." + std::string(id), engine::sdk::ProductType::Consumable, 1.99, "1,99 €", "EUR", "", ""};
  }
  bool HasPurchased(std::string_view id) const override { return owned.count(std::string(id)) > 0; }
  // Records the request and answers nothing. The purchase stays open until a test sends an event
  // through purchased or failed.
  void Purchase(std::string_view productId) override { asked.emplace_back(productId); }
  void RestorePurchases(std::function<void(std::optional<engine::sdk::RestoreFailureReason>)> done) override { restoreDone = std::move(done); }
  void OpenSubscriptionManagement() override {}
  engine::rx::Observable<StorePurchase> Purchased() const override { return purchased.AsObservable(); }
  engine::rx::Observable<engine::sdk::PurchaseFailure> PurchaseFailed() const override { return failed.AsObservable(); }

  // The id must be one that Product knows, since the result is dereferenced unchecked. Each sale
  // is marked as a test one.
  StorePurchase Sale(const std::string& id, const std::string& transaction, bool restored = false) const {
    return {*Product(id), transaction, true, restored};
  }

  std::vector<engine::sdk::ProductDefinition> defined;
  std::vector<std::string> asked;
  // Stays empty in these tests, so an ad removal seen here comes from the controller's grant and
  // not from the store's record.
  std::set<std::string> owned;
  std::function<void(std::optional<engine::sdk::RestoreFailureReason>)> restoreDone;
  engine::rx::Subject<StorePurchase> purchased;
  engine::rx::Subject<engine::sdk::PurchaseFailure> failed;
};

// A menu source whose state the tests write directly; asking it for a transition changes nothing.
class MenuStates final : public ::Transitions::ICurrentMenuStateController {
 public:
  const engine::rx::IReadOnlyReactiveProperty<::Transitions::MenuState>& CurrentMenuState() const override { return state; }
  void TransitionToMenu(::Transitions::MenuType) override {}
  engine::rx::ReactiveProperty<::Transitions::MenuState> state{::Transitions::MenuState{}};
};

// Wires a real controller to the hand-driven store, menus and pause events, and collects what it
// publishes. The store is declared before stopAds because that member's initialiser uses it.
struct Shop {
  std::shared_ptr<HandStore> store = std::make_shared<HandStore>();
  std::shared_ptr<Currencies::testkit::InMemoryBalances> balances = std::make_shared<Currencies::testkit::InMemoryBalances>();
  std::shared_ptr<StopAdsPurchasedController> stopAds = std::make_shared<StopAdsPurchasedController>(store);
  std::shared_ptr<engine::sdk::ApplicationPauseEvents> pause = std::make_shared<engine::sdk::ApplicationPauseEvents>();
  std::shared_ptr<MenuStates> menus = std::make_shared<MenuStates>();
  std::shared_ptr<ShopController> controller;
  std::vector<Popups::Requests::WantToShowPurchaseSuccessPopup> successes;
  std::vector<Popups::Requests::PurchaseFailedProduct> failures;
  engine::rx::CompositeDisposable listening;

  // No buttons are supplied, so the tests call AddPurchaseIntent where a tap would.
  Shop() {
    ShopController::Dependencies deps;
    deps.store = store;
    // With no game configuration there are no category products, which leaves the five fixed ones.
    deps.shop = std::make_shared<ShopService>(nullptr);
    deps.balances = balances;
    deps.stopAds = stopAds;
    deps.pause = pause;
    deps.menus = menus;
    controller = std::make_shared<ShopController>(std::move(deps));
    // Subscribes the controller to the store, the pause events and the menus; events sent earlier
    // would not reach it.
    controller->Initialize();
    // The controller is observable for four kinds of message, so the cast selects which Subscribe
    // is meant.
    listening.Add(static_cast<Common::IObservable<Popups::Requests::WantToShowPurchaseSuccessPopup>&>(*controller).Subscribe(
        [this](const Popups::Requests::WantToShowPurchaseSuccessPopup& s) { successes.push_back(s); }));
    listening.Add(static_cast<Common::IObservable<Popups::Requests::PurchaseFailedProduct>&>(*controller).Subscribe(
        [this](const Popups::Requests::PurchaseFailedProduct& f) { failures.push_back(f); }));
  }
  // The listeners write into this object's vectors, so they are disconnected first, before the
  // controller shuts down.
  ~Shop() {
    listening.Dispose();
    controller->Dispose();
  }
  int32_t Diamonds() const { return balances->CurrencyCurrentValue(CurrencyType::Diamonds).Value(); }
  // Publishes a fresh state with only the menu and its transition set, which also makes the
  // controller look at its waiting notices.
  void Menu(::Transitions::MenuType menu, ::Transitions::TransitionState state) {
    ::Transitions::MenuState now;
    now.Current = menu;
    now.TransitionState = state;
    menus->state.SetValue(now);
  }
};

// Follows one pack from two taps to one grant, then a second sale: 0, 50, still 50 after the
// repeat, then 100 Diamonds.
TEST(SampleShopController, TheStoreKnowsEveryProductAndTwoQuickTapsBuyOnceEachTransactionGrantedOnce) {
  Shop shop;
  std::vector<std::string> ids;
  for (const auto& product : shop.store->defined) ids.push_back(product.id);
  // The order is part of the expectation: the shop's own list comes first, here just the
  // subscriptions, followed by the three products StoreProducts appends.
  EXPECT_EQ(ids, (std::vector<std::string>{TEST_SUBSCRIPTION_1_PRODUCT_ID, TEST_SUBSCRIPTION_2_PRODUCT_ID, STOP_ADS_PRODUCT_ID,
                                           TEST_BUY_SOFT_CURRENCY_1_ID, TEST_CONSUMABLE_PRODUCT_ID}));
  shop.Menu(::Transitions::MenuType::ShopMenu, ::Transitions::TransitionState::Done);
  shop.controller->AddPurchaseIntent(TEST_BUY_SOFT_CURRENCY_1_ID);
  shop.controller->AddPurchaseIntent(TEST_BUY_SOFT_CURRENCY_1_ID);
  EXPECT_EQ(shop.store->asked.size(), 1u) << "the second tap waits for the first";
  EXPECT_TRUE(shop.controller->PurchaseOnGoing().Value());

  // One object is sent twice, so both events carry the transaction id "t-1" and the second is
  // recognised as a repeat.
  const StorePurchase sale = shop.store->Sale(TEST_BUY_SOFT_CURRENCY_1_ID, "t-1");
  shop.store->purchased.OnNext(sale);
  shop.store->purchased.OnNext(sale);  // a store that repeats itself
  EXPECT_EQ(shop.Diamonds(), 50);
  EXPECT_FALSE(shop.controller->PurchaseOnGoing().Value());
  // The repeat must not produce a second notice either. The menu was set to a finished ShopMenu
  // above, so the first one is not held back.
  ASSERT_EQ(shop.successes.size(), 1u);
  EXPECT_EQ(shop.successes[0].ProductDefinitionId, TEST_BUY_SOFT_CURRENCY_1_ID);
  EXPECT_EQ(shop.successes[0].Price, "1,99 €");

  // Accepted because the first sale released the lock; the new id "t-2" is what makes the grant
  // happen again.
  shop.controller->AddPurchaseIntent(TEST_BUY_SOFT_CURRENCY_1_ID);
  shop.store->purchased.OnNext(shop.store->Sale(TEST_BUY_SOFT_CURRENCY_1_ID, "t-2"));
  EXPECT_EQ(shop.Diamonds(), 100) << "a new transaction is a new sale";
}

TEST(SampleShopController, ACancelOrAReturnFromPauseEndsThePurchaseAndGrantsNothing) {
  struct Case {
    const char* name;
    std::function<void(Shop&)> end;
    // How many failure messages the case should publish. Coming back from pause releases the lock
    // without a failure, hence 0 there.
    size_t failures;
  };
  const Case cases[] = {
      {"cancelled", [](Shop& s) { s.store->failed.OnNext({TEST_BUY_SOFT_CURRENCY_1_ID, std::nullopt, PurchaseFailureReason::UserCancelled}); }, 1},
      {"declined", [](Shop& s) { s.store->failed.OnNext({TEST_BUY_SOFT_CURRENCY_1_ID, std::nullopt, PurchaseFailureReason::PaymentDeclined}); }, 1},
      {"back from pause", [](Shop& s) { s.pause->SetPaused(true); s.pause->SetPaused(false); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new shop for each case keeps locks, balances and collected messages from carrying over.
    Shop shop;
    shop.controller->AddPurchaseIntent(TEST_BUY_SOFT_CURRENCY_1_ID);
    c.end(shop);
    EXPECT_FALSE(shop.controller->PurchaseOnGoing().Value());
    EXPECT_EQ(shop.Diamonds(), 0);
    EXPECT_TRUE(shop.successes.empty());
    EXPECT_EQ(shop.failures.size(), c.failures);
    // Read only where a failure was expected, because LastFailedPurchase is empty after the pause
    // case.
    if (c.failures) EXPECT_EQ(shop.controller->LastFailedPurchase()->reason, shop.failures[0].Failure.reason);
  }
}

TEST(SampleShopController, APendingRefusalKeepsTheWaitingPurchase) {
  Shop shop;
  shop.controller->AddPurchaseIntent(TEST_BUY_SOFT_CURRENCY_1_ID);
  // The refusal names another product than the one waiting. The reason alone decides that the lock
  // stays.
  shop.store->failed.OnNext({STOP_ADS_PRODUCT_ID, std::nullopt, PurchaseFailureReason::ExistingPurchasePending});
  EXPECT_TRUE(shop.controller->PurchaseOnGoing().Value());
}

// The same sale takes two paths: its 50 Diamonds are credited while EndGameMenu is showing, and
// its notice waits through two menu changes.
TEST(SampleShopController, TheSuccessNoticeWaitsForTheEndOfLevelToCloseAndTheCreditDoesNot) {
  Shop shop;
  shop.Menu(::Transitions::MenuType::EndGameMenu, ::Transitions::TransitionState::Done);
  shop.controller->AddPurchaseIntent(TEST_BUY_SOFT_CURRENCY_1_ID);
  shop.store->purchased.OnNext(shop.store->Sale(TEST_BUY_SOFT_CURRENCY_1_ID, "t-1"));
  EXPECT_EQ(shop.Diamonds(), 50);
  EXPECT_TRUE(shop.successes.empty());
  // SplashMenu is not a forbidden menu, so here it is only the unfinished transition that holds
  // the notice.
  shop.Menu(::Transitions::MenuType::SplashMenu, ::Transitions::TransitionState::Opening);
  EXPECT_TRUE(shop.successes.empty()) << "not before the transition is done";
  shop.Menu(::Transitions::MenuType::SplashMenu, ::Transitions::TransitionState::Done);
  EXPECT_EQ(shop.successes.size(), 1u);
}

// The restored event has a new transaction id, so it is not the repeat check that stops it: Bought
// returns early because ads are already removed.
TEST(SampleShopController, TheAdRemovalIsKeptAndALaterRestoreGrantsNothingMore) {
  Shop shop;
  shop.Menu(::Transitions::MenuType::ShopMenu, ::Transitions::TransitionState::Done);
  shop.controller->AddPurchaseIntent(STOP_ADS_PRODUCT_ID);
  shop.store->purchased.OnNext(shop.store->Sale(STOP_ADS_PRODUCT_ID, "t-1"));
  EXPECT_TRUE(shop.stopAds->StopAds().Value().IsPurchased);
  shop.store->purchased.OnNext(shop.store->Sale(STOP_ADS_PRODUCT_ID, "t-2", true));
  // Still the one notice from the original sale; the restore adds none.
  EXPECT_EQ(shop.successes.size(), 1u);
  EXPECT_EQ(shop.Diamonds(), 0);
}

TEST(SampleShopList, AnOverScrollOfFourScalesTheBarToAboutThreeQuarters) {
  // The input is 0.5 * 4 = 2, and 0.7616 agrees to four places with 2 / (1 + e^-2) - 1. The
  // tolerance of 0.001 covers the rounding of the expected value.
  EXPECT_NEAR(sigmoidReplaced(0.5 * 4), 0.7616, 1e-3);
  // A list at rest must give exactly zero, with no offset left over from the curve.
  EXPECT_DOUBLE_EQ(sigmoidReplaced(0), 0);
}

}  // namespace
}  // namespace SampleGame::Scripts::SampleShop
