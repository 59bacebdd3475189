/*
 * Turns the debug panel's requests into work in the game by three routes. Some controllers call
 * the feature they were handed, some push into a subject they own for the feature to subscribe to,
 * and the play values are reactive properties that the board sees through a read-only interface.
 * The container builds a class from its Inject list, where it has one, and offers it under its
 * Interfaces list. A dependency marked Optional may arrive as null, and the class holding it has
 * to allow for that. The animation tester starts work that outlasts the call, so its owner must
 * dispose of it before the scene goes.
 */
#pragma once
/// The shipped game's side of the debug panel: the feeders through which the
/// panel's actions reach the features, each a direct call on the feature or an
/// event on a stream of its own, and the two play values the board reads
/// (autoplay and the play direction). Features depend on the feeders'
/// interfaces only, never on the panel.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/state/board_neighbours.h"
#include "debug/panel/debug_feeders.h"
#include "engine/core/clocks.h"
#include "engine/core/date_time.h"
#include "engine/di/inject.h"
#include "engine/di/lifecycle.h"
#include "engine/io/preferences.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/subject.h"
#include "engine/rx/types.h"
#include "engine/tasks/cancellation.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/streams/observable_contract.h"
#include "meta/daily_reward/premium_daily_reward.h"
#include "meta/economy/discounts/timed_discount_status_controller.h"
#include "meta/economy/offers/flash_sales.h"
#include "meta/economy/offers/two_for_one_offer.h"
#include "meta/popups/end_game_popups.h"
#include "meta/popups/streams/popup_streams.h"
#include "meta/progress/missions_progression.h"
#include "meta/quiz/quiz_services.h"
#include "meta/rewards/animation_rewards_controller.h"
#include "shared/currencies/currencies_contracts.h"
#include "shared/currencies/currency_type.h"
#include "shared/popups/popup_type.h"
#include "shared/startup/startup_signals.h"

namespace Lettora::Scripts::Runtime::DebugPanel {

using Brovik::DebugPanel::DebugPanelController;
using Brovik::DebugPanel::DebugPanelDailyGameSaveClearController;
using Brovik::DebugPanel::IDebugPanelDailyGameSaveClearController;
using Brovik::DebugPanel::IDebugPanelLastCompletedLevelIdController;
// An alias template rather than a using declaration with a fixed type, so the level id's type
// stays open here. The feeders' installer settles it when it binds the shared feeders with float.
template <class T>
using DebugPanelLastCompletedLevelIdController = Brovik::DebugPanel::DebugPanelLastCompletedLevelIdController<T>;
using DebugOptions::AutomaticPlayConfig;
using DebugOptions::TopDownPlay;
using Unit = engine::rx::Unit;

/// The application identifier the store's product ids begin with.
inline constexpr const char* kApplicationIdentifier = "com.velmora.lettora";

// ---- currencies ----

class IDebugPanelCurrenciesController {
 public:
  virtual ~IDebugPanelCurrenciesController() = default;
  /// Makes the balance max(0, value) by one transaction (reason DebugPanel).
  virtual void SetCurrencyValue(int32_t currencyType, int32_t value) = 0;
  virtual void AddCurrencyValue(int32_t currencyType, int32_t value) = 0;
  /// The live balance once the currencies are initialised, the stored one before.
  virtual int32_t GetCurrencyValue(int32_t currencyType) = 0;
};

// A balance has two sources over a session, which explains the mix of dependencies: the currency
// services once the initialised signal has come, the preferences until then. A row can therefore
// be drawn early and still show a number.
class DebugPanelCurrenciesController final : public Common::AbstractController, public IDebugPanelCurrenciesController {
 public:
  using Inject =
      engine::di::Deps<Currencies::ICurrenciesBalanceController, Currencies::ICurrenciesCurrentValueController,
                       engine::io::IPreferences, Common::IObservable<::Startup::CurrenciesInitializedInfo>>;
  using Interfaces = engine::di::Interfaces<IDebugPanelCurrenciesController>;
  // The parameters follow the Inject list above, type by type. A dependency added to one has to be
  // added to the other at the same position.
  DebugPanelCurrenciesController(std::shared_ptr<Currencies::ICurrenciesBalanceController> balances,
                                 std::shared_ptr<Currencies::ICurrenciesCurrentValueController> values,
                                 std::shared_ptr<engine::io::IPreferences> preferences,
                                 std::shared_ptr<Common::IObservable<::Startup::CurrenciesInitializedInfo>> initialized)
      : balances_(std::move(balances)),
        values_(std::move(values)),
        preferences_(std::move(preferences)),
        initialized_(std::move(initialized)) {}

  // The value is a target and not a difference, so writing 100 twice leaves 100. A negative target
  // ends at zero: for -5 the balance becomes max(0, -5) = 0.
  void SetCurrencyValue(int32_t currencyType, int32_t value) override;
  void AddCurrencyValue(int32_t currencyType, int32_t value) override;
  // The source is chosen at each call, so a caller should ask again after the initialisation
  // instead of keeping a number read before it.
  int32_t GetCurrencyValue(int32_t currencyType) override;
  bool Initialised() const { return init_; }

 protected:
  void InitializeController() override;

 private:
  std::shared_ptr<Currencies::ICurrenciesBalanceController> balances_;
  std::shared_ptr<Currencies::ICurrenciesCurrentValueController> values_;
  std::shared_ptr<engine::io::IPreferences> preferences_;
  std::shared_ptr<Common::IObservable<::Startup::CurrenciesInitializedInfo>> initialized_;
  // False from construction, which puts the first reads on the stored balance. Initialised() shows
  // a caller on which side of the switch the controller stands.
  bool init_ = false;
};

// ---- the wheels ----

/// The daily wheel's ten "next reward" requests; the wheel does not read them yet.
class IDebugPanelDailyRewardController {
 public:
  // The enumerators double as indexes into the controller's subjects: Coin is 0, TripleStars is 9,
  // and kCount, being last, is 10, the size of the array. A new reward must go before kCount or it
  // has no subject.
  enum Next {
    Coin,
    Hint,
    RevealWord,
    Shuffle,
    TimedDiscountHint,
    TimedDiscountRevealWord,
    TimedDiscountShuffle,
    TimedDiscountStars,
    ShopFlashSale,
    TripleStars,
    kCount
  };
  virtual ~IDebugPanelDailyRewardController() = default;
  virtual void SetNextRewardAs(Next next) = 0;
  virtual engine::rx::Observable<Unit> SetNextRewardAsStream(Next next) const = 0;
};

// Holds one subject for each reward, so the choice of stream says which reward is meant and the
// event itself carries only Unit. A subject keeps no past events: a request pushed before anyone
// subscribes is lost, not delivered later.
class DebugPanelDailyRewardController final : public Common::AbstractController,
                                              public IDebugPanelDailyRewardController {
 public:
  using Interfaces = engine::di::Interfaces<IDebugPanelDailyRewardController>;
  // The checked at() makes an index outside the array, such as kCount, throw std::out_of_range
  // instead of reaching past the end.
  void SetNextRewardAs(Next next) override { subjects_.at(static_cast<size_t>(next)).OnNext(Unit{}); }
  engine::rx::Observable<Unit> SetNextRewardAsStream(Next next) const override {
    // Hands out the observable side only, so a subscriber can listen but pushing stays with
    // SetNextRewardAs.
    return subjects_.at(static_cast<size_t>(next)).AsObservable();
  }

 protected:
  // The subjects are ready from construction, so nothing waits for this step and a stream may be
  // taken before it.
  void InitializeController() override {}

 private:
  std::array<engine::rx::Subject<Unit>, kCount> subjects_;
};

/// The premium wheel's requests: five "next reward" events and the popup's
/// opening on their streams; a spin is added on the wheel at once.
class IDebugPanelPremiumDailyRewardController {
 public:
  // Coin to AddSpinEvent are 0 to 6 and kCount is 7, the number of subjects. AddSpinEvent has a
  // stream like the others, but Push(AddSpinEvent) merely emits on it; the call that adds a spin
  // to the wheel is AddSpin().
  enum Event { Coin, Hint, RevealWord, Shuffle, Bundle, OpenPopup, AddSpinEvent, kCount };
  virtual ~IDebugPanelPremiumDailyRewardController() = default;
  virtual void Push(Event event) = 0;
  virtual void AddSpin() = 0;
  virtual engine::rx::Observable<Unit> StreamOf(Event event) const = 0;
};

class DebugPanelPremiumDailyRewardController final : public Common::AbstractController,
                                                     public IDebugPanelPremiumDailyRewardController {
 public:
  using Inject = engine::di::Deps<engine::di::Optional<DailyReward::PremiumDailyRewardStatusController>>;
  using Interfaces = engine::di::Interfaces<IDebugPanelPremiumDailyRewardController>;
  explicit DebugPanelPremiumDailyRewardController(
      std::shared_ptr<DailyReward::PremiumDailyRewardStatusController> status)
      : status_(std::move(status)) {}
  // Emits on the one stream and does nothing else, so without a subscriber the call has no effect.
  void Push(Event event) override { subjects_.at(static_cast<size_t>(event)).OnNext(Unit{}); }
  void AddSpin() override;
  engine::rx::Observable<Unit> StreamOf(Event event) const override {
    return subjects_.at(static_cast<size_t>(event)).AsObservable();
  }

 protected:
  void InitializeController() override {}

 private:
  // Null when the container has no such controller, as the Inject list marks it Optional. Push
  // does not touch it, so the events go out either way; adding a spin is what needs it.
  std::shared_ptr<DailyReward::PremiumDailyRewardStatusController> status_;
  std::array<engine::rx::Subject<Unit>, kCount> subjects_;
};

// ---- shop ----

class IDebugPanelDiscountController {
 public:
  virtual ~IDebugPanelDiscountController() = default;
  /// The timed discount of that kind runs for one minute from now.
  virtual void SetTimedDiscountFor1Minute(Animations::TimedDiscountType type) = 0;
};

/// The six timed discounts' status controllers, by kind.
struct TimedDiscountControllers {
  // The constructor of DebugPanelDiscountController fills these fields by position. Their order,
  // its parameters a to f and its Inject list therefore have to change together.
  std::shared_ptr<TimedDiscounts::BonusWordStarBoostTimedDiscountStatusController> bonusWordStarBoost;
  std::shared_ptr<TimedDiscounts::RevealLetterTimedDiscountStatusController> revealLetter;
  std::shared_ptr<TimedDiscounts::RevealWordTimedDiscountStatusController> revealWord;
  std::shared_ptr<TimedDiscounts::ShuffleTimedDiscountStatusController> shuffle;
  std::shared_ptr<TimedDiscounts::AdFreeDoubleStarsTimedDiscountStatusController> adFreeDoubleStars;
  std::shared_ptr<TimedDiscounts::AdFreeTripleStarsTimedDiscountStatusController> adFreeTripleStars;
  // Turns a kind into the matching controller, under the type shared by all six so that the caller
  // can handle them alike. The plain pointer does not own anything: it is good only while this
  // struct holds the shared pointer behind it.
  TimedDiscounts::TimedDiscountStatusController* Of(Animations::TimedDiscountType type) const;
};

class DebugPanelDiscountController final : public Common::AbstractController, public IDebugPanelDiscountController {
 public:
  using Inject = engine::di::Deps<TimedDiscounts::BonusWordStarBoostTimedDiscountStatusController,
                                  TimedDiscounts::RevealLetterTimedDiscountStatusController,
                                  TimedDiscounts::RevealWordTimedDiscountStatusController,
                                  TimedDiscounts::ShuffleTimedDiscountStatusController,
                                  TimedDiscounts::AdFreeDoubleStarsTimedDiscountStatusController,
                                  TimedDiscounts::AdFreeTripleStarsTimedDiscountStatusController, engine::core::Clocks>;
  using Interfaces = engine::di::Interfaces<IDebugPanelDiscountController>;
  DebugPanelDiscountController(std::shared_ptr<TimedDiscounts::BonusWordStarBoostTimedDiscountStatusController> a,
                               std::shared_ptr<TimedDiscounts::RevealLetterTimedDiscountStatusController> b,
                               std::shared_ptr<TimedDiscounts::RevealWordTimedDiscountStatusController> c,
                               std::shared_ptr<TimedDiscounts::ShuffleTimedDiscountStatusController> d,
                               std::shared_ptr<TimedDiscounts::AdFreeDoubleStarsTimedDiscountStatusController> e,
                               std::shared_ptr<TimedDiscounts::AdFreeTripleStarsTimedDiscountStatusController> f,
                               std::shared_ptr<engine::core::Clocks> clocks)
      : discounts_{std::move(a), std::move(b), std::move(c), std::move(d), std::move(e), std::move(f)},
        clocks_(std::move(clocks)) {}
  // The minute counts from the call. Pressed at 12:00:00 the discount runs until 12:01:00, and
  // pressed again at 12:00:30 it runs until 12:01:30.
  void SetTimedDiscountFor1Minute(Animations::TimedDiscountType type) override;

 protected:
  void InitializeController() override {}

 private:
  TimedDiscountControllers discounts_;
  std::shared_ptr<engine::core::Clocks> clocks_;
};

class IDebugPanelFlashSalesController {
 public:
  virtual ~IDebugPanelFlashSalesController() = default;
  /// Flash sales active while `endTime` is later than now.
  virtual void SetFlashSalesEndTime(engine::core::DateTime endTime) = 0;
  // Lets the caller work out end times on the same clock the controller holds, instead of reading
  // a clock of its own that could differ.
  virtual engine::core::DateTime Now() const = 0;
};

// Keeps no end time of its own; the sales controller has it. With nothing to subscribe to or set
// up, the class does without the AbstractController base.
class DebugPanelFlashSalesController final : public IDebugPanelFlashSalesController {
 public:
  using Inject = engine::di::Deps<Shop::ShopFlashSalesController, engine::core::Clocks>;
  using Interfaces = engine::di::Interfaces<IDebugPanelFlashSalesController>;
  DebugPanelFlashSalesController(std::shared_ptr<Shop::ShopFlashSalesController> flashSales,
                                 std::shared_ptr<engine::core::Clocks> clocks)
      : flashSales_(std::move(flashSales)), clocks_(std::move(clocks)) {}
  // The comparison with now is strict, so an end time equal to the present moment already means
  // that no sale is active.
  void SetFlashSalesEndTime(engine::core::DateTime endTime) override;
  engine::core::DateTime Now() const override { return engine::core::DateTime::Now(*clocks_); }

 private:
  std::shared_ptr<Shop::ShopFlashSalesController> flashSales_;
  std::shared_ptr<engine::core::Clocks> clocks_;
};

class IDebugPanelTwoForOneShopOfferController {
 public:
  virtual ~IDebugPanelTwoForOneShopOfferController() = default;
  virtual void StartNewOffer() = 0;
  virtual void ResetOffer() = 0;
  virtual void SetInCooldown() = 0;
};

// A thin adapter without state: the three calls go straight to the offer controller, which holds
// the offer and decides what becomes of it.
class DebugPanelTwoForOneShopOfferController final : public IDebugPanelTwoForOneShopOfferController {
 public:
  using Inject = engine::di::Deps<Shop::Controllers::TwoForOneShopOfferController>;
  using Interfaces = engine::di::Interfaces<IDebugPanelTwoForOneShopOfferController>;
  // The offer controller is a required dependency, not an Optional one, which is why the methods
  // below use it without a null check.
  explicit DebugPanelTwoForOneShopOfferController(
      std::shared_ptr<Shop::Controllers::TwoForOneShopOfferController> offer)
      : offer_(std::move(offer)) {}
  // The product id is the application identifier with ".300" appended. It is put together from the
  // shared constant, so a change of the identifier carries over to this offer.
  void StartNewOffer() override { offer_->StartOffer(std::string(kApplicationIdentifier) + ".300"); }
  void ResetOffer() override { offer_->ResetFromDebugPanel(); }
  void SetInCooldown() override { offer_->SetInCooldownFromDebugPanel(); }

 private:
  std::shared_ptr<Shop::Controllers::TwoForOneShopOfferController> offer_;
};

// ---- popups ----

struct DebugPanelPopup {
  int32_t PopupType = 0;
  // Explicit, so that a bare number does not silently become a popup request. Equality compares
  // the number alone: two requests for 24 are equal.
  explicit DebugPanelPopup(int32_t type) : PopupType(type) {}
  bool operator==(const DebugPanelPopup&) const = default;
};

// A named interface over the plain observable, so the container can bind and resolve this stream
// as a type of its own. The virtual base keeps a single IObservable<DebugPanelPopup> in a class
// that reaches it by more than one path.
class IDebugPanelShowPopupStream : public virtual Common::IObservable<DebugPanelPopup> {};

class IDebugPanelPopupController {
 public:
  virtual ~IDebugPanelPopupController() = default;
  /// 5, 6, 7: the rating popup of that kind; 20, 24: the popup router's request; else nothing.
  virtual void ShowPopup(int32_t popupType) = 0;
};

/// The panel's popups reach the popup queue as the router's requests of the same kind.
class DebugPanelPopupController final : public Common::AbstractController,
                                        public IDebugPanelPopupController,
                                        public IDebugPanelShowPopupStream,
                                        public Popups::Streams::IFeaturePopupRequests {
 public:
  using Inject = engine::di::Deps<engine::di::Optional<Popups::IRateTheGamePopupController>>;
  using Interfaces = engine::di::Interfaces<IDebugPanelPopupController, IDebugPanelShowPopupStream,
                                            Popups::Streams::IFeaturePopupRequests>;
  explicit DebugPanelPopupController(std::shared_ptr<Popups::IRateTheGamePopupController> rate)
      : rate_(std::move(rate)) {}
  // The number alone picks the route: 7 goes to the rating popup controller, 24 goes out as a
  // request, and 3 is ignored.
  void ShowPopup(int32_t popupType) override;
  // The two SubscribeObserver overloads differ only in what the observer receives, so the
  // pointer's type selects the stream. This one passes on the panel's own popup numbers as they
  // are pushed, the other one speaks in the router's requests.
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<DebugPanelPopup> o) override {
    return popups_.SubscribeObserver(std::move(o));
  }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<Popups::Streams::ShowRequest> o) override;

 protected:
  void InitializeController() override {}

 private:
  // May be null, being Optional. The rating popups 5, 6 and 7 depend on it; the requests for 20
  // and 24 do not.
  std::shared_ptr<Popups::IRateTheGamePopupController> rate_;
  engine::rx::Subject<DebugPanelPopup> popups_;
};

// ---- quiz and missions ----

class IDebugPanelQuizSaveController {
 public:
  virtual ~IDebugPanelQuizSaveController() = default;
  virtual void ClearQuizSave() = 0;
  virtual void SetNbQuizCompleted(int32_t nbQuiz) = 0;
  virtual int32_t GetNbQuizCompleted() = 0;
};

// Holds no quiz count itself, so the save remains the one place where the number lives. That save
// is Optional and can be null, which the three methods have to allow for.
class DebugPanelQuizSaveController final : public IDebugPanelQuizSaveController {
 public:
  using Inject = engine::di::Deps<engine::di::Optional<::Quiz::Runtime::IQuizSaveController>>;
  using Interfaces = engine::di::Interfaces<IDebugPanelQuizSaveController>;
  explicit DebugPanelQuizSaveController(std::shared_ptr<::Quiz::Runtime::IQuizSaveController> save)
      : save_(std::move(save)) {}
  void ClearQuizSave() override;
  void SetNbQuizCompleted(int32_t nbQuiz) override;
  int32_t GetNbQuizCompleted() override;

 private:
  std::shared_ptr<::Quiz::Runtime::IQuizSaveController> save_;
};

class IDebugPanelMissionController {
 public:
  virtual ~IDebugPanelMissionController() = default;
  virtual engine::rx::Observable<Unit> ResetMissionStream() const = 0;
  virtual engine::rx::Observable<Unit> ResetCollectedStepsStream() const = 0;
  virtual engine::rx::Observable<int32_t> SetCompletedStepsStream() const = 0;
  virtual engine::rx::Observable<int32_t> SetMissionTypeStream() const = 0;
  virtual void SetCompletedSteps(int32_t stepCount) = 0;
  /// The running mission's completed steps, -1 without one.
  virtual int32_t GetCompletedSteps() = 0;
  virtual void ResetCollectedSteps() = 0;
  virtual void ResetMission() = 0;
  virtual void SetMissionType(int32_t missionType) = 0;
};

// Writes and reads take different paths: a write is an event for the missions feature to act on, a
// read goes to the progression controller. After SetCompletedSteps(3) the getter gives 3 only once
// a subscriber has applied the event.
class DebugPanelMissionsController final : public IDebugPanelMissionController {
 public:
  using Inject = engine::di::Deps<engine::di::Optional<Missions::IMissionsV2ProgressionController>>;
  using Interfaces = engine::di::Interfaces<IDebugPanelMissionController>;
  explicit DebugPanelMissionsController(std::shared_ptr<Missions::IMissionsV2ProgressionController> missions)
      : missions_(std::move(missions)) {}
  engine::rx::Observable<Unit> ResetMissionStream() const override { return resetMission_.AsObservable(); }
  engine::rx::Observable<Unit> ResetCollectedStepsStream() const override { return resetCollected_.AsObservable(); }
  engine::rx::Observable<int32_t> SetCompletedStepsStream() const override { return completedSteps_.AsObservable(); }
  engine::rx::Observable<int32_t> SetMissionTypeStream() const override { return missionType_.AsObservable(); }
  void SetCompletedSteps(int32_t stepCount) override { completedSteps_.OnNext(stepCount); }
  // Does not look at the last number pushed into completedSteps_. The answer -1 stands for no
  // running mission and must not be taken for a step count, while 0 is a mission with no steps
  // done.
  int32_t GetCompletedSteps() override;
  void ResetCollectedSteps() override { resetCollected_.OnNext(Unit{}); }
  void ResetMission() override { resetMission_.OnNext(Unit{}); }
  void SetMissionType(int32_t missionType) override { missionType_.OnNext(missionType); }

 private:
  std::shared_ptr<Missions::IMissionsV2ProgressionController> missions_;
  // The subjects come in pairs of the same type, so a stream wired to the wrong one of a pair
  // would still compile. Each setter and its stream must name the same subject.
  engine::rx::Subject<Unit> resetMission_, resetCollected_;
  engine::rx::Subject<int32_t> completedSteps_, missionType_;
};

// ---- the reward animation tester ----

class IDebugPanelAnimationRewards {
 public:
  // An action is the key to everything about one test: its rewards from AnimationTestFor, its
  // label from AnimationButtonName and its place in the panel's list of buttons. A new one needs
  // an entry in all three and goes before kCount.
  enum Action {
    Coins,
    GiftCoins,
    Reveal,
    Hint,
    Shuffle,
    GiftReveal,
    GiftHint,
    GiftShuffle,
    StopAds,
    StopAdsSpecial,
    TripleStars,
    BonusWord,
    FlashSales,
    Coffre,
    AvatarsSolo,
    AvatarsDuo,
    AvatarsQuad,
    AvatarsWP,
    AvatarsGold,
    Bundle3Bonus,
    Bundle2Bonus,
    Bundle1Bonus,
    Bundle1BonusNoCoin,
    kCount
  };
  virtual ~IDebugPanelAnimationRewards() = default;
  /// Credits the action's test reward at once, then plays its animation 3 seconds of game time later;
  /// `discount` matters to the three gift bonuses only.
  virtual void Play(Action action, bool discount = false) = 0;
};

/// The request and the credits of one test.
struct AnimationTest {
  // What is shown is kept apart from what is given, because the two happen at different times: the
  // credits at once, the animation after the delay.
  Animations::AnimationRewardConfig config;
  // Pairs of a currency and the amount to credit. Several currencies can belong to one test, and
  // an empty list credits none.
  std::vector<std::pair<Currencies::CurrencyType, int32_t>> credits;
  // These go to the discount feeder, whose one method starts a discount for a minute, so a tested
  // gift bonus does not last longer than that.
  std::vector<Animations::TimedDiscountType> discounts;
};
// A free function of its two arguments, apart from the tester's services, so working out a test
// neither credits nor plays anything.
AnimationTest AnimationTestFor(IDebugPanelAnimationRewards::Action action, bool discount);
/// The member name of each action's button ("TestAnimationCoins").
const char* AnimationButtonName(IDebugPanelAnimationRewards::Action action);

// Giving the reward and showing it are separate steps. If the tester is disposed of within the 3
// seconds between them, the reward stays credited and only the animation is dropped.
class DebugPanelAnimationRewards final : public IDebugPanelAnimationRewards, public engine::di::IDisposable {
 public:
  using Inject = engine::di::Deps<Animations::IAnimationRewardsController, Currencies::ICurrenciesBalanceController,
                                  IDebugPanelDiscountController>;
  using Interfaces = engine::di::Interfaces<IDebugPanelAnimationRewards, engine::di::IDisposable>;
  DebugPanelAnimationRewards(std::shared_ptr<Animations::IAnimationRewardsController> animation,
                             std::shared_ptr<Currencies::ICurrenciesBalanceController> balances,
                             std::shared_ptr<IDebugPanelDiscountController> discounts)
      : animation_(std::move(animation)), balances_(std::move(balances)), discounts_(std::move(discounts)) {}
  ~DebugPanelAnimationRewards() override;
  void Play(Action action, bool discount = false) override;
  /// Ends the pending test while the scene it plays on still stands.
  void Dispose() override { oldToken_->Cancel(); }

 private:
  // Takes the config and the token by value, so the waiting task has its own copies and does not
  // depend on locals of Play that are gone by then.
  engine::tasks::Task<> PlayLater(Animations::AnimationRewardConfig config, engine::tasks::CancellationToken token);

  std::shared_ptr<Animations::IAnimationRewardsController> animation_;
  std::shared_ptr<Currencies::ICurrenciesBalanceController> balances_;
  std::shared_ptr<IDebugPanelDiscountController> discounts_;
  // Created together with the object, so Dispose has a source to cancel even when no test was ever
  // played.
  std::unique_ptr<engine::tasks::CancellationTokenSource> oldToken_ =
      std::make_unique<engine::tasks::CancellationTokenSource>();
};

// ---- the board's play values ----

/// The autoplay settings and the play direction the board reads, which the
/// panel writes (every write of the autoplay notifies, even an equal one).
class DebugPlayValues final : public DebugOptions::IBoardDebugValues {
 public:
  using Interfaces = engine::di::Interfaces<DebugOptions::IBoardDebugValues>;
  const engine::rx::IReadOnlyReactiveProperty<AutomaticPlayConfig>& AutoplayConfig() const override { return autoplay; }
  const engine::rx::IReadOnlyReactiveProperty<TopDownPlay>& TopDown() const override { return topDown; }
  // Public and writable for the panel, which holds this concrete type, while the board gets the
  // read-only view from AutoplayConfig(). Autoplay starts switched off with its three delays
  // already filled in, so enabling it needs no other setting.
  engine::rx::ReactiveProperty<AutomaticPlayConfig> autoplay{AutomaticPlayConfig{3.0f, 1.5f, 0.05f, false}};
  // Starts as true, so the board plays top down until the panel says otherwise.
  engine::rx::ReactiveProperty<TopDownPlay> topDown{TopDownPlay{true}};
};

}  // namespace Lettora::Scripts::Runtime::DebugPanel
