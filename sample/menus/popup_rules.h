#pragma once
/// The sample's popup router: the show rules (a feature's signal or a click
/// becomes one popup kind), the hide rules (a click, the back key or a
/// feature's signal becomes a close with its reason), the close when a menu
/// change starts, and the installer that binds the router before the queue
/// (so the level-click property's starting value reaches no one).
///
/// Show rules (a source a scene does not bind asks for nothing):
///
/// | source                                        | condition                  | kind                          |
/// |-----------------------------------------------|----------------------------|-------------------------------|
/// | WantToShowGdprPopup                           | -                          | GDPR                          |
/// | "OptionsMenu/OpenPrivacyPolicyPopupButton"    | tracking result Unavailable| PrivacyPolicy                 |
/// | "SplashMenu/QuitApplicationButton"            | -                          | ApplicationQuit               |
/// | back key                                      | back rule                  | ApplicationQuit               |
/// | "EndGameMenu/RetryButton", "NextLevelButton", | rating due                 | RateApplicationAfterEndGame-  |
/// | "HomeButton"                                  |                            | Retry, Next, Splash           |
/// | purchase success                              | the product asked for      | PurchaseProductSuccess        |
/// | purchase failure, restore success, failure    | -                          | PurchaseProductFail, Restore- |
/// | stop-ads offer                                | -                          | StopAds                       |
/// | "Game/IncreaseScoreWithAdButton"              | no rewarded video ready    | InGameRewardedUnavailable     |
/// | level click, intent DisplayRewardedAd         | no rewarded video ready    | UnlockLevelRewardedAdUnavail. |
/// | level click, intent MustCompleteMoreLevels    | -                          | MustCompleteMoreLevels        |
/// | rewarded result Error, any placement          | -                          | RewardedAdError               |
/// | missions, language confirmation               | -                          | Missions, ConfirmChangeLang.  |
/// | post-shop offer                               | rewarded video ready       | PostShopRewarded              |
/// | daily reward, its notification question       | -                          | DailyReward, DailyRewardAsk-  |
/// | notifications off in the settings             | -                          | IOSApplicationSetting...      |
/// | "SplashMenu/ManageSubscriptionButton"         | -                          | ManageSubscription            |
/// | iOSATTWantToShowPrepopup, quiz list, profile  | -                          | iOSATTPrePopup, QuizList,     |
/// | error, leaderboard result                     |                            | ProfileError, LeaderboardRes. |
///
/// Back rule: the home screen in its category view, the options, or the shop
/// fully open with no popup and the burger menu closed.
/// "Ready" is the ads' rewarded readiness at that moment; a level click with
/// a video ready asks the ads for it instead (the rewarded requests).
///
/// Hide rules: the choice popup's accept button Accept (AcceptError for an
/// Opened rewarded offer while no video is ready), its decline and its own
/// close buttons Decline; "Popup/NextButton" and "Popup/iOSATTPrePopup/NextButton" Next;
/// "Popup/CloseButton" Close except for GDPR; the consent accept button's
/// animator leaving its Clicked state Close; "MissionPopup/OKButton" Close
/// for Missions; the back key Back while Opened, never for GDPR, DailyReward
/// or LeaderboardResult; the daily reward's and the leaderboard result's own
/// requests and the subscription buttons Close.
#include <memory>
#include <utility>
#include <vector>

#include "engine/di/container.h"
#include "engine/di/inject.h"
#include "engine/di/installer.h"
#include "engine/rx/merge.h"
#include "engine/rx/select.h"
#include "engine/rx/where.h"
#include "engine/scene/selectable.h"
#include "foundations/controllers/binding_extensions.h"
#include "foundations/streams/hot_streams.h"
#include "game/levels/level_menu.h"
#include "shared/startup/gdpr_signals.h"
#include "monetisation/consent/tracking_authorization.h"
#include "monetisation/consent/tracking_prepopup.h"
#include "platform/device_services/neighbour_contracts.h"
#include "shared/ads/ad_contracts.h"
#include "sample/menus/choice_popup.h"
#include "sample/menus/popup_requests.h"
#include "sample/menus/popup_type.h"
#include "shared/popups/language_panel.h"
#include "sample/root/missions.h"
#include "telemetry/notifications/local_notifications.h"
#include "sample/menus/rating.h"
#include "sample/root/sample_level_data.h"
#include "ui/flow/popups/popup_installer.h"
#include "ui/flow/popups/popup_models.h"
#include "ui/flow/transitions/menu_streams.h"
#include "ui/widgets/animator/generated_animators.h"
#include "ui/widgets/buttons/button.h"

namespace SampleGame::Scripts::Popups::Streams {

namespace tr = ::Transitions;
using Entities::PopupType;
using SamplePopupController = ::Popups::IPopupController<PopupType>;
using SamplePopupState = ::Popups::PopupState<PopupType>;
using Show = ::Popups::WantToShowPopup<PopupType>;
using Hide = ::Popups::WantToHidePopup;
using Reason = ::Popups::PopupClosingReason;
using Unit = engine::rx::Unit;
using IButton = Common::Component::Runtime::IButton;
using GdprAcceptButtonDispatcher = Kiv::GeneratedEventDispatcher::CommonButtonAC::CommonButtonACDispatcher;
template <engine::di::FixedString Name>
using PlainButton = engine::di::Id<Name, engine::scene::Button>;
template <engine::di::FixedString Name>
using OptionalButton = engine::di::Optional<engine::di::Id<Name, engine::scene::Button>>;
using TrackingResult = Common::iOSATTPopup::Runtime::iOSATTResult;
using TrackingResultProperty = Common::iOSATTPopup::Runtime::IiOSATTResultProperty;
using RewardedResults = Common::Application::IAdRewardedResultStream<Levels::RewardedAdSourceType>;
using RewardedResult = Common::Application::AdRewardedResult<Levels::RewardedAdSourceType>;
using BurgerState = Common::IObservable<tr::BurgerMenuInfos>;

using RewardedReadiness = AdsPackageToTemplateWrapper::IAdIsRewardedVideoReadyController;
/// Whether a rewarded video can be shown now.
inline bool RewardedVideoReady(const engine::di::LazyRef<RewardedReadiness>& readiness) {
  auto ready = readiness.Get();
  return ready && ready->IsRewardedVideoReady().Value();
}

template <class T>
engine::rx::Observable<Show> Asks(const engine::rx::Observable<T>& source, PopupType kind) {
  return source | engine::rx::Select([kind](const T&) { return Show{kind}; });
}
template <class T, class F>
engine::rx::Observable<Show> Asks(const engine::rx::Observable<T>& source, F condition, PopupType kind) {
  return source | engine::rx::Where(std::move(condition)) | engine::rx::Select([kind](const T&) { return Show{kind}; });
}
/// The requests of a source a scene may leave unbound.
template <class T, class TSource, class... Rest>
void AsksIfBound(std::vector<engine::rx::Observable<Show>>& sources, const std::shared_ptr<TSource>& source, Rest&&... rest) {
  if (source) sources.push_back(Asks(static_cast<Common::IObservable<T>&>(*source).AsObservable(), std::forward<Rest>(rest)...));
}

template <class T, class F>
engine::rx::Observable<Hide> Closes(const engine::rx::Observable<T>& source, F condition, Reason reason) {
  return source | engine::rx::Where(std::move(condition)) | engine::rx::Select([reason](const T&) { return Hide{reason}; });
}

template <class TLevelConfigData>
class WantToShowPopupStream final : public Common::AbstractHotStream<Show> {
 public:
  using Clicks = Lettora::Scripts::Runtime::Levels::ILevelClickedController<TLevelConfigData>;
  using SplashState = Lettora::Scripts::Runtime::Levels::ISplashMenuStateController;
  struct Dependencies {
    std::shared_ptr<Common::IObservable<::Gdpr::WantToShowGdprPopup>> gdpr;
    PlainButton<"OptionsMenu/OpenPrivacyPolicyPopupButton"> privacy;
    std::shared_ptr<TrackingResultProperty> tracking;
    PlainButton<"SplashMenu/QuitApplicationButton"> quit;
    std::shared_ptr<tr::IWantToBackStream> back;
    std::shared_ptr<tr::ICurrentMenuStateController> menus;
    engine::di::Optional<SplashState> splashState;
    engine::di::Lazy<SamplePopupController> popups;
    engine::di::Lazy<BurgerState> burger;
    PlainButton<"EndGameMenu/RetryButton"> endRetry;
    PlainButton<"EndGameMenu/NextLevelButton"> endNext;
    PlainButton<"EndGameMenu/HomeButton"> endHome;
    std::shared_ptr<RateApplication::RateApplicationPopupShouldBeShownController> rating;
    engine::di::Id<"Game/IncreaseScoreWithAdButton", engine::scene::Button> scoreWithAd;
    engine::di::Optional<Clicks> clicks;
    std::shared_ptr<RewardedResults> rewarded;
    std::shared_ptr<Common::IObservable<Common::iOSATTPopup::Runtime::iOSATTWantToShowPrepopup>> prePopup;
    engine::di::Optional<Common::IObservable<Requests::WantToShowPurchaseSuccessPopup>> purchased;
    engine::di::Optional<Requests::IShopPurchaseIntent> purchaseIntent;
    engine::di::Optional<Common::IObservable<Requests::PurchaseFailedProduct>> purchaseFailed;
    engine::di::Optional<Common::IObservable<Requests::RestoreProductsSuccess>> restored;
    engine::di::Optional<Common::IObservable<Requests::RestoreProductsFailed>> restoreFailed;
    engine::di::Optional<Requests::IWantToShowStopAdsPopupStream> stopAds;
    engine::di::Optional<::Missions::Streams::Contracts::IWantToShowMissionPopupStream> missions;
    engine::di::Optional<Lettora::Scripts::Runtime::Localization::IWantToOpenConfirmationLanguagePopupStream> language;
    engine::di::Optional<::Popups::IWantToShowPostShopPopupStream> postShop;
    engine::di::Optional<Requests::IWantToShowDailyRewardPopupStream> dailyReward;
    engine::di::Optional<Requests::IWantToShowSendDailyRewardNotificationPopupStream> dailyRewardNotifications;
    engine::di::Optional<::Common::Notifications::IWantToShowIOSApplicationSettingNotificationsAreDisabledPopupStream> notificationsOff;
    engine::di::Optional<engine::di::Id<"SplashMenu/ManageSubscriptionButton", IButton>> manageSubscription;
    engine::di::Optional<Common::IObservable<Requests::ShowQuizListPopup>> quizList;
    engine::di::Optional<Common::IObservable<Requests::WantToShowProfileErrorPopup>> profileError;
    engine::di::Optional<Common::IObservable<Requests::WantToShowLeaderboardResultPopup>> leaderboardResult;
    engine::di::Lazy<RewardedReadiness> rewardedReady;
  };
  using Interfaces = engine::di::Interfaces<Common::IObservable<Show>>;

  explicit WantToShowPopupStream(Dependencies deps) : deps(std::move(deps)) {}

  /// Whether the back key asks for the quit popup now.
  bool BackAsksToQuit() {
    const tr::MenuState& state = deps.menus->CurrentMenuState().Value();
    // A press that a popup takes (it closes it, or the popup keeps the key) asks nothing more: the quit question
    // would otherwise follow the popup the player only meant to close.
    const bool popupUp = deps.popups.Get()->CurrentPopupState().Value().TransitionState != ::Popups::PopupTransitionState::Closed;
    if (popupUp && (state.Current == tr::MenuType::SplashMenu || state.Current == tr::MenuType::OptionMenu)) return false;
    if (state.Current == tr::MenuType::SplashMenu)
      return !deps.splashState || deps.splashState->CurrentState().Value() == Lettora::Scripts::Runtime::Levels::SplashMenuState::Category;
    if (state.Current == tr::MenuType::OptionMenu) return true;
    if (state.Current != tr::MenuType::ShopMenu || state.TransitionState != tr::TransitionState::Done) return false;
    if (deps.popups.Get()->CurrentPopupState().Value().TransitionState != ::Popups::PopupTransitionState::Closed) return false;
    tr::BurgerMenuInfos infos{tr::BurgerMenuState::Closed};
    deps.burger.Get()->Subscribe([&infos](const tr::BurgerMenuInfos& now) { infos = now; }).Dispose();
    return infos.State == tr::BurgerMenuState::Closed;
  }

 protected:
  engine::rx::Observable<Show> Describe() override {
    using Info = Lettora::Scripts::Runtime::Levels::LevelClickedInfo<TLevelConfigData>;
    using Lettora::Scripts::Runtime::Levels::ClickedLevelIntent;
    auto self = this;
    auto due = [self](const Unit&) { return self->deps.rating->IsDue(); };
    std::vector<engine::rx::Observable<Show>> sources{
        Asks(deps.gdpr->AsObservable(), PopupType::GDPR),
        Asks(deps.privacy->OnClick(), [self](const Unit&) { return self->deps.tracking->Result().Value() == TrackingResult::Unavailable; },
             PopupType::PrivacyPolicy),
        Asks(deps.quit->OnClick(), PopupType::ApplicationQuit),
        Asks(deps.back->AsObservable(), [self](const Unit&) { return self->BackAsksToQuit(); }, PopupType::ApplicationQuit),
        Asks(deps.endRetry->OnClick(), due, PopupType::RateApplicationAfterEndGameRetry),
        Asks(deps.endNext->OnClick(), due, PopupType::RateApplicationAfterEndGameNext),
        Asks(deps.endHome->OnClick(), due, PopupType::RateApplicationAfterEndGameSplash),
        Asks(deps.scoreWithAd->OnClick(), [self](const Unit&) { return !RewardedVideoReady(self->deps.rewardedReady); },
             PopupType::InGameRewardedUnavailable),
        Asks(deps.rewarded->AsObservable(),
             [](const RewardedResult& result) { return result.ResultType == Common::Application::AdRewardedResultType::Error; },
             PopupType::RewardedAdError),
        Asks(deps.prePopup->AsObservable(), PopupType::iOSATTPrePopup),
    };
    using Requests::WantToShowPurchaseSuccessPopup;
    AsksIfBound<WantToShowPurchaseSuccessPopup>(sources, deps.purchased, [self](const WantToShowPurchaseSuccessPopup& success) {
      const auto intent = self->deps.purchaseIntent ? self->deps.purchaseIntent->ProductIdPurchaseIntent() : std::nullopt;
      return intent && *intent == success.ProductDefinitionId;
    }, PopupType::PurchaseProductSuccess);
    AsksIfBound<Requests::PurchaseFailedProduct>(sources, deps.purchaseFailed, PopupType::PurchaseProductFail);
    AsksIfBound<Requests::RestoreProductsSuccess>(sources, deps.restored, PopupType::RestoreProductsSuccess);
    AsksIfBound<Requests::RestoreProductsFailed>(sources, deps.restoreFailed, PopupType::RestoreProductsFail);
    AsksIfBound<Unit>(sources, deps.stopAds, PopupType::StopAds);
    AsksIfBound<Unit>(sources, deps.missions, PopupType::Missions);
    AsksIfBound<std::string>(sources, deps.language, PopupType::ConfirmChangeLanguage);
    AsksIfBound<Unit>(sources, deps.postShop, [self](const Unit&) { return RewardedVideoReady(self->deps.rewardedReady); }, PopupType::PostShopRewarded);
    AsksIfBound<Unit>(sources, deps.dailyReward, PopupType::DailyReward);
    AsksIfBound<Unit>(sources, deps.dailyRewardNotifications, PopupType::DailyRewardAskNotifications);
    AsksIfBound<Unit>(sources, deps.notificationsOff, PopupType::IOSApplicationSettingNotificationsAreDisabled);
    if (deps.manageSubscription) sources.push_back(Asks(deps.manageSubscription->OnClickAsObservable(), PopupType::ManageSubscription));
    AsksIfBound<Requests::ShowQuizListPopup>(sources, deps.quizList, PopupType::QuizList);
    AsksIfBound<Requests::WantToShowProfileErrorPopup>(sources, deps.profileError, PopupType::ProfileError);
    AsksIfBound<Requests::WantToShowLeaderboardResultPopup>(sources, deps.leaderboardResult, PopupType::LeaderboardResult);
    if (deps.clicks) {
      auto clicked = deps.clicks->LastClickedLevel().AsObservable();
      sources.push_back(Asks(clicked, [self](const Info& info) {
        return info.ClickedLevelIntent == ClickedLevelIntent::DisplayRewardedAd && !RewardedVideoReady(self->deps.rewardedReady);
      }, PopupType::UnlockLevelRewardedAdUnavailable));
      sources.push_back(Asks(clicked, [](const Info& info) { return info.ClickedLevelIntent == ClickedLevelIntent::MustCompleteMoreLevels; },
                             PopupType::MustCompleteMoreLevels));
    }
    return engine::rx::Merge(std::move(sources));
  }

 private:
  Dependencies deps;
};

struct WantToHideSubscriptionManagementPopup {
  bool operator==(const WantToHideSubscriptionManagementPopup&) const = default;
};

class WantToHideSubscriptionManagementStream final : public Common::AbstractHotStream<WantToHideSubscriptionManagementPopup> {
 public:
  using Inject = engine::di::Deps<engine::di::Optional<engine::di::Id<"PopupSubscription/BuyHebdoSubscriptionButton", IButton>>,
                                  engine::di::Optional<engine::di::Id<"PopupSubscription/BuyMonthlySubscriptionButton", IButton>>>;
  using Interfaces = engine::di::Interfaces<Common::IObservable<WantToHideSubscriptionManagementPopup>>;
  WantToHideSubscriptionManagementStream(std::shared_ptr<IButton> weekly, std::shared_ptr<IButton> monthly)
      : weekly(std::move(weekly)), monthly(std::move(monthly)) {}

 protected:
  engine::rx::Observable<WantToHideSubscriptionManagementPopup> Describe() override {
    std::vector<engine::rx::Observable<Unit>> clicks;
    for (const auto& button : {weekly, monthly})
      if (button) clicks.push_back(button->OnClickAsObservable());
    return engine::rx::Merge(std::move(clicks)) | engine::rx::Select([](const Unit&) { return WantToHideSubscriptionManagementPopup{}; });
  }

 private:
  std::shared_ptr<IButton> weekly, monthly;
};

class WantToHidePopupStream final : public Common::AbstractHotStream<Hide> {
 public:
  struct Dependencies {
    OptionalButton<"Popup/NextButton"> next;
    OptionalButton<"Popup/CloseButton"> close;
    engine::di::Id<"Popup/Gdpr/AcceptButton", GdprAcceptButtonDispatcher> gdprAccept;
    OptionalButton<"MissionPopup/OKButton"> missionOk;
    std::shared_ptr<tr::IWantToBackStream> back;
    engine::di::Lazy<SamplePopupController> popups;
    std::shared_ptr<Common::IObservable<WantToHideSubscriptionManagementPopup>> subscription;
    engine::di::Optional<engine::di::Id<"Popup/iOSATTPrePopup/NextButton", IButton>> prePopupNext;
    engine::di::Lazy<RewardedReadiness> rewardedReady;
    engine::di::Optional<engine::di::Id<"ChoicePopup", ChoicePopup>> choice;
    engine::di::Optional<Requests::IWantToHideDailyRewardPopupStream> dailyReward;
    engine::di::Optional<Common::IObservable<Requests::WantToHideLeaderboardResultPopup>> leaderboardResult;
  };
  using Interfaces = engine::di::Interfaces<Common::IObservable<Hide>>;
  explicit WantToHidePopupStream(Dependencies deps) : deps(std::move(deps)) {}

  /// Whether the back key closes the held popup now.
  bool BackCloses() {
    const SamplePopupState& state = deps.popups.Get()->CurrentPopupState().Value();
    return state.TransitionState == ::Popups::PopupTransitionState::Opened && state.CustomInfo != PopupType::GDPR &&
           state.CustomInfo != PopupType::DailyReward && state.CustomInfo != PopupType::LeaderboardResult;
  }
  PopupType HeldKind() { return deps.popups.Get()->CurrentPopupState().Value().CustomInfo; }
  /// An Opened rewarded offer cannot be accepted while no video is ready.
  Reason AcceptReason() {
    const SamplePopupState& state = deps.popups.Get()->CurrentPopupState().Value();
    const bool rewarded = state.CustomInfo == PopupType::InGameRewarded || state.CustomInfo == PopupType::UnlockLevelRewardedAd;
    return state.TransitionState == ::Popups::PopupTransitionState::Opened && rewarded && !RewardedVideoReady(deps.rewardedReady) ? Reason::AcceptError
                                                                                                              : Reason::Accept;
  }

 protected:
  engine::rx::Observable<Hide> Describe() override {
    auto self = this;
    auto always = [](const auto&) { return true; };
    // The dispatcher is a scene object: the observable keeps it alive as long as it is subscribed.
    auto accept = deps.gdprAccept;
    std::vector<engine::rx::Observable<Hide>> sources{
        Closes(accept->BaseLayerClickedExitSubject.AsObservable(), [accept](const Unit&) { return true; }, Reason::Close),
        Closes(deps.back->AsObservable(), [self](const Unit&) { return self->BackCloses(); }, Reason::Back),
        Closes(deps.subscription->AsObservable(), always, Reason::Close),
    };
    if (deps.choice) {
      if (auto* accepted = deps.choice->AcceptButton.Get()) {
        sources.push_back(accepted->OnClick() | engine::rx::Select([self](const Unit&) { return Hide{self->AcceptReason()}; }));
      }
      for (auto* declined : {deps.choice->DeclineButton.Get(), deps.choice->CloseButton.Get()}) {
        if (declined) sources.push_back(Closes(declined->OnClick(), always, Reason::Decline));
      }
    }
    if (deps.next) sources.push_back(Closes(deps.next->OnClick(), always, Reason::Next));
    if (deps.close)
      sources.push_back(Closes(deps.close->OnClick(), [self](const Unit&) { return self->HeldKind() != PopupType::GDPR; }, Reason::Close));
    if (deps.missionOk)
      sources.push_back(
          Closes(deps.missionOk->OnClick(), [self](const Unit&) { return self->HeldKind() == PopupType::Missions; }, Reason::Close));
    if (deps.prePopupNext) sources.push_back(Closes(deps.prePopupNext->OnClickAsObservable(), always, Reason::Next));
    if (deps.dailyReward) sources.push_back(Closes(deps.dailyReward->AsObservable(), always, Reason::Close));
    if (deps.leaderboardResult) sources.push_back(Closes(deps.leaderboardResult->AsObservable(), always, Reason::Close));
    return engine::rx::Merge(std::move(sources));
  }

 private:
  Dependencies deps;
};

/// A unit each time a menu change starts closing a menu while a popup is Opened.
class WantToHidePopupWhenChangingMenuStream final : public Common::AbstractHotStream<Unit>,
                                                    public ::Popups::IWantToHidePopupWhenChangingMenuStream {
 public:
  using Inject = engine::di::Deps<tr::ICurrentMenuStateController, engine::di::Lazy<SamplePopupController>>;
  using Interfaces = engine::di::Interfaces<::Popups::IWantToHidePopupWhenChangingMenuStream>;
  WantToHidePopupWhenChangingMenuStream(std::shared_ptr<tr::ICurrentMenuStateController> menus, engine::di::LazyRef<SamplePopupController> popups)
      : menus(std::move(menus)), popups(std::move(popups)) {}

 protected:
  engine::rx::Observable<Unit> Describe() override {
    auto self = this;
    return menus->CurrentMenuState().AsObservable() | engine::rx::Where([self](const tr::MenuState& state) {
             return state.HasState(tr::TransitionState::Closing) &&
                    self->popups.Get()->CurrentPopupState().Value().TransitionState == ::Popups::PopupTransitionState::Opened;
           }) |
           engine::rx::Select([](const tr::MenuState&) { return Unit{}; });
  }

 private:
  std::shared_ptr<tr::ICurrentMenuStateController> menus;
  engine::di::LazyRef<SamplePopupController> popups;
};

}  // namespace SampleGame::Scripts::Popups::Streams
