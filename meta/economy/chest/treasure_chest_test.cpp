/*
 * Runs the real chest, value and tutorial controllers over fakes for the board, shop, balances and
 * store, inside a small built scene. A test speaks for the outside world by pushing into the
 * fakes' subjects, then reads the recorded transactions, the counters and the scene's texts.
 * Credits and openings can be checked right after a call, but a flight and the count that follows
 * it need frames, which pass only when the test runs them. The last two tests leave the
 * controllers out and check the preferences store that keeps the chest's progress.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <filesystem>
#include <fstream>

#include "engine/io/preferences.h"
#include "engine/io/preferences_recovery.h"
#include "engine/scene/scene_builder.h"
#include "engine/testing/test_bed.h"
#include "meta/economy/chest/treasure_chest_controller.h"
#include "meta/economy/shop/shop_test_kit.h"
#include "platform/localisation/localisation_test_kit.h"
#include "platform/localisation/localization_manager.h"
#include "platform/testing/platform_test_kit.h"

namespace Lettora::Scripts::Runtime::TreasureChest {
namespace treasure_chest_test {

using Currencies::CurrencyType;
using Reason = Currencies::CurrencyUpdateReason;
using Update = Currencies::CurrencyUpdate;

// Goes through the button's own pointer handler, so how the button treats a click is part of what
// is tested.
void Click(engine::scene::Button& button) {
  engine::scene::PointerEventData data;
  button.OnPointerClick(data);
}

// Only the integer settings carry values; every other kind answers empty, zero or false. The map
// is public so that a test can change a limit.
class Limits final : public ::DefaultConfig::Runtime::IConfigValuesService {
 public:
  // The transparent comparator lets find take a string_view without building a string. Most
  // expected numbers below come from these limits, such as the 300 in "240/300".
  std::map<std::string, int32_t, std::less<>> ints{
      {"treasure_chest_min_value", 300}, {"treasure_chest_max_value", 500}, {"treasure_chest_min_level", 2}};
  std::string GetStringValue(std::string_view) const override { return {}; }
  int64_t GetLongValue(std::string_view) const override { return 0; }
  bool HasStringValue(std::string_view) const override { return false; }
  bool HasIntValue(std::string_view key) const override { return ints.find(key) != ints.end(); }
  // A missing key reads as 0, the same as a stored 0; HasIntValue tells the two apart.
  int32_t GetIntValue(std::string_view key) const override {
    auto found = ints.find(key);
    return found == ints.end() ? 0 : found->second;
  }
  double GetDoubleValue(std::string_view) const override { return 0; }
  double GetFloatValue(std::string_view) const override { return 0; }
  bool GetBoolValue(std::string_view) const override { return false; }
};

/// Balances that apply the one rule (never below 0) and publish every accepted change.
class Balances final : public Currencies::ICurrenciesCurrentValueController,
                       public Currencies::ICurrenciesBalanceController,
                       public Currencies::ICurrencyUpdateStream {
 public:
  void Init() override {}
  const engine::rx::IReadOnlyReactiveProperty<int32_t>& CurrencyCurrentValue(CurrencyType type) const override {
    return values[type];
  }
  const std::vector<CurrencyType>& CurrencyTypes() const override { return types; }
  std::string GetBalancePrefKey(CurrencyType) const override { return {}; }
  std::string GetCurrencyName(CurrencyType) const override { return {}; }
  // The sum is made in 64 bits, so the test for a negative result sees the true number. A refused
  // change leaves no trace in value, log or stream, while reaching exactly 0 is accepted, as when
  // 350 is taken from 350. The value is set before the update goes out, so a subscriber that reads
  // the balance back finds the new amount.
  void TryTransaction(CurrencyType type, Reason reason, int32_t amount) override {
    const int64_t next = static_cast<int64_t>(values[type].Value()) + amount;
    if (next < 0) return;
    values[type].SetValue(static_cast<int32_t>(next));
    const Update update{reason, type, amount, static_cast<int32_t>(next)};
    log.push_back(update);
    updates.OnNext(update);
  }
  // Publishes like a transaction but stays out of the log, which therefore holds only what was
  // asked through TryTransaction.
  void Load(CurrencyType type, int32_t amount) {
    values[type].SetValue(amount);
    updates.OnNext({Reason::Loading, type, amount, amount});
  }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<Update> o) override {
    return updates.SubscribeObserver(std::move(o));
  }
  std::vector<Update> log;

 private:
  // Mutable because the const getter creates a missing balance on first use. A map keeps its
  // elements in place when others are added, so the references handed out stay valid.
  mutable std::map<CurrencyType, engine::rx::ReactiveProperty<int32_t>> values;
  std::vector<CurrencyType> types{CurrencyType::Coins, CurrencyType::Safe};
  engine::rx::Subject<Update> updates;
};

// The using-declaration settles which SubscribeObserver a call on this class means.
class LoadingDone final : public Loading::ILoadingCompletedStream, public PlatformTestKit::SignalSource<engine::rx::Unit> {
 public:
  using PlatformTestKit::SignalSource<engine::rx::Unit>::SubscribeObserver;
};

// Counts the requests to show or hide the chest and plays nothing. It does not report
// ShowChestCompleted by itself, so a test waiting for the chest's arrival must push showCompleted.
class Board final : public ITreasureChestBoard {
 public:
  engine::rx::Observable<int32_t> GridTreasureAmount() const override { return grids.AsObservable(); }
  engine::rx::Observable<ChestDisplayNotice> DisplayNotices() const override { return notices.AsObservable(); }
  engine::rx::Observable<engine::rx::Unit> ShowChestCompleted() const override { return showCompleted.AsObservable(); }
  void PlayShowChest() override { ++shows; }
  void PlayHideChest() override { ++hides; }
  bool IsActionAllowed() const override { return true; }
  bool TipBoxShown() const override { return tipBox; }
  const engine::scene::Camera* BoardCamera() const override { return nullptr; }
  bool tipBox = false;
  engine::rx::Subject<int32_t> grids;
  engine::rx::Subject<ChestDisplayNotice> notices;
  engine::rx::Subject<engine::rx::Unit> showCompleted;
  int shows = 0, hides = 0;
};

class KeyShop final : public Runtime::Shop::IShopController, public Common::IObservable<Runtime::Shop::TreasureChestKeyPurchased> {
 public:
  const engine::rx::IReadOnlyReactiveProperty<std::string>& ProductIdPurchaseIntent() const override { return intent; }
  // Notes the product and goes no further. A purchase succeeds only when the test pushes into
  // keys, which leaves room to send a failure or a pending notice first.
  void AddPurchaseIntent(const std::string& productId) override { asked.push_back(productId); }
  const engine::rx::IReadOnlyReactiveProperty<bool>& PurchaseOnGoing() const override { return onGoing; }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<Runtime::Shop::TreasureChestKeyPurchased> o) override {
    return keys.SubscribeObserver(std::move(o));
  }
  std::vector<std::string> asked;
  engine::rx::Subject<Runtime::Shop::TreasureChestKeyPurchased> keys;

 private:
  engine::rx::ReactiveProperty<std::string> intent{std::string()};
  engine::rx::ReactiveProperty<bool> onGoing{false};
};

/// A catalogue that sells only the chest's key, at the price the store gave it.
class KeyCatalogue final : public Runtime::Shop::IShopRemoteConfigurationService {
 public:
  // Gives the product its id but no price, so a test can tell the time before pricing from the
  // time after. The product is shared, so a price set later through config is seen by the
  // controller too.
  KeyCatalogue() {
    auto key = std::make_shared<Runtime::Shop::ShopProduct>();
    key->Id = TreasureChestController::GetTreasureChestProductId();
    config.Products.push_back(key);
  }
  const Runtime::Shop::ShopRemoteConfiguration& ShopRemoteConfig() const override { return config; }
  std::optional<int32_t> GetCurrencyAmountFromProduct(std::string_view, CurrencyType) const override { return std::nullopt; }
  bool ShowStarterPack() const override { return false; }
  Runtime::Shop::ShopProductPtr GetStopAdsSpecialOfferProduct() const override { return nullptr; }
  Runtime::Shop::ShopRemoteConfiguration config;
};

/// The chest's controllers over fakes, with the chest's scene parts in a small scene.
struct ChestBed {
  // First member, so destroyed last: the views, zones and cells below point into the scene it
  // keeps.
  engine::testing::TestBed bed;
  std::shared_ptr<Limits> config = std::make_shared<Limits>();
  std::shared_ptr<Balances> balances = std::make_shared<Balances>();
  std::shared_ptr<Board> board = std::make_shared<Board>();
  std::shared_ptr<KeyShop> shop = std::make_shared<KeyShop>();
  std::shared_ptr<Runtime::Shop::testkit::RecordingAnimations> animations = std::make_shared<Runtime::Shop::testkit::RecordingAnimations>();
  std::shared_ptr<LoadingDone> loading;
  std::shared_ptr<PlatformTestKit::SignalSource<engine::sdk::PurchaseFailure>> failures =
      std::make_shared<PlatformTestKit::SignalSource<engine::sdk::PurchaseFailure>>(false);
  std::shared_ptr<PlatformTestKit::SignalSource<engine::sdk::PendingPurchase>> pending =
      std::make_shared<PlatformTestKit::SignalSource<engine::sdk::PendingPurchase>>(false);
  std::shared_ptr<PlatformTestKit::SignalSource<::Shop::IAPInitializedInfo>> storeReady =
      std::make_shared<PlatformTestKit::SignalSource<::Shop::IAPInitializedInfo>>(false);
  std::shared_ptr<KeyCatalogue> catalogue = std::make_shared<KeyCatalogue>();
  std::shared_ptr<engine::rx::ReactiveProperty<::User::CurrentUserSaveData<float>>> save;
  std::shared_ptr<::Localization::LocalizationManager> localization;
  std::shared_ptr<TreasureChestValueController> value;
  std::shared_ptr<TreasureChestTutorialController> tutorial;
  std::shared_ptr<TreasureChestController> chest;
  std::shared_ptr<InGameTreasureChestExposer> view;
  std::shared_ptr<TreasureChestTooltipZoneExposer> simpleZone, buyZone;
  std::shared_ptr<const engine::scene::Prefab> coinTemplate;
  std::vector<engine::scene::GameObject*> cells;
  engine::scene::Scene* scene = nullptr;

  // The defaults describe a player well past the chest's level with all four tooltips done, so
  // nothing opens by itself unless a test asks for an earlier step.
  explicit ChestBed(int32_t safe, int32_t maxLevelIndexCompleted = 5, int32_t completedStep = 4) {
    bed.Log();
    // Stored before the tutorial controller is created, so that it starts from this step.
    bed.Preferences()->SetInt(TreasureChestTutorialController::kCompletedStepKey, completedStep);
    auto user = std::make_shared<::User::UserSaveData<float>>(::User::UserSaveData<float>::Dictionary{});
    user->MaxLevelIndexCompleted(maxLevelIndexCompleted);
    save = std::make_shared<engine::rx::ReactiveProperty<::User::CurrentUserSaveData<float>>>(
        ::User::CurrentUserSaveData<float>{user});
    localization = std::make_shared<::Localization::LocalizationManager>(
        std::make_shared<::Localization::test_kit::RecordingLanguageService>(),
        std::make_shared<::Localization::test_kit::GameLanguages>(), bed.SharedClocks());
    // Loads the game's own text table, so the tests can compare a tooltip with the text under its
    // key instead of repeating the wording.
    localization->LoadFromString("en_US", ::Localization::test_kit::ReadGameTable());
    loading = std::make_shared<LoadingDone>();
    // The builder adds nothing to the coin, so its copies are bare objects without timelines of
    // their own.
    coinTemplate = std::make_shared<const engine::scene::Prefab>("Coin", false, [](engine::scene::SceneBuilder&, engine::scene::GameObject&) {});
    scene = &bed.Load([this](engine::scene::SceneBuilder& b) {
      auto& root = b.Object("Chest");
      // The shared pointer is built on an empty owner and so never deletes: the component belongs
      // to the scene. The zones below are made the same way.
      view = std::shared_ptr<InGameTreasureChestExposer>(std::shared_ptr<void>(), &root.AddComponent<InGameTreasureChestExposer>());
      // Only part of the view is filled. Timelines, coin layer, end position and cameras stay
      // unset, so these tests take the flight down the paths that do without them.
      view->Button = &b.Object("Button", &root).AddComponent<engine::scene::Button>();
      view->Amount = &b.Object("Amount", &root).AddComponent<engine::scene::Text>();
      view->OpenedChestImage = &b.Object("Opened", &root);
      view->OpenedFullChestImage = &b.Object("Full", &root);
      view->CoinRejectedParticleSystem = &b.Object("Rejected", &root).AddComponent<engine::scene::ParticleSystem>();
      for (auto* zone : {&simpleZone, &buyZone}) {
        auto& z = b.Object("Zone", &root);
        *zone = std::shared_ptr<TreasureChestTooltipZoneExposer>(std::shared_ptr<void>(),
                                                                 &z.AddComponent<TreasureChestTooltipZoneExposer>());
        (*zone)->Root = &z;
        (*zone)->Text = &b.Object("Text", &z).AddComponent<engine::scene::Text>();
        (*zone)->Button = &b.Object("Close", &z).AddComponent<engine::scene::Button>();
        (*zone)->SecondButton = &b.Object("Buy", &z).AddComponent<engine::scene::Button>();
        (*zone)->SecondButtonText = &b.Object("Price", &z).AddComponent<engine::scene::Text>();
      }
      // The price written in the scene, which stands until the store has priced the key.
      buyZone->SecondButtonText->SetText("$1.99");
      for (int i = 0; i < 3; ++i) cells.push_back(&b.Object("Cell" + std::to_string(i), &root));
    });
    value = std::make_shared<TreasureChestValueController>(config, balances, balances, loading);
    tutorial = std::make_shared<TreasureChestTutorialController>(bed.Preferences(), localization, simpleZone, buyZone);
    chest = std::make_shared<TreasureChestController>(TreasureChestController::Dependencies{
        .value = value,
        .tutorial = tutorial,
        .board = board,
        .shop = shop,
        .keyPurchases = shop,
        .purchaseFailures = failures,
        .purchasesLeftPending = pending,
        .storeReady = storeReady,
        .catalogue = catalogue,
        .animations = animations,
        .updates = balances,
        .loadingCompleted = loading,
        .currentSave = save,
        .localization = localization,
        .tweens = bed.SharedTweens(),
        .chest = view,
        .sounds = nullptr,
        .lightVibration = nullptr});
    // The same order as in the installer: the chest subscribes before the value controller can
    // announce any content.
    chest->Initialize();
    value->Initialize();
    tutorial->Initialize();
    // The content must be loaded before loading completes, because that first completion is when
    // an amount above the maximum is cut down.
    balances->Load(CurrencyType::Safe, safe);
    loading->Push();
  }
  // Ends the controllers in the reverse of their start, while the bed and the fakes still exist,
  // since members are destroyed only after this body.
  ~ChestBed() {
    tutorial->Dispose();
    value->Dispose();
    chest->Dispose();
  }
  /// `count` coins of 1 from the test's cell places, one place each while they last.
  std::vector<CoinToCollect> Coins(int count) {
    std::vector<CoinToCollect> coins;
    for (int i = 0; i < count; ++i) {
      CoinToCollect coin;
      coin.CoinObjectTemplate = coinTemplate;
      // Wraps round the three cells: five coins would take cells 0, 1, 2, 0 and 1.
      coin.CoinContainer = cells[static_cast<size_t>(i) % cells.size()];
      coins.push_back(coin);
    }
    return coins;
  }
  /// One coin worth `amount`, from the first cell's place.
  std::vector<CoinToCollect> CoinsWorth(int32_t amount) {
    // Puts the whole amount on one object, so large sums can be tested with a single flight.
    CoinToCollect coin;
    coin.CoinAmount = amount;
    coin.CoinObjectTemplate = coinTemplate;
    coin.CoinContainer = cells[0];
    return {coin};
  }
  std::string Text() const { return view->Amount->GetText(); }
};

// Follows single hand-overs around both limits, from the credit through the landing to the shown
// text.
TEST(TreasureChestFill, ContentLimitsAndRejectedCoinsFollowTheMaximum) {
  struct Case {
    const char* name;
    int32_t before, collected;
    int32_t credited, rejected;
    TreasureChestFillState state;
    const char* text;
  };
  // In the overflowing case 450 leaves room for 50 of the 80 coins, so 50 are credited, 30 are
  // rejected and the chest reads "500/500". The denominator is the minimum until that is reached,
  // then the maximum: 299 shows "299/300" but 300 shows "300/500".
  const Case cases[] = {
      {"below the minimum", 200, 40, 40, 0, TreasureChestFillState::BelowMinimumLimit, "240/300"},
      {"one short of the minimum", 290, 9, 9, 0, TreasureChestFillState::BelowMinimumLimit, "299/300"},
      {"at the minimum", 290, 10, 10, 0, TreasureChestFillState::AboveMinimumLimit, "300/500"},
      {"above the minimum", 300, 20, 20, 0, TreasureChestFillState::AboveMinimumLimit, "320/500"},
      {"filled to the maximum", 450, 50, 50, 0, TreasureChestFillState::Full, "500/500"},
      {"overflowing the maximum", 450, 80, 50, 30, TreasureChestFillState::Full, "500/500"},
      {"already full", 500, 5, 0, 5, TreasureChestFillState::Full, "500/500"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new bed for each case, since the same cell handed over twice on one grid would count as a
    // repeat and be ignored.
    ChestBed t(c.before);
    t.balances->log.clear();
    t.chest->CollectCoins(t.CoinsWorth(c.collected));
    // A full chest must make no transaction at all, not one of amount 0.
    if (c.credited > 0) {
      ASSERT_EQ(t.balances->log.size(), 1u);
      EXPECT_EQ(t.balances->log[0], (Update{Reason::EarnFromGameGrid, CurrencyType::Safe, c.credited, c.before + c.credited}));
    } else {
      EXPECT_TRUE(t.balances->log.empty()) << "a full chest takes nothing";
    }
    EXPECT_EQ(TreasureChestController::RejectedCoins(c.collected, c.before, 500), c.rejected);
    // The burst holds one particle for each rejected coin. With none rejected, the particle system
    // is not looked at.
    if (c.rejected > 0) {
      EXPECT_EQ(t.view->CoinRejectedParticleSystem->MaxParticles(), c.rejected);
    }
    EXPECT_EQ(t.chest->DisplayedContent(), c.before) << "the display waits for the coins to land";
    bool complete = false;
    // Subscribing after the hand-over is early enough, because no frame passes before RunUntil.
    // The 600 frames are a ceiling that turns a flight which never ends into a failure.
    auto sub = t.chest->AsObservable().Subscribe([&](const TreasureChestsCollectCoinsAnimationComplete&) { complete = true; });
    ASSERT_TRUE(t.bed.RunUntil([&] { return complete; }, 600));
    t.bed.RunFrames(40);  // the count runs on for its half second
    EXPECT_EQ(t.chest->FillState().Value(), c.state);
    EXPECT_EQ(t.Text(), c.text);
    // The shop offers the key from the minimum on, not only when the chest is full.
    EXPECT_EQ(t.chest->KeyProductIsVisibleInShop().Value(), c.state != TreasureChestFillState::BelowMinimumLimit);
  }
}

TEST(TreasureChestFill, ExtremeContentsNeitherWrapNorGoNegative) {
  // A stored content at the 32-bit limit with a maximum at it: no room, nothing credited, nothing wraps.
  ChestBed t(0);
  t.config->ints["treasure_chest_max_value"] = INT32_MAX;
  // The bed has already started with 500, so the changed setting has to be read again before it
  // counts.
  t.value->ReadLimits();
  t.balances->Load(CurrencyType::Safe, INT32_MAX);
  t.balances->log.clear();
  // Adding the two amounts in 32 bits would overflow. The room above the content is 0, so nothing
  // may be credited.
  t.chest->CollectCoins(t.CoinsWorth(INT32_MAX));
  EXPECT_TRUE(t.balances->log.empty());
  EXPECT_EQ(t.value->CurrentAmount(), INT32_MAX);
  // With no room every coin is rejected, and a negative collected amount gives 0 rather than a
  // negative count.
  EXPECT_EQ(TreasureChestController::RejectedCoins(INT32_MAX, INT32_MAX, INT32_MAX), INT32_MAX);
  EXPECT_EQ(TreasureChestController::RejectedCoins(-5, 0, 500), 0);
}

TEST(TreasureChestFill, ALoweredMaximumCutsTheContentDownOnceLoaded) {
  ChestBed t(480);
  EXPECT_TRUE(t.balances->log.empty()) << "480 fits under the built-in 500";
  ChestBed lowered(0);
  lowered.config->ints["treasure_chest_max_value"] = 400;
  // A second start with the lower maximum: the content is cut at the first loading completion only.
  auto loading = std::make_shared<LoadingDone>();
  // Shares the balances with the bed's own value controller but listens to a separate loading
  // stream, so the pushes below reach this controller alone.
  auto value = std::make_shared<TreasureChestValueController>(lowered.config, lowered.balances, lowered.balances, loading);
  value->Initialize();
  lowered.balances->Load(CurrencyType::Safe, 480);
  lowered.balances->log.clear();
  loading->Push();
  loading->Push();
  // Two completions but one correction: 480 against a maximum of 400 is taken down by 80, and the
  // second push finds that work done.
  ASSERT_EQ(lowered.balances->log.size(), 1u);
  EXPECT_EQ(lowered.balances->log[0], (Update{Reason::TreasureChestNewMaxValue, CurrencyType::Safe, -80, 400}));
  // This controller is not the bed's, so the bed's destructor would not end its subscriptions.
  value->Dispose();
}

// Checks that a coin's place counts once per grid and that a hand-over finishes once, whatever is
// repeated.
TEST(TreasureChestCoins, AHandOverIsCreditedOnceAndFliesEachCoin) {
  ChestBed t(100);
  // Announces a new grid, from which point the handed-over places are counted afresh.
  t.board->grids.OnNext(3);
  t.balances->log.clear();
  auto coins = t.Coins(3);
  t.chest->CollectCoins(coins);
  t.chest->CollectCoins(coins);  // the same coins again, as a repeated frame would hand them
  t.chest->CollectCoins({});
  // Three calls leave one transaction of 3: the repeat is recognised by its places, and the empty
  // list brings no change.
  ASSERT_EQ(t.balances->log.size(), 1u);
  EXPECT_EQ(t.balances->log[0].Amount, 3);
  int completions = 0;
  auto sub = t.chest->AsObservable().Subscribe([&](const TreasureChestsCollectCoinsAnimationComplete&) { ++completions; });
  ASSERT_TRUE(t.bed.RunUntil([&] { return completions == 1; }, 600));
  for (auto* cell : t.cells) EXPECT_FALSE(cell->ActiveSelf()) << "each coin's place hides when its copy flies";
  t.bed.RunFrames(40);
  EXPECT_EQ(t.Text(), "103/300");
  // Waits well beyond the flight, so that a late second completion from the repeated or the empty
  // call would show up.
  t.bed.RunFrames(120);
  EXPECT_EQ(completions, 1);
  // A new grid's coins are new coins, even in the same places.
  t.board->grids.OnNext(1);
  // Uses the first cell again, already hidden by the earlier flight. The new grid has cleared the
  // memory of places, so 103 becomes 104 at once, before any frame runs.
  t.chest->CollectCoins(t.Coins(1));
  EXPECT_EQ(t.value->CurrentAmount(), 104);
}

// Checks the opening's event, its animation and the two bookings for each place a key can come
// from.
TEST(TreasureChestOpening, TheKeyMovesTheWholeContentIntoTheCoinsWithItsReward) {
  struct Case {
    const char* name;
    std::optional<PurchaseTreasureKeyFromLocation> from;
    Animations::AnimationSource source;
  };
  const Case cases[] = {
      {"from the shop", PurchaseTreasureKeyFromLocation::Shop, Animations::AnimationSource::Shop},
      {"from the game", PurchaseTreasureKeyFromLocation::InGame, Animations::AnimationSource::InGame},
      {"bought elsewhere", std::nullopt, Animations::AnimationSource::InGame},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ChestBed t(350);
    // Without a place nothing is asked through the chest, and the key simply arrives. The opening
    // then carries no place, yet the animation still needs a source and takes the in-game one.
    if (c.from) {
      t.chest->PurchaseTreasureKey(*c.from);
      EXPECT_EQ(t.shop->asked, std::vector<std::string>{TreasureChestController::GetTreasureChestProductId()});
    }
    std::vector<TreasureChestOpened> openings;
    auto sub = t.chest->Opened().Subscribe([&](const TreasureChestOpened& o) { openings.push_back(o); });
    t.balances->log.clear();
    t.shop->keys.OnNext({});
    ASSERT_EQ(openings.size(), 1u);
    EXPECT_EQ(openings[0], (TreasureChestOpened{350, c.from}));
    ASSERT_EQ(t.animations->played.size(), 1u);
    EXPECT_EQ(t.animations->played[0].Source, c.source);
    // Exactly two bookings, in this order: the safe goes from 350 to 0, then the coins from 0 to
    // 350.
    ASSERT_EQ(t.balances->log.size(), 2u);
    EXPECT_EQ(t.balances->log[0], (Update{Reason::SpendFromBuyingTreasureChestKey, CurrencyType::Safe, -350, 0}));
    EXPECT_EQ(t.balances->log[1], (Update{Reason::EarnFromOpeningTreasureChest, CurrencyType::Coins, 350, 350}));
    // No frame has run since the key arrived, so the text drops to zero at once instead of
    // counting down.
    EXPECT_EQ(t.Text(), "0/300");
  }
}

TEST(TreasureChestStatus, TheChestIsInPlayFromItsLevelAndActiveFromTheSecondTooltip) {
  struct Case {
    int32_t maxLevelIndexCompleted, completedStep;
    bool inPlay, active;
  };
  // With a minimum level of 2, a highest completed index of 0 keeps the chest out even when all
  // tooltips are done, while 1 brings it in. From there the step decides: 1 is not enough to be
  // active, 2 is.
  const Case cases[] = {{0, 4, false, false}, {1, 4, true, true}, {1, 1, true, false}, {1, 2, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "level " << c.maxLevelIndexCompleted << ", step " << c.completedStep);
    ChestBed t(0, c.maxLevelIndexCompleted, c.completedStep);
    EXPECT_EQ(t.chest->CoinsOnGridAvailable().Value(), c.inPlay);
    EXPECT_EQ(t.chest->Status().Value().Active, c.active);
    EXPECT_EQ(t.view->Button->IsInteractable(), c.active);
  }
}

// Checks that repeated notices act once and that the end of a level treats the chest differently
// from a plain hide.
TEST(TreasureChestDisplay, TheChestFollowsTheBonusButtonsOnlyWhileActive) {
  struct Case {
    const char* name;
    int32_t completedStep, gridCoins;
    std::vector<ChestDisplayNotice> notices;
    int shows, hides;
  };
  using N = ChestDisplayNotice;
  // The doubled notices in the first case count as one show and one hide. HidingAtLevelEnd leaves
  // the chest with 2 coins on the grid and hides it with 0. At step 1 the chest is not active, so
  // even a plain Showing is ignored.
  const Case cases[] = {
      {"in and out", 4, 1, {N::Showing, N::Showing, N::Hiding, N::Hiding}, 1, 1},
      {"kept at a level's end while the grid has coins", 4, 2, {N::Showing, N::HidingAtLevelEnd}, 1, 0},
      {"gone at a level's end without coins", 4, 0, {N::Showing, N::HidingAtLevelEnd}, 1, 1},
      {"not active yet: never shown", 1, 1, {N::Showing, N::Hiding}, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ChestBed t(0, 5, c.completedStep);
    // The amount goes first, because the notice at a level's end is judged by the latest grid.
    t.board->grids.OnNext(c.gridCoins);
    for (auto notice : c.notices) t.board->notices.OnNext(notice);
    EXPECT_EQ(t.board->shows, c.shows);
    EXPECT_EQ(t.board->hides, c.hides);
  }
}

// Walks one player through all four tooltips in a single bed, so each block depends on the step
// left by the one before.
TEST(TreasureChestTooltips, EachOpensOnceByItselfInOrderAndTapsNeverMoveTheStep) {
  ChestBed t(0, 5, 0);
  std::vector<TreasureChestTooltipClosed> closed;
  auto sub = t.chest->TooltipClosed().Subscribe([&](const TreasureChestTooltipClosed& c) { closed.push_back(c); });
  EXPECT_FALSE(t.chest->TryToDisplayTutorialEnterLevel()) << "no chest coins on this grid";
  t.board->grids.OnNext(2);
  t.board->tipBox = true;
  EXPECT_FALSE(t.chest->TryToDisplayTutorialEnterLevel()) << "a tip box first: one tip at a time";
  EXPECT_FALSE(t.tutorial->IsDisplayingTutorial());
  t.board->tipBox = false;
  ASSERT_TRUE(t.chest->TryToDisplayTutorialEnterLevel());
  EXPECT_FALSE(t.chest->TryToDisplayTutorialEnterLevel()) << "one on screen already";
  EXPECT_EQ(t.simpleZone->Text->GetText(), t.localization->Get("Tutorial_treasure_chest_tooltip_1"));
  // Closing the tooltip is what completes its step, here from 0 to 1.
  Click(*t.simpleZone->Button);
  EXPECT_EQ(t.tutorial->GetTreasureChestCompletedStep(), 1);
  EXPECT_FALSE(t.chest->Status().Value().Active);

  // Answers true although no tooltip is on screen yet: it has asked the board for the chest and
  // waits for its arrival.
  ASSERT_TRUE(t.chest->TryToDisplayTutorialBeforeCollect());
  EXPECT_EQ(t.board->shows, 1) << "the chest comes beside the grid first";
  EXPECT_FALSE(t.tutorial->IsDisplayingTutorial());
  // Plays the board's part by reporting that the chest has arrived, which lets the waiting tooltip
  // open.
  t.board->showCompleted.OnNext({});
  ASSERT_TRUE(t.tutorial->IsDisplayingTutorial());
  // Looks only for the minimum of 300 inside the text, not for the whole sentence.
  EXPECT_NE(t.simpleZone->Text->GetText().find("300"), std::string::npos) << t.simpleZone->Text->GetText();
  Click(*t.simpleZone->Button);
  EXPECT_EQ(t.tutorial->GetTreasureChestCompletedStep(), 2);
  EXPECT_TRUE(t.chest->Status().Value().Active) << "active from the second tooltip on";

  // A tap while below the minimum shows tooltip 2 again and leaves the step.
  Click(*t.view->Button);
  ASSERT_TRUE(t.tutorial->IsDisplayingTutorial());
  Click(*t.simpleZone->Button);
  // A tooltip opened by a tap says so in its open reason; the step stays at 2, as only those that
  // open by themselves may move it on.
  EXPECT_EQ(closed.back(), (TreasureChestTooltipClosed{2, TreasureChestTooltipOpenReason::UserClickedOnTreasureChest,
                                                       TreasureChestTooltipClosedReason::ClassicClose}));
  EXPECT_EQ(t.tutorial->GetTreasureChestCompletedStep(), 2);

  EXPECT_FALSE(t.chest->TryToDisplayTutorialAfterCollect()) << "below the minimum";
  // Fills the chest from 0 to 500 in one go, so the third and the fourth tooltip are both due and
  // their order can be seen.
  t.chest->CollectCoins(t.CoinsWorth(500));
  bool landed = false;
  auto landing = t.chest->AsObservable().Subscribe([&](const TreasureChestsCollectCoinsAnimationComplete&) { landed = true; });
  ASSERT_TRUE(t.bed.RunUntil([&] { return landed; }, 600));
  t.bed.RunFrames(40);
  ASSERT_TRUE(t.chest->TryToDisplayTutorialAfterCollect());
  EXPECT_EQ(t.buyZone->Text->GetText(), t.localization->Get("Tutorial_treasure_chest_tooltip_3_v2", "", {"500"}));
  Click(*t.buyZone->Button);
  ASSERT_TRUE(t.chest->TryToDisplayTutorialAfterCollect()) << "full: the fourth follows";
  // The price is the scene's own, as the store never became ready in this test.
  EXPECT_EQ(t.buyZone->Text->GetText(), t.localization->Get("Tutorial_treasure_chest_tooltip_4_v2", "", {"500", "$1.99"}));
  // The second button closes the tooltip and asks for the key in one click, and still counts the
  // fourth step as done.
  Click(*t.buyZone->SecondButton);
  EXPECT_EQ(closed.back().CloseReason, TreasureChestTooltipClosedReason::WantBuyKey);
  EXPECT_EQ(t.tutorial->GetTreasureChestCompletedStep(), 4);
  EXPECT_EQ(t.shop->asked, std::vector<std::string>{TreasureChestController::GetTreasureChestProductId()});
  // All four steps are done, so nothing opens by itself any more, although the chest is still
  // full. A step beyond the fourth is a programming error and throws.
  EXPECT_FALSE(t.chest->TryToDisplayTutorialAfterCollect());
  EXPECT_THROW(t.tutorial->DisplayTutorialTooltip(5, TreasureChestTooltipOpenReason::Automatic, 0, 0), std::logic_error);
}

TEST(TreasureChestTooltips, AFailedOrPendingPurchaseFromTheTooltipLeavesTheNextOneToTheShop) {
  const std::string key = TreasureChestController::GetTreasureChestProductId();
  // A pending notice carries a whole product and a failure only an id, so the key has to be
  // recognised in both forms.
  engine::sdk::StoreProduct keyProduct;
  keyProduct.id = key;
  engine::sdk::StoreProduct other;
  other.id = "coins";
  struct Case {
    const char* name;
    std::function<void(ChestBed&)> answer;
    Animations::AnimationSource opening;
  };
  // A failure or a pending notice for the key ends the wait begun at the tooltip, and a key that
  // arrives afterwards counts as the shop's. A notice for another product must change nothing, and
  // without any answer the key still belongs to the game screen.
  const Case cases[] = {
      {"failed", [&](ChestBed& t) { t.failures->Push({key, std::nullopt, engine::sdk::PurchaseFailureReason::Unknown}); },
       Animations::AnimationSource::Shop},
      {"left pending", [&](ChestBed& t) { t.pending->Push({keyProduct, "t1"}); }, Animations::AnimationSource::Shop},
      {"another product left pending", [&](ChestBed& t) { t.pending->Push({other, "t2"}); },
       Animations::AnimationSource::InGame},
      {"answered later", [](ChestBed&) {}, Animations::AnimationSource::InGame},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChestBed t(500, 5, 4);
    // With 500 coins and all steps done, a tap opens the tooltip on the buying zone, whose second
    // button then asks for the key.
    Click(*t.view->Button);
    ASSERT_TRUE(t.tutorial->IsDisplayingTutorial());
    Click(*t.buyZone->SecondButton);
    // The answer must come before the key: the test is about what a later purchase is credited to.
    c.answer(t);
    t.shop->keys.OnNext({});
    ASSERT_EQ(t.animations->played.size(), 1u);
    EXPECT_EQ(t.animations->played[0].Source, c.opening);
  }
}

TEST(TreasureChestTooltips, TheBuyButtonReadsTheKeysPriceEachTimeTheStoreIsReady) {
  ChestBed t(500, 5, 4);
  t.storeReady->Push({true});
  EXPECT_EQ(t.buyZone->SecondButtonText->GetText(), "$1.99") << "a key the store did not price keeps the scene's text";
  // Changes the catalogue the controller already holds. The button is not touched yet, since the
  // price is read when the store reports ready.
  t.catalogue->config.Products[0]->PriceString = "1,99 €";
  t.storeReady->Push({false});
  EXPECT_EQ(t.buyZone->SecondButtonText->GetText(), "$1.99") << "a store that failed is not ready";
  t.storeReady->Push({true});
  EXPECT_EQ(t.buyZone->SecondButtonText->GetText(), "1,99 €");
  // The new price reaches not only the button but also the tooltip's text, which is put together
  // when it opens.
  Click(*t.view->Button);
  EXPECT_EQ(t.buyZone->Text->GetText(), t.localization->Get("Tutorial_treasure_chest_tooltip_4_v2", "", {"500", "1,99 €"}));
}

TEST(TreasureChestSave, ADamagedPreferencesFileIsKeptAsideAndTheChestStartsClean) {
  // The chest's progress and content live in the preferences, which keep a damaged file aside.
  engine::testing::TestBed bed;
  // Kept by reference so that the error written while opening the file can be counted afterwards.
  auto& log = bed.Log();
  const auto path = bed.DataFolder() / "prefs.db";
  // The stream is a temporary, destroyed at the end of this statement, so the file is flushed and
  // closed before the store opens it.
  std::ofstream(path, std::ios::binary) << "treasure_chest_completed_step=3 \x01\x02 not a store";
  auto opened = engine::io::OpenPreferences(path);
  ASSERT_EQ(opened.fallback, engine::io::PreferencesFallback::FreshStore);
  EXPECT_TRUE(std::filesystem::exists(opened.keptAs));
  EXPECT_EQ(log.Count(engine::core::LogLevel::Error), 1u);
  // The 3 readable in the damaged bytes is not picked up: the fresh store has no such key and
  // answers with the default of 0.
  EXPECT_EQ(opened.store->GetInt(TreasureChestTutorialController::kCompletedStepKey, 0), 0);
}

TEST(TreasureChestSave, ExtremeValuesRoundTripThroughTheStore) {
  engine::testing::TestBed bed;
  bed.Log();
  const auto path = bed.DataFolder() / "prefs.db";
  // All rounds use the same file, so from the second on each value also has to replace the one
  // before.
  for (int32_t value : {INT32_MIN, -1, 0, 4, INT32_MAX}) {
    SCOPED_TRACE(value);
    {
      // The inner block destroys the first store before the file is opened again, so the values
      // read below come from disk and not from memory.
      auto opened = engine::io::OpenPreferences(path);
      opened.store->SetInt(TreasureChestTutorialController::kCompletedStepKey, value);
      opened.store->SetInt("currency_7", value);
      ASSERT_TRUE(opened.store->Save().Ok());
    }
    auto reopened = engine::io::OpenPreferences(path);
    EXPECT_EQ(reopened.fallback, engine::io::PreferencesFallback::None);
    // The default of 7 is none of the tested values, so a lost key cannot pass for a stored one.
    EXPECT_EQ(reopened.store->GetInt(TreasureChestTutorialController::kCompletedStepKey, 7), value);
    EXPECT_EQ(reopened.store->GetInt("currency_7", 7), value);
  }
}

}  // namespace treasure_chest_test
}  // namespace Lettora::Scripts::Runtime::TreasureChest
