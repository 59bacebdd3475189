/*
 * Joins the value controller, which holds the content and limits, and the tutorial controller,
 * which holds the tooltips, to the board, the shop and the scene. Coins handed over by the board
 * are credited at once, while the displayed amount is a separate number that catches up when the
 * flying copies have landed. A key purchase moves the content into the coins and publishes the
 * opening with the place it was asked from. The tooltip streams are passed on from the tutorial
 * controller. Other code reads the state through read-only reactive properties; the writable ones
 * stay private.
 */
#pragma once
/// The chest on the game screen: whether it is in play, its content's text and
/// fill state, its place beside the grid, the coins' flight into it, the key
/// purchase and the opening, and when its tooltips open by themselves.

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/di/inject.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/subject.h"
#include "engine/sdk/in_app_store.h"
#include "engine/tasks/task.h"
#include "engine/tween/tween_manager.h"
#include "foundations/controllers/abstract_controller.h"
#include "meta/economy/chest/treasure_chest_contracts.h"
#include "meta/economy/chest/treasure_chest_exposers.h"
#include "meta/economy/chest/treasure_chest_tutorial_controller.h"
#include "meta/economy/chest/treasure_chest_value_controller.h"
#include "meta/economy/economy_signals.h"
#include "meta/economy/shop/shop_controller.h"
#include "meta/economy/shop/shop_remote_configuration_controller.h"
#include "meta/economy/shop/shop_signals.h"
#include "meta/rewards/animation_rewards_controller.h"
#include "platform/device_services/vibrations.h"
#include "platform/localisation/localization_manager.h"
#include "platform/sound/audio_signals_exposer.h"
#include "shared/currencies/currency_type.h"
#include "shared/saves/user_save_data.h"

namespace Lettora::Scripts::Runtime::TreasureChest {

class TreasureChestController final : public Common::AbstractController,
                                      public ITreasureChestController,
                                      public ITreasureChestTutorialController,
                                      public ITreasureChestsCollectCoinsAnimationCompleteStream {
 public:
  using CurrentSave = engine::rx::IReadOnlyReactiveProperty<::User::CurrentUserSaveData<float>>;
  // Members wrapped in Optional may be left null, as the tests do with the sounds and the
  // vibration. The others must be present: the forwarding methods below, for instance, dereference
  // tutorial without asking.
  struct Dependencies {
    std::shared_ptr<TreasureChestValueController> value;
    std::shared_ptr<TreasureChestTutorialController> tutorial;
    std::shared_ptr<ITreasureChestBoard> board;
    std::shared_ptr<Shop::IShopController> shop;
    std::shared_ptr<Common::IObservable<Shop::TreasureChestKeyPurchased>> keyPurchases;
    engine::di::Optional<Common::IObservable<engine::sdk::PurchaseFailure>> purchaseFailures;
    engine::di::Optional<Common::IObservable<engine::sdk::PendingPurchase>> purchasesLeftPending;
    // The store's readiness and the catalogue it priced: the buy button shows the key's price.
    engine::di::Optional<Common::IObservable<::Shop::IAPInitializedInfo>> storeReady;
    engine::di::Optional<Shop::IShopRemoteConfigurationService> catalogue;
    std::shared_ptr<Animations::IAnimationRewardsController> animations;
    std::shared_ptr<Currencies::ICurrencyUpdateStream> updates;
    std::shared_ptr<Loading::ILoadingCompletedStream> loadingCompleted;
    std::shared_ptr<CurrentSave> currentSave;
    std::shared_ptr<::Localization::ILocalizationManager> localization;
    std::shared_ptr<engine::tween::TweenManager> tweens;
    engine::di::Id<"InGame/TreasureChest", InGameTreasureChestExposer> chest;
    // What the flight sounds like and feels like: the free coin's sound, the coins' arrival, a light buzz.
    engine::di::Optional<engine::di::Id<"Game/AudioSignals", Audio::AudioSignalsExposer>> sounds;
    engine::di::Optional<Common::Vibrations::Runtime::ISimpleLightVibrationStream> lightVibration;
  };
  using Interfaces = engine::di::Interfaces<ITreasureChestController, ITreasureChestTutorialController,
                                            ITreasureChestsCollectCoinsAnimationCompleteStream>;
  static constexpr double kCountSeconds = 0.5;
  static constexpr double kFadeSeconds = 0.1;
  static constexpr double kForgetSeconds = 1.0;

  // Inside the initializer the inner deps is the parameter, which hides the member of the same
  // name. Nothing is subscribed here; that waits for InitializeController.
  explicit TreasureChestController(Dependencies deps) : deps(std::move(deps)) {}

  // What the board calls.
  void CollectCoins(const std::vector<CoinToCollect>& coins) override;
  bool IsPlayingTreasureChestCollectAnimation() const override { return playingOpenedAnimation; }
  bool TryToDisplayTutorialEnterLevel() override;
  // True can mean that the tooltip is still to come: the chest is first brought beside the grid,
  // and the text opens when the board reports ShowChestCompleted.
  bool TryToDisplayTutorialBeforeCollect() override;
  // Opens at most one tooltip a call. With a full chest the third comes first and the fourth needs
  // another call.
  bool TryToDisplayTutorialAfterCollect() override;
  bool IsDisplayingTutorial() const override { return deps.tutorial->IsDisplayingTutorial(); }
  engine::rx::Observable<TreasureChestTooltipOpened> TooltipOpened() const override { return deps.tutorial->TooltipOpened(); }
  engine::rx::Observable<TreasureChestTooltipClosed> TooltipClosed() const override { return deps.tutorial->TooltipClosed(); }
  // Makes the controller itself the stream of finished flights: one event for a hand-over, however
  // many coins it held.
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<TreasureChestsCollectCoinsAnimationComplete> o) override {
    return animationComplete.SubscribeObserver(std::move(o));
  }

  // Only files a purchase intent with the shop. The bought key comes back later through
  // keyPurchases and carries no place, so the location has to be remembered until then.
  void PurchaseTreasureKey(PurchaseTreasureKeyFromLocation location);
  static std::string GetTreasureChestProductId();
  // Both limits are inclusive: with 300 and 500, a content of 299 is below the minimum, 300 is
  // above it and 500 is full.
  static TreasureChestFillState FillStateOf(int32_t content, int32_t minValue, int32_t maxValue);
  /// Rejected coins of a flight: what does not fit above the maximum, never more than were collected.
  static int32_t RejectedCoins(int32_t collected, int32_t before, int32_t maxValue);

  const engine::rx::IReadOnlyReactiveProperty<TreasureChestStatus>& Status() const { return status; }
  // Depends on the level alone, whereas the status also needs the second tooltip to be done before
  // it turns active.
  const engine::rx::IReadOnlyReactiveProperty<bool>& CoinsOnGridAvailable() const { return coinsOnGridAvailable; }
  const engine::rx::IReadOnlyReactiveProperty<bool>& KeyProductIsVisibleInShop() const { return keyVisibleInShop; }
  const engine::rx::IReadOnlyReactiveProperty<TreasureChestFillState>& FillState() const { return fillState; }
  TreasureChestDisplayState DisplayState() const { return displayState; }
  // Lags behind the real content while coins fly, so it must not be used to work out what still
  // fits.
  int32_t DisplayedContent() const { return displayedContent; }
  engine::rx::Observable<TreasureChestsCoinsCollected> CoinsCollected() const { return coinsCollected.AsObservable(); }
  engine::rx::Observable<TreasureChestOpened> Opened() const { return opened.AsObservable(); }

 protected:
  void InitializeController() override;

 private:
  struct Flying {
    engine::scene::Ref<engine::scene::GameObject> object;
    engine::scene::Ref<engine::scene::GameObject> container;
    engine::core::Vector3 start{};
    double seconds = 0;
    engine::tween::Ease ease = engine::tween::Ease::InSine;
    engine::scene::Ref<engine::scene::PlayableDirector> freeCoinTimeline;
    /// The flying copy's own width, in the coin layer's units.
    float width = 0;
  };
  bool LevelRule() const;
  void RefreshStatus();
  void RefreshButton();
  void SetDisplayedContent(int32_t content);
  void Follow(ChestDisplayNotice notice);
  void SetDisplayState(TreasureChestDisplayState state);
  void OnKeyPurchased();
  void OnOpened(const TreasureChestOpened& opening);
  void OnTooltipClosed(const TreasureChestTooltipClosed& closed);
  void OnTap();
  void ShowKeyPrice();
  engine::core::Vector3 IntoCoinLayer(engine::core::Vector3 world, const engine::scene::Camera* camera) const;
  // Takes the flights and the token by value because the task runs on over many frames, after the
  // caller's own vector is gone.
  engine::tasks::Task<> Fly(std::vector<Flying> flights, double freeCoinSeconds, engine::tasks::CancellationToken token);
  void CountDisplayUpTo(int32_t target);
  static double DurationOf(const engine::scene::Ref<engine::scene::PlayableDirector>& director);

  // Declared first and so destroyed last: the tween handle and the purchase watch below go while
  // the services are still held.
  Dependencies deps;
  engine::rx::ReactiveProperty<TreasureChestStatus> status{TreasureChestStatus{}};
  engine::rx::ReactiveProperty<bool> coinsOnGridAvailable{false};
  engine::rx::ReactiveProperty<bool> keyVisibleInShop{false};
  engine::rx::ReactiveProperty<TreasureChestFillState> fillState{TreasureChestFillState::Unknown};
  engine::rx::Subject<TreasureChestsCoinsCollected> coinsCollected;
  engine::rx::Subject<TreasureChestsCollectCoinsAnimationComplete> animationComplete;
  engine::rx::Subject<TreasureChestOpened> opened;
  bool playingOpenedAnimation = false;
  int32_t displayedContent = 0;
  TreasureChestDisplayState displayState = TreasureChestDisplayState::Unkown;
  // The latest amount the board announced for its grid. At a level's end it decides whether the
  // chest stays: 2 keeps it, 0 lets it hide.
  int32_t gridChestCoins = 0;
  std::optional<Currencies::CurrencyUpdate> deferredUpdate;
  // Empty when the key was not asked for through this controller; the opening then reports no
  // place and its animation plays as in-game.
  std::optional<PurchaseTreasureKeyFromLocation> pendingKeyLocation;
  int32_t openRequests = 0;
  // Seeded afresh for each controller, so nothing may rely on the same sequence twice.
  std::mt19937 random{std::random_device{}()};
  std::optional<engine::tween::Tween> countTween;
  /// Ends the watch of an in-game key purchase asked from a tooltip.
  engine::rx::CompositeDisposable purchaseWatch;
  bool waitingForShowChestTooltip = false;
  /// The coin places of this grid already handed over (compared, never dereferenced).
  std::vector<const engine::scene::GameObject*> handedOver;
};

}  // namespace Lettora::Scripts::Runtime::TreasureChest
