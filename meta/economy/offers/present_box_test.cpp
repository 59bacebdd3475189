// The present box: when the end of a level proposes one, which pack each
// promotion state gives (and the two-for-one offer the choice starts), and
// its flow through the store's answers and the popup queue's reports.
#include "meta/economy/offers/present_box.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/testing/test_bed.h"
#include "meta/economy/offers/offers_test_kit.h"
#include "platform/testing/platform_test_kit.h"

namespace Lettora::Scripts::Runtime::Shop {
namespace present_box_test {

using Popups::PopupType;
using ::Popups::PopupClosingReason;
using ::Popups::PopupTransitionState;
using Kind = PresentBoxOfferType;
using offers_test_kit::OffersCatalogue;
using offers_test_kit::OffersConfig;

// Holds the flash-sale state in a property the tests set directly, so a sale starts or stops when
// a test says so and not by a clock.
class BoxFlashSales final : public IShopFlashSalesController {
 public:
  const engine::rx::IReadOnlyReactiveProperty<Shop::ShopFlashSales>& ShopFlashSales() const override { return state; }
  engine::rx::ReactiveProperty<Shop::ShopFlashSales> state{Shop::ShopFlashSales{}};
};
class BoxTwoForOne final : public IShopTwoForOneController {
 public:
  const engine::rx::IReadOnlyReactiveProperty<Shop::ShopTwoForOne>& ShopTwoForOne() const override { return state; }
  // Records the id and marks the offer as running at once, as the box's choice expects: the next
  // GetPresentBoxToShow must find an active offer with this pack and not start another.
  void StartOffer(const std::string& productId) override {
    started.push_back(productId);
    Shop::ShopTwoForOne running;
    running.IsActive = true;
    running.ProductId = productId;
    state.SetValue(running);
  }
  engine::rx::ReactiveProperty<Shop::ShopTwoForOne> state{Shop::ShopTwoForOne{}};
  std::vector<std::string> started;
};

// Builds a product flagged as a pack. Without a discount id the discount fields stay empty and 0,
// and PurchaseIdOf then falls back to Id.
ShopProductPtr Pack(std::string id, double price, bool twoForOne = false, std::string discountId = {}, double discountPrice = 0) {
  auto product = std::make_shared<ShopProduct>();
  product->Id = std::move(id);
  product->Price = price;
  product->DiscountId = std::move(discountId);
  product->DiscountPrice = discountPrice;
  product->IsPack = true;
  product->IsTwoForOne = twoForOne;
  return product;
}

// One controller wired to settable dependencies, with everything it emits recorded. Members are
// built in declaration order and destroyed in reverse, so bed, whose scheduler the controller is
// given, exists before box and outlives it.
struct BoxBed {
  engine::testing::TestBed bed;
  // With these values a box is due at 22, 32, 42 and so on; a test changes one of them by writing
  // to config->values.
  std::shared_ptr<OffersConfig> config = std::make_shared<OffersConfig>(
      OffersConfig::Values{{"shop_present_box_min_level_index", 22}, {"shop_present_box_display_frequency", 10}});
  std::shared_ptr<offers_test_kit::OffersQueue> queue = std::make_shared<offers_test_kit::OffersQueue>();
  std::shared_ptr<OffersCatalogue> catalogue = std::make_shared<OffersCatalogue>();
  std::shared_ptr<BoxFlashSales> flashSales = std::make_shared<BoxFlashSales>();
  std::shared_ptr<BoxTwoForOne> twoForOne = std::make_shared<BoxTwoForOne>();
  std::shared_ptr<PlatformTestKit::SignalSource<::Shop::IAPInitializedInfo>> storeReady =
      std::make_shared<PlatformTestKit::SignalSource<::Shop::IAPInitializedInfo>>();
  std::shared_ptr<offers_test_kit::OffersStore> store = std::make_shared<offers_test_kit::OffersStore>();
  std::shared_ptr<ShopPresentBoxAbstractController> box;
  // Everything the controller published, in order. Tests compare whole vectors, so an extra or
  // repeated event fails them as surely as a missing one.
  std::vector<WantToShowPresentBoxPopup> shows;
  std::vector<WantToHidePresentBoxPopup> hides;
  std::vector<PresentBoxPopupFlowCompleted> ends;
  engine::rx::CompositeDisposable watching;

  BoxBed() {
    // In catalogue order: the starter, a plain pack, the two-for-one packs, a dearer plain pack on flash sale.
    catalogue->catalogue.Products = {Pack("starter", 2.99), Pack("big", 9.99), Pack("duo.dear", 7.99, true),
                                     Pack("duo", 4.99, true), Pack("huge", 19.99, false, "huge.flash", 5.99)};
    catalogue->catalogue.StarterPacks = {"starter"};
    // Off by default because an offered starter pack wins over the other promotion states and
    // would hide them.
    catalogue->showStarterPack = false;
    // The last dependency, the random source, is optional and left null; the random choices tested
    // below have to work without an injected one.
    box = std::make_shared<ShopPresentBoxAbstractController>(ShopPresentBoxAbstractController::Dependencies{
        config, engine::di::Lazy<ShopPresentBoxAbstractController::PopupController>(queue), catalogue, flashSales, twoForOne,
        storeReady, store, bed.SharedRx(), nullptr});
    box->Initialize();
    // The controller has several IObservable bases, so a plain Subscribe call would be ambiguous;
    // the cast picks the base by its event type.
    watching.Add(static_cast<Common::IObservable<WantToShowPresentBoxPopup>&>(*box).Subscribe(
        [this](const WantToShowPresentBoxPopup& s) { shows.push_back(s); }));
    watching.Add(static_cast<Common::IObservable<WantToHidePresentBoxPopup>&>(*box).Subscribe(
        [this](const WantToHidePresentBoxPopup& h) { hides.push_back(h); }));
    watching.Add(static_cast<Common::IObservable<PresentBoxPopupFlowCompleted>&>(*box).Subscribe(
        [this](const PresentBoxPopupFlowCompleted& e) { ends.push_back(e); }));
    // Pushed after Initialize, once the controller can listen. Until a ready signal arrives
    // iapInit is false and no level is due.
    storeReady->Push({true});
  }
  // The callbacks capture this bed, so they are dropped first and nothing emitted while the
  // controller is disposed reaches the vectors.
  ~BoxBed() {
    watching.Dispose();
    box->Dispose();
  }
  // The end date is the latest possible one, so a sale switched on here has no end that a test
  // could reach.
  void FlashSales(bool active) { flashSales->state.SetValue({active, engine::core::DateTime::MaxValue(), 60}); }
  // Replaces the whole two-for-one state, so a running offer and its product id are cleared along
  // with it.
  void Cooldown() {
    Shop::ShopTwoForOne resting;
    resting.IsInCooldown = true;
    twoForOne->state.SetValue(resting);
  }
  // The failure carries the id in both cases; `known` decides whether it also carries the store's
  // product. Only the second kind makes the controller hide its box.
  void Fail(const std::string& id, bool known) {
    engine::sdk::PurchaseFailure failure{id, std::nullopt, engine::sdk::PurchaseFailureReason::PaymentDeclined};
    if (known) {
      engine::sdk::StoreProduct product;
      product.id = id;
      failure.product = product;
    }
    store->failed.OnNext(failure);
  }
};

// The distance from the minimum counts, not the level itself: with minimum 22 and frequency 10,
// level 32 gives 32 - 22 = 10 and is due, while 31 gives 9 and is not.
TEST(PresentBoxDue, AfterTheMinimumLevelAtEveryFrequencyCountedFromIt) {
  struct Case {
    int32_t frequency;
    std::vector<int32_t> due, notDue;
  };
  // Frequency -10 behaves as 10, so 27 - 22 = 5 is not due. Frequency 0 has no multiples to test
  // and leaves just the minimum level.
  const Case cases[] = {
      {10, {22, 32, 42}, {0, 21, 23, 31}},
      {1, {22, 23, 57}, {21}},
      {-1, {22, 23, 57}, {21}},
      {-10, {22, 32}, {27}},
      {0, {22}, {21, 23, 32}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frequency);
    BoxBed t;
    // Written after Initialize, so the cases hold only if the frequency is read when the question
    // is asked and not cached at start-up.
    t.config->values["shop_present_box_display_frequency"] = c.frequency;
    for (int32_t level : c.due) EXPECT_TRUE(t.box->GetPresentBoxToShowIntention(level).HasValue()) << level;
    for (int32_t level : c.notDue) EXPECT_FALSE(t.box->GetPresentBoxToShowIntention(level).HasValue()) << level;
  }
}

TEST(PresentBoxDue, NeverWhileAPopupIsUnderWayOrTheStoreIsNotReady) {
  const PopupTransitionState underWay[] = {PopupTransitionState::Opening, PopupTransitionState::Opened,
                                           PopupTransitionState::Closing};
  for (const auto state : underWay) {
    BoxBed t;
    // The popup is deliberately not the present box: whichever popup is under way holds the box
    // back. Level 22 is the minimum, so nothing else can be the reason for the refusal.
    t.queue->Report(PopupType::DailyReward, state);
    EXPECT_FALSE(t.box->PresentBoxPopupShouldBeShown(22)) << static_cast<int>(state);
    // Closing it in the same bed makes the level due again, which shows that the popup alone was
    // in the way.
    t.queue->Report(PopupType::DailyReward, PopupTransitionState::Closed, PopupClosingReason::Close);
    EXPECT_TRUE(t.box->PresentBoxPopupShouldBeShown(22));
  }
  BoxBed t;
  // The bed has already pushed a successful signal, so this one checks that the latest signal
  // decides.
  t.storeReady->Push({false});
  EXPECT_FALSE(t.box->GetPresentBoxToShowIntention(22).HasValue()) << "the store's last ready signal failed";
  // GetPresentBoxToShow picks a pack without asking whether a level is due, so the store signal
  // does not stop it.
  EXPECT_TRUE(t.box->GetPresentBoxToShow().HasValue()) << "the home screen still gets its box";
}

// The prices separate the rules. In a sale huge costs 5.99 and beats big at 9.99; in a cooldown
// huge is back at 19.99 and big wins. The starter at 2.99 and duo at 4.99 are cheaper than either,
// so regular packs must leave both kinds out. With nothing running duo beats duo.dear, which comes
// earlier in the catalogue, so price decides and not order.
TEST(PresentBoxChoice, EachPromotionStateGivesItsKindOfBox) {
  struct Case {
    const char* state;
    bool starter, flashSales, cooldown;
    Kind kind;
    const char* pack;
  };
  const Case cases[] = {
      {"starter packs offered, whatever else runs", true, true, true, Kind::Starter, "starter"},
      {"flash sales: the cheapest at its sale price", false, true, false, Kind::FlashSale, "huge"},
      {"flash sales during a cooldown", false, true, true, Kind::FlashSale, "huge"},
      {"cooldown: the cheapest plain pack", false, false, true, Kind::Regular, "big"},
      {"nothing running: the cheapest two-for-one pack", false, false, false, Kind::TwoForOne, "duo"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    BoxBed t;
    t.catalogue->showStarterPack = c.starter;
    t.FlashSales(c.flashSales);
    if (c.cooldown) t.Cooldown();
    const auto box = t.box->GetPresentBoxToShow();
    ASSERT_TRUE(box.HasValue());
    EXPECT_EQ(box.Value(), (WantToShowPresentBoxPopup{c.pack, c.kind}));
    // Choosing a box has a side effect in one state only: a two-for-one choice with nothing
    // running starts that pack's offer.
    EXPECT_EQ(t.twoForOne->started.size(), c.kind == Kind::TwoForOne ? 1u : 0u);
  }
}

TEST(PresentBoxChoice, TheChoiceStartsATwoForOneOfferThatLaterChoicesKeep) {
  BoxBed t;
  // The first pick may now be either duo or duo.dear, so the checks below compare with `first` and
  // not with a fixed id.
  t.config->values["shop_2_for_1_offer_random_box"] = 1;
  const auto first = t.box->GetPresentBoxToShow();
  ASSERT_TRUE(first.HasValue());
  ASSERT_EQ(t.twoForOne->started, std::vector<std::string>{first.Value().ProductId});
  // The random setting is still on. If each call drew afresh between the two packs, eight matches
  // in a row would happen by luck about once in 256 runs.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(t.box->GetPresentBoxToShow().Value(), first.Value()) << "the running offer's pack";
  EXPECT_EQ(t.twoForOne->started.size(), 1u) << "no second offer while one runs";

  // An active offer is binding even when its pack cannot be found: the answer is empty, with no
  // other pack in its place.
  Shop::ShopTwoForOne gone;
  gone.IsActive = true;
  gone.ProductId = "no.longer.sold";
  t.twoForOne->state.SetValue(gone);
  EXPECT_FALSE(t.box->GetPresentBoxToShow().HasValue()) << "a running offer whose pack left the catalogue";
  t.twoForOne->state.SetValue({});
  // Keeps just the starter and big, neither of them two-for-one. The answer is empty and, as the
  // count below shows, no offer is started for a pack that does not exist.
  t.catalogue->catalogue.Products.resize(2);
  EXPECT_FALSE(t.box->GetPresentBoxToShow().HasValue()) << "no two-for-one pack at all";
  EXPECT_EQ(t.twoForOne->started.size(), 1u);
}

TEST(PresentBoxChoice, ARandomPickStaysInsideItsPacks) {
  BoxBed t;
  t.config->values["shop_present_box_popup_random_box"] = 1;
  // The cooldown narrows the choice to the regular packs, big and huge.
  t.Cooldown();
  std::vector<std::string> seen;
  // With two equally likely packs, forty draws make it practically certain that each turns up, as
  // the two checks after the loop need.
  for (int i = 0; i < 40; ++i) seen.push_back(t.box->GetPresentBoxToShow().Value().ProductId);
  for (const auto& id : seen) EXPECT_TRUE(id == "big" || id == "huge") << id;
  EXPECT_NE(std::find(seen.begin(), seen.end(), "huge"), seen.end());
  EXPECT_NE(std::find(seen.begin(), seen.end(), "big"), seen.end());
  // An empty list gives a null product even with a random pick asked for, so callers have to check
  // the result.
  EXPECT_EQ(t.box->GetRandomOrFirstBox(true, {}), nullptr);
}

TEST(PresentBoxFlow, ASaleClosesTheBoxAndTheFlowEndsWithTheSuccessPopupOnce) {
  BoxBed t;
  // While the sale runs, huge is bought as huge.flash. The store's answer names that discount id,
  // yet it must still match the box opened for huge.
  t.FlashSales(true);
  const WantToShowPresentBoxPopup intention{"huge", Kind::FlashSale};
  t.box->OpenPresentBox(intention);
  EXPECT_EQ(t.shows, std::vector<WantToShowPresentBoxPopup>{intention});
  t.queue->Report(PopupType::ShopPresentBox, PopupTransitionState::Opened);
  t.store->Sell("huge.flash");
  t.bed.RunFrames(2);
  EXPECT_TRUE(t.hides.empty()) << "the answer waits three frames";
  // Four frames in total now, past the three-frame wait, so the hide has been published.
  t.bed.RunFrames(2);
  EXPECT_EQ(t.hides, (std::vector<WantToHidePresentBoxPopup>{{PopupClosingReason::Accept, Kind::FlashSale}}));
  t.queue->Report(PopupType::ShopPresentBox, PopupTransitionState::Closed, PopupClosingReason::Accept);
  EXPECT_TRUE(t.ends.empty()) << "an Accept close leaves the flow running";
  t.queue->Report(PopupType::PurchaseProductSuccess, PopupTransitionState::Opened);
  t.queue->Report(PopupType::PurchaseProductSuccess, PopupTransitionState::Closed, PopupClosingReason::Close);
  EXPECT_EQ(t.ends, (std::vector<PresentBoxPopupFlowCompleted>{{"huge", Kind::FlashSale}}));
  // The flow has ended by now. A second success close must not add an end, and the sale that
  // follows must not add a hide; four frames outlast the wait, so a late one would be seen.
  t.queue->Report(PopupType::PurchaseProductSuccess, PopupTransitionState::Closed, PopupClosingReason::Close);
  t.store->Sell("big");
  t.bed.RunFrames(4);
  EXPECT_EQ(t.ends.size(), 1u);
  EXPECT_EQ(t.hides.size(), 1u) << "another pack's sale";
}

TEST(PresentBoxFlow, AFailureClosesTheBoxWhichComesBackWhenTheFailurePopupCloses) {
  BoxBed t;
  const WantToShowPresentBoxPopup intention{"duo", Kind::TwoForOne};
  t.box->OpenPresentBox(intention);
  t.queue->Report(PopupType::ShopPresentBox, PopupTransitionState::Opened);
  // This failure carries the right id but no store product, so it cannot be matched to the box.
  t.Fail("duo", false);
  t.bed.RunFrames(4);
  EXPECT_TRUE(t.hides.empty()) << "a failure that names no product leaves the box open";
  t.Fail("duo", true);
  t.bed.RunFrames(4);
  EXPECT_EQ(t.hides, (std::vector<WantToHidePresentBoxPopup>{{PopupClosingReason::AcceptError, Kind::TwoForOne}}));
  t.queue->Report(PopupType::ShopPresentBox, PopupTransitionState::Closed, PopupClosingReason::AcceptError);
  EXPECT_EQ(t.ends.size(), 1u) << "an AcceptError close ends the flow";
  // The AcceptError close ended the first flow, so the box is opened again to have a running flow
  // that the failure popup can act on.
  t.box->OpenPresentBox(intention);
  t.queue->Report(PopupType::PurchaseProductFail, PopupTransitionState::Closing);
  // The three shows are the first opening, the second opening and the return after the failure
  // popup began closing.
  EXPECT_EQ(t.shows, (std::vector<WantToShowPresentBoxPopup>{intention, intention, intention})) << "shown again";
  t.queue->Report(PopupType::ShopPresentBox, PopupTransitionState::Closed, PopupClosingReason::Close);
  EXPECT_EQ(t.ends, (std::vector<PresentBoxPopupFlowCompleted>{{"duo", Kind::TwoForOne}, {"duo", Kind::TwoForOne}}));
}

// Opening a second box drops the first flow's subscriptions without a completion. If they were
// still alive, the single close below would give two ends, one of them for big.
TEST(PresentBoxFlow, ANewOpeningEndsTheRunningFlowSilently) {
  BoxBed t;
  t.box->OpenPresentBox({"big", Kind::Regular});
  t.box->OpenPresentBox({"duo", Kind::TwoForOne});
  t.queue->Report(PopupType::ShopPresentBox, PopupTransitionState::Closed, PopupClosingReason::Close);
  EXPECT_EQ(t.ends, (std::vector<PresentBoxPopupFlowCompleted>{{"duo", Kind::TwoForOne}}));
}

TEST(PresentBoxPurchaseId, TheDiscountIdOnlyDuringFlashSalesAndWhenThePackHasOne) {
  const auto huge = Pack("huge", 19.99, false, "huge.flash", 5.99);
  const auto big = Pack("big", 9.99);
  EXPECT_EQ(PurchaseIdOf(*huge, true), "huge.flash");
  EXPECT_EQ(PurchaseIdOf(*huge, false), "huge");
  // A pack without a discount id keeps its own id even while sales run.
  EXPECT_EQ(PurchaseIdOf(*big, true), "big");
  EXPECT_DOUBLE_EQ(EffectivePrice(*huge, true), 5.99);
  EXPECT_DOUBLE_EQ(EffectivePrice(*huge, false), 19.99);
}

}  // namespace present_box_test
}  // namespace Lettora::Scripts::Runtime::Shop
