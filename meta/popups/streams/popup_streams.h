#pragma once
/// The popup router: the three observables the popup queue reads. Every
/// feature's popup signal becomes one show request of a popup kind; the
/// shared popup buttons and the features' hide signals become hide requests
/// with a closing reason; a menu change can close the open popup.
///
/// Routed so far (the game's other features are not wired to the router yet):
///
/// | stream                                | source                                          | request          |
/// |---------------------------------------|-------------------------------------------------|------------------|
/// | WantToShowPopupStream                 | WantToShowGdprPopup                             | show GDPR (2)    |
/// |                                       | every bound IFeaturePopupRequests               | its own kinds    |
/// | WantToHidePopupStream                 | "Popup/Gdpr/AcceptButton" leaves its Clicked    | hide, Close (8)  |
/// |                                       | state (its click animation has finished)        |                  |
/// |                                       | "Popup/ReinitSaveAskConfirm/AcceptButton" click | hide, Accept (2) |
/// |                                       | "Popup/ReinitSaveAskConfirm/DeclineButton" click| hide, Decline (4)|
/// |                                       | "Popup/ReinitSaveConfirm/OkButton" click        | hide, Close (8)  |
/// |                                       | "Popup/BonusWords/CloseButton" click            | hide, Close (8)  |
/// |                                       | "Popup/ApplicationQuit/AcceptButton" click      | hide, Accept (2) |
/// |                                       | "Popup/ApplicationQuit/DeclineButton" click     | hide, Decline (4)|
/// |                                       | the back key, while an Opened popup's kind is   | hide, Back (32)  |
/// |                                       | not back-exempt (kBackExemptKinds)              |                  |
/// |                                       | "Popup/StorageNotice/OkButton" click            | hide, Close (8)  |
/// |                                       | every bound IFeaturePopupHides                  | its own reasons  |
/// | WantToHidePopupWhenChangingMenuStream | nothing: it never emits                         | -                |
///
/// A button that is not in the scene routes nothing.
///
/// All three are hot: they route synchronously, keep no state, and a late
/// subscriber misses earlier events.

#include <memory>
#include <utility>
#include <vector>

#include "engine/di/inject.h"
#include "engine/rx/basic_sources.h"
#include "engine/rx/merge.h"
#include "engine/rx/select.h"
#include "engine/rx/where.h"
#include "foundations/streams/hot_streams.h"
#include "shared/popups/popup_type.h"
#include "shared/startup/gdpr_signals.h"
#include "ui/flow/popups/popup_models.h"
#include "ui/flow/transitions/menu_streams.h"
#include "ui/widgets/animator/generated_animators.h"
#include "ui/widgets/buttons/button.h"

namespace Lettora::Scripts::Runtime::Popups::Streams {

using GdprAcceptButtonDispatcher = Kiv::GeneratedEventDispatcher::CommonButtonAC::CommonButtonACDispatcher;

/// A feature's own show requests, already turned into popup kinds; the router
/// merges every one bound, so a feature adds its popups without the router
/// knowing its signals.
class IFeaturePopupRequests : public virtual Common::IObservable<::Popups::WantToShowPopup<PopupType>> {};

/// A feature's own hide signals, already turned into closing reasons; merged
/// after the router's own hide sources, like the show requests above.
class IFeaturePopupHides : public virtual Common::IObservable<::Popups::WantToHidePopup> {};

template <class TLevelConfigData>
class WantToShowPopupStream final : public Common::AbstractHotStream<::Popups::WantToShowPopup<PopupType>> {
 public:
  using Inject =
      engine::di::Deps<Common::IObservable<Gdpr::WantToShowGdprPopup>, engine::di::All<IFeaturePopupRequests>>;
  using Interfaces = engine::di::Interfaces<Common::IObservable<::Popups::WantToShowPopup<PopupType>>>;

  WantToShowPopupStream(std::shared_ptr<Common::IObservable<Gdpr::WantToShowGdprPopup>> wantToShowGdprPopup,
                        std::vector<std::shared_ptr<IFeaturePopupRequests>> features = {})
      : wantToShowGdprPopup_(std::move(wantToShowGdprPopup)), features_(std::move(features)) {}

 protected:
  engine::rx::Observable<::Popups::WantToShowPopup<PopupType>> Describe() override {
    std::vector<engine::rx::Observable<::Popups::WantToShowPopup<PopupType>>> sources{
        wantToShowGdprPopup_->AsObservable() | engine::rx::Select([](const Gdpr::WantToShowGdprPopup&) {
          return ::Popups::WantToShowPopup<PopupType>{PopupType::GDPR};
        })};
    for (const auto& feature : features_) sources.push_back(feature->AsObservable());
    return engine::rx::Merge(std::move(sources));
  }

 private:
  std::shared_ptr<Common::IObservable<Gdpr::WantToShowGdprPopup>> wantToShowGdprPopup_;
  std::vector<std::shared_ptr<IFeaturePopupRequests>> features_;
};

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

template <class TLevelConfigData>
class WantToHidePopupStream final : public Common::AbstractHotStream<::Popups::WantToHidePopup> {
 public:
  using IButton = Common::Component::Runtime::IButton;
  template <engine::di::FixedString Name>
  using OptionalButton = engine::di::Optional<engine::di::Id<Name, IButton>>;
  using Inject = engine::di::Deps<engine::di::Id<"Popup/Gdpr/AcceptButton", GdprAcceptButtonDispatcher>,
                                  OptionalButton<"Popup/ReinitSaveAskConfirm/AcceptButton">,
                                  OptionalButton<"Popup/ReinitSaveAskConfirm/DeclineButton">,
                                  OptionalButton<"Popup/ReinitSaveConfirm/OkButton">,
                                  OptionalButton<"Popup/BonusWords/CloseButton">,
                                  OptionalButton<"Popup/ApplicationQuit/AcceptButton">,
                                  OptionalButton<"Popup/ApplicationQuit/DeclineButton">,
                                  engine::di::Optional<::Transitions::IWantToBackStream>,
                                  engine::di::Lazy<::Popups::IPopupController<PopupType>>,

                                  OptionalButton<"Popup/StorageNotice/OkButton">, engine::di::All<IFeaturePopupHides>>;
  using Interfaces = engine::di::Interfaces<Common::IObservable<::Popups::WantToHidePopup>>;

  explicit WantToHidePopupStream(std::shared_ptr<GdprAcceptButtonDispatcher> gdprAcceptButton,
                                 std::shared_ptr<IButton> reinitAccept = nullptr,
                                 std::shared_ptr<IButton> reinitDecline = nullptr,
                                 std::shared_ptr<IButton> reinitConfirmOk = nullptr,
                                 std::shared_ptr<IButton> bonusWordsClose = nullptr,
                                 std::shared_ptr<IButton> quitAccept = nullptr, std::shared_ptr<IButton> quitDecline = nullptr,
                                 std::shared_ptr<::Transitions::IWantToBackStream> backKey = nullptr,
                                 engine::di::LazyRef<::Popups::IPopupController<PopupType>> popups = {},

                                 std::shared_ptr<IButton> storageNoticeOk = nullptr,
                                 std::vector<std::shared_ptr<IFeaturePopupHides>> features = {})
      : gdprAcceptButton_(std::move(gdprAcceptButton)),
        buttons_{{std::move(reinitAccept), ::Popups::PopupClosingReason::Accept},
                 {std::move(reinitDecline), ::Popups::PopupClosingReason::Decline},
                 {std::move(reinitConfirmOk), ::Popups::PopupClosingReason::Close},
                 {std::move(bonusWordsClose), ::Popups::PopupClosingReason::Close},
                 {std::move(quitAccept), ::Popups::PopupClosingReason::Accept},
                 {std::move(quitDecline), ::Popups::PopupClosingReason::Decline},
                 {std::move(storageNoticeOk), ::Popups::PopupClosingReason::Close}},
        backKey_(std::move(backKey)),
        popups_(std::move(popups)),
        features_(std::move(features)) {}

 protected:
  engine::rx::Observable<::Popups::WantToHidePopup> Describe() override {
    // The dispatcher is a scene object: the observable keeps it alive as long as it is subscribed.
    auto button = gdprAcceptButton_;
    std::vector<engine::rx::Observable<::Popups::WantToHidePopup>> sources{
        button->BaseLayerClickedExitSubject.AsObservable() | engine::rx::Select([button](engine::rx::Unit) {
          return ::Popups::WantToHidePopup{::Popups::PopupClosingReason::Close};
        })};
    for (const auto& [hide, reason] : buttons_) {
      if (!hide) continue;
      // The observable keeps the button alive too, as it does the dispatcher above.
      auto toHide = [hide = hide, reason = reason](engine::rx::Unit) { return ::Popups::WantToHidePopup{reason}; };
      sources.push_back(hide->OnClickAsObservable() | engine::rx::Select(std::move(toHide)));
    }
    if (backKey_) {
      // The queue reads this stream: it is reached only when a back key comes.
      auto popups = popups_;
      sources.push_back(backKey_->AsObservable() | engine::rx::Where([popups](engine::rx::Unit) {
                          const auto queue = popups.Get();
                          return queue && BackKeyCloses(queue->CurrentPopupState().Value());
                        }) |
                        engine::rx::Select([](engine::rx::Unit) {
                          return ::Popups::WantToHidePopup{::Popups::PopupClosingReason::Back};
                        }));
    }
    for (const auto& feature : features_) sources.push_back(feature->AsObservable());
    return engine::rx::Merge(std::move(sources));
  }

 private:
  std::shared_ptr<GdprAcceptButtonDispatcher> gdprAcceptButton_;
  std::vector<std::pair<std::shared_ptr<IButton>, ::Popups::PopupClosingReason>> buttons_;
  std::shared_ptr<::Transitions::IWantToBackStream> backKey_;
  engine::di::LazyRef<::Popups::IPopupController<PopupType>> popups_;
  std::vector<std::shared_ptr<IFeaturePopupHides>> features_;
};

class WantToHidePopupWhenChangingMenuStream final : public Common::AbstractHotStream<engine::rx::Unit>,
                                                    public ::Popups::IWantToHidePopupWhenChangingMenuStream {
 public:
  using Interfaces = engine::di::Interfaces<::Popups::IWantToHidePopupWhenChangingMenuStream>;

 protected:
  engine::rx::Observable<engine::rx::Unit> Describe() override { return engine::rx::Never<engine::rx::Unit>(); }
};

}  // namespace Lettora::Scripts::Runtime::Popups::Streams
