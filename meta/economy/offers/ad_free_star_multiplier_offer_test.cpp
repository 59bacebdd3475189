// The end of level's star multiplier offer: which products it lists and in
// what order, one purchase per opening, and its close reason after a sale, a
// tap, and a failure that reopens it behind the queue.
#include "meta/economy/offers/ad_free_star_multiplier_offer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene_builder.h"
#include "engine/testing/test_bed.h"
#include "meta/economy/offers/offers_test_kit.h"
#include "meta/economy/shop/shop_test_kit.h"
#include "platform/testing/platform_test_kit.h"

namespace Lettora::Scripts::Runtime::Shop {
namespace ad_free_star_multiplier_offer_test {

using Popups::PopupType;
using ::Popups::PopupTransitionState;
using PopupStateOf = ::Popups::PopupState<PopupType>;

/// Double 60, triple 30, double 30 and the offers that must not be listed.
constexpr const char* kStarCatalogue = R"({"p":[
  {"pid":"double60","pc":[{"rt":4,"rc":{"t":5,"d":60}}]},
  {"pid":"coins","pc":[{"rt":1,"rc":{"ct":1,"ca":100}}]},
  {"pid":"triple30","pc":[{"rt":4,"rc":{"t":6,"d":30}}]},
  {"pid":"withcoins","pc":[{"rt":4,"rc":{"t":5,"d":30}},{"rt":1,"rc":{"ct":1,"ca":100}}]},
  {"pid":"shuffle30","pc":[{"rt":4,"rc":{"t":4,"d":30}}]},
  {"pid":"unpriced","pc":[{"rt":4,"rc":{"t":6,"d":10}}]},
  {"pid":"double30","pc":[{"rt":4,"rc":{"t":5,"d":30}}]}
],"sp":[]})";

// Records purchase requests without acting on them. Nothing here changes the intent or the ongoing
// flag, so a test raises the outcome itself, through the store or the failure source.
class StarShop final : public IShopController {
 public:
  const engine::rx::IReadOnlyReactiveProperty<std::string>& ProductIdPurchaseIntent() const override { return intent; }
  void AddPurchaseIntent(const std::string& id) override { asked.push_back(id); }
  const engine::rx::IReadOnlyReactiveProperty<bool>& PurchaseOnGoing() const override { return onGoing; }
  std::vector<std::string> asked;
  engine::rx::ReactiveProperty<std::string> intent{std::string()};
  engine::rx::ReactiveProperty<bool> onGoing{false};
};
/// A queue that the test moves through its states; `waiting` says whether a popup is queued.
class StarQueue final : public ::Popups::IPopupController<PopupType> {
 public:
  const engine::rx::IReadOnlyReactiveProperty<PopupStateOf>& CurrentPopupState() const override { return state; }
  Common::Optional<::Popups::WantToShowPopup<PopupType>> NextPopup() const override {
    if (!waiting) return {};
    // The controller only checks whether a value is present, so which popup is named here does not
    // affect the result.
    return Common::Optional<::Popups::WantToShowPopup<PopupType>>(::Popups::WantToShowPopup<PopupType>{PopupType::AdFreeStarMultiplierPopup}, true);
  }
  void Move(PopupTransitionState transition) {
    PopupStateOf next;
    // The controller skips states of other popup types, so without this line no transition would
    // reach its switch.
    next.CustomInfo = PopupType::AdFreeStarMultiplierPopup;
    next.TransitionState = transition;
    state.SetValue(next);
  }
  engine::rx::ReactiveProperty<PopupStateOf> state;
  bool waiting = false;
};
class CatalogueCompleted final : public PlatformTestKit::SignalSource<ShopRemoteConfigCompletedInfo> {};
class Failures final : public PlatformTestKit::SignalSource<engine::sdk::PurchaseFailure> {
 public:
  Failures() : SignalSource<engine::sdk::PurchaseFailure>(false) {}
};

// Goes through the button's own pointer handler, so a test click takes the same path to the
// controller as the subscription made in SetItems.
void Click(engine::scene::Button& button) {
  engine::scene::PointerEventData data;
  button.OnPointerClick(data);
}

struct StarOffer : testkit::Registry {
  // The base class is constructed before the members, so the registry already exists when this
  // initialiser parses the catalogue with it.
  std::shared_ptr<offers_test_kit::OffersCatalogue> catalogue = std::make_shared<offers_test_kit::OffersCatalogue>(
      ShopRemoteConfiguration::Build(ShopRemoteConfigurationJson::Parse(kStarCatalogue), *registry));
  std::shared_ptr<CatalogueCompleted> completed = std::make_shared<CatalogueCompleted>();
  std::shared_ptr<StarShop> shop = std::make_shared<StarShop>();
  std::shared_ptr<offers_test_kit::OffersStore> store = std::make_shared<offers_test_kit::OffersStore>();
  std::shared_ptr<Failures> failures = std::make_shared<Failures>();
  std::shared_ptr<StarQueue> queue = std::make_shared<StarQueue>();
  std::shared_ptr<AdFreeStarMultiplierOfferController> offer;
  // SetItems receives a copy; this one stays with the fixture so that tests can click the buttons
  // and read the prices.
  std::vector<AdFreeStarMultiplierItem> items;
  // Counts the test's own requests as well as reopenings, so it already stands at 1 after the
  // first Open.
  int shows = 0;
  int hides = 0;
  std::vector<AdFreeStarMultiplierOfferClosed> closes;
  engine::rx::CompositeDisposable watch;

  StarOffer() {
    for (const auto& product : catalogue->catalogue.Products) {
      // Only the unpriced offer lacks a store price. It is otherwise a valid triple for 10
      // minutes, so if the price check were dropped it would be listed between double60 and
      // triple30. The flags must be set before the report below, because the list is filtered at
      // that moment.
      product->PriceInitialisedFromIAP = product->Id != "unpriced";
      product->PriceString = product->Id + " price";
    }
    bed.Load([this](engine::scene::SceneBuilder& b) {
      auto& root = b.Object("Offer");
      // Three items match the three products expected in the list, so the setup itself logs no
      // count mismatch.
      for (int i = 0; i < 3; ++i) {
        auto& item = b.Object("Item" + std::to_string(i), &root);
        items.push_back({&item.AddComponent<engine::scene::Button>(), &b.Object("Price", &item).AddComponent<engine::scene::Text>()});
      }
    });
    offer = std::make_shared<AdFreeStarMultiplierOfferController>(AdFreeStarMultiplierOfferController::Dependencies{
        completed, catalogue, shop, store, failures, queue, bed.SharedRx()});
    offer->Initialize();
    offer->SetItems(items);
    // The controller inherits Subscribe from several observable bases, so the cast is needed to
    // pick the stream.
    watch.Add(static_cast<Common::IObservable<WantToShowAdFreeStarMultiplierPopup>&>(*offer).Subscribe(
        [this](const WantToShowAdFreeStarMultiplierPopup&) { ++shows; }));
    watch.Add(static_cast<Common::IObservable<WantToHideAdFreeStarMultiplierPopup>&>(*offer).Subscribe(
        [this](const WantToHideAdFreeStarMultiplierPopup&) { ++hides; }));
    watch.Add(static_cast<Common::IObservable<AdFreeStarMultiplierOfferClosed>&>(*offer).Subscribe(
        [this](const AdFreeStarMultiplierOfferClosed& c) { closes.push_back(c); }));
    // Pushed once the items are set and the watchers attached, so this report both builds the
    // product list and writes the prices.
    completed->Push();
  }
  // The watchers write into this fixture's members, so they are released before the controller is
  // disposed.
  ~StarOffer() {
    watch.Dispose();
    offer->Dispose();
  }
  // The request must come first: the controller starts watching the queue at its first show
  // request.
  void Open() {
    offer->RequestShow();
    queue->Move(PopupTransitionState::Opening);
    queue->Move(PopupTransitionState::Opened);
  }
  void Close() {
    queue->Move(PopupTransitionState::Closing);
    queue->Move(PopupTransitionState::Closed);
  }
  void Sell(const std::string& id) { store->Sell(id); }
  engine::scene::Button& Button(size_t i) { return *items[i].button.Get(); }
};

// Of seven offers, three remain. The coins and the shuffle discount are of the wrong kind,
// withcoins holds two contents, and unpriced has no store price.
TEST(AdFreeStarMultiplierOffer, ListsTheLonePricedAdFreeStarDiscountsByKindThenMinutesAndPricesItsItems) {
  StarOffer t;
  std::vector<std::string> listed;
  for (const auto& product : t.offer->Products()) listed.push_back(product->Id);
  EXPECT_EQ(listed, (std::vector<std::string>{"double30", "double60", "triple30"}));
  EXPECT_EQ(t.items[0].priceText.Get()->GetText(), "double30 price");
  EXPECT_EQ(t.items[2].priceText.Get()->GetText(), "triple30 price");

  // A catalogue with fewer products than items: logged, and the extra item stays inert.
  t.catalogue->catalogue.Products.erase(t.catalogue->catalogue.Products.begin());  // double60
  // The controller reads the same catalogue object again and now finds double30 and triple30 for
  // three items. The single error counted below also shows that the setup, with three of each,
  // logged none.
  t.completed->Push();
  EXPECT_EQ(t.bed.Log().Count(engine::core::LogLevel::Error), 1u);
  t.Open();
  // The popup is open, so only the index check stops this click: index 2 is not below the 2
  // products left.
  Click(t.Button(2));
  EXPECT_TRUE(t.shop->asked.empty());
}

TEST(AdFreeStarMultiplierOffer, BuysOncePerOpeningAndReportsHowItClosed) {
  StarOffer t;
  t.offer->RequestShow();
  EXPECT_EQ(t.shows, 1);
  t.queue->Move(PopupTransitionState::Opening);
  // Index 1 is double60 in the sorted list, although that offer comes first in the catalogue.
  Click(t.Button(1));
  EXPECT_TRUE(t.shop->asked.empty()) << "inert while it opens";
  t.queue->Move(PopupTransitionState::Opened);
  Click(t.Button(1));
  // A different button on purpose: the lock covers the whole popup, not just the item that was
  // clicked.
  Click(t.Button(0));
  EXPECT_EQ(t.shop->asked, (std::vector<std::string>{"double60"})) << "two clicks, one request";

  t.Sell("coins");
  EXPECT_EQ(t.hides, 0) << "another product's sale is not this offer's";
  t.Sell("double60");
  EXPECT_EQ(t.hides, 1);
  t.Close();
  EXPECT_EQ(t.closes, (std::vector<AdFreeStarMultiplierOfferClosed>{{true}}));

  // The sale above left the purchased flag set; the second Opening has to clear it for this
  // closing to report false.
  t.Open();
  t.Close();
  EXPECT_EQ(t.closes.back(), AdFreeStarMultiplierOfferClosed{false}) << "a tap, nothing bought this time";
}

TEST(AdFreeStarMultiplierOffer, AFailedPurchaseReopensItBehindTheQueueAndOnlyTheLastClosingReports) {
  StarOffer t;
  t.Open();
  Click(t.Button(0));
  // Two failures that must be ignored: a product outside the list, and an empty product id.
  t.failures->Push({"coins", std::nullopt, engine::sdk::PurchaseFailureReason::UserCancelled});
  t.failures->Push({"", std::nullopt, engine::sdk::PurchaseFailureReason::Unknown});
  // A reopening would need one frame to show and a second to hide, so three frames are enough to
  // reveal one.
  t.bed.RunFrames(3);
  EXPECT_EQ(t.shows, 1) << "failures of other products or of none are ignored";

  t.failures->Push({"double30", std::nullopt, engine::sdk::PurchaseFailureReason::PaymentDeclined});
  t.bed.RunFrames(1);
  EXPECT_EQ(t.shows, 2) << "reopened a frame later";
  EXPECT_EQ(t.hides, 0);
  t.bed.RunFrames(1);
  EXPECT_EQ(t.hides, 1) << "then hidden";
  // Set by hand because the fake queue does not react to show requests; it stands for the reopened
  // popup waiting its turn.
  t.queue->waiting = true;
  t.Close();
  EXPECT_TRUE(t.closes.empty()) << "the reopened popup waits behind it";
  t.queue->waiting = false;
  t.queue->Move(PopupTransitionState::Opening);
  t.queue->Move(PopupTransitionState::Opened);
  // The click before the failure had locked the buttons, so this one counts only because the new
  // Opened unlocked them.
  Click(t.Button(0));
  EXPECT_EQ(t.shop->asked, (std::vector<std::string>{"double30", "double30"})) << "the reopened popup buys again";
  t.Close();
  // Two closings give a single report: the first was silent because a popup waited, and the second
  // carries false because no sale took place.
  EXPECT_EQ(t.closes, (std::vector<AdFreeStarMultiplierOfferClosed>{{false}}));
}

}  // namespace ad_free_star_multiplier_offer_test
}  // namespace Lettora::Scripts::Runtime::Shop
