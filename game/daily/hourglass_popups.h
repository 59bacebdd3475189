#pragma once
/// The hourglasses of the timed daily puzzle on the game's screens: the
/// calendar's hourglass zone and its first-open tip, the hourglass buy popup
/// (a free first hourglass, then one for a rewarded ad, the packs and the
/// infinite hourglass of the shop's catalogue, bought through the shop), the
/// tip of the first timed level played with the infinite hourglass, and what
/// the popup router reads of them. Everything waits on the timed mode's
/// switch: with it off none of it shows. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/frame_loop.h"
#include "engine/di/inject.h"
#include "engine/io/preferences.h"
#include "engine/rx/subject.h"
#include "foundations/controllers/abstract_controller.h"
#include "meta/daily/daily_puzzle_popup_signals.h"
#include "meta/daily/hourglass_balance.h"
#include "meta/daily/timed/daily_puzzle_timer_controller.h"
#include "meta/daily/timed/daily_puzzle_timer_popups.h"
#include "meta/daily/timed/timed_daily_puzzle_views.h"
#include "meta/economy/economy_signals.h"
#include "meta/economy/shop/shop_controller.h"
#include "meta/economy/shop/shop_remote_configuration_controller.h"
#include "meta/economy/shop/shop_signals.h"
#include "meta/popups/streams/popup_streams.h"
#include "platform/device_services/neighbour_contracts.h"
#include "platform/localisation/localization_manager.h"
#include "shared/ads/ad_contracts.h"
#include "shared/ads/ad_rules_contracts.h"
#include "shared/currencies/currency_type.h"
#include "shared/popups/popup_type.h"
#include "ui/flow/popups/popup_models.h"
#include "ui/flow/transitions/menu_streams.h"

namespace Lettora::Scripts::Runtime::DailyPuzzle {

/// One purchase line of the buy popup.
class HourglassLineExposer final : public engine::scene::Behaviour {
 public:
  engine::scene::GameObject* Root = nullptr;
  engine::scene::GameObject* HourglassIcon = nullptr;
  engine::scene::GameObject* InfiniteHourglassIcon = nullptr;
  engine::scene::Text* AmountText = nullptr;
  engine::scene::Button* FreeButton = nullptr;
  engine::scene::Button* AdsButton = nullptr;
  engine::scene::Button* BuyButton = nullptr;
  engine::scene::Text* BuyButtonText = nullptr;
  engine::scene::GameObject* adsButtonSpinner = nullptr;

  void Show(bool shown) {
    if (Root) Root->SetActive(shown);
  }
  bool Shown() const { return Root && Root->ActiveSelf(); }
  void SetAllButtonInactive();
  void SetHourglassIcon(bool isClassicIcon);
  void SetAdsVisualState(bool videoReady);
};

class HourglassBuyPopupExposer final : public engine::scene::Behaviour {
 public:
  /// The free or ad line first, the packs, the infinite hourglass last.
  std::vector<HourglassLineExposer*> hourglassLineExposers;
  engine::scene::Button* BackButton = nullptr;
  engine::scene::CanvasGroup* rootCanvas = nullptr;
  /// The free hourglass's hint, over the first line.
  engine::scene::GameObject* FreeHint = nullptr;
};

/// The calendar's hourglass zone: the count and its add button, or the infinite hourglass.
class HourglassZoneDailyChoiceExposer final : public engine::scene::Behaviour {
 public:
  enum class VisualState : int32_t { Classic = 0, Tutorial = 1, Infinite = 2, InfiniteBackgroundActive = 3, Invisible = 4 };
  engine::scene::GameObject* HourglassZoneContainer = nullptr;
  engine::scene::Text* ClassicTitleText = nullptr;
  engine::scene::Text* HoutglassAmountText = nullptr;
  engine::scene::Button* AddHourglassButton = nullptr;
  engine::scene::GameObject* infiniteTextContainer = nullptr;
  engine::scene::Text* InfinitText = nullptr;

  void SetVisualState(VisualState state);
  VisualState State() const { return state; }

 private:
  VisualState state = VisualState::Classic;
};

class ITutorialBuyHourglassInfoProvider {
 public:
  virtual ~ITutorialBuyHourglassInfoProvider() = default;
  virtual bool IsTutorialBuyHourglassAlreadyShown() const = 0;
  virtual void SetTutorialShown() = 0;
};

/// The calendar's first opening in the timed mode explains the countdown once.
class DailyPuzzleChoiceFirstOpenWithTimerPopupController final
    : public Common::AbstractController,
      public ITutorialBuyHourglassInfoProvider,
      public virtual Common::IObservable<FirstDailyPuzzleChoiceTutorialPopupClose> {
 public:
  static constexpr std::string_view kShownKey = "Tutorial_Fisrt_Timed_Opens_DalyPuzzle_Popup_Hourglass_Shown";
  static constexpr std::string_view kTextKey = "Tutorial_dailyPuzzle_first_timer_started_tooltip";
  struct Dependencies {
    engine::di::Optional<engine::di::Id<"DailyChoiceFirstOpenTimerPopupExposer", TutorialMessageZoneWithTwoButtonsExposer>> zone;
    std::shared_ptr<::Localization::ILocalizationManager> localization;
    std::shared_ptr<::Transitions::ICurrentMenuStateController> menuState;
    std::shared_ptr<IDailyPuzzleTimerController> timer;
    std::shared_ptr<IUsingTimedDailyPuzzle> timedMode;
    std::shared_ptr<engine::io::IPreferences> preferences;
  };
  using Interfaces = engine::di::Interfaces<ITutorialBuyHourglassInfoProvider,
                                            Common::IObservable<FirstDailyPuzzleChoiceTutorialPopupClose>>;
  explicit DailyPuzzleChoiceFirstOpenWithTimerPopupController(Dependencies deps) : deps(std::move(deps)) {}

  bool IsTutorialBuyHourglassAlreadyShown() const override { return deps.preferences->HasKey(kShownKey); }
  void SetTutorialShown() override;
  bool IsShowing() const { return deps.zone && deps.zone->IsShown(); }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<FirstDailyPuzzleChoiceTutorialPopupClose> o) override {
    return closes.SubscribeObserver(std::move(o));
  }

 protected:
  void InitializeController() override;

 private:
  Dependencies deps;
  bool taken = false;
  engine::rx::Subject<FirstDailyPuzzleChoiceTutorialPopupClose> closes;
};

class IFirstDailyChoiceTimedTutorial {
 public:
  virtual ~IFirstDailyChoiceTimedTutorial() = default;
  virtual bool IsShowingTutorial() const = 0;
};

/// The calendar's zone: its look by the tip's flag and the infinite hourglass, the count, the add button.
class DailyPuzzleHourglassController final : public Common::AbstractController,
                                             public virtual Common::IObservable<WantToShowHourglassBuyPopupFromDailyChoicePopup> {
 public:
  static constexpr std::string_view kAmountKey = "DailyPuzzle_hourglass_current_amount";
  static constexpr std::string_view kClassicTitleKey = "DailyPuzzleChoicePopup_Hourglass_Zonne_Clasique_Title";
  static constexpr std::string_view kInfiniteTitleKey = "DailyPuzzleChoicePopup_Hourglass_Zonne_Infinite_Title";
  using VisualState = HourglassZoneDailyChoiceExposer::VisualState;
  struct Dependencies {
    engine::di::Optional<engine::di::Id<"DailyPuzzleHourglassZoneExposer", HourglassZoneDailyChoiceExposer>> zone;
    std::shared_ptr<::Transitions::ICurrentMenuStateController> menuState;
    std::shared_ptr<Currencies::ICurrenciesCurrentValueController> balances;
    std::shared_ptr<::Localization::ILocalizationManager> localization;
    std::shared_ptr<IUsingTimedDailyPuzzle> timedMode;
    std::shared_ptr<IDailyPuzzleTimerController> timer;
    std::shared_ptr<ITutorialBuyHourglassInfoProvider> tutorialFlag;
    std::shared_ptr<IHourglassStateProvider> hourglasses;
  };
  using Interfaces = engine::di::Interfaces<Common::IObservable<WantToShowHourglassBuyPopupFromDailyChoicePopup>>;
  explicit DailyPuzzleHourglassController(Dependencies deps) : deps(std::move(deps)) {}

  void SetVisualState(VisualState state);
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<WantToShowHourglassBuyPopupFromDailyChoicePopup> o) override {
    return requests.SubscribeObserver(std::move(o));
  }

 protected:
  void InitializeController() override;

 private:
  void SetHourglassAmountTextToCurrentValue();
  void FollowBalance();
  Dependencies deps;
  bool followingBalance = false;
  engine::rx::Subject<WantToShowHourglassBuyPopupFromDailyChoicePopup> requests;
};

/// The calendar's first hourglass: once the first-open tip is closed, points at the zone until the buy popup has been seen.
class FirstDailyChoiceHourglassTutorialController final : public Common::AbstractController, public IFirstDailyChoiceTimedTutorial {
 public:
  static constexpr std::string_view kTextKey = "Tutorial_dailyPuzzle_first_hourglass_tooltip";
  using PopupStates = ::Popups::IPopupController<Popups::PopupType>;
  struct Dependencies {
    std::shared_ptr<Common::IObservable<FirstDailyPuzzleChoiceTutorialPopupClose>> firstOpenClosed;
    engine::di::Optional<engine::di::Id<"FirstDailyPopupWithHourglass", TutorialMessageZoneWithTwoButtonsExposer>> zone;
    std::shared_ptr<::Transitions::ICurrentMenuStateController> menuState;
    std::shared_ptr<::Localization::ILocalizationManager> localization;
    std::shared_ptr<PopupStates> popups;
    std::shared_ptr<IDailyPuzzleTimerController> timer;
    std::shared_ptr<ITutorialBuyHourglassInfoProvider> tutorialFlag;
    std::shared_ptr<IUsingTimedDailyPuzzle> timedMode;
  };
  using Interfaces = engine::di::Interfaces<IFirstDailyChoiceTimedTutorial>;
  explicit FirstDailyChoiceHourglassTutorialController(Dependencies deps) : deps(std::move(deps)) {}
  bool IsShowingTutorial() const override { return isShowingTutorial; }

 protected:
  void InitializeController() override;

 private:
  enum class Step { Idle, WaitingForFirstOpenTip, Pointing, BuyPopupOpen };
  Dependencies deps;
  Step step = Step::Idle;
  bool isShowingTutorial = false;
};

/// Asks the router for the buy popup: from the zone, the time-over continue and the calendar's play.
/// A request before the store has answered is dropped; the zone's request during the tip always opens it.
struct WantToShowHourglassBuyPopup {
  bool forceOpen = false;
  bool operator==(const WantToShowHourglassBuyPopup&) const = default;
};

class HourglassBuyPopupController final : public Common::AbstractController {
 public:
  static constexpr std::string_view kNameKey = "Hourglass_name";
  static constexpr std::string_view kNamePluralKey = "Hourglass_name_plural";
  static constexpr std::string_view kInfiniteNameKey = "InfiniteHourGlass_Name";
  static constexpr std::string_view kDurationKey = "DailyPuzzle_TimerTimeConsturctor";
  /// After a hourglass is granted, the popup closes this long after.
  static constexpr double kCloseDelaySeconds = 0.5;
  using PopupStates = ::Popups::IPopupController<Popups::PopupType>;
  using RewardedResults = Common::Application::IAdRewardedResultStream<Ads::RewardedAdSourceType>;
  using VideoReadiness = ::AdsPackageToTemplateWrapper::IAdIsRewardedVideoReadyController;
  using VideoPlayer = ::AdsPackageToTemplateWrapper::IRewardedVideoPlayer<Ads::RewardedAdSourceType>;
  struct Dependencies {
    std::shared_ptr<ITutorialBuyHourglassInfoProvider> tutorialFlag;
    std::shared_ptr<::Localization::ILocalizationManager> localization;
    engine::di::Optional<engine::di::Id<"HourglassBuyPopup", HourglassBuyPopupExposer>> exposer;
    std::shared_ptr<Shop::IShopController> shop;
    std::shared_ptr<Shop::IShopRemoteConfigurationService> catalogue;
    std::shared_ptr<Common::IObservable<Shop::ShopRemoteConfigCompletedInfo>> catalogueCompleted;
    std::shared_ptr<PopupStates> popups;
    std::shared_ptr<IHourglassValueController> hourglassValues;
    std::shared_ptr<IHourglassStateProvider> hourglasses;
    std::shared_ptr<Currencies::ICurrenciesCurrentValueController> balances;
    std::shared_ptr<IDailyPuzzleTimerController> timer;
    engine::di::Optional<VideoReadiness> videoReady;
    engine::di::Optional<VideoPlayer> videoPlayer;
    engine::di::Optional<RewardedResults> rewardedResults;
    /// The back key leaves the popup open while the free-hourglass tutorial shows.
    engine::di::Optional<Popups::Streams::PopupBackRefusals> backRefusals;
    std::shared_ptr<engine::core::FrameLoop> loop;
  };
  explicit HourglassBuyPopupController(Dependencies deps) : deps(std::move(deps)) {}

  /// "<n> hourglass(es) <duration>", or the infinite hourglass's name.
  std::string GETLineText(int32_t amount, bool isInfinite) const;
  /// Every line past the first was set up from the catalogue.
  bool IsBuyPopupFullyInitialized() const;
  bool IsShowingFreeTutorial() const { return isShowingFreeTutorial; }
  bool CanBack() const { return !isShowingFreeTutorial; }
  engine::rx::Observable<engine::rx::Unit> HideRequests() const { return hideRequests.AsObservable(); }

 protected:
  void InitializeController() override;

 public:
  void Dispose() override {
    AbstractController::Dispose();
    closing.Reset();
  }

 private:
  void SetUpLines();
  bool SetUpLine(HourglassLineExposer& line, const Shop::ShopProductPtr& product, bool infinite);
  void Opening();
  void AskToHide();
  void ShowFreeTutorial(bool shown);

  Dependencies deps;
  int32_t buyLineSetuped = 0;
  bool isShowingFreeTutorial = false;
  bool isOpen = false;
  bool followingBalance = false;
  std::vector<std::string> lineProducts;
  engine::core::FrameCallbackHandle closing;
  double closingElapsed = 0;
  engine::rx::Subject<engine::rx::Unit> hideRequests;
};

/// The first timed level with the infinite hourglass: a tip over the badge, once.
class FirstDailyPuzzleWithInfiniteHourglassTutorialController final : public Common::AbstractController {
 public:
  static constexpr std::string_view kTextKey = "Tutorial_dailyPuzzle_first_open_with_Infinitehourglass_tooltip";
  using PopupStates = ::Popups::IPopupController<Popups::PopupType>;
  struct Dependencies {
    engine::di::Optional<engine::di::Id<"FirstDailyPopupWithInfinitHourglass", TutorialMessageZoneWithTwoButtonsExposer>> zone;
    std::shared_ptr<::Localization::ILocalizationManager> localization;
    engine::di::Optional<engine::di::Id<"DailyPuzzleInfiiniteHourglassExposer", DailyPuzzleHourglassExposer>> badge;
    std::shared_ptr<PopupStates> popups;
    std::shared_ptr<DailyPuzzleHourglassAndTimerController> joint;
    std::shared_ptr<engine::io::IPreferences> preferences;
  };
  explicit FirstDailyPuzzleWithInfiniteHourglassTutorialController(Dependencies deps) : deps(std::move(deps)) {}
  bool IsTutorialAlreadyShown() const { return deps.preferences->HasKey(DailyPuzzleHourglassAndTimerController::kInfiniteTutorialShownKey); }

 protected:
  void InitializeController() override;

 private:
  void TryShow();
  Dependencies deps;
  bool wanted = false;
};

/// The shop's grant of the infinite hourglass turns it on for the rest of the run.
class InfiniteHourglassGrant final : public Common::AbstractController {
 public:
  using Inject = engine::di::Deps<Common::IObservable<Shop::InfiniteHourglassPurchaseOccurred>, IHourglassValueController>;
  InfiniteHourglassGrant(std::shared_ptr<Common::IObservable<Shop::InfiniteHourglassPurchaseOccurred>> purchases,
                         std::shared_ptr<IHourglassValueController> hourglasses)
      : purchases(std::move(purchases)), hourglasses(std::move(hourglasses)) {}

 protected:
  void InitializeController() override {
    Disposable.Add(purchases->Subscribe([this](const Shop::InfiniteHourglassPurchaseOccurred&) { hourglasses->SetInfiniteHourglassActive(); }));
  }

 private:
  std::shared_ptr<Common::IObservable<Shop::InfiniteHourglassPurchaseOccurred>> purchases;
  std::shared_ptr<IHourglassValueController> hourglasses;
};

/// The buy popup (43), the store-unavailable notice (31) and the back confirmation (44) as the router shows them.
class HourglassPopupRequests final : public Popups::Streams::IFeaturePopupRequests {
 public:
  using ShowRequest = ::Popups::WantToShowPopup<Popups::PopupType>;
  struct Dependencies {
    engine::di::Lazy<Common::IObservable<WantToShowHourglassBuyPopupFromDailyChoicePopup>> fromZone;
    engine::di::Lazy<Common::IObservable<WantToShowHourglassBuyPopupFromTimeOverContinue>> fromTimeOver;
    engine::di::Lazy<Common::IObservable<WantToShowHourglassBuyPopupFromDailyChoicePlay>> fromCalendarPlay;
    engine::di::Lazy<IFirstDailyChoiceTimedTutorial> tutorial;
    engine::di::Lazy<Common::IObservable<::Shop::IAPInitializedInfo>> store;
    engine::di::Lazy<Common::IObservable<WantToShowDailyBackTimerPopup>> backConfirmations;
  };
  using Interfaces = engine::di::Interfaces<Popups::Streams::IFeaturePopupRequests>;
  explicit HourglassPopupRequests(Dependencies deps) : deps(std::move(deps)) {}
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<ShowRequest> observer) override;
  /// The kind a buy request opens: the popup when forced or when the store is up, else the notice.
  static Popups::PopupType KindFor(const WantToShowHourglassBuyPopup& request, const ::Shop::IAPInitializedInfo& store);

 private:
  Dependencies deps;
};

class HourglassPopupHides final : public Popups::Streams::IFeaturePopupHides {
 public:
  using HideRequest = ::Popups::WantToHidePopup;
  using Inject = engine::di::Deps<engine::di::Lazy<HourglassBuyPopupController>, engine::di::Lazy<Common::IObservable<WantToHideDailyBackTimerPopup>>>;
  using Interfaces = engine::di::Interfaces<Popups::Streams::IFeaturePopupHides>;
  HourglassPopupHides(engine::di::LazyRef<HourglassBuyPopupController> buyPopup,
                      engine::di::LazyRef<Common::IObservable<WantToHideDailyBackTimerPopup>> backAnswers)
      : buyPopup(std::move(buyPopup)), backAnswers(std::move(backAnswers)) {}
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<HideRequest> observer) override;

 private:
  engine::di::LazyRef<HourglassBuyPopupController> buyPopup;
  engine::di::LazyRef<Common::IObservable<WantToHideDailyBackTimerPopup>> backAnswers;
};

}  // namespace Lettora::Scripts::Runtime::DailyPuzzle
