/*
 * Ties together the popup's state machine, its view and the controller between them. The view only
 * holds scene references and announces when it is enabled; the controller owns the machine, turns
 * signals into events and publishes show, hide and rewarded-video requests as three observables.
 * Other code acts on those requests, and the outcome returns through the popup queue's state and
 * the rewarded-result stream. InitializeController must run before the view is enabled for that
 * opening to be seen.
 */
#pragma once
/// The popup of a newly granted hint discount (TimedDiscount, 35): its kind's
/// image and minutes, its title and description, and a collect button. A
/// discount from the daily wheel, a mission or the daily puzzle fills the view
/// and asks the popup queue for it; the quiz's, a purchase's and the
/// rewarded extension's do not. Its machine runs one cycle per opening:
///
///   Closed -WantToOpen-> Opening -OpenComplete-> Open -WantToClose-> Closing -CloseComplete-> Closed
///                 Open -WantToShowRewardedVideo-> WaitForEndRewardedVideo
///   WaitForEndRewardedVideo -Skip/Error-> Open, -Complete-> RewardAnimation -RewardAnimationComplete-> Closing
///
///   view enabled, a frame later           -> WantToOpen
///   queue reports it Opened while Opening -> the bump plays; its stop -> OpenComplete
///   collect button                        -> WantToClose; Closing asks to be hidden with the discount's source
///   queue reports it Closed while Closing -> CloseComplete

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>

#include "engine/di/inject.h"
#include "engine/rx/scheduler.h"
#include "engine/rx/subject.h"
#include "engine/scene/component.h"
#include "engine/scene/director.h"
#include "engine/scene/graphic.h"
#include "engine/scene/particles.h"
#include "engine/scene/text.h"
#include "foundations/controllers/abstract_controller.h"
#include "meta/economy/discounts/new_timed_discount_stream.h"
#include "meta/economy/discounts/timed_discount_localization_service.h"
#include "meta/economy/discounts/timed_discount_types.h"
#include "shared/popups/popup_type.h"
#include "shared/utils/generic_state_machine.h"
#include "ui/flow/popups/popup_models.h"
#include "ui/widgets/buttons/button.h"

namespace Lettora::Scripts::Runtime::TimedDiscounts {

// Which state the machine is in also decides whether a queue report counts: Opened matters only in
// Opening, Closed only in Closing.
enum class TimedDiscountPopupState : int32_t {
  Closed = 0,
  Opening = 1,
  Open = 2,
  WaitForEndRewardedVideo = 3,
  RewardAnimation = 4,
  Closing = 5,
};

// Events say what happened or was asked for; the transition table decides what follows in the
// current state.
enum class TimedDiscountPopupEvent : int32_t {
  WantToOpen = 0,
  OpenComplete = 1,
  WantToClose = 2,
  CloseComplete = 3,
  WantToShowRewardedVideo = 4,
  RewardedVideoComplete = 5,
  RewardedVideoError = 6,
  RewardedVideoSkip = 7,
  RewardAnimationComplete = 8,
};

}  // namespace Lettora::Scripts::Runtime::TimedDiscounts

namespace Lettora::Scripts::Runtime::Utils {

// Specialised ahead of the state machine class, because a template must be specialised before any
// use that would instantiate it. It has to sit in the primary template's namespace, hence the
// switch of namespaces.
template <>
struct EnumValues<TimedDiscounts::TimedDiscountPopupState> {
  using E = TimedDiscounts::TimedDiscountPopupState;
  // The size must follow the enum. Extra rows fail to compile, while too few leave trailing
  // entries that read as Closed with an empty name.
  static constexpr std::array<std::pair<E, std::string_view>, 6> entries{{
      {E::Closed, "Closed"},
      {E::Opening, "Opening"},
      {E::Open, "Open"},
      {E::WaitForEndRewardedVideo, "WaitForEndRewardedVideo"},
      {E::RewardAnimation, "RewardAnimation"},
      {E::Closing, "Closing"},
  }};
};

template <>
struct EnumValues<TimedDiscounts::TimedDiscountPopupEvent> {
  using E = TimedDiscounts::TimedDiscountPopupEvent;
  // Nine entries for the values 0 to 8; a new event needs both a row and a larger size.
  static constexpr std::array<std::pair<E, std::string_view>, 9> entries{{
      {E::WantToOpen, "WantToOpen"},
      {E::OpenComplete, "OpenComplete"},
      {E::WantToClose, "WantToClose"},
      {E::CloseComplete, "CloseComplete"},
      {E::WantToShowRewardedVideo, "WantToShowRewardedVideo"},
      {E::RewardedVideoComplete, "RewardedVideoComplete"},
      {E::RewardedVideoError, "RewardedVideoError"},
      {E::RewardedVideoSkip, "RewardedVideoSkip"},
      {E::RewardAnimationComplete, "RewardAnimationComplete"},
  }};
};

}  // namespace Lettora::Scripts::Runtime::Utils

namespace Lettora::Scripts::Runtime::TimedDiscounts {

class TimedDiscountPopupStateMachine final
    : public Utils::GenericStateMachine<TimedDiscountPopupState, TimedDiscountPopupEvent> {
 public:
  // Called from this class's own constructor, since a virtual call made while a base is being
  // constructed would not reach the override below.
  TimedDiscountPopupStateMachine() { InitMachine(TimedDiscountPopupState::Closed); }

 protected:
  void InitDictionaryTransition() override;
};

// Sent after the view has been filled, so a receiver can open the popup at once. The default is a
// star boost of 0 minutes.
struct WantToShowTimedDiscountPopup {
  TimedDiscount Discount = MakeTimedDiscount(TimedDiscountType::BonusWordStarBoost, 0);
};
// Sent on entering Closing, whether the player collected directly or the reward animation ended.
struct WantToHideTimedDiscountPopup {
  ::Rewardables::RewardableSource Source = ::Rewardables::RewardableSource::DailyReward;
  bool operator==(const WantToHideTimedDiscountPopup&) const = default;
};
// Asks for a rewarded video at the placement that matches the shown discount's kind.
struct WantToShowRewardedTimedDiscountUpgrade {
  Ads::RewardedAdSourceType RequestType = Ads::RewardedAdSourceType::BonusWordStarBoostUpgrade;
  bool operator==(const WantToShowRewardedTimedDiscountUpgrade&) const = default;
};

/// The popup's view; `enabled` tells each time its object becomes active.
class TimedDiscountPopupExposer : public engine::scene::Behaviour {
 public:
  engine::scene::Ref<engine::scene::RectTransform> Root;
  // One image for each hint kind; FillView shows one and hides the other three.
  engine::scene::Ref<engine::scene::Image> imageStarBoost, imageRevealWord, imageRevealLetter, imageShuffle;
  // The duration texts pair with the images. textRewardedExtension is written only after a
  // rewarded video has been completed.
  engine::scene::Ref<engine::scene::Text> textTitle, textDurationStarBoost, textDurationRevealWord,
      textDurationRevealLetter, textDurationShuffle, textAdButton, textDescription, textRewardedExtension;
  // The stops of timelineBonusBump and timelineRewardedBonus drive the state machine; the other
  // four only animate the button in ShowRewardedAdButton.
  engine::scene::Ref<engine::scene::PlayableDirector> timelineNoAdsToAds, timelineAdsToNoAds, timelineAdsBumpLoop,
      timelineSpinner, timelineRewardedBonus, timelineBonusBump;
  // May be null: the controller checks it before subscribing to clicks or changing whether it can
  // be pressed.
  std::shared_ptr<Common::Component::Runtime::IButton> buttonAd;
  // Started each time the machine enters Open, which includes the return from a skipped or failed
  // video.
  engine::scene::Ref<engine::scene::ParticleSystem> particleSystem;

  // A subject does not replay, so an activation before anyone subscribes is not reported later.
  engine::rx::Observable<engine::rx::Unit> Enabled() const { return enabled.AsObservable(); }
  void OnEnable() override { enabled.OnNext({}); }

 private:
  engine::rx::Subject<engine::rx::Unit> enabled;
};

using PopupController = ::Popups::IPopupController<Popups::PopupType>;

// Each message type is a separate observable base, so a receiver subscribes to just the request it
// handles.
class TimedDiscountPopupController final : public Common::AbstractController,
                                           public Common::IObservable<WantToShowRewardedTimedDiscountUpgrade>,
                                           public Common::IObservable<WantToHideTimedDiscountPopup>,
                                           public Common::IObservable<WantToShowTimedDiscountPopup> {
 public:
  using Inject = engine::di::Deps<engine::di::Id<"Popup/TimedDiscount", TimedDiscountPopupExposer>,
                                  engine::di::Optional<RewardedResults>, engine::di::Lazy<PopupController>,
                                  INewTimedDiscountStream, ::Localization::ILocalizationManager,
                                  engine::di::Optional<::DefaultConfig::Runtime::IConfigValuesService>,
                                  ITimedDiscountLocalizationService, engine::rx::MainThreadScheduler>;
  using Interfaces = engine::di::Interfaces<Common::IObservable<WantToShowRewardedTimedDiscountUpgrade>,
                                            Common::IObservable<WantToHideTimedDiscountPopup>,
                                            Common::IObservable<WantToShowTimedDiscountPopup>>;
  // Parameters follow the order of the Inject list. The optional rewarded results and
  // configuration may arrive null; the other shared pointers are used unchecked and must be set.
  TimedDiscountPopupController(std::shared_ptr<TimedDiscountPopupExposer> exposer,
                               std::shared_ptr<RewardedResults> adRewardedResultStream,
                               engine::di::LazyRef<PopupController> popupController,
                               std::shared_ptr<INewTimedDiscountStream> newTimedDiscountStream,
                               std::shared_ptr<::Localization::ILocalizationManager> localizationManager,
                               std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> configValuesService,
                               std::shared_ptr<ITimedDiscountLocalizationService> timedDiscountLocalizationService,
                               std::shared_ptr<engine::rx::MainThreadScheduler> scheduler);

  // The three overloads differ only in the observer's message type, which selects the subject to
  // subscribe to.
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<WantToShowRewardedTimedDiscountUpgrade> o) override {
    return requestRewardedTimedDiscountUpgrade.SubscribeObserver(std::move(o));
  }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<WantToHideTimedDiscountPopup> o) override {
    return requestHidePopup.SubscribeObserver(std::move(o));
  }
  /// The show request of each discount the view was filled with.
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<WantToShowTimedDiscountPopup> o) override {
    return requestShowPopup.SubscribeObserver(std::move(o));
  }

  TimedDiscountPopupState CurrentState() const { return stateMachine.CurrentState(); }
  // The single way into the machine: the controller's own subscriptions use it, and outside code
  // may raise events through it too.
  void HandleEvent(TimedDiscountPopupEvent event) { stateMachine.HandleTransitionEvent(event); }
  /// Fills the view with `discount` of kind 1 to 4; another kind throws std::out_of_range naming "Type".
  void FillView(const NewTimedDiscount& discount);
  /// Whether the popup shows a discount from `source`.
  static bool Shows(::Rewardables::RewardableSource source);

 protected:
  // Meant to run once; a second run would add every subscription again, and each grant would then
  // send two show requests.
  void InitializeController() override;

 private:
  // Does the work of the state just entered. It may call OnPopupState, which reads the machine's
  // current state.
  void OnState(TimedDiscountPopupState state);
  // Reached from the queue subscription and again from OnState on entering Opening, so it checks
  // both the popup type and the machine's state.
  void OnPopupState(const ::Popups::PopupState<Popups::PopupType>& state);
  // Results of placements other than the four extensions are ignored; the rest become machine
  // events.
  void OnRewardedResult(const Common::Application::AdRewardedResult<Ads::RewardedAdSourceType>& result);
  void ShowRewardedAdButton(bool visible, bool instant);

  std::shared_ptr<TimedDiscountPopupExposer> timedDiscountPopupExposer;
  // Null when no rewarded results are bound; no video outcome then reaches the machine from here.
  std::shared_ptr<RewardedResults> adRewardedResultStream;
  // Resolved on use, in InitializeController and on each opening, with a null check both times.
  engine::di::LazyRef<PopupController> popupController;
  std::shared_ptr<INewTimedDiscountStream> newTimedDiscountStream;
  std::shared_ptr<::Localization::ILocalizationManager> localizationManager;
  // May be null; the extension's minutes then fall back to 15.
  std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> configValuesService;
  std::shared_ptr<ITimedDiscountLocalizationService> timedDiscountLocalizationService;
  std::shared_ptr<engine::rx::MainThreadScheduler> scheduler;

  // Sole record of the popup's phase; CurrentState reads it and HandleEvent changes it.
  TimedDiscountPopupStateMachine stateMachine;
  engine::rx::Subject<WantToShowRewardedTimedDiscountUpgrade> requestRewardedTimedDiscountUpgrade;
  engine::rx::Subject<WantToHideTimedDiscountPopup> requestHidePopup;
  engine::rx::Subject<WantToShowTimedDiscountPopup> requestShowPopup;
  // Together with the source below, the latest discount the view was filled with. Until the first
  // fill it is a star boost of 0 minutes, a kind that has a video placement.
  TimedDiscount timedDiscount = MakeTimedDiscount(TimedDiscountType::BonusWordStarBoost, 0);
  ::Rewardables::RewardableSource rewardableSource = ::Rewardables::RewardableSource::DailyReward;
};

}  // namespace Lettora::Scripts::Runtime::TimedDiscounts
