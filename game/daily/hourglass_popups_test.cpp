// The hourglass buy popup and the router's requests for it, over a small scene
// of its own: the lines set up from the catalogue, the free first hourglass,
// the rewarded hourglass, a purchase through the shop, and the kind a request
// opens.

#include "game/daily/hourglass_popups.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene_builder.h"
#include "engine/testing/test_bed.h"
#include "meta/daily/daily_test_kit.h"
#include "meta/economy/currencies/currency_rewardable.h"
#include "platform/localisation/localisation_test_kit.h"
#include "platform/localisation/localization_manager.h"
#include "platform/testing/platform_test_kit.h"

namespace Lettora::Scripts::Runtime::DailyPuzzle::hourglass_popups_test {
namespace {

using PlatformTestKit::SignalSource;
using Kind = Popups::PopupType;
using PTS = ::Popups::PopupTransitionState;
using Popup = ::Popups::PopupState<Kind>;

// The popup state the tests drive by hand: the controller under test reads the current kind and
// transition from here, and nothing moves unless a test calls Set.
class Queue final : public ::Popups::IPopupController<Kind> {
 public:
  const engine::rx::IReadOnlyReactiveProperty<Popup>& CurrentPopupState() const override { return state; }
  Common::Optional<::Popups::WantToShowPopup<Kind>> NextPopup() const override { return {}; }
  // Fills a fresh state and publishes it with one SetValue, so a subscriber sees the kind and its
  // transition together and never a new kind with the old transition.
  void Set(Kind kind, PTS transition) {
    Popup popup;
    popup.CustomInfo = kind;
    popup.TransitionState = transition;
    state.SetValue(popup);
  }
  engine::rx::ReactiveProperty<Popup> state{Popup{}};
};

// Records purchase intents and grants nothing, so a test that needs the goods to arrive has to
// change the purse itself. Inside this namespace the class name hides the Shop namespace, which is
// why the shop's types are spelled from the global scope here.
class Shop final : public ::Lettora::Scripts::Runtime::Shop::IShopController {
 public:
  const engine::rx::IReadOnlyReactiveProperty<std::string>& ProductIdPurchaseIntent() const override { return intent; }
  void AddPurchaseIntent(const std::string& productId) override { intents.push_back(productId); }
  const engine::rx::IReadOnlyReactiveProperty<bool>& PurchaseOnGoing() const override { return onGoing; }
  engine::rx::ReactiveProperty<std::string> intent;
  engine::rx::ReactiveProperty<bool> onGoing{false};
  std::vector<std::string> intents;
};

// A catalogue held in memory. Products keep the order in which they were added, and tests fill it
// before they push catalogueCompleted.
class Catalogue final : public ::Lettora::Scripts::Runtime::Shop::IShopRemoteConfigurationService {
 public:
  const ::Lettora::Scripts::Runtime::Shop::ShopRemoteConfiguration& ShopRemoteConfig() const override { return config; }
  std::optional<int32_t> GetCurrencyAmountFromProduct(std::string_view, Currencies::CurrencyType) const override { return {}; }
  bool ShowStarterPack() const override { return false; }
  ::Lettora::Scripts::Runtime::Shop::ShopProductPtr GetStopAdsSpecialOfferProduct() const override { return nullptr; }
  /// A product of `contents`, priced by the store unless `priced` is false.
  void Add(std::string id, std::vector<::Rewardables::RewardablePtr> contents, bool priced = true) {
    auto product = std::make_shared<::Lettora::Scripts::Runtime::Shop::ShopProduct>();
    product->Id = std::move(id);
    product->Contents = std::move(contents);
    // An unpriced product gets a zero price, an empty price text and a false
    // PriceInitialisedFromIAP together, so the three fields cannot disagree.
    product->Price = priced ? 1.99 : 0;
    product->PriceString = priced ? "1,99 €" : "";
    product->PriceInitialisedFromIAP = priced;
    config.Products.push_back(product);
  }
  ::Lettora::Scripts::Runtime::Shop::ShopRemoteConfiguration config;
};

::Rewardables::RewardablePtr Hourglasses(int32_t n) { return std::make_shared<Currencies::Currency>(Currencies::CurrencyType::Hourglass, n); }
::Rewardables::RewardablePtr Coins(int32_t n) { return std::make_shared<Currencies::Currency>(Currencies::CurrencyType::Coins, n); }
::Rewardables::RewardablePtr Infinite() {
  // The infinite hourglass carries no amount: its rewardable type alone tells it from a pack.
  return std::make_shared<test_kit::Built>(static_cast<int32_t>(::Rewardables::RewardableType::InfiniteHourglass), "");
}

// Only the duration matters to the popup's tests: 60 seconds, converted to 60000 ms on return,
// ends up as the "60" in texts such as "1 hourglass of 60 s". The controls do nothing.
class Timer final : public IDailyPuzzleTimerController {
 public:
  std::chrono::milliseconds TimerDurationAsSpan() const override { return std::chrono::seconds(60); }
  void StartTimer(std::chrono::milliseconds) override {}
  void StopTimer() override {}
  void PauseTimer() override {}
  void ResumeTimer() override {}
  double GetRemainingTimeInSecond() const override { return 0; }
  TimerSave GetSave() const override { return {}; }
};

// The tip's flag without preferences behind it. It starts unset, so a new bed opens on the free
// hourglass unless the test sets shown first.
class Flag final : public ITutorialBuyHourglassInfoProvider {
 public:
  bool IsTutorialBuyHourglassAlreadyShown() const override { return shown; }
  void SetTutorialShown() override { shown = true; }
  bool shown = false;
};

// One object plays both ad roles, readiness and player. Play only notes the source that asked; the
// outcome of a video comes separately, when a test pushes it through Results.
class Videos final : public HourglassBuyPopupController::VideoReadiness, public HourglassBuyPopupController::VideoPlayer {
 public:
  const engine::rx::IReadOnlyReactiveProperty<bool>& IsRewardedVideoReady() const override { return ready; }
  void Play(Ads::RewardedAdSourceType origin) override { played.push_back(origin); }
  engine::rx::ReactiveProperty<bool> ready{true};
  std::vector<Ads::RewardedAdSourceType> played;
};

class Results final : public HourglassBuyPopupController::RewardedResults,
                      public SignalSource<Common::Application::AdRewardedResult<Ads::RewardedAdSourceType>> {
 public:
  Results() : SignalSource(false) {}
  using SignalSource::SubscribeObserver;
};

// A small CSV table, key then English text. The line text joins amount, name and duration: 3 takes
// the plural name and {0} becomes 60, giving "3 hourglasses of 60 s", while 1 takes the singular.
constexpr std::string_view kTexts =
    "Key,en_US\nHourglass_name,hourglass\nHourglass_name_plural,hourglasses\nInfiniteHourGlass_Name,Infinite hourglass\n"
    "DailyPuzzle_TimerTimeConsturctor,of {0} s\n";

// Runs the real buy popup, hourglass value controller and localisation manager over fakes for the
// rest. Each test builds its own bed, so balance, flag and recorded calls never leak between
// tests.
struct BuyBed {
  explicit BuyBed(int lineCount = 5) {
    bed.Log();
    localization->SetLanguage("en_US");
    localization->LoadFromString("en_US", kTexts);
    bed.Load([&](engine::scene::SceneBuilder& b) {
      engine::scene::GameObject& root = b.AddCanvas("Popup", {}).GetGameObject();
      // The scene owns the popup's view and its lines; the bed keeps plain pointers that are valid
      // only while the scene is loaded.
      view = &b.Ui("HourglassBuy", root).AddComponent<HourglassBuyPopupExposer>();
      view->BackButton = &b.AddButton(root, "Back", {});
      // With the default five lines, index 0 is the free or ad line, 1 to 3 are the packs and 4 is
      // the infinite hourglass. The icons, the free hint and the root canvas stay null.
      for (int i = 0; i < lineCount; ++i) {
        auto& line = b.Ui("Line" + std::to_string(i), root).AddComponent<HourglassLineExposer>();
        line.Root = &line.GetGameObject();
        line.AmountText = &b.AddText(*line.Root, "Amount", {}, "");
        line.FreeButton = &b.AddButton(*line.Root, "Free", {});
        line.AdsButton = &b.AddButton(*line.Root, "Ads", {});
        line.BuyButton = &b.AddButton(*line.Root, "Buy", {});
        line.BuyButtonText = &b.AddText(*line.Root, "Price", {}, "");
        line.adsButtonSpinner = &b.Ui("Spinner", *line.Root);
        view->hourglassLineExposers.push_back(&line);
      }
    });
    // The balance has its starting value of 0 before either controller is initialised, so a later
    // rise is a real change from a known amount.
    purse->values[Currencies::CurrencyType::Hourglass].SetValue(0);
    hourglasses = std::make_shared<HourglassValueController>(purse, purse, timed);
    // The timed mode is switched on before Initialize, because the popup's features wait on that
    // switch.
    timed->on = true;
    // The exposer pointer shares an empty owner, so it refers to the scene's component without
    // ever deleting it. The hourglass controller is passed as both value controller and state
    // provider, and backRefusals is left out, which its Optional type allows.
    popup = std::make_shared<HourglassBuyPopupController>(HourglassBuyPopupController::Dependencies{
        .tutorialFlag = flag,
        .localization = localization,
        .exposer = std::shared_ptr<HourglassBuyPopupExposer>(std::shared_ptr<void>(), view),
        .shop = shop,
        .catalogue = catalogue,
        .catalogueCompleted = catalogueCompleted,
        .popups = queue,
        .hourglassValues = hourglasses,
        .hourglasses = hourglasses,
        .balances = purse,
        .timer = timer,
        .videoReady = videos,
        .videoPlayer = videos,
        .rewardedResults = results,
        .loop = engine::testing::Borrow(bed.Loop()),
    });
    // The hourglass controller starts first because the popup depends on it; the destructor
    // disposes of them in the opposite order.
    hourglasses->Initialize();
    popup->Initialize();
    hidden = popup->HideRequests().Subscribe([this](engine::rx::Unit) { ++hides; });
  }
  // The hide subscription captures this bed, so it is dropped before the controllers are torn down
  // and cannot count anything during their disposal.
  ~BuyBed() {
    hidden.Dispose();
    popup->Dispose();
    hourglasses->Dispose();
  }
  // Walks through both transitions of an opening. To open a second time, a test sets Closed first,
  // otherwise the popup would go from Opened straight back to Opening.
  void Open() {
    queue->Set(Kind::HourglassBuyPopup, PTS::Opening);
    queue->Set(Kind::HourglassBuyPopup, PTS::Opened);
  }
  HourglassLineExposer& Line(size_t i) { return *view->hourglassLineExposers[i]; }
  // Looks at the button's own object only, so the answer says nothing about whether the line
  // around it is shown.
  static bool Active(engine::scene::Button* button) { return button->GetGameObject().ActiveSelf(); }
  // Calls the button's handler directly with default event data, so layout and hit testing play no
  // part.
  void Click(engine::scene::Button* button) {
    engine::scene::PointerEventData click;
    button->OnPointerClick(click);
  }
  int32_t Balance() { return purse->values[Currencies::CurrencyType::Hourglass].Value(); }

  // Declared first on purpose: the localisation manager below takes its clocks while members are
  // initialised, and members are destroyed in reverse order, so the bed outlives all that uses its
  // scene and loop.
  engine::testing::TestBed bed;
  HourglassBuyPopupExposer* view = nullptr;
  std::shared_ptr<::Localization::LocalizationManager> localization = std::make_shared<::Localization::LocalizationManager>(
      std::make_shared<::Localization::test_kit::RecordingLanguageService>(),
      std::make_shared<::Localization::test_kit::GameLanguages>(), bed.SharedClocks());
  std::shared_ptr<Flag> flag = std::make_shared<Flag>();
  std::shared_ptr<Shop> shop = std::make_shared<Shop>();
  std::shared_ptr<Catalogue> catalogue = std::make_shared<Catalogue>();
  std::shared_ptr<SignalSource<::Lettora::Scripts::Runtime::Shop::ShopRemoteConfigCompletedInfo>> catalogueCompleted =
      std::make_shared<SignalSource<::Lettora::Scripts::Runtime::Shop::ShopRemoteConfigCompletedInfo>>(false);
  std::shared_ptr<Queue> queue = std::make_shared<Queue>();
  std::shared_ptr<test_kit::Purse> purse = std::make_shared<test_kit::Purse>();
  std::shared_ptr<test_kit::TimedSwitch> timed = std::make_shared<test_kit::TimedSwitch>();
  std::shared_ptr<HourglassValueController> hourglasses;
  std::shared_ptr<Timer> timer = std::make_shared<Timer>();
  std::shared_ptr<Videos> videos = std::make_shared<Videos>();
  std::shared_ptr<Results> results = std::make_shared<Results>();
  std::shared_ptr<HourglassBuyPopupController> popup;
  engine::rx::Disposable hidden;
  int hides = 0;
};

TEST(HourglassBuyPopup, TheLinesFollowTheCatalogue) {
  struct Case {
    std::string name;
    std::function<void(Catalogue&)> fill;
    std::vector<bool> shown;  // lines 2 to 5
    std::vector<std::string> texts;
    bool fullyInitialized;
  };
  const std::vector<Case> cases = {
      {"three packs and the infinite hourglass",
       [](Catalogue& c) {
         c.Add("coins", {Coins(250)});
         c.Add("h1", {Hourglasses(1)});
         c.Add("h3", {Hourglasses(3)});
         c.Add("inf", {Infinite()});
         c.Add("h10", {Hourglasses(10)});
       },
       {true, true, true, true},
       {"1 hourglass of 60 s", "3 hourglasses of 60 s", "10 hourglasses of 60 s", "Infinite hourglass"},
       true},
      {"one pack: the lines without a pack are hidden",
       [](Catalogue& c) { c.Add("h3", {Hourglasses(3)}); },
       {true, false, false, false},
       {"3 hourglasses of 60 s", "", "", ""},
       false},
      {"a pack the store has not priced stays hidden",
       [](Catalogue& c) {
         c.Add("h3", {Hourglasses(3)}, false);
         c.Add("inf", {Infinite()});
       },
       {false, false, false, true},
       {"", "", "", "Infinite hourglass"},
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BuyBed b;
    c.fill(*b.catalogue);
    // The lines are set up on this signal, so the products have to be in the catalogue before it
    // is pushed.
    b.catalogueCompleted->Push();
    // Starts past the free or ad line, hence the i - 1 into the expectations: line index 4 reads
    // shown[3]. Texts of hidden lines are not compared.
    for (size_t i = 1; i < 5; ++i) {
      EXPECT_EQ(b.Line(i).Shown(), c.shown[i - 1]) << "line " << i + 1;
      if (c.shown[i - 1]) {
        EXPECT_EQ(b.Line(i).AmountText->GetText(), c.texts[i - 1]);
      }
    }
    // True only when all four lines past the first got a product; the later cases fill one of
    // four.
    EXPECT_EQ(b.popup->IsBuyPopupFullyInitialized(), c.fullyInitialized);
  }
}

TEST(HourglassBuyPopup, ALineBuysItsProductThroughTheShop) {
  BuyBed b;
  b.catalogue->Add("h3", {Hourglasses(3)});
  b.catalogue->Add("inf", {Infinite()});
  b.catalogueCompleted->Push();
  b.Open();
  b.Click(b.Line(1).BuyButton);
  b.Click(b.Line(4).BuyButton);
  EXPECT_EQ(b.shop->intents, (std::vector<std::string>{"h3", "inf"}));
  EXPECT_EQ(b.Balance(), 0) << "the shop grants them once the store has answered";
  // Plays the shop's part by raising the balance from 0 to 3, which starts the closing delay. The
  // steps of 0.4 s and then 0.2 s fall either side of the 0.5 s limit, clear of frame rounding.
  b.purse->TryTransaction(Currencies::CurrencyType::Hourglass, Currencies::CurrencyUpdateReason::EarnFromPurchase, 3);
  b.bed.Advance(0.4);
  EXPECT_EQ(b.hides, 0);
  b.bed.Advance(0.2);
  EXPECT_EQ(b.hides, 1) << "the popup closes half a second after the hourglasses arrive";
}

TEST(HourglassBuyPopup, TheFirstOpeningGivesOneHourglassForFree) {
  BuyBed b;
  b.Open();
  EXPECT_TRUE(BuyBed::Active(b.Line(0).FreeButton));
  EXPECT_FALSE(BuyBed::Active(b.Line(0).AdsButton));
  EXPECT_FALSE(b.popup->CanBack()) << "no way back before the free hourglass is taken";
  // The back button must be ignored while the free hourglass waits, matching what CanBack reports.
  b.Click(b.view->BackButton);
  EXPECT_EQ(b.hides, 0);
  b.Click(b.Line(0).FreeButton);
  // The second click comes before the delayed close, while the popup is still open; it must
  // neither pay again nor cause a second hide.
  b.Click(b.Line(0).FreeButton);
  EXPECT_EQ(b.Balance(), 1) << "given once";
  EXPECT_EQ(b.purse->asked.back().reason, Currencies::CurrencyUpdateReason::EarnFromTutorial);
  EXPECT_TRUE(b.flag->shown);
  b.bed.Advance(0.6);
  EXPECT_EQ(b.hides, 1);

  // Taking the free hourglass has set the flag, so this second opening shows the ad side of the
  // first line.
  b.queue->Set(Kind::HourglassBuyPopup, PTS::Closed);
  b.videos->ready.SetValue(false);
  b.Open();
  EXPECT_FALSE(BuyBed::Active(b.Line(0).FreeButton));
  EXPECT_FALSE(BuyBed::Active(b.Line(0).AdsButton)) << "the spinner shows while no video is ready";
  // Readiness changes while the popup is already open, so the button has to follow it live and not
  // just at opening.
  b.videos->ready.SetValue(true);
  EXPECT_TRUE(BuyBed::Active(b.Line(0).AdsButton));
}

TEST(HourglassBuyPopup, AWatchedVideoGivesOneHourglassAndASkippedOneNothing) {
  BuyBed b;
  // Skips the free hourglass, so that the first line offers the ad from the first opening.
  b.flag->shown = true;
  b.Open();
  b.Click(b.Line(0).AdsButton);
  ASSERT_EQ(b.videos->played, std::vector<Ads::RewardedAdSourceType>{Ads::RewardedAdSourceType::HourglassBuyPopup});
  using Result = Common::Application::AdRewardedResult<Ads::RewardedAdSourceType>;
  using Type = Common::Application::AdRewardedResultType;
  // Each of these two results fails one condition: the first has the right source but was skipped,
  // the second was completed but for another source. Only the later result that meets both pays.
  b.results->Push(Result{Ads::RewardedAdSourceType::HourglassBuyPopup, {}, "", Type::Skipped});
  b.results->Push(Result{Ads::RewardedAdSourceType::DailyReward, {}, "", Type::Completed});
  EXPECT_EQ(b.Balance(), 0);
  b.results->Push(Result{Ads::RewardedAdSourceType::HourglassBuyPopup, {}, "", Type::Completed});
  EXPECT_EQ(b.Balance(), 1);
  EXPECT_EQ(b.purse->asked.back().reason, Currencies::CurrencyUpdateReason::RewardedVideo);
}

// KindFor is static and depends only on its arguments, so no bed is needed. The first braces hold
// forceOpen, the second whether the store is up.
TEST(HourglassPopupRequests, ABuyRequestOpensThePopupOnlyWhenForcedOrTheStoreIsUp) {
  EXPECT_EQ(HourglassPopupRequests::KindFor({false}, {true}), Kind::HourglassBuyPopup);
  EXPECT_EQ(HourglassPopupRequests::KindFor({false}, {false}), Kind::ShopUnavailable);
  EXPECT_EQ(HourglassPopupRequests::KindFor({true}, {false}), Kind::HourglassBuyPopup) << "the calendar's first hourglass tip";
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::DailyPuzzle::hourglass_popups_test
