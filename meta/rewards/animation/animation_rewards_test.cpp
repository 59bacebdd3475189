/*
 * Drives the reward animation controller over a built layer and checks what it shows, publishes,
 * plays and lets go of. RewardLayer builds the scene, binds recording doubles in the container and
 * subscribes to the controller's streams, so a test starts a request, advances the bed and reads
 * the recorded statuses, counters and scene objects. Setup runs just the configuration step, while
 * WaitForRewardAnimation runs a whole animation and returns a task that finishes as the bed moves
 * on. Steps of time add up within a test, so each assertion depends on the steps before it. The
 * last test leaves the doubles and loads the packaged pictures by the keys the bundles and avatars
 * use.
 */
#include "meta/rewards/animation/animation_rewards.h"
#include "meta/rewards/animation/animation_rewards_bundle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/clocks.h"
#include "engine/di/container.h"
#include "engine/io/asset_loader.h"
#include "engine/io/data_paths.h"
#include "engine/scene/audio.h"
#include "engine/testing/borrow.h"
#include "engine/testing/test_bed.h"
#include "engine/tween/tween_manager.h"
#include "foundations/controllers/binding_extensions.h"
#include "platform/localisation/localisation_test_kit.h"
#include "platform/localisation/localization_manager.h"

namespace Lettora::Scripts::Runtime::Animations {
namespace {

using Currencies::CurrencyType;
using Entities::AnimationType;
using engine::tasks::CancellationToken;
using engine::tasks::CancellationTokenSource;
using Button = AnimationRewards::IAnimationRewardsButton;
using engine::scene::GameObject;

/// Rewards as the tests hand them: a currency or a timed discount.
struct TestCurrency final : ::Rewardables::IRewardable {
  TestCurrency(CurrencyType type, int32_t amount) : type(type), amount(amount) {}
  int32_t GetRewardType() const override { return 1; }
  CurrencyType type;
  int32_t amount;
};
struct TestDiscount final : ::Rewardables::IRewardable {
  explicit TestDiscount(int32_t minutes) : minutes(minutes) {}
  int32_t GetRewardType() const override { return 4; }
  int32_t minutes;
};
// Neither a currency nor a timed discount to Reader. The special offer carries it beside its
// coins, so the animation has to search the list: {TestStopAds, Coins(500)} reads "No ads and 500
// coins", and TestStopAds alone is an error.
struct TestStopAds final : ::Rewardables::IRewardable {
  int32_t GetRewardType() const override { return 3; }
};
::Rewardables::RewardablePtr Coins(int32_t amount) { return std::make_shared<TestCurrency>(CurrencyType::Coins, amount); }
::Rewardables::RewardablePtr Of(CurrencyType type, int32_t amount) { return std::make_shared<TestCurrency>(type, amount); }
::Rewardables::RewardablePtr Discount(int32_t minutes) { return std::make_shared<TestDiscount>(minutes); }

// Tells rewards apart by their class through dynamic_cast, so the numbers from GetRewardType play
// no part here. A reward of another class gives an empty optional, which the setup turns into its
// "not a currency" or "not a timed discount" error.
struct Reader final : IAnimationRewardReader {
  Common::Optional<ShownCurrency> AsCurrency(const ::Rewardables::IRewardable& reward) const override {
    if (auto* currency = dynamic_cast<const TestCurrency*>(&reward)) {
      return Common::Optionals::Of(ShownCurrency{currency->type, currency->amount});
    }
    return Common::Optionals::Empty<ShownCurrency>();
  }
  Common::Optional<int32_t> TimedDiscountMinutes(const ::Rewardables::IRewardable& reward) const override {
    if (auto* discount = dynamic_cast<const TestDiscount*>(&reward)) return Common::Optionals::Of(discount->minutes);
    return Common::Optionals::Empty<int32_t>();
  }
};
// Puts both arguments into the texts, so a test sees which discount type and length the animation
// asked for: GiftReveal with Discount(60) gives "title 3" and "for 60 min", where 3 is the number
// of the TimedDiscountType.
struct DiscountTexts final : ITimedDiscountTexts {
  std::pair<std::string, std::string> GetLocalizationText(TimedDiscountType type, int32_t minutes) const override {
    return {"title " + std::to_string(static_cast<int>(type)), "for " + std::to_string(minutes) + " min"};
  }
};
// Builds each name from the enum's number, so an expected text such as "+40 name1" shows that the
// animation looked up Coins and not another currency.
struct Names final : Currencies::ICurrenciesCurrentValueController {
  void Init() override {}
  // One property serves all currencies, so no test can tell balances apart by type through this
  // double.
  const engine::rx::IReadOnlyReactiveProperty<int32_t>& CurrencyCurrentValue(CurrencyType) const override { return value; }
  const std::vector<CurrencyType>& CurrencyTypes() const override { return Currencies::AllCurrencyTypes(); }
  std::string GetBalancePrefKey(CurrencyType) const override { return {}; }
  std::string GetCurrencyName(CurrencyType type) const override { return "name" + std::to_string(static_cast<int>(type)); }
  engine::rx::ReactiveProperty<int32_t> value;
};
/// Loads that end at once: an asset made from its key, or a failure for a key naming "missing".
template <class T>
struct KeyedAssets final : Brovik::Common::Addressables::IAddressables<T> {
  // A handle that is finished from the moment it is returned, so a load costs no waiting on its
  // own. Success depends only on whether an asset was set, which is why T has to be comparable
  // with nullptr.
  struct Load final : Brovik::Common::Addressables::IAddressableHandle<T> {
    std::string key;
    T asset;
    bool IsDone() const override { return true; }
    bool Succeeded() const override { return asset != nullptr; }
    T Asset() const override { return asset; }
    // Builds a new exception at each call, also for a load that succeeded, so it has a meaning
    // only once Succeeded() is false.
    std::exception_ptr OperationException() const override {
      return std::make_exception_ptr(Brovik::Common::Addressables::AddressableLoadException(key, "missing"));
    }
    // Does nothing, so the asset stays readable after a release; what was let go of shows only in
    // the loader's own count or in a repeated entry in keys.
    void Release() override {}
  };
  // Has to be set before the first load of a key without "missing", because calling an empty
  // std::function throws. MakeSprites and MakeObjects set it at once.
  std::function<T(const std::string&)> make;
  // Every requested key in order, with failures and repeats included, so the tests can check both
  // the order of loads and that a picture was asked for just once.
  std::vector<std::string> keys;
  std::shared_ptr<Brovik::Common::Addressables::IAddressableHandle<T>> LoadAssetAsync(const std::string& key) override {
    keys.push_back(key);
    auto load = std::make_shared<Load>();
    load->key = key;
    // The word may stand anywhere, so "avatars/missing 2" fails as well as "missing". A failing
    // key still gets a handle, never null; it just has no asset.
    if (key.find("missing") == std::string::npos) load->asset = make(key);
    return load;
  }
};
using PrefabRef = std::shared_ptr<const engine::scene::Prefab>;
// Each sprite carries the key it was loaded by, which lets a test tell which load reached an
// image. Every load makes a new sprite, so two loads of one key are equal by key but not by
// pointer.
std::shared_ptr<KeyedAssets<engine::scene::SpriteRef>> MakeSprites() {
  auto sprites = std::make_shared<KeyedAssets<engine::scene::SpriteRef>>();
  sprites->make = [](const std::string& key) {
    auto sprite = std::make_shared<engine::scene::Sprite>();
    sprite->key = key;
    return engine::scene::SpriteRef(sprite);
  };
  return sprites;
}
// The prefab takes its key as its name and builds nothing inside, so a copy placed in the scene
// can be recognised by its name alone, as the bundle test does with "bundles/gold_base".
std::shared_ptr<KeyedAssets<PrefabRef>> MakeObjects() {
  auto objects = std::make_shared<KeyedAssets<PrefabRef>>();
  objects->make = [](const std::string& key) {
    return std::make_shared<const engine::scene::Prefab>(key, true, [](engine::scene::SceneBuilder&, GameObject&) {});
  };
  return objects;
}

/// A layer button that records what the animation asks of it.
struct RecordingButton final : Button {
  // The counters only grow and the reset of the layer does not touch them, so a count covers the
  // whole life of its RewardLayer.
  void PlayDiscountTimeline() override { ++discounts; }
  void PlayUpdateTimeline() override { ++updates; }
  void SetActive(bool value) override { active = value; }
  int discounts = 0, updates = 0;
  bool active = false;
};

// A table with one language column. A key that has no row here is shown as the key itself, which
// the bundle test relies on when it expects "Rewards_Bundle_Description".
constexpr const char* kTexts =
    "Key,en_US\n"
    "Rewards_Hint_Description,{0} hints\n"
    "Rewards_Reveal_Description,{0} reveals\n"
    "Rewards_Shuffle_Description,{0} shuffles\n"
    "Rewards_Coins_Description,{0} coins\n"
    "FlashSales_Popup_Title,Flash sale\n"
    "FlashSales_Popup_Desc,Prices cut\n"
    "TripleStars_Popup_Desc,Three stars\n"
    "Hourglass_name,hourglass\n"
    "Hourglass_name_plural,hourglasses\n"
    "Rewards_Hourglass_Description,{0} more seconds\n"
    "InfiniteHourGlass_Name,Endless hourglass\n"
    "InfiniteHourglass_purchased_mesage,Time without end\n"
    "StopAdsPopup_Title,No more ads\n"
    "StopAdsSpecialOffer_Purchased,No ads and {0} coins\n"
    "Shop_StopAd_PurchasedMessage,Ads are gone\n";

/// The layer with timelines of 1.3 s (1 s at the layer's speed) and a controller made by the container.
struct RewardLayer {
  /// With `flights`, the coin kinds fly coins through a camera that draws nothing of the layer, as the game's do.
  /// With `layerButtons`, the layer keeps the buttons it built, which the bundle's bonuses fly to.
  explicit RewardLayer(const std::string& language = "en_US", bool flights = false, bool layerButtons = false) {
    std::string table = kTexts;
    // Renames just the column in the header, "Key,en_US" to "Key,de_DE" for example, by replacing
    // the five characters of the first match. The texts stay English, so a test of another
    // language can look only at what depends on the language, such as muted tracks.
    if (language != "en_US") table.replace(table.find("en_US"), 5, language);
    localization->LoadFromString(language, table);
    // The first callback builds the scene and the second binds the container. That order matters:
    // the second one dereferences sounds and tests camera, which are both set by the first.
    bed.Load(
        [this, flights, layerButtons](engine::scene::SceneBuilder& b) {
          AnimationRewardsLayerLook look{.seconds = 1.3};
          if (flights) {
            GameObject& eye = b.Object("Camera");
            eye.GetTransform().SetPosition({0, 0, -10});
            // Sets the member and the look together. Without flights the member stays null, and
            // the binding further down uses that to decide whether a camera is offered at all.
            look.camera = camera = &eye.AddComponent<engine::scene::Camera>();
            look.camera->SetCullingMask(0);
            look.coinIcon = std::make_shared<engine::scene::Prefab>(
                "Coin", true, [](engine::scene::SceneBuilder& pb, GameObject& root) { pb.AddCanvasGroup(root); });
          }
          objects = BuildAnimationRewardsLayer(b, b.AddCanvas("Canvas").GetGameObject(), look);
          GameObject& audio = b.Object("Audio");
          sounds = &audio.AddComponent<Audio::AudioSignalsExposer>();
          // Makes a child object and a 0.2 s clip that share one name. The name is what the sound
          // test later reads from the audio events, so it has to differ from source to source. The
          // pointer refers to a component the scene owns.
          auto source = [&](const std::string& clip) {
            auto& played = b.Object(clip, &audio).AddComponent<engine::scene::AudioSource>();
            played.SetClip(std::make_shared<engine::scene::AudioClip>(engine::scene::AudioClip{clip, 0.2f}));
            return &played;
          };
          sounds->OpenGiftBox02 = source("open_gift_box");
          sounds->Reveal02 = source("reveal");
          sounds->AvatarOrCollectionRewardSounds = &b.Object("avatar", &audio).AddComponent<Audio::MultipleAudioSourcesExposer>();
          // Two sources are enough to show that the sounds take turns and start over: the third
          // avatar animation is heard as "avatar 1" again.
          sounds->AvatarOrCollectionRewardSounds->AudioSources = {source("avatar 1"), source("avatar 2")};
          AnimationRewardsExposer& e = *objects.exposer;
          // Leaves before the fields below are replaced, so the buttons, and the fallback sprite
          // as well, stay as the layer builder made them. Anything both modes need has to be set
          // above this line.
          if (layerButtons) return;
          // The exposer gets plain pointers to members of this RewardLayer, so the object must not
          // be copied or moved once it is built.
          e.inGameHint = &hint;
          e.inGameReveal = &reveal;
          e.inGameShuffle = &shuffle;
          e.tripleStars = &stars;
          e.bonusWords = &bonusWords;
          e.splashProfileButton = &profile;
          e.avatarFallbackSprite = fallback;
        },
        [this](engine::di::Container& c) {
          c.Bind<Currencies::ICurrenciesCurrentValueController>().FromInstance(std::make_shared<Names>());
          c.Bind<::Localization::ILocalizationManager>().FromInstance(localization);
          c.Bind<engine::tween::TweenManager>().FromInstance(bed.SharedTweens());
          // The two loaders are bound under separate names, which the controller's dependencies
          // have to match; sprites serve the avatar pictures and objects the parts of a bundle.
          c.Bind<SpriteLoader>().WithId("AnimationRewardsAvatarLoader").FromInstance(spriteLoader);
          c.Bind<ObjectLoader>().WithId("AnimationRewardsObjectLoader").FromInstance(objectLoader);
          c.Bind<IAnimationRewardReader>().FromInstance(std::make_shared<Reader>());
          // No daily puzzle timer is bound anywhere in this container. That is why the hourglass
          // cases expect "0 more seconds" whatever the amount is.
          c.Bind<ITimedDiscountTexts>().FromInstance(std::make_shared<DiscountTexts>());
          // The component belongs to the scene, so the container is handed a borrowed pointer
          // instead of a share in its ownership.
          c.Bind<Audio::AudioSignalsExposer>().WithId("Game/AudioSignals").FromInstance(engine::testing::Borrow(*sounds));
          // Bound only with flights, so most tests also show that the controller can be resolved
          // and can play without a foreground camera.
          if (camera) c.Bind<engine::scene::Camera>().WithId("Foreground/Camera").FromInstance(engine::testing::Borrow(*camera));
          Common::BindingExtensions::BindController<AnimationRewardsController>(c);
          // Kept so that the controller can be resolved after the load has ended; the container
          // itself is not owned here.
          container = &c;
        });
    controller = container->Resolve<AnimationRewardsController>();
    // Subscribing delivers the current status at once, which is why each expected list starts with
    // kIdle although no request has been made yet.
    statusWatch = controller->Status().Subscribe([this](const AnimationRewardsStatus& s) { statuses.push_back(s); });
    coinsWatch = controller->StartCoinsIncrement().Subscribe([this](AnimationRewardsStartCoinsIncrement) { ++coins; });
    flashWatch = controller->ShowFlashSalesIcon().Subscribe([this](AnimationRewardsShowFlashSalesIcon) { ++flashSales; });
  }
  // Valid only after the scene callback has filled objects, so it cannot be used while the layer
  // is still being built.
  AnimationRewardsExposer& E() { return *objects.exposer; }
  bool LayerShown() { return E().GetGameObject().ActiveSelf(); }
  // Runs the configuration alone: texts, buttons, pictures and muted tracks are set, but nothing
  // plays and no reset follows. A second call therefore works on top of what the first one left.
  // Result() throws the task's error again, so a failing configuration reaches the caller as an
  // exception.
  RewardAnimationSetup Setup(const AnimationRewardConfig& config) {
    auto task = controller->SetRewardAnimationConfig(config, CancellationToken::None());
    bed.RunUntil([&] { return task.IsCompleted(); });
    return std::move(task).Result();
  }
  // One flag for each root track in the order of the asset, so an expected list depends on the
  // order in which the layer adds its tracks, with the signal track first.
  std::vector<bool> Muted(engine::scene::PlayableDirector* director) {
    std::vector<bool> muted;
    for (const auto& track : director->GetPlayableAsset()->RootTracks()) muted.push_back(track->Muted());
    return muted;
  }

  // Declared first and so destroyed last, after the buttons, loaders and subscriptions below it.
  engine::testing::TestBed bed;
  std::shared_ptr<::Localization::LocalizationManager> localization =
      std::make_shared<::Localization::LocalizationManager>(
          std::make_shared<::Localization::test_kit::RecordingLanguageService>(),
          std::make_shared<::Localization::test_kit::GameLanguages>(),
          std::make_shared<engine::core::Clocks>(std::make_shared<engine::core::FakeSystemClock>()));
  // Its key, "fallback", differs on purpose from the address "avatars/fallback", so a test can
  // tell the sprite set on the exposer from the one loaded by address.
  engine::scene::SpriteRef fallback = [] {
    auto sprite = std::make_shared<engine::scene::Sprite>();
    sprite->key = "fallback";
    return sprite;
  }();
  RecordingButton hint, reveal, shuffle, stars, bonusWords, profile;
  // The two asset sources have to stay above the two loaders, because members are initialised in
  // the order of declaration and the loaders are built from them.
  std::shared_ptr<KeyedAssets<engine::scene::SpriteRef>> sprites = MakeSprites();
  std::shared_ptr<KeyedAssets<PrefabRef>> objectAssets = MakeObjects();
  std::shared_ptr<SpriteLoader> spriteLoader = std::make_shared<SpriteLoader>(sprites);
  std::shared_ptr<ObjectLoader> objectLoader = std::make_shared<ObjectLoader>(objectAssets);
  AnimationRewardsLayerObjects objects;
  // This pointer and the two after it are filled by the callbacks of bed.Load and are null before
  // that; camera stays null without flights.
  Audio::AudioSignalsExposer* sounds = nullptr;
  engine::scene::Camera* camera = nullptr;
  engine::di::Container* container = nullptr;
  std::shared_ptr<AnimationRewardsController> controller;
  std::vector<AnimationRewardsStatus> statuses;
  int coins = 0, flashSales = 0;
  // Declared after the list and counters the callbacks write to, so these members are destroyed
  // before them.
  engine::rx::Disposable statusWatch, coinsWatch, flashWatch;
};

// The status with all its defaults, as the controller holds it before the first request.
constexpr AnimationRewardsStatus kIdle{};

// The schedule behind the steps: the grey background fades in until about 0.5 s, the ribbon waits
// until about 1.5 s and is full at about 2.5 s, and the fade-out ends at about 3.5 s. The steps
// 0.25, 0.3, 0.9, 1.0, 0.65 and 0.5 add up to 3.6 s, so changing one moves every check after it.
TEST(AnimationRewardsSequence, FadesInPublishesPlaysRibbonFadesOutAndResets) {
  RewardLayer t;
  auto& gray = *t.E().canvasAnimationGrayBack;
  auto& ribbon = *t.E().canvasRibbon;
  auto* root = t.E().Kind(AnimationType::Coins).root;
  auto done = t.controller->WaitForRewardAnimation(
      {AnimationSource::InGameAd, AnimationType::Coins, Coins(40), false}, CancellationToken::None());
  // No time has been advanced yet. The call itself runs the setup as far as its first wait, so the
  // layer is on and the texts are written before any frame has passed.
  EXPECT_TRUE(t.LayerShown());
  EXPECT_EQ(t.E().textRibbonRewards->GetText(), "+40 name1");
  EXPECT_EQ(t.E().textRewardsInfo->GetText(), "40 coins");

  t.bed.Advance(0.25);
  EXPECT_GT(gray.Alpha(), 0.f);
  EXPECT_LT(gray.Alpha(), 1.f);
  EXPECT_FALSE(gray.BlocksRaycasts()) << "input passes while the background fades in";
  // The active status is held back until the background is fully in, so listeners hear nothing at
  // 0.25 s though the layer is already on.
  EXPECT_EQ(t.statuses, (std::vector<AnimationRewardsStatus>{kIdle}));
  EXPECT_FALSE(root->ActiveSelf());

  // At 0.55 s the background is done: input is blocked, the kind's root is on and the status goes
  // out, in place by the same step.
  t.bed.Advance(0.3);
  EXPECT_EQ(gray.Alpha(), 1.f);
  EXPECT_TRUE(gray.BlocksRaycasts());
  EXPECT_TRUE(root->ActiveSelf());
  EXPECT_EQ(t.statuses.back(), (AnimationRewardsStatus{true, AnimationSource::InGameAd, AnimationType::Coins}));

  t.bed.Advance(0.9);  // 1.45 s: the timeline (1 s at 1.3) has sent its coin signal; the ribbon has waited 1 s
  EXPECT_EQ(t.coins, 1);
  EXPECT_LT(ribbon.Alpha(), 0.1f);
  t.bed.Advance(1.0);  // 2.45 s: the ribbon's 1 s fade is all but over
  EXPECT_GT(ribbon.Alpha(), 0.95f);
  EXPECT_EQ(gray.Alpha(), 1.f) << "the fade-out waits for the ribbon";
  EXPECT_EQ(t.E().canvasButton->Alpha(), 0.f) << "coins show no button row";

  t.bed.Advance(0.65);  // 3.1 s: the grey background is out, the ribbon's slower fade is not
  EXPECT_EQ(gray.Alpha(), 0.f);
  EXPECT_GT(ribbon.Alpha(), 0.f);
  EXPECT_FALSE(done.IsCompleted()) << "with the ribbon the fade-out lasts 1 s";
  EXPECT_FALSE(gray.BlocksRaycasts());
  // At 3.6 s, just past the end of the longer fade-out, the task is finished and the reset has put
  // the layer and the kind's root away.
  t.bed.Advance(0.5);
  ASSERT_TRUE(done.IsCompletedSuccessfully());
  EXPECT_EQ(gray.Alpha(), 0.f);
  EXPECT_EQ(ribbon.Alpha(), 0.f);
  EXPECT_FALSE(t.LayerShown());
  EXPECT_FALSE(root->ActiveSelf());
  // Compares the whole list, so an extra or repeated notification during the run would show up as
  // well as a missing one. Source and type are kept in the closing status.
  EXPECT_EQ(t.statuses, (std::vector<AnimationRewardsStatus>{
                            kIdle,
                            {true, AnimationSource::InGameAd, AnimationType::Coins},
                            {false, AnimationSource::InGameAd, AnimationType::Coins}}));
}

/// The coins in flight, under the layer's flight parent.
std::vector<GameObject*> FlyingCoins(AnimationRewardsExposer& e) {
  // Looks through the direct children of the layer for those named "Flights" and collects what
  // hangs under them. The result is empty when there is no such child, and its pointers are good
  // only until the bed moves on and the coins may be destroyed.
  std::vector<GameObject*> coins;
  for (size_t i = 0; i < e.GetGameObject().GetTransform().ChildCount(); ++i) {
    auto& child = e.GetGameObject().GetTransform().GetChild(i);
    if (child.GetGameObject().Name() != "Flights") continue;
    for (size_t j = 0; j < child.ChildCount(); ++j) {
      // A destroyed object can still be listed under its parent, so it has to be left out or the
      // check after the animation would count coins that are gone.
      if (!child.GetChild(j).GetGameObject().IsDestroyed()) coins.push_back(&child.GetChild(j).GetGameObject());
    }
  }
  return coins;
}

TEST(AnimationRewardsSequence, CoinsFlyStaggeredToTheCounterWhichSwellsAsEachArrives) {
  for (AnimationType kind : {AnimationType::GiftCoins, AnimationType::Coins, AnimationType::TreasureChest}) {
    RewardLayer t("en_US", true);
    AnimationRewardsExposer& e = t.E();
    auto done = t.controller->WaitForRewardAnimation({AnimationSource::EndGame, kind, Coins(20), false},
                                                     CancellationToken::None());
    // Both ends are read after the request has switched the layer on, and kept as plain values so
    // that later movement in the scene does not shift the line the coins are measured against.
    const engine::core::Vector3 start = e.Kind(kind).animationContainer->GetGameObject().GetRectTransform()->WorldCenter();
    const engine::core::Vector3 end = t.objects.coinCounter->GetRectTransform()->WorldCenter();
    t.bed.Advance(0.5 + 0.2);  // the grey background, then the first coin most of its way
    const std::vector<GameObject*> coins = FlyingCoins(e);
    // The reward is 20 coins but eight objects fly, so the number in flight is not the amount.
    ASSERT_EQ(coins.size(), 8u) << static_cast<int>(kind);
    // The share of the way covered, measured by height: from y 100 to y 500 a coin at 300 is at
    // 0.5. It divides by the difference in height, so the counter must not stand level with the
    // start. The same share applied to x then tells whether the coin is on the straight line.
    const auto along = [&](const GameObject* coin) {
      return (coin->GetTransform().Position().y - start.y) / (end.y - start.y);
    };
    // Relies on the coins hanging under their parent in the order they were launched, front first.
    EXPECT_GT(along(coins.front()), along(coins.back())) << "the first coin leads";
    EXPECT_LT(along(coins.front()), 1.0f);
    EXPECT_GE(along(coins.back()), 0.0f);
    EXPECT_NEAR(coins.front()->GetTransform().Position().x,
                start.x + (end.x - start.x) * along(coins.front()), 1.0f) << "on the line to the counter";

    float swell = 0;
    // Steps one frame at a time because the swell rises and falls between coins; one long step
    // would only see its value at the end. The limit of 600 frames at 1/60 s stops the loop after
    // 10 s if the task never finishes.
    for (int frame = 0; frame < 600 && !done.IsCompleted(); ++frame) {
      t.bed.Tick(1.0 / 60);
      swell = std::max(swell, t.objects.counterBump->Swell());
    }
    EXPECT_GT(swell, 0.5f) << "the counter swells at the coins' bumps";
    ASSERT_TRUE(done.IsCompletedSuccessfully());
    EXPECT_TRUE(FlyingCoins(e).empty()) << "the coins go with the timeline";
    EXPECT_EQ(t.objects.coinCounter->GetTransform().LocalScale().x, 1.0f) << "and the counter is back at rest";
  }
}

// The same kind is played with a currency and with a discount, and the one signal in its timeline
// has to end in a different button animation. Each case expects exactly one call on the hint
// button, so a doubled signal would fail as well.
TEST(AnimationRewardsSequence, BonusSignalPlaysTheDiscountOrTheUpdateOfEachShownButton) {
  struct Case {
    bool discount;
    int discounts, updates;
  };
  for (const Case& c : {Case{false, 0, 1}, Case{true, 1, 0}}) {
    RewardLayer t;
    AnimationRewardConfig config{AnimationSource::DailyReward, AnimationType::Hint,
                                 c.discount ? Discount(30) : Of(CurrencyType::BonusHint, 3), c.discount};
    auto done = t.controller->WaitForRewardAnimation(config, CancellationToken::None());
    // At 1.5 s the background's 0.5 s and the row's wait of 1 s are just used up; at 2.0 s the row
    // is fading in and the signal has been sent, and at 4.5 s everything has ended.
    t.bed.Advance(1.5);
    EXPECT_TRUE(t.hint.active) << "the row shows the hint button";
    EXPECT_EQ(t.E().canvasButton->Alpha(), 0.f) << "the row waits 1 s before it fades in";
    t.bed.Advance(0.5);
    EXPECT_GT(t.E().canvasButton->Alpha(), 0.f);
    EXPECT_EQ(t.hint.discounts, c.discounts) << c.discount;
    EXPECT_EQ(t.hint.updates, c.updates) << c.discount;
    EXPECT_EQ(t.reveal.updates + t.reveal.discounts, 0) << "other buttons are left alone";
    t.bed.Advance(2.5);
    ASSERT_TRUE(done.IsCompletedSuccessfully());
    EXPECT_FALSE(t.hint.active) << "the reset hides the row's buttons";
  }
}

// This kind is given a null reward and has to play without reading one. The coin count is checked
// too, since both signals come from timelines of the same layer.
TEST(AnimationRewardsSequence, FlashSaleGiftShowsTheIconOnce) {
  RewardLayer t;
  auto done = t.controller->WaitForRewardAnimation(
      {AnimationSource::Shop, AnimationType::GiftFlashSales, ::Rewardables::RewardablePtr{}, false},
      CancellationToken::None());
  t.bed.Advance(4);
  ASSERT_TRUE(done.IsCompletedSuccessfully());
  EXPECT_EQ(t.flashSales, 1);
  EXPECT_EQ(t.coins, 0);
}

TEST(AnimationRewardsSequence, CancellingShowsTheTimelineAtItsEndAndHidesTheLayer) {
  RewardLayer t;
  CancellationTokenSource source;
  // Taken before the request, so that the subscription below can be in place before the timeline
  // is put away.
  auto* timeline = t.E().Kind(AnimationType::TreasureChest).playable;
  auto done = t.controller->WaitForRewardAnimation(
      {AnimationSource::InGame, AnimationType::TreasureChest, Coins(120), false}, source.Token());
  EXPECT_EQ(t.E().textRewardsInfo->GetText(), "120 coins");
  // Starts at a value no timeline can show, so the comparison with the duration also fails if the
  // deactivation never happens.
  double shownAt = -1;  // the time the timeline showed when the reset put it away
  // The time is read inside the deactivation signal, because the reset is already over when the
  // test gets to look again.
  auto watch = timeline->Deactivated().Subscribe([&](engine::scene::PlayableDirector* d) { shownAt = d->Time(); });
  // 0.8 s lies after the background's 0.5 s and before the timeline's end at about 1.5 s, so the
  // cancellation hits a timeline that is really playing.
  t.bed.Advance(0.8);
  ASSERT_EQ(timeline->State(), engine::scene::PlayState::Playing);
  source.Cancel();
  // The cancellation is taken up as the bed runs its frames, so the task's state is read after two
  // of them and not straight after Cancel().
  t.bed.RunFrames(2);
  ASSERT_TRUE(done.IsCanceled());
  EXPECT_DOUBLE_EQ(shownAt, timeline->Duration());
  EXPECT_NE(timeline->State(), engine::scene::PlayState::Playing);
  EXPECT_FALSE(t.LayerShown());
  EXPECT_EQ(t.E().canvasAnimationGrayBack->Alpha(), 0.f);
  EXPECT_FALSE(t.E().canvasAnimationGrayBack->BlocksRaycasts()) << "nothing is left blocking the screen below";
  // The closing status is published on cancellation too; a listener that waits for it is not left
  // thinking that an animation is still on.
  EXPECT_EQ(t.statuses.back(), (AnimationRewardsStatus{false, AnimationSource::InGame, AnimationType::TreasureChest}));
}

// Both requests are made before any time passes. A run takes about 3.5 s, so at 4 s the first is
// over and the second is under way, and by 8 s both are done. The order on, off, on, off shows
// that the runs do not overlap.
TEST(AnimationRewardsSequence, ASecondRequestWaitsForTheFirstAndEachNotifiesBothStates) {
  RewardLayer t;
  const AnimationRewardConfig config{AnimationSource::EndGame, AnimationType::Coins, Coins(5), false};
  auto first = t.controller->WaitForRewardAnimation(config, CancellationToken::None());
  auto second = t.controller->WaitForRewardAnimation(config, CancellationToken::None());
  t.bed.Advance(4);
  EXPECT_TRUE(first.IsCompletedSuccessfully());
  EXPECT_FALSE(second.IsCompleted());
  t.bed.Advance(4);
  ASSERT_TRUE(second.IsCompletedSuccessfully());
  const AnimationRewardsStatus on{true, AnimationSource::EndGame, AnimationType::Coins};
  const AnimationRewardsStatus off{false, AnimationSource::EndGame, AnimationType::Coins};
  EXPECT_EQ(t.statuses, (std::vector<AnimationRewardsStatus>{kIdle, on, off, on, off}));
  EXPECT_EQ(t.coins, 2);
}

// Two rewards for a kind that takes one make the setup fail before the layer is shown or a status
// is sent, and the task is already faulted without a frame having run.
TEST(AnimationRewardsSequence, AFailedSetupShowsNothingAndLeavesTheStatus) {
  RewardLayer t;
  auto done = t.controller->WaitForRewardAnimation(
      {AnimationSource::EndGame, AnimationType::GiftCoins, AnimationRewardConfig::Rewardables{Coins(1), Coins(2)}, false},
      CancellationToken::None());
  ASSERT_TRUE(done.IsFaulted());
  EXPECT_FALSE(t.LayerShown());
  EXPECT_EQ(t.statuses, (std::vector<AnimationRewardsStatus>{kIdle}));
  // This call returns nothing to wait for, so its failure cannot reach the caller. The request
  // after it shows that neither failure keeps the queue occupied.
  t.controller->PlayRewardAnimation({AnimationSource::EndGame, AnimationType::None, Coins(1), false},
                                    CancellationToken::None());  // reported only in the log
  auto next = t.controller->WaitForRewardAnimation({AnimationSource::EndGame, AnimationType::Coins, Coins(1), false},
                                                   CancellationToken::None());
  t.bed.Advance(4);
  EXPECT_TRUE(next.IsCompletedSuccessfully()) << "a failure does not hold the layer";
}

// Runs each currency through both lookups. None in the table is never a returned value; it marks a
// currency for which the lookup has to throw. TripleStars is the uneven one, with a gift animation
// but no plain one.
TEST(AnimationRewardsTables, CurrencyAndDiscountKindsAndTheirOutOfRangeErrors) {
  RewardLayer t;
  const auto& c = *t.controller;
  struct Case {
    CurrencyType currency;
    AnimationType gift, plain;  // None: out of range
  };
  const Case cases[] = {
      {CurrencyType::Coins, AnimationType::GiftCoins, AnimationType::Coins},
      {CurrencyType::BonusRevealWord, AnimationType::GiftReveal, AnimationType::Reveal},
      {CurrencyType::BonusHint, AnimationType::GiftHint, AnimationType::Hint},
      {CurrencyType::BonusShuffle, AnimationType::GiftShuffle, AnimationType::Shuffle},
      {CurrencyType::Stars, AnimationType::None, AnimationType::None},
      {CurrencyType::TripleStars, AnimationType::GiftTripleStars, AnimationType::None},
      {CurrencyType::Hourglass, AnimationType::None, AnimationType::None},
  };
  for (const Case& k : cases) {
    if (k.gift == AnimationType::None) {
      EXPECT_THROW(c.GetGiftTypeFromCurrencyType(k.currency), std::out_of_range);
    } else {
      EXPECT_EQ(c.GetGiftTypeFromCurrencyType(k.currency), k.gift);
    }
    if (k.plain == AnimationType::None) {
      EXPECT_THROW(c.GetNoGiftAnimationFromCurrencyType(k.currency), std::out_of_range);
    } else {
      EXPECT_EQ(c.GetNoGiftAnimationFromCurrencyType(k.currency), k.plain);
    }
  }
  try {
    // Repeats a failing lookup by hand because EXPECT_THROW does not give access to the message,
    // which has to name the parameter. ADD_FAILURE is reached only if nothing was thrown.
    c.GetGiftTypeFromCurrencyType(CurrencyType::Stars);
    ADD_FAILURE();
  } catch (const std::out_of_range& error) {
    EXPECT_NE(std::string(error.what()).find("'type'"), std::string::npos) << error.what();
  }
  EXPECT_EQ(c.GetGiftAnimationFromTimedDiscountType(TimedDiscountType::BonusWordStarBoost), AnimationType::GiftBonusWord);
  EXPECT_EQ(c.GetGiftAnimationFromTimedDiscountType(TimedDiscountType::RevealLetter), AnimationType::GiftHint);
  EXPECT_EQ(c.GetGiftAnimationFromTimedDiscountType(TimedDiscountType::RevealWord), AnimationType::GiftReveal);
  EXPECT_EQ(c.GetGiftAnimationFromTimedDiscountType(TimedDiscountType::Shuffle), AnimationType::GiftShuffle);
  // Two known discount types without a gift animation and one number outside the enum have to be
  // refused in the same way.
  for (auto type : {TimedDiscountType::AdFreeDoubleStars, TimedDiscountType::AdFreeTripleStars, TimedDiscountType{9}}) {
    EXPECT_THROW(c.GetGiftAnimationFromTimedDiscountType(type), std::out_of_range);
  }
}

// Checks the configuration step for each kind without playing it. Every case gets a new
// RewardLayer, so texts, buttons or roots left by an earlier kind cannot pass for this one's.
TEST(AnimationRewardsKinds, EachKindSetsItsRootTextsAndButtons) {
  struct Case {
    AnimationType type;
    AnimationRewardConfig::Rewardables rewards;
    bool discount;
    const char* ribbon;
    const char* info;
  };
  // The ribbon and the text below it format amounts differently: Coins(1500) gives "+1,500 name1"
  // above and "1500 coins" below. Bonuses show only their name in the ribbon, and an hourglass
  // takes its singular name for 1 and the plural for 2. With the discount flag both texts come
  // from DiscountTexts instead.
  const Case cases[] = {
      {AnimationType::GiftHint, {Of(CurrencyType::BonusHint, 3)}, false, "name3", "3 hints"},
      {AnimationType::GiftReveal, {Discount(60)}, true, "title 3", "for 60 min"},
      {AnimationType::Shuffle, {Of(CurrencyType::BonusShuffle, 2)}, false, "name4", "2 shuffles"},
      {AnimationType::Hint, {Discount(15)}, true, "title 2", "for 15 min"},
      {AnimationType::GiftBonusWord, {Discount(45)}, true, "title 1", "for 45 min"},
      {AnimationType::GiftCoins, {Coins(1500)}, false, "+1,500 name1", "1500 coins"},
      {AnimationType::GiftTripleStars, {}, false, "name6", "Three stars"},
      {AnimationType::Hourglass, {Of(CurrencyType::Hourglass, 1)}, false, "+1 hourglass", "0 more seconds"},
      {AnimationType::Hourglass, {Of(CurrencyType::Hourglass, 2)}, false, "+2 hourglasses", "0 more seconds"},
      {AnimationType::InfiniteHourglass, {}, false, "Endless hourglass", "Time without end"},
      {AnimationType::StopAds, {}, false, "No more ads", "Ads are gone"},
      {AnimationType::StopAdsSpecial, {std::make_shared<TestStopAds>(), Coins(500)}, false, "No ads and 500 coins",
       "Ads are gone"},
  };
  for (const Case& c : cases) {
    RewardLayer t;
    Button* expected[] = {nullptr};  // the row's one button; none for the kinds without a row
    switch (c.type) {
      case AnimationType::GiftHint:
      case AnimationType::Hint: expected[0] = &t.hint; break;
      case AnimationType::GiftReveal: expected[0] = &t.reveal; break;
      case AnimationType::Shuffle: expected[0] = &t.shuffle; break;
      case AnimationType::GiftBonusWord: expected[0] = &t.bonusWords; break;
      case AnimationType::GiftTripleStars: expected[0] = &t.stars; break;
      default: break;
    }
    const RewardAnimationSetup setup = t.Setup({AnimationSource::DebugPanel, c.type, c.rewards, c.discount});
    const auto kind = static_cast<int>(c.type);
    EXPECT_EQ(setup.root, t.E().Kind(c.type).root) << kind;
    EXPECT_TRUE(setup.showRibbon) << kind;
    EXPECT_EQ(t.E().textRibbonRewards->GetText(), c.ribbon) << kind;
    EXPECT_EQ(t.E().textRewardsInfo->GetText(), c.info) << kind;
    // An absent button list means that the kind has no row at all, which is different from a row
    // with no buttons in it, as a bundle of coins has.
    if (expected[0]) {
      ASSERT_TRUE(setup.buttons) << kind;
      EXPECT_EQ(*setup.buttons, std::vector<Button*>{expected[0]}) << kind;
    } else {
      EXPECT_FALSE(setup.buttons) << kind;
    }
    // Kinds without a badge have a null pointer here and are skipped; for the others the badge has
    // to be off when the reward is not a discount.
    if (auto* badge = t.E().Kind(c.type).percent; badge && !c.discount) {
      EXPECT_FALSE(badge->ActiveSelf()) << kind << ": the badge shows only a discount";
    }
  }
}

// Each row breaks one condition of the setup: too many rewards, an unknown type, no reward, a
// reward that does not fit the discount flag, an offer without coins and a bundle without its
// look. The text is checked because the exception's class alone would not tell these apart.
TEST(AnimationRewardsKinds, SetupErrorsNameTheirFault) {
  struct Case {
    AnimationType type;
    AnimationRewardConfig::Rewardables rewards;
    bool discount;
    const char* contains;
  };
  const Case cases[] = {
      {AnimationType::GiftCoins, {Coins(1), Coins(2)}, false, "Multiple rewards are only available"},
      {AnimationType::None, {Coins(1)}, false, "'Type'"},
      {AnimationType{21}, {Coins(1)}, false, "'Type'"},
      {AnimationType::Coins, {}, false, "out of range"},
      {AnimationType::GiftHint, {Coins(1)}, true, "not a timed discount"},
      {AnimationType::Reveal, {Discount(5)}, false, "not a currency"},
      {AnimationType::StopAdsSpecial, {std::make_shared<TestStopAds>()}, false, "no matching element"},
      {AnimationType::Bundle, {Coins(1)}, false, "Incorrect bundle type"},
  };
  for (const Case& c : cases) {
    RewardLayer t;
    // Calls the controller directly because Setup would throw the error on; here the state of the
    // task is to be seen first. The failure is there without running the bed.
    auto task = t.controller->SetRewardAnimationConfig({AnimationSource::DebugPanel, c.type, c.rewards, c.discount},
                                                       CancellationToken::None());
    ASSERT_TRUE(task.IsFaulted()) << static_cast<int>(c.type);
    try {
      std::move(task).Result();
    } catch (const std::exception& error) {
      EXPECT_NE(std::string(error.what()).find(c.contains), std::string::npos) << error.what();
    }
  }
  // The counterpart of the first row: two coin rewards are refused for GiftCoins but accepted for
  // the special offer.
  RewardLayer t;
  EXPECT_NO_THROW(t.Setup({AnimationSource::Shop, AnimationType::StopAdsSpecial,
                           AnimationRewardConfig::Rewardables{Coins(1), Coins(2)}, false}))
      << "the special offer takes several rewards";
}

TEST(AnimationRewardsKinds, TracksAreMutedByDiscountLanguageAndAvatarLook) {
  {
    // One layer is used for both setups on purpose. The discount track muted for the currency has
    // to be unmuted again for the discount, so muting must be set both ways and not only switched
    // on.
    RewardLayer t;
    auto* gift = t.E().Kind(AnimationType::GiftHint).playable;  // tracks: signals, "50_Pourcents"
    t.Setup({AnimationSource::DebugPanel, AnimationType::GiftHint, Of(CurrencyType::BonusHint, 3), false});
    EXPECT_EQ(t.Muted(gift), (std::vector<bool>{false, true}));
    t.Setup({AnimationSource::DebugPanel, AnimationType::GiftHint, Discount(10), true});
    EXPECT_EQ(t.Muted(gift), (std::vector<bool>{false, false}));
  }
  struct Language {
    const char* name;
    std::vector<bool> muted;  // signals, "ADS", "PUB"
  };
  // German keeps the "ADS" track, Italian and French the "PUB" track. Exactly one of the two is
  // heard or seen in each language, and the signal track is never muted.
  for (const Language& l : {Language{"de_DE", {false, false, true}}, Language{"it_IT", {false, true, false}},
                            Language{"fr_FR", {false, true, false}}}) {
    RewardLayer t(l.name);
    t.Setup({AnimationSource::Shop, AnimationType::StopAds, ::Rewardables::RewardablePtr{}, false});
    EXPECT_EQ(t.Muted(t.E().Kind(AnimationType::StopAds).playable), l.muted) << l.name;
  }
  struct Look {
    AnimationType type;
    std::vector<bool> muted;  // signals, "FX_gold", "FX_silver"
  };
  // The common and the gold look share one timeline and differ only in which effect track is
  // muted, gold for the common look and silver for the gold one.
  for (const Look& look : {Look{AnimationType::AvatarCommonSingle, {false, true, false}},
                           Look{AnimationType::AvatarGoldSingle, {false, false, true}}}) {
    RewardLayer t;
    // Remembered before the setup so that the image can be shown to be untouched: the single
    // avatar loads a picture for a list of exactly one address, and here it gets two.
    auto before = t.E().avatarImgSolo->GetSprite();
    const RewardAnimationSetup setup =
        t.Setup({AnimationSource::Leaderboard, look.type, std::vector<std::string>{"a", "b"}});
    EXPECT_EQ(t.Muted(t.E().playableSubTrackSolo), look.muted);
    EXPECT_FALSE(setup.showRibbon);
    EXPECT_TRUE(t.E().rootAvatarSolo->ActiveSelf());
    EXPECT_EQ(t.E().avatarImgSolo->GetSprite(), before) << "two addresses load nothing";
    EXPECT_EQ(*setup.buttons, std::vector<Button*>{&t.profile});
  }
  RewardLayer t;
  t.Setup({AnimationSource::Leaderboard, AnimationType::AvatarCommonSingle, std::vector<std::string>{"missing"}});
  EXPECT_EQ(t.E().avatarImgSolo->GetSprite(), t.fallback) << "a picture that fails to load shows the fallback";
}

TEST(AnimationRewardsKinds, AMissingPictureShowsThePackagedFallbackOrNothingWhenThatIsMissingToo) {
  RewardLayer t;
  // With no sprite set on the exposer the fallback has to be loaded by address, which the layer
  // builder has left at "avatars/fallback".
  t.E().avatarFallbackSprite = nullptr;  // as the scene leaves it: only the fallback's address
  t.Setup({AnimationSource::Leaderboard, AnimationType::AvatarGoldSingle, std::vector<std::string>{"avatars/missing"}});
  ASSERT_NE(t.E().avatarImgSolo->GetSprite(), nullptr);
  EXPECT_EQ(t.E().avatarImgSolo->GetSprite()->key, "avatars/fallback");
  // Puts the first avatar away so that the second setup starts from a reset layer; the single
  // "avatars/fallback" in keys then shows that the picture was kept across the reset.
  t.controller->ResetAllRewardsAnimations();
  t.Setup({AnimationSource::Leaderboard, AnimationType::AvatarCommonSingle, std::vector<std::string>{"avatars/missing 2"}});
  EXPECT_EQ(t.E().avatarImgSolo->GetSprite()->key, "avatars/fallback");
  EXPECT_EQ(std::count(t.sprites->keys.begin(), t.sprites->keys.end(), "avatars/fallback"), 1)
      << "kept once loaded, though the loader lets go of its loads at each end";

  // Here the fallback's own address fails too, so the first image ends without a sprite. The
  // second address is good and must still get its picture: one failed load does not affect the
  // others.
  RewardLayer bare;
  bare.E().avatarFallbackSprite = nullptr;
  bare.E().avatarFallbackAddress = "avatars/missing fallback";
  auto done = bare.controller->WaitForRewardAnimation(
      {AnimationSource::Profile, AnimationType::AvatarCommonMultiple, std::vector<std::string>{"avatars/missing", "avatars/b"}},
      CancellationToken::None());
  ASSERT_TRUE(bare.bed.RunUntil([&] { return done.IsCompleted(); }, 600));
  EXPECT_TRUE(done.IsCompletedSuccessfully()) << "no picture at all still plays the animation";
  EXPECT_EQ(bare.E().avatarPartExposerList[0]->avatarImg->GetSprite(), nullptr);
  EXPECT_EQ(bare.E().avatarPartExposerList[1]->avatarImg->GetSprite()->key, "avatars/b");
}

// Compares the clips heard over a whole animation, in order. Both kinds play "reveal", but only
// the gift opens with the box sound and only the avatar adds one from the list of avatar sounds.
TEST(AnimationRewardsSequence, TheLayersSoundSignalsPlayTheGameSoundsTheAvatarOnesInTurn) {
  struct Case {
    AnimationRewardConfig config;
    std::vector<std::string> heard;
  };
  const Case cases[] = {
      {{AnimationSource::DailyReward, AnimationType::GiftHint, Of(CurrencyType::BonusHint, 1), false},
       {"open_gift_box", "reveal"}},
      {{AnimationSource::Leaderboard, AnimationType::AvatarCommonSingle, std::vector<std::string>{"avatars/a"}},
       {"reveal", "avatar 1"}},
  };
  for (const Case& c : cases) {
    RewardLayer t;
    std::vector<std::string> heard;
    auto done = t.controller->WaitForRewardAnimation(c.config, CancellationToken::None());
    // Runs single frames and adds the events after each one. The expected lists hold each sound
    // once, so the list of events has to stand for the latest frame alone; reading it after
    // several frames could miss a sound.
    for (int frame = 0; frame < 600 && !done.IsCompleted(); ++frame) {
      t.bed.RunFrames(1);
      for (const auto& played : t.bed.Scenes().AudioEvents()) heard.push_back(played.clip);
    }
    ASSERT_TRUE(done.IsCompleted());
    EXPECT_EQ(heard, c.heard) << static_cast<int>(c.config.Type);
  }
  // A single layer is kept for the three rounds, since the turn is remembered between animations
  // and a new layer would begin with "avatar 1" each time.
  RewardLayer t;
  std::vector<std::string> heard;
  for (int round = 0; round < 3; ++round) {
    auto done = t.controller->WaitForRewardAnimation(
        {AnimationSource::Leaderboard, AnimationType::AvatarGoldSingle, std::vector<std::string>{"avatars/a"}},
        CancellationToken::None());
    for (int frame = 0; frame < 600 && !done.IsCompleted(); ++frame) {
      t.bed.RunFrames(1);
      for (const auto& played : t.bed.Scenes().AudioEvents()) {
        // "reveal" is heard in every round and says nothing about the turn, so it is left out and
        // the list holds one entry a round.
        if (played.clip != "reveal") heard.push_back(played.clip);
      }
    }
    ASSERT_TRUE(done.IsCompleted());
  }
  EXPECT_EQ(heard, (std::vector<std::string>{"avatar 1", "avatar 2", "avatar 1"}));
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Animations

namespace Lettora::Scripts::Runtime::Animations {
namespace {

// Works on BundleRewards directly, without a layer or a clock, because ordering and refusing
// depend only on the list of rewards.
TEST(AnimationRewardsBundle, BonusesAreOrderedByTheirCountAndWrongBundlesAreRefused) {
  const Reader reader;
  const BundleRewards bundle(reader);
  using V = std::vector<CurrencyType>;
  // Reduces the result to its types so that order can be compared in one step. The rewards are
  // moved into the config, so each call needs its own list; errors pass through to the caller.
  auto sorted = [&](AnimationRewardConfig::Rewardables rewards) {
    V types;
    for (const ShownCurrency& r : bundle.GetSortedRewardsNoCoins({AnimationSource::PremiumDailyReward, AnimationType::Bundle,
                                                                  std::move(rewards), AnimationRewardBundleType::Gold})) {
      types.push_back(r.Type);
    }
    return types;
  };
  const auto hint = Of(CurrencyType::BonusHint, 1), reveal = Of(CurrencyType::BonusRevealWord, 1),
             shuffle = Of(CurrencyType::BonusShuffle, 1);
  // The order depends on how many bonuses there are: with two, hint comes before shuffle, but with
  // three it is word, shuffle, hint. Coins are dropped before counting, so three bonuses and a
  // coin reward still make a valid bundle.
  EXPECT_EQ(sorted({shuffle, hint}), (V{CurrencyType::BonusHint, CurrencyType::BonusShuffle}));
  EXPECT_EQ(sorted({hint, shuffle, reveal, Coins(100)}),
            (V{CurrencyType::BonusRevealWord, CurrencyType::BonusShuffle, CurrencyType::BonusHint}));
  EXPECT_EQ(sorted({Coins(100)}), V{}) << "coins fly on their own";

  struct Refused {
    AnimationRewardConfig::Rewardables rewards;
    const char* message;
  };
  // The first row has four rewards without a coin among them and is refused for the count,
  // although Stars is no bonus either. In the last row the 9 in the message is the number of the
  // currency type, not the amount, which is 2.
  const Refused refused[] = {
      {{hint, reveal, shuffle, Of(CurrencyType::Stars, 1)}, "more than 3 rewards"},
      {{hint, hint}, "two same currencies"},
      {{hint, Of(CurrencyType::Hourglass, 2)}, "type is not a bonus 9"},
  };
  for (const Refused& r : refused) {
    try {
      sorted(r.rewards);
      ADD_FAILURE() << r.message;
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find(r.message), std::string::npos) << error.what();
    }
  }
  // Two kinds of error are kept apart: a known currency without a picture of its own gives
  // runtime_error, while a number outside the enum gives out_of_range.
  EXPECT_THROW(BundleRewards::GetAdressableForReward(CurrencyType::Coins), std::runtime_error);
  EXPECT_THROW(BundleRewards::GetAdressableForReward(CurrencyType::Safe), std::runtime_error);
  EXPECT_THROW(BundleRewards::GetAdressableForReward(CurrencyType{42}), std::out_of_range);
  EXPECT_THROW(BundleAddresses(AnimationRewardBundleType{7}), std::out_of_range);
  // The addresses of a box come base first and lid second, so index 1 is the lid.
  EXPECT_EQ(BundleAddresses(AnimationRewardBundleType::Jade)[1], "bundles/jade_lid");
}

// Positions count from zero, so for four pictures Item(3) is the last place and Item(4) throws.
// Six pictures are drawn at 0.75 of the size used for four.
TEST(AnimationRewardsBundle, AvatarLayoutsForTwoFourAndSixPicturesOnly) {
  const AvatarLayout four = AvatarLayoutFor(4);
  EXPECT_EQ(four.positions.Count(), 4);
  EXPECT_FLOAT_EQ(four.positions.Item(3).x, 0.8f);
  EXPECT_FLOAT_EQ(four.positions.Item(3).y, -3.f);
  EXPECT_FLOAT_EQ(four.scale.x, 1.f);
  EXPECT_FLOAT_EQ(AvatarLayoutFor(6).scale.x, 0.75f);
  EXPECT_THROW(four.positions.Item(4), std::out_of_range);
  // A count without a layout is an error instead of a guess at the nearest one, and the message
  // carries the count that was asked for.
  try {
    AvatarLayoutFor(3);
    ADD_FAILURE();
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Avatar Part Number not configured 3");
  }
}

TEST(AnimationRewardsBundle, ABundleShowsTheButtonsOfItsBonusesAndItsTextsWithoutCoins) {
  RewardLayer t;
  const RewardAnimationSetup setup =
      t.Setup({AnimationSource::PremiumDailyReward, AnimationType::Bundle,
               AnimationRewardConfig::Rewardables{Of(CurrencyType::BonusShuffle, 2), Of(CurrencyType::BonusHint, 1)},
               AnimationRewardBundleType::Stone});
  ASSERT_TRUE(setup.buttons);
  // The shuffle is given first but the hint button leads, so the row follows the sorted order of
  // the bonuses and not the order of the list.
  EXPECT_EQ(*setup.buttons, (std::vector<Button*>{&t.hint, &t.shuffle}));
  EXPECT_FALSE(setup.showRibbon);
  EXPECT_EQ(t.E().textRewardsInfo->GetText(), "Rewards_Bundle_Description");
  const RewardAnimationSetup coinsOnly = t.Setup(
      {AnimationSource::PremiumDailyReward, AnimationType::Bundle, AnimationRewardConfig::Rewardables{Coins(50)},
       AnimationRewardBundleType::Diamond});
  ASSERT_TRUE(coinsOnly.buttons) << "the (empty) row still fades in and out";
  EXPECT_TRUE(coinsOnly.buttons->empty());
}

// Follows four pictures through both flights, first to their places and then to the profile
// button, and then plays a smaller set on the same layer to see how the existing views are reused.
TEST(AnimationRewardsBundle, AvatarPartsShowTheirPicturesTakeTheirPlacesThenFlyToTheProfileButton) {
  RewardLayer t;
  AnimationRewardsExposer& e = t.E();
  const std::vector<std::string> four{"avatars/avatar_01", "avatars/avatar_02", "avatars/missing", "avatars/avatar_04"};
  auto done = t.controller->WaitForRewardAnimation({AnimationSource::Leaderboard, AnimationType::AvatarCommonMultiple, four},
                                                   CancellationToken::None());
  t.bed.Advance(0.5 + 0.45);  // the grey background, then the pause between the two flights
  ASSERT_EQ(e.avatarPartExposerList.size(), 4u);
  const AvatarLayout layout = AvatarLayoutFor(4);
  for (size_t i = 0; i < 4; ++i) {
    AnimationRewardAvatarPartExposer& part = *e.avatarPartExposerList[i];
    EXPECT_TRUE(part.GetGameObject().ActiveInHierarchy()) << i;
    ASSERT_NE(part.avatarImg->GetSprite(), nullptr);
    EXPECT_EQ(part.avatarImg->GetSprite()->key, i == 2 ? "fallback" : four[i]) << "a failed picture falls back";
    // Only the height is compared with the layout in local units; the check after it compares
    // world positions, so it holds whatever the scale of the canvas is.
    EXPECT_EQ(e.avatarPartStartPositions[i]->LocalPosition().y, layout.positions.Item(static_cast<int>(i)).y);
    const engine::core::Vector3 at = part.containerTransform->Position(), place = e.avatarPartStartPositions[i]->Position();
    EXPECT_NEAR(at.x, place.x, 1) << i;
    EXPECT_NEAR(at.y, place.y, 1) << i;
  }
  EXPECT_NE(e.avatarPartStartPositions[0]->Position().x, e.avatarPartStartPositions[1]->Position().x) << "side by side";
  // At 1.45 s the last part has arrived, or nearly so; the tolerance of 30 leaves room for the end
  // of its flight.
  t.bed.Advance(0.5);
  const engine::core::Vector3 button = e.avatarPartEndPosition->Position(), last = e.avatarPartExposerList[3]->containerTransform->Position();
  EXPECT_NEAR(last.x, button.x, 30);
  EXPECT_NEAR(last.y, button.y, 30);
  ASSERT_TRUE(t.bed.RunUntil([&] { return done.IsCompleted(); }, 600));
  EXPECT_TRUE(done.IsCompletedSuccessfully());

  // Two pictures need fewer views than the four already made. The first two are used again and the
  // others are switched off but not destroyed, so the list must be read together with the active
  // state and not by its size alone.
  auto two = t.controller->WaitForRewardAnimation(
      {AnimationSource::Profile, AnimationType::AvatarCommonMultiple, std::vector<std::string>{"avatars/a", "avatars/b"}},
      CancellationToken::None());
  t.bed.Advance(0.6);
  ASSERT_EQ(e.avatarPartExposerList.size(), 4u) << "the views of the larger animation are kept";
  EXPECT_TRUE(e.avatarPartExposerList[1]->GetGameObject().ActiveSelf());
  EXPECT_FALSE(e.avatarPartExposerList[2]->GetGameObject().ActiveSelf());
  EXPECT_FALSE(e.avatarPartExposerList[3]->GetGameObject().IsDestroyed());
  ASSERT_TRUE(t.bed.RunUntil([&] { return two.IsCompleted(); }, 600));
}

// Plays a bundle of three bonuses and coins from loading to clean-up, checking the placed objects
// early on and the amounts and remains after the end.
TEST(AnimationRewardsBundle, TheBundlePlacesItsBoxAndBonusesByKeyCountsItsCoinsAndTakesThemAwayAtTheEnd) {
  RewardLayer t;
  AnimationRewardsExposer& e = t.E();
  AnimationRewardBundleExposer& x = e.BundleExposer;
  auto done = t.controller->WaitForRewardAnimation(
      {AnimationSource::PremiumDailyReward, AnimationType::Bundle,
       AnimationRewardConfig::Rewardables{Of(CurrencyType::BonusHint, 1), Of(CurrencyType::BonusShuffle, 2),
                                          Of(CurrencyType::BonusRevealWord, 3), Coins(100)},
       AnimationRewardBundleType::Gold},
      CancellationToken::None());
  // Still within the background's fade of about 0.5 s, yet all objects are loaded and placed, so
  // the box is complete before it can be seen. The keys come as base, lid and then the bonuses in
  // sorted order.
  t.bed.Advance(0.25);
  EXPECT_EQ(t.objectAssets->keys, (std::vector<std::string>{"bundles/gold_base", "bundles/gold_lid", "rewards/magic_wand",
                                                             "rewards/shuffle", "rewards/hint"}));
  // Gives the name of the first child that still lives, or an empty string if there is none.
  // Destroyed children are passed over, so the same helper shows both that a copy was placed and
  // that it was taken away.
  auto placed = [](const GameObject* parent) -> std::string {
    const auto& children = parent->GetTransform();
    for (size_t i = 0; i < children.ChildCount(); ++i) {
      const GameObject& child = children.GetChild(i).GetGameObject();
      if (!child.IsDestroyed()) return child.Name();
    }
    return "";
  };
  EXPECT_EQ(placed(x.BundlePivotRoot), "bundles/gold_base");
  // The lids have one pivot for each look, indexed by the number of the bundle type, while all the
  // bases share a single root.
  EXPECT_EQ(placed(x.PivotCouvercleRoots[static_cast<size_t>(AnimationRewardBundleType::Gold)]), "bundles/gold_lid");
  EXPECT_EQ(placed(x.SingleRewardConfigs[0].RewardContainerRoot), "rewards/magic_wand");
  EXPECT_EQ(placed(x.SingleRewardConfigs[2].RewardContainerRoot), "rewards/hint");
  EXPECT_EQ(x.CoinAmountText->GetText(), "+100");
  EXPECT_EQ(t.E().textRewardsInfo->GetText(), "") << "with coins and the open timeline's marker, no bundle texts";

  ASSERT_TRUE(t.bed.RunUntil([&] { return done.IsCompleted(); }, 900));
  ASSERT_TRUE(done.IsCompletedSuccessfully());
  // The bundle has one coin reward and the signal is counted once, whatever the amount.
  EXPECT_EQ(t.coins, 1) << "the coin pile's timeline counts the coins in";
  // The slots follow the sorted order, so the amounts 1, 2 and 3 given for hint, shuffle and word
  // appear as +3, +2 and +1. The texts can still be read after the end, as the reset takes away
  // the placed copies but not the labels.
  EXPECT_EQ(x.SingleRewardConfigs[0].RewardAmountText->GetText(), "+3");
  EXPECT_EQ(x.SingleRewardConfigs[1].RewardAmountText->GetText(), "+2");
  EXPECT_EQ(x.SingleRewardConfigs[2].RewardAmountText->GetText(), "+1");
  EXPECT_EQ(placed(x.BundlePivotRoot), "") << "the placed copies go at the end";
  EXPECT_EQ(placed(x.SingleRewardConfigs[1].RewardContainerRoot), "");
  EXPECT_EQ(t.objectLoader->LoadedCount(), 0u) << "and the loaded objects are let go of";
}

// Needs both options of RewardLayer: the camera for the coins in the second case and the layer's
// own buttons as targets, since a RecordingButton has no place on the screen.
TEST(AnimationRewardsBundle, EachBonusFliesOutOfTheOpenBoxOntoItsOwnButton) {
  struct Case {
    AnimationRewardConfig::Rewardables rewards;
    std::vector<CurrencyType> slots;  // the bonus each slot shows, in the order they are sorted
  };
  const Case cases[] = {
      {{Of(CurrencyType::BonusShuffle, 4)}, {CurrencyType::BonusShuffle}},
      {{Of(CurrencyType::BonusShuffle, 2), Of(CurrencyType::BonusHint, 1), Coins(30)},
       {CurrencyType::BonusHint, CurrencyType::BonusShuffle}},
      {{Of(CurrencyType::BonusHint, 1), Of(CurrencyType::BonusShuffle, 2), Of(CurrencyType::BonusRevealWord, 3)},
       {CurrencyType::BonusRevealWord, CurrencyType::BonusShuffle, CurrencyType::BonusHint}},
  };
  for (const Case& c : cases) {
    RewardLayer t("en_US", true, true);
    AnimationRewardsExposer& e = t.E();
    // Picks the button for a bonus, with the reveal button for anything that is neither hint nor
    // shuffle, and returns the world corners of its face. The cast yields null for a
    // RecordingButton, so this works only with the layer's own buttons.
    auto face = [&](CurrencyType type) {
      Button* button = type == CurrencyType::BonusHint ? e.inGameHint : type == CurrencyType::BonusShuffle ? e.inGameShuffle : e.inGameReveal;
      return dynamic_cast<RewardLayerButton*>(button)->face->GetRectTransform()->GetWorldCorners();
    };
    // Treats the first and the third corner as the lowest and highest point of an upright
    // rectangle. Edges count as inside and depth is ignored.
    auto inside = [](engine::core::Vector3 at, const std::array<engine::core::Vector3, 4>& corners) {
      return at.x >= corners[0].x && at.x <= corners[2].x && at.y >= corners[0].y && at.y <= corners[2].y;
    };
    const size_t n = c.slots.size();
    // There is one timeline for each number of bonuses, so n bonuses use index n - 1. Coins do not
    // count: the second case has three rewards but two slots and plays index 1.
    engine::scene::PlayableDirector* flights = e.RewardsBundleTimelines[n - 1];
    auto done = t.controller->WaitForRewardAnimation(
        {AnimationSource::PremiumDailyReward, AnimationType::Bundle, c.rewards, AnimationRewardBundleType::Silver},
        CancellationToken::None());
    // Midway, each bonus is seen between the box and its button.
    ASSERT_TRUE(t.bed.RunUntil([&] { return flights->State() == engine::scene::PlayState::Playing && flights->Time() > 0.5 * flights->Duration(); }, 600));
    for (size_t i = 0; i < n; ++i) {
      const auto& slot = e.BundleExposer.SingleRewardConfigs[i];
      EXPECT_GT(slot.ContainerProgReward->GetGameObject().GetComponent<engine::scene::CanvasGroup>()->Alpha(), 0.5f) << n << "/" << i;
      EXPECT_FALSE(inside(slot.ContainerProgReward->Position(), face(c.slots[i]))) << n << "/" << i;
    }
    ASSERT_TRUE(t.bed.RunUntil([&] { return done.IsCompleted(); }, 900));
    ASSERT_TRUE(done.IsCompletedSuccessfully());
    // The slots stay where their flight ended after the task is finished, so the landing can be
    // checked without catching the exact frame.
    for (size_t i = 0; i < n; ++i) {
      const auto& slot = e.BundleExposer.SingleRewardConfigs[i];
      EXPECT_TRUE(inside(slot.ContainerProgReward->Position(), face(c.slots[i]))) << n << " rewards, slot " << i;
      // Checking the other two buttons as well rules out a face so large, or buttons so close,
      // that a bonus on the wrong one would pass.
      for (CurrencyType other : {CurrencyType::BonusHint, CurrencyType::BonusShuffle, CurrencyType::BonusRevealWord}) {
        if (other != c.slots[i]) {
          EXPECT_FALSE(inside(slot.ContainerProgReward->Position(), face(other))) << n << "/" << i;
        }
      }
    }
  }
}

// Goes through the packaged asset manifests instead of the keyed doubles, which return an asset
// for almost any key. A key that the code builds but no package holds shows up only here.
TEST(AnimationRewardsBundle, EveryBoxBonusAndAvatarPlaceholderIsPackaged) {
  engine::testing::TestBed bed;
  auto assets = engine::io::AssetLoader::FromManifestFiles(engine::io::PackagedAssetManifests(), bed.Loop());
  // Stops the test here on failure, because the next line dereferences the loaded value.
  ASSERT_TRUE(assets.Ok());
  ObjectLoader loader{std::make_shared<Brovik::Common::Addressables::PackagedPictureObjects>(*assets.Value(),
                                                                                             bed.Scenes().Sprites())};
  std::vector<std::string> keys{"avatars/fallback"};
  // Covers the numbers 1 to 6 of the bundle type. The range is written out, so another look has to
  // be added here to be covered.
  for (int look = 1; look <= 6; ++look) {
    for (const std::string& key : BundleAddresses(static_cast<AnimationRewardBundleType>(look))) keys.push_back(key);
  }
  for (auto type : {CurrencyType::BonusRevealWord, CurrencyType::BonusHint, CurrencyType::BonusShuffle}) {
    keys.push_back(BundleRewards::GetAdressableForReward(type));
  }
  // The zero is part of the text, so the keys run from "avatars/avatar_01" to "avatars/avatar_06",
  // and this form works only for one digit.
  for (int i = 1; i <= 6; ++i) keys.push_back("avatars/avatar_0" + std::to_string(i));
  for (const std::string& key : keys) {
    auto load = loader.LoadAddressable(key);
    // These loads do not end at once like those of KeyedAssets, so the bed has to run until each
    // is complete before its result is taken.
    ASSERT_TRUE(bed.RunUntil([&] { return load.IsCompleted(); })) << key;
    PrefabRef object;
    // A failed load comes back as a result that cannot be unwrapped, so the loop goes on and
    // reports each absent key by its name.
    EXPECT_TRUE(std::move(load).Result().TryUnwrap(object)) << key;
  }
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Animations
