#pragma once
/// The popup router: the three observables the popup queue reads. Every
/// feature's popup signal becomes one show request of a popup kind; the
/// shared popup buttons, the back key, the popup bases' close signals and the
/// features' hide signals become hide requests with a closing reason; a menu
/// that starts to close closes the open popup.
///
/// Show requests, in merge order (a condition drops the events it rejects):
///
/// | source                                        | condition                                   | kind                            |
/// |-----------------------------------------------|---------------------------------------------|---------------------------------|
/// | WantToShowGdprPopup                           | -                                           | GDPR (2)                        |
/// | each later value of the last clicked level    | intent DisplayRewardedAd, no video ready    | UnlockLevelRewardedAdUnavailable|
/// | each later value of the last clicked level    | intent MustCompleteMoreLevels               | MustCompleteMoreLevels (19)     |
/// | a rewarded-ad result                          | Error                                       | RewardedAdErrorDailyReward (18) |
/// |                                               |                                             | from DailyReward, else 17       |
/// | IWantToShowPostShopPopupStream                | a rewarded video is ready                   | PostShopRewarded (24)           |
/// | every bound IFeaturePopupRequests             | BonusWords only on the open in-game menu    | its own kinds                   |
///
/// Hide requests, in merge order ("current" is the queue's popup now):
///
/// | source                                          | condition                                  | reason                    |
/// |-------------------------------------------------|--------------------------------------------|---------------------------|
/// | the choice popup's accept button                | -                                          | Accept (2); AcceptError   |
/// |                                                 |                                            | (64) on an Opened 0 or 15 |
/// |                                                 |                                            | while no video is ready   |
/// | the choice popup's decline button               | -                                          | Decline (4)               |
/// | "Popup/NextButton"                              | -                                          | Next (16)                 |
/// | every "Popup/CloseButton"                       | current kind is not GDPR                   | Close (8)                 |
/// | "Popup/Gdpr/AcceptButton" leaves its Clicked    | -                                          | Close (8)                 |
/// | state (its click animation has finished)        |                                            |                           |
/// | "Game/CloseBonusWordPopupButton"                | current kind is BonusWords                 | Close (8)                 |
/// | the back key                                    | Opened, kind not back-exempt               | Back (32)                 |
/// | WantToClosePopupWithBackButton                  | its kind is the Opened one, not            | Close (8)                 |
/// |                                                 | PremiumDailyReward                         |                           |
/// | "Popup/iOSATTPrePopup/NextButton"               | -                                          | Next (16)                 |
/// | WantToClosePresentationPopup                    | -                                          | Close (8)                 |
/// | "Popup/StorageNotice/OkButton"                  | -                                          | Close (8)                 |
/// | every bound IFeaturePopupHides                  | -                                           | its own reasons           |
///
/// A hide without a condition closes whatever popup is Opened. A feature that
/// is built later adds its show signals through IFeaturePopupRequests and its
/// hide signals through IFeaturePopupHides (docs/layers/popups.md). A button
/// that is not in the scene routes nothing.
///
/// All three are hot: they route synchronously, keep no state, and a late
/// subscriber misses earlier events.

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "engine/di/inject.h"
#include "engine/rx/merge.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/select.h"
#include "foundations/streams/hot_streams.h"
#include "meta/popups/choice_popup.h"
#include "meta/popups/popup_close_relays.h"
#include "platform/device_services/neighbour_contracts.h"
#include "shared/ads/ad_contracts.h"
#include "shared/ads/ad_rules_contracts.h"
#include "shared/levels/level_config_data.h"
#include "shared/popups/popup_type.h"
#include "shared/startup/gdpr_signals.h"
#include "ui/flow/popups/popup_models.h"
#include "ui/flow/transitions/menu_streams.h"
#include "ui/widgets/animator/generated_animators.h"
#include "ui/widgets/buttons/button.h"

namespace Lettora::Scripts::Runtime::Popups::Streams {

using GdprAcceptButtonDispatcher = Kiv::GeneratedEventDispatcher::CommonButtonAC::CommonButtonACDispatcher;
using ShowRequest = ::Popups::WantToShowPopup<PopupType>;
using HideRequest = ::Popups::WantToHidePopup;
using RewardedResults = Common::Application::IAdRewardedResultStream<Ads::RewardedAdSourceType>;
using VideoReadiness = ::AdsPackageToTemplateWrapper::IAdIsRewardedVideoReadyController;

/// A feature's own show requests, already turned into popup kinds; the router
/// merges every one bound, so a feature adds its popups without the router
/// knowing its signals.
class IFeaturePopupRequests : public virtual Common::IObservable<ShowRequest> {};

/// A feature's own hide signals, already turned into closing reasons; merged
/// after the router's own hide sources, like the show requests above.
class IFeaturePopupHides : public virtual Common::IObservable<HideRequest> {};

/// The level the player clicked last, as the level menu publishes it.
template <class TLevelConfigData>
class ILastClickedLevelSource {
 public:
  virtual ~ILastClickedLevelSource() = default;
  virtual const engine::rx::IReadOnlyReactiveProperty<Levels::LevelClickedInfo<TLevelConfigData>>& LastClickedLevel()
      const = 0;
};

/// The kind a clicked level asks for, if any.
template <class TLevelConfigData>
Common::Optional<PopupType> KindOfClickedLevel(const Levels::LevelClickedInfo<TLevelConfigData>& info, bool videoReady) {
  if (info.ClickedLevelIntent == Levels::ClickedLevelIntent::DisplayRewardedAd && !videoReady) {
    return Common::Optionals::Of(PopupType::UnlockLevelRewardedAdUnavailable);
  }
  if (info.ClickedLevelIntent == Levels::ClickedLevelIntent::MustCompleteMoreLevels) {
    return Common::Optionals::Of(PopupType::MustCompleteMoreLevels);
  }
  return Common::Optionals::Empty<PopupType>();
}

/// The kind a rewarded-ad result asks for: an error only.
Common::Optional<PopupType> KindOfRewardedResult(const Common::Application::AdRewardedResult<Ads::RewardedAdSourceType>& result);

/// A feature's request the router keeps in this menu state (the bonus words only on the open in-game menu).
bool KeepsFeatureRequest(const ShowRequest& request, const ::Transitions::MenuState& menu);

namespace detail {
/// The show router's sources that do not depend on the level payload.
std::vector<engine::rx::Observable<ShowRequest>> CommonShowSources(
    const std::shared_ptr<RewardedResults>& rewardedResults,
    const std::shared_ptr<VideoReadiness>& videoReady,
    const std::shared_ptr<::Popups::IWantToShowPostShopPopupStream>& postShop,
    const std::shared_ptr<::Transitions::ICurrentMenuStateController>& menus,
    const std::vector<std::shared_ptr<IFeaturePopupRequests>>& features);
/// Each later value of the clicked level that asks for a popup.
engine::rx::Observable<ShowRequest> ClickedLevelRequests(engine::rx::Observable<Common::Optional<PopupType>> kinds);
bool VideoReady(const std::shared_ptr<VideoReadiness>& videoReady);
}  // namespace detail

template <class TLevelConfigData>
class WantToShowPopupStream final : public Common::AbstractHotStream<ShowRequest> {
 public:
  struct Dependencies {
    std::shared_ptr<Common::IObservable<Gdpr::WantToShowGdprPopup>> wantToShowGdprPopup;
    engine::di::Optional<ILastClickedLevelSource<TLevelConfigData>> levelClicks;
    engine::di::Optional<RewardedResults> rewardedResults;
    engine::di::Optional<VideoReadiness> videoReady;
    engine::di::Optional<::Popups::IWantToShowPostShopPopupStream> postShop;
    engine::di::Optional<::Transitions::ICurrentMenuStateController> menus;
    engine::di::All<IFeaturePopupRequests> features;
  };
  using Interfaces = engine::di::Interfaces<Common::IObservable<ShowRequest>>;

  explicit WantToShowPopupStream(Dependencies deps) : deps(std::move(deps)) {}

 protected:
  engine::rx::Observable<ShowRequest> Describe() override;

 private:
  Dependencies deps;
};

template <class TLevelConfigData>
engine::rx::Observable<ShowRequest> WantToShowPopupStream<TLevelConfigData>::Describe() {
  std::vector<engine::rx::Observable<ShowRequest>> sources{
      deps.wantToShowGdprPopup->AsObservable() |
      engine::rx::Select([](const Gdpr::WantToShowGdprPopup&) { return ShowRequest{PopupType::GDPR}; })};
  if (deps.levelClicks) {
    auto videoReady = deps.videoReady;
    sources.push_back(detail::ClickedLevelRequests(
        deps.levelClicks->LastClickedLevel().AsObservable() |
        engine::rx::Select([videoReady](const Levels::LevelClickedInfo<TLevelConfigData>& info) {
          return KindOfClickedLevel(info, detail::VideoReady(videoReady));
        })));
  }
  for (auto& source : detail::CommonShowSources(deps.rewardedResults, deps.videoReady, deps.postShop, deps.menus,
                                                deps.features)) {
    sources.push_back(std::move(source));
  }
  return engine::rx::Merge(std::move(sources));
}

/// The kinds that the back key never closes: their own controllers may take it.
inline constexpr PopupType kBackExemptKinds[] = {
    PopupType::GDPR,
    PopupType::RateApplicationAfterEndGameRetry,
    PopupType::RateApplicationAfterEndGameSplash,
    PopupType::RateApplicationAfterEndGameNext,
    PopupType::PurchaseProductSuccess,
    PopupType::StopAds,
    PopupType::Missions,
    PopupType::PostShopRewarded,
    PopupType::DailyReward,
    PopupType::PremiumDailyReward,
    PopupType::ThemeUnlock,
    PopupType::ShopPresentBox,
    PopupType::UnlockThemeSplashscreenPopup,
    PopupType::Achievements,
    PopupType::TimedDiscount,
    PopupType::TripleStars,
    PopupType::FlashSales,
    PopupType::InGameRewards,
    PopupType::DailyMissionPresentation,
    PopupType::DailyMissionRewardCollection,
    PopupType::DailyMissionCurrentState,
    PopupType::LeaderboardNewPeriodPresentation,
    PopupType::ProfileUserNameTutorial,
};

/// The back key closes the popup shown now, unless its kind is back-exempt.
bool BackKeyCloses(const ::Popups::PopupState<PopupType>& state);
/// The reason of the choice popup's accept: AcceptError on an Opened
/// rewarded-ad choice while no video is ready.
::Popups::PopupClosingReason AcceptReason(const ::Popups::PopupState<PopupType>& state, bool videoReady);
/// A back-button popup's close closes the Opened popup of its kind, but never the premium wheel.
bool BackButtonCloses(const WantToClosePopupWithBackButton& signal, const ::Popups::PopupState<PopupType>& state);

/// The kinds whose popup refuses the back key for now (a tutorial played inside it must be played through): the
/// popup's owner raises and lowers the refusal, and the router asks before the back key closes the open popup.
class PopupBackRefusals {
 public:
  void Refuse(PopupType kind, bool refused) {
    const auto at = std::find(kinds.begin(), kinds.end(), kind);
    if (refused && at == kinds.end()) kinds.push_back(kind);
    if (!refused && at != kinds.end()) kinds.erase(at);
  }
  bool Refuses(PopupType kind) const { return std::find(kinds.begin(), kinds.end(), kind) != kinds.end(); }

 private:
  std::vector<PopupType> kinds;
};

class WantToHidePopupStream final : public Common::AbstractHotStream<HideRequest> {
 public:
  using IButton = Common::Component::Runtime::IButton;
  template <engine::di::FixedString Name>
  using OptionalButton = engine::di::Optional<engine::di::Id<Name, IButton>>;
  struct Dependencies {
    engine::di::Lazy<::Popups::IPopupController<PopupType>> popups;
    engine::di::Id<"Popup/Gdpr/AcceptButton", GdprAcceptButtonDispatcher> gdprAcceptButton;
    engine::di::Optional<engine::di::Id<"Popup/ChoicePopup", ChoicePopup>> choicePopup;
    OptionalButton<"Popup/NextButton"> nextButton;
    /// Every view's close button bound under the one id.
    engine::di::All<engine::di::Id<"Popup/CloseButton", IButton>> closeButtons;
    OptionalButton<"Game/CloseBonusWordPopupButton"> bonusWordsClose;
    OptionalButton<"Popup/iOSATTPrePopup/NextButton"> trackingPrePopupNext;
    OptionalButton<"Popup/StorageNotice/OkButton"> storageNoticeOk;
    engine::di::Optional<VideoReadiness> videoReady;
    engine::di::Optional<::Transitions::IWantToBackStream> backKey;
    engine::di::Optional<PopupBackRefusals> backRefusals;
    engine::di::Optional<BackButtonPopupController> backButtonCloses;
    engine::di::Optional<PresentationPopupCloseController> presentationCloses;
    engine::di::All<IFeaturePopupHides> features;
  };
  using Interfaces = engine::di::Interfaces<Common::IObservable<HideRequest>>;

  explicit WantToHidePopupStream(Dependencies deps) : deps(std::move(deps)) {}

 protected:
  engine::rx::Observable<HideRequest> Describe() override;

 private:
  Dependencies deps;
};

/// One event each time a menu starts to close while a popup is Opened; the
/// queue closes that popup with NotClosedByUser.
class WantToHidePopupWhenChangingMenuStream final : public Common::AbstractHotStream<engine::rx::Unit>,
                                                    public ::Popups::IWantToHidePopupWhenChangingMenuStream {
 public:
  using Inject = engine::di::Deps<::Transitions::ICurrentMenuStateController, engine::di::Lazy<::Popups::IPopupController<PopupType>>>;
  using Interfaces = engine::di::Interfaces<::Popups::IWantToHidePopupWhenChangingMenuStream>;
  WantToHidePopupWhenChangingMenuStream(std::shared_ptr<::Transitions::ICurrentMenuStateController> menus,
                                        engine::di::LazyRef<::Popups::IPopupController<PopupType>> popups)
      : menus(std::move(menus)), popups(std::move(popups)) {}

 protected:
  engine::rx::Observable<engine::rx::Unit> Describe() override;

 private:
  std::shared_ptr<::Transitions::ICurrentMenuStateController> menus;
  engine::di::LazyRef<::Popups::IPopupController<PopupType>> popups;
};

}  // namespace Lettora::Scripts::Runtime::Popups::Streams
