// The home screen's selling buttons at their edges: hidden before the store
// is ready, the ad-removal button after ads are removed, an action that ends
// with the product's own answer (a failure leaves the button), and the bundle
// offer's countdown by the kind of box, an end already reached and the
// refresh when its countdown ends.
#include "game/home/splash_menu_offer_buttons.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene_builder.h"
#include "engine/testing/test_bed.h"
#include "meta/economy/offers/offers_test_kit.h"
#include "platform/testing/platform_test_kit.h"

namespace Lettora::Scripts::Runtime::Menus::Splash {
namespace splash_menu_offer_buttons_test {

using Kind = Shop::PresentBoxOfferType;
using engine::core::DateTime;

/// The box to propose is the test's; an opening's flow ends when the test says.
class ButtonsBox final : public Shop::IPresentBoxToShow,
                         public Shop::IShopPresentBoxController,
                         public Common::IObservable<Shop::PresentBoxPopupFlowCompleted> {
 public:
  Common::Optional<Shop::WantToShowPresentBoxPopup> GetPresentBoxToShow() override { return box; }
  // Answers with the same box whatever number is passed, so both queries agree.
  Common::Optional<Shop::WantToShowPresentBoxPopup> GetPresentBoxToShowIntention(int32_t) override { return box; }
  // Only records the request. No completion is sent from here, which lets a test see the action
  // still waiting.
  void OpenPresentBox(const Shop::WantToShowPresentBoxPopup& intention) override { opened.push_back(intention); }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<Shop::PresentBoxPopupFlowCompleted> o) override {
    return ends.SubscribeObserver(std::move(o));
  }
  Common::Optional<Shop::WantToShowPresentBoxPopup> box;
  std::vector<Shop::WantToShowPresentBoxPopup> opened;
  engine::rx::Subject<Shop::PresentBoxPopupFlowCompleted> ends;
};
// One object stands for both promotion controllers, and its two properties are public so that a
// test can set the end times directly. StartOffer can stay empty because neither button service
// calls it.
class ButtonsPromotions final : public Shop::IShopTwoForOneController, public Shop::IShopFlashSalesController {
 public:
  const engine::rx::IReadOnlyReactiveProperty<Shop::ShopTwoForOne>& ShopTwoForOne() const override { return twoForOne; }
  void StartOffer(const std::string&) override {}
  const engine::rx::IReadOnlyReactiveProperty<Shop::ShopFlashSales>& ShopFlashSales() const override { return flashSales; }
  engine::rx::ReactiveProperty<Shop::ShopTwoForOne> twoForOne{Shop::ShopTwoForOne{}};
  engine::rx::ReactiveProperty<Shop::ShopFlashSales> flashSales{Shop::ShopFlashSales{}};
};
/// Countdowns registered; their ends the test sends.
class ButtonsCountdowns final : public ::Localization::IRemainingTimeTextController,
                                public Common::IObservable<::Localization::RemainingTimeEntityEnd> {
 public:
  ::Localization::RemainingTimeTextEntity ManageText(std::shared_ptr<engine::scene::Text> text, DateTime end, std::string key,
                                                     ::Localization::RemainingTimeTextFormat format) override {
    // The entity handed back is a copy of the recorded one, with the same text object. A test can
    // therefore send managed[0] back as an ended countdown and have the service recognise its own
    // text, and the list's size counts the registrations.
    managed.push_back({std::move(text), end, std::move(key), format});
    return managed.back();
  }
  void StopManagingText(const ::Localization::RemainingTimeTextEntity&) override {}
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<::Localization::RemainingTimeEntityEnd> o) override {
    return ends.SubscribeObserver(std::move(o));
  }
  std::vector<::Localization::RemainingTimeTextEntity> managed;
  engine::rx::Subject<::Localization::RemainingTimeEntityEnd> ends;
};

// Without content the product is a pack with an empty list, so the ad-removal search passes over
// it. With one content it becomes a candidate whose match depends on that content's reward type.
Shop::ShopProductPtr Product(std::string id, std::string icon, ::Rewardables::RewardablePtr content = nullptr) {
  auto product = std::make_shared<Shop::ShopProduct>();
  product->Id = std::move(id);
  product->Icon = std::move(icon);
  // Read before the next line moves content away; after the move the pointer would be null and the
  // flag would be set for both sorts of product.
  product->IsPack = !content;
  if (content) product->Contents.push_back(std::move(content));
  return product;
}

// The reward type is the one thing the catalogue search asks of a content, so nothing else is
// modelled.
class StopAdsContent final : public ::Rewardables::IRewardable {
 public:
  int32_t GetRewardType() const override { return static_cast<int32_t>(::Rewardables::RewardableType::StopAds); }
};

// Wires both services to one scene, one clock and one ready signal. The bed is declared first and
// so destroyed last, after the services and the sources they listen to.
struct ButtonsBed {
  engine::testing::TestBed bed;
  std::shared_ptr<PlatformTestKit::SignalSource<::Shop::IAPInitializedInfo>> storeReady =
      std::make_shared<PlatformTestKit::SignalSource<::Shop::IAPInitializedInfo>>();
  std::shared_ptr<Shop::offers_test_kit::OffersCatalogue> catalogue = std::make_shared<Shop::offers_test_kit::OffersCatalogue>();
  std::shared_ptr<Shop::offers_test_kit::OffersStore> store = std::make_shared<Shop::offers_test_kit::OffersStore>();
  std::shared_ptr<Shop::offers_test_kit::OffersShop> shop = std::make_shared<Shop::offers_test_kit::OffersShop>();
  std::shared_ptr<Shop::offers_test_kit::OffersStopAds> stopAdsState = std::make_shared<Shop::offers_test_kit::OffersStopAds>();
  std::shared_ptr<ButtonsBox> box = std::make_shared<ButtonsBox>();
  std::shared_ptr<ButtonsPromotions> promotions = std::make_shared<ButtonsPromotions>();
  std::shared_ptr<ButtonsCountdowns> countdowns = std::make_shared<ButtonsCountdowns>();
  // Plain pointers to components that the scene owns; they are set while the scene loads and stay
  // null until then.
  SplashScreenStopAdsButtonExposer* stopAdsView = nullptr;
  SplashScreenBundleOfferButtonExposer* bundleView = nullptr;
  std::shared_ptr<SplashMenuStopAdsButtonService> stopAds;
  std::shared_ptr<SplashMenuBundleOfferButtonService> bundle;

  ButtonsBed() {
    bed.Log();
    // The non-matching product stands first, so finding ad removal takes a real search. Tests rely
    // on this order when they name Products[1].
    catalogue->catalogue.Products = {Product("box", "box_1"), Product("noads", "noads", std::make_shared<StopAdsContent>())};
    // The scene has to load before the services are made, because their dependencies take the two
    // view pointers by value.
    bed.Load([this](engine::scene::SceneBuilder& b) {
      using engine::scene::UiRect;
      auto& canvas = b.AddCanvas("Home");
      engine::scene::GameObject& stop = b.Ui("StopAds", canvas.GetGameObject());
      stopAdsView = &stop.AddComponent<SplashScreenStopAdsButtonExposer>();
      engine::scene::GameObject& offer = b.Ui("Bundle", canvas.GetGameObject());
      bundleView = &offer.AddComponent<SplashScreenBundleOfferButtonExposer>();
      bundleView->bundleImage = &b.AddImage(offer, "Image", UiRect{});
      engine::scene::GameObject& timer = b.Ui("Timer", offer);
      bundleView->remainingTimeRoot = &timer;
      bundleView->remainingTimeText = &b.AddText(timer, "Text", UiRect{}, "");
      // The icon of product "box" is listed with a null sprite: the lookup succeeds and logs no
      // missing-picture warning, though there is no picture to load.
      bundleView->bundleSprites = {{"box_1", nullptr}};
    });
    // The views are wrapped with an empty owner, so these shared pointers never delete a component
    // that belongs to the scene.
    stopAds = std::make_shared<SplashMenuStopAdsButtonService>(SplashMenuStopAdsButtonService::Dependencies{
        std::shared_ptr<SplashScreenStopAdsButtonExposer>(std::shared_ptr<void>(), stopAdsView), storeReady, catalogue, shop,
        stopAdsState, store});
    // The fields are filled by position. The box object serves three in a row: the box to show,
    // the popup opener and the completion signal. Promotions and countdowns each serve two, so a
    // change of order in Dependencies has to be repeated here.
    bundle = std::make_shared<SplashMenuBundleOfferButtonService>(SplashMenuBundleOfferButtonService::Dependencies{
        std::shared_ptr<SplashScreenBundleOfferButtonExposer>(std::shared_ptr<void>(), bundleView), storeReady, box, box, box,
        catalogue, promotions, promotions, countdowns, countdowns, bed.SharedClocks(), bed.SharedRx()});
    stopAds->Initialize();
    bundle->Initialize();
  }
  // Disposed by hand while the views and signal sources still exist, since the subscriptions hold
  // the services' this pointers.
  ~ButtonsBed() {
    bundle->Dispose();
    stopAds->Dispose();
  }
  void Refresh() {
    stopAds->Refresh();
    bundle->Refresh();
  }
  bool StopAdsShown() const { return stopAdsView->GetGameObject().ActiveSelf(); }
  bool BundleShown() const { return bundleView->GetGameObject().ActiveSelf(); }
  bool TimerShown() const { return bundleView->remainingTimeRoot.Get()->ActiveSelf(); }
  // Counted from the bed's clock, the one the bundle service reads, so the offsets do not depend
  // on the machine's time. Zero gives an end at now and a negative number one in the past.
  DateTime InMinutes(int minutes) { return DateTime::Now(bed.Clocks()).AddMinutes(minutes); }
};

TEST(HomeOfferButtons, BothStayHiddenUntilTheStoreIsReadyAndAdRemovalOnceAdsAreRemoved) {
  ButtonsBed t;
  t.box->box = Common::Optionals::Of(Shop::WantToShowPresentBoxPopup{"box", Kind::Starter});
  t.Refresh();
  EXPECT_FALSE(t.StopAdsShown());
  EXPECT_FALSE(t.BundleShown()) << "a box is due, but the store is not ready";
  t.storeReady->Push({true});
  // The ready signal alone changes no visibility, so the refresh is needed before either button
  // can appear.
  t.Refresh();
  EXPECT_TRUE(t.StopAdsShown());
  EXPECT_TRUE(t.BundleShown());
  EXPECT_EQ(t.stopAds->GetStopAdsProduct(), t.catalogue->catalogue.Products[1]) << "the product whose one content removes ads";
  t.stopAdsState->SetStopAdsPurchased();
  // Product and ready flag are still set here; the purchased state alone turns the ad-removal
  // button off.
  t.Refresh();
  EXPECT_FALSE(t.StopAdsShown());
}

TEST(HomeOfferButtons, TheAdRemovalActionEndsWithItsOwnProductsAnswer) {
  ButtonsBed t;
  t.storeReady->Push({true});
  t.Refresh();
  bool ended = false;
  // Declared before the action, so the source outlives the coroutine that holds its token.
  engine::tasks::CancellationTokenSource cancel;
  // Named: the coroutine reads the closure's captures while it waits.
  auto buy = [&]() -> engine::tasks::Task<> {
    co_await t.stopAds->PurchaseStopAds(cancel.Token());
    ended = true;
  };
  auto action = buy();
  // Lets the coroutine run up to its wait; the intent is checked next to show that the purchase
  // was asked for before any answer came.
  t.bed.RunFrames(2);
  EXPECT_EQ(t.shop->intent.Value(), "noads");
  engine::sdk::StoreProduct other;
  other.id = "box";
  // This failure does carry a product, so it reaches the id comparison, where "box" differs from
  // "noads" and the wait goes on.
  t.store->failed.OnNext({"box", other, engine::sdk::PurchaseFailureReason::PaymentDeclined});
  t.bed.RunFrames(2);
  EXPECT_FALSE(ended) << "another product's answer";
  // Here the id is the right one, but the service looks at the failure's product, finds none and
  // ignores it.
  t.store->Refuse("noads", engine::sdk::PurchaseFailureReason::PaymentDeclined);
  t.bed.RunFrames(2);
  EXPECT_FALSE(ended) << "a failure that names no product";
  engine::sdk::StoreProduct noads;
  noads.id = "noads";
  // The same reported id now comes with its product, so the ids match. A cancelled purchase ends
  // the action just as a sale would.
  t.store->failed.OnNext({"noads", noads, engine::sdk::PurchaseFailureReason::UserCancelled});
  t.bed.RunFrames(2);
  EXPECT_TRUE(ended);
  EXPECT_TRUE(t.StopAdsShown()) << "nothing bought";
}

TEST(HomeOfferButtons, TheBundleCountdownFollowsTheKindOfBoxAndAnEndAlreadyReachedHidesIt) {
  struct Case {
    const char* box;
    Kind kind;
    // Both promotions get this end in every row, so the starter and regular rows, with 0, also
    // show that a reached end does not hide a box of those kinds.
    int endInMinutes;  // of the two-for-one offer or the flash sales
    bool shown, timer;
  };
  const Case cases[] = {
      {"starter", Kind::Starter, 0, true, false},
      {"regular", Kind::Regular, 0, true, false},
      {"flash sales ten minutes ahead", Kind::FlashSale, 10, true, true},
      {"two-for-one ending now", Kind::TwoForOne, 0, false, false},
      {"two-for-one ended", Kind::TwoForOne, -5, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.box);
    // A new bed for each row, so the log and the list of countdowns start empty and the checks
    // below count this row alone.
    ButtonsBed t;
    t.storeReady->Push({true});
    // For 10 the end lies ahead and the button shows with its timer; for 0 now < end is false, and
    // for -5 the end is five minutes gone, so both hide it.
    const DateTime end = t.InMinutes(c.endInMinutes);
    t.promotions->flashSales.SetValue({true, end, 60});
    Shop::ShopTwoForOne running;
    running.IsActive = true;
    running.OfferEndTime = end;
    t.promotions->twoForOne.SetValue(running);
    t.box->box = Common::Optionals::Of(Shop::WantToShowPresentBoxPopup{"box", c.kind});
    t.bundle->Refresh();
    EXPECT_EQ(t.BundleShown(), c.shown);
    EXPECT_EQ(t.TimerShown(), c.timer);
    if (c.timer) {
      // Asserted, not just expected, because the next line reads the first element.
      ASSERT_EQ(t.countdowns->managed.size(), 1u);
      EXPECT_EQ(t.countdowns->managed[0].EndDate, end);
    }
    // The kind can stand for a reached end because both two-for-one rows have one; a row with a
    // running two-for-one offer would need another condition.
    EXPECT_EQ(t.bed.Log().Contains("Invalid EndTime: "), c.kind == Kind::TwoForOne);
  }
}

TEST(HomeOfferButtons, TheCountdownsEndRefreshesTheBundleOnceAFrameAndItsPressOpensTheBox) {
  ButtonsBed t;
  t.storeReady->Push({true});
  t.promotions->flashSales.SetValue({true, t.InMinutes(10), 60});
  t.box->box = Common::Optionals::Of(Shop::WantToShowPresentBoxPopup{"box", Kind::FlashSale});
  t.bundle->Refresh();
  ASSERT_EQ(t.countdowns->managed.size(), 1u);
  // Changed without a refresh, so the button can learn of the regular box only through the
  // countdown's end.
  t.box->box = Common::Optionals::Of(Shop::WantToShowPresentBoxPopup{"box", Kind::Regular});
  const ::Localization::RemainingTimeEntityEnd end{t.countdowns->managed[0]};
  // The first end queues a refresh and the second finds it queued. The third carries no text, so
  // it does not match the button's text and is ignored.
  t.countdowns->ends.OnNext(end);
  t.countdowns->ends.OnNext(end);
  t.countdowns->ends.OnNext({});
  // The queued refresh runs from the scheduler, not inside OnNext, so frames must pass before its
  // result can be checked.
  t.bed.RunFrames(2);
  EXPECT_FALSE(t.TimerShown()) << "the next box, a regular one";
  // A regular box has no end, so its refresh registers nothing and the count stays at the one made
  // for the flash sale.
  EXPECT_EQ(t.countdowns->managed.size(), 1u) << "no second countdown";

  bool ended = false;
  engine::tasks::CancellationTokenSource cancel;
  auto open = [&]() -> engine::tasks::Task<> {
    co_await t.bundle->OpenPresentBoxPopup(cancel.Token());
    ended = true;
  };
  auto action = open();
  t.bed.RunFrames(2);
  // The regular box proves that the press uses what the queued refresh stored, not the flash-sale
  // box shown first.
  EXPECT_EQ(t.box->opened, (std::vector<Shop::WantToShowPresentBoxPopup>{{"box", Kind::Regular}}));
  EXPECT_FALSE(ended);
  // Emptied before the flow ends, because the action's closing refresh asks for the next box as
  // soon as it resumes.
  t.box->box = Common::Optionals::Empty<Shop::WantToShowPresentBoxPopup>();
  t.box->ends.OnNext({"box", Kind::Regular});
  t.bed.RunFrames(2);
  EXPECT_TRUE(ended);
  EXPECT_FALSE(t.BundleShown()) << "refreshed at the flow's end: nothing more to offer";
}

}  // namespace splash_menu_offer_buttons_test
}  // namespace Lettora::Scripts::Runtime::Menus::Splash
