/*
 * Builds the popup queue's show and hide streams by merging many sources, mapped to popup kinds or
 * closing reasons. The routing rules are plain functions of a signal and the current state, and
 * the Describe methods and CommonShowSources wire them to the sources. Filters read the popup,
 * menu and video state when an event arrives, not when the stream is built, and an event they
 * reject is dropped, not retried. Optional sources that are absent are left out of the merge,
 * while the GDPR accept button is required.
 */
#include "meta/popups/streams/popup_streams.h"

#include <algorithm>

#include "engine/rx/basic_sources.h"
#include "engine/rx/skip.h"
#include "engine/rx/where.h"
// The installer's header is included too, to check that it stands on its own.
#include "meta/popups/streams/velmora_popup_installer.h"

namespace Lettora::Scripts::Runtime::Popups::Streams {

using ::Popups::PopupClosingReason;
using ::Popups::PopupState;
using ::Popups::PopupTransitionState;
using engine::rx::Unit;

namespace {

/// Every event of the source as one hide with `reason`.
template <class T>
engine::rx::Observable<HideRequest> HideWith(engine::rx::Observable<T> source, PopupClosingReason reason) {
  // The event's payload is thrown away; the reason is captured by value because the returned
  // stream outlives this call.
  return std::move(source) | engine::rx::Select([reason](const T&) { return HideRequest{reason}; });
}

}  // namespace

Common::Optional<PopupType> KindOfRewardedResult(
    const Common::Application::AdRewardedResult<Ads::RewardedAdSourceType>& result) {
  if (result.ResultType != Common::Application::AdRewardedResultType::Error) return Common::Optionals::Empty<PopupType>();
  // The source of the failed ad picks the text: an error from DailyReward gets its own kind, and
  // the other sources share the default one.
  return Common::Optionals::Of(result.SourceInfo == Ads::RewardedAdSourceType::DailyReward
                                   ? PopupType::RewardedAdErrorDailyReward
                                   : PopupType::RewardedAdErrorDefault);
}

bool KeepsFeatureRequest(const ShowRequest& request, const ::Transitions::MenuState& menu) {
  if (request.CustomInfo != PopupType::BonusWords) return true;
  // TransitionState holds flags, so Done is tested with a mask and a value that combines it with
  // other bits still passes. A bonus words request made before Done is set is lost.
  return menu.Current == ::Transitions::MenuType::InGameMenu &&
         (static_cast<int32_t>(menu.TransitionState) & static_cast<int32_t>(::Transitions::TransitionState::Done)) != 0;
}

bool BackKeyCloses(const PopupState<PopupType>& state) {
  // A popup still in transition ignores the back key, whatever its kind.
  return state.TransitionState == PopupTransitionState::Opened &&
         std::find(std::begin(kBackExemptKinds), std::end(kBackExemptKinds), state.CustomInfo) == std::end(kBackExemptKinds);
}

PopupClosingReason AcceptReason(const PopupState<PopupType>& state, bool videoReady) {
  // These two kinds offer a rewarded video, so accepting them without one is an error. For
  // example, InGameRewarded in Opened with no video gives AcceptError; with a video ready, or in
  // another transition state, it gives Accept.
  const bool rewardedChoice =
      state.CustomInfo == PopupType::InGameRewarded || state.CustomInfo == PopupType::UnlockLevelRewardedAd;
  return state.TransitionState == PopupTransitionState::Opened && rewardedChoice && !videoReady
             ? PopupClosingReason::AcceptError
             : PopupClosingReason::Accept;
}

// The kinds must match so that a late signal from one popup cannot close the next one shown.
bool BackButtonCloses(const WantToClosePopupWithBackButton& signal, const PopupState<PopupType>& state) {
  return signal.Popup == state.CustomInfo && state.TransitionState == PopupTransitionState::Opened &&
         state.CustomInfo != PopupType::PremiumDailyReward;
}

namespace detail {

// Without a readiness controller the answer is false: post-shop requests are then dropped, and
// accepting an opened rewarded choice gives AcceptError.
bool VideoReady(const std::shared_ptr<VideoReadiness>& videoReady) {
  return videoReady && videoReady->IsRewardedVideoReady().Value();
}

// Skip has to come before the HasValue filter. If the property starts empty and the first click
// asks for a popup, filtering first would make Skip drop that click instead of the starting value.
engine::rx::Observable<ShowRequest> ClickedLevelRequests(engine::rx::Observable<Common::Optional<PopupType>> kinds) {
  // The property hands its current value to the router as it connects: that is no click.
  return std::move(kinds) | engine::rx::Skip(1) |
         engine::rx::Where([](const Common::Optional<PopupType>& kind) { return kind.HasValue(); }) |
         engine::rx::Select([](const Common::Optional<PopupType>& kind) { return ShowRequest{kind.Value()}; });
}

std::vector<engine::rx::Observable<ShowRequest>> CommonShowSources(
    const std::shared_ptr<RewardedResults>& rewardedResults,
    const std::shared_ptr<VideoReadiness>& videoReady,
    const std::shared_ptr<::Popups::IWantToShowPostShopPopupStream>& postShop,
    const std::shared_ptr<::Transitions::ICurrentMenuStateController>& menus,
    const std::vector<std::shared_ptr<IFeaturePopupRequests>>& features) {
  std::vector<engine::rx::Observable<ShowRequest>> sources;
  if (rewardedResults) {
    using Result = Common::Application::AdRewardedResult<Ads::RewardedAdSourceType>;
    // The rule runs twice for a kept result, once to filter and once to map. It depends on the
    // result alone, so both runs agree and Value is read only when there is one.
    sources.push_back(
        rewardedResults->AsObservable() |
        engine::rx::Where([](const Result& result) { return KindOfRewardedResult(result).HasValue(); }) |
        engine::rx::Select([](const Result& result) { return ShowRequest{KindOfRewardedResult(result).Value()}; }));
  }
  if (postShop) {
    // The shared pointer is captured by value and asked at each request, so a video that becomes
    // ready after the stream is built counts.
    sources.push_back(postShop->AsObservable() | engine::rx::Where([videoReady](Unit) { return VideoReady(videoReady); }) |
                      engine::rx::Select([](Unit) { return ShowRequest{PopupType::PostShopRewarded}; }));
  }
  for (const auto& feature : features) {
    // With no menu controller bound there is no state to check, and every feature request passes.
    sources.push_back(feature->AsObservable() | engine::rx::Where([menus](const ShowRequest& request) {
                        return !menus || KeepsFeatureRequest(request, menus->CurrentMenuState().Value());
                      }));
  }
  return sources;
}

}  // namespace detail

engine::rx::Observable<HideRequest> WantToHidePopupStream::Describe() {
  // The lambdas hold a copy of the lazy handle and resolve it per event. The queue itself reads
  // this stream, so needing it while the stream is being built would make a circle.
  auto popups = deps.popups;
  const auto current = [popups]() -> PopupState<PopupType> {
    // Before there is a queue, the filters below see a default-constructed state instead of a null
    // pointer.
    const auto queue = popups.Get();
    return queue ? queue->CurrentPopupState().Value() : PopupState<PopupType>{};
  };
  std::vector<engine::rx::Observable<HideRequest>> sources;
  if (ChoicePopup* choice = deps.choicePopup.get()) {
    auto videoReady = deps.videoReady;
    // The observables keep the scene's components alive as long as they are subscribed.
    auto keep = deps.choicePopup;
    if (choice->AcceptButton) {
      // HideWith does not fit here, because the reason depends on the popup and the video at the
      // moment of the click.
      sources.push_back(choice->AcceptButton->OnClickAsObservable() |
                        engine::rx::Select([current, videoReady, keep](Unit) {
                          return HideRequest{AcceptReason(current(), detail::VideoReady(videoReady))};
                        }));
    }
    if (choice->DeclineButton) {
      sources.push_back(HideWith(choice->DeclineButton->OnClickAsObservable(), PopupClosingReason::Decline));
    }
  }
  if (deps.nextButton) sources.push_back(HideWith(deps.nextButton->OnClickAsObservable(), PopupClosingReason::Next));
  for (const auto& close : deps.closeButtons) {
    // The close buttons share one id across the views, so the GDPR popup has to be excluded by
    // kind; its accept button below closes it instead.
    sources.push_back(HideWith(close->OnClickAsObservable() | engine::rx::Where([current](Unit) {
                                 return current().CustomInfo != PopupType::GDPR;
                               }),
                               PopupClosingReason::Close));
  }
  // A copy of the handle goes into the lambda, which keeps the dispatcher alive while the stream
  // is subscribed.
  auto gdprAccept = deps.gdprAcceptButton;
  sources.push_back(gdprAccept->BaseLayerClickedExitSubject.AsObservable() |
                    engine::rx::Select([gdprAccept](Unit) { return HideRequest{PopupClosingReason::Close}; }));
  if (deps.bonusWordsClose) {
    sources.push_back(HideWith(deps.bonusWordsClose->OnClickAsObservable() | engine::rx::Where([current](Unit) {
                                 return current().CustomInfo == PopupType::BonusWords;
                               }),
                               PopupClosingReason::Close));
  }
  if (deps.backKey) {
    // Two checks apply: the fixed list of exempt kinds, then the refusals that a popup's owner
    // raises and lowers at run time. The refusals are held as a raw pointer owned through deps, so
    // this stream must outlive its subscriptions.
    sources.push_back(HideWith(
        deps.backKey->AsObservable() | engine::rx::Where([current, refusals = deps.backRefusals.get()](Unit) {
          return BackKeyCloses(current()) && !(refusals && refusals->Refuses(current().CustomInfo));
        }),
        PopupClosingReason::Back));
  }
  if (deps.backButtonCloses) {
    // These are the requests sent by BackButtonPopupController, checked against the current popup
    // by BackButtonCloses.
    sources.push_back(HideWith(deps.backButtonCloses->AsObservable() |
                                   engine::rx::Where([current](const WantToClosePopupWithBackButton& signal) {
                                     return BackButtonCloses(signal, current());
                                   }),
                               PopupClosingReason::Close));
  }
  if (deps.trackingPrePopupNext) {
    sources.push_back(HideWith(deps.trackingPrePopupNext->OnClickAsObservable(), PopupClosingReason::Next));
  }
  if (deps.presentationCloses) {
    sources.push_back(HideWith(deps.presentationCloses->AsObservable(), PopupClosingReason::Close));
  }
  if (deps.storageNoticeOk) {
    sources.push_back(HideWith(deps.storageNoticeOk->OnClickAsObservable(), PopupClosingReason::Close));
  }
  // Added without HideWith, since the features already send complete requests with their own
  // reasons.
  for (const auto& feature : deps.features) sources.push_back(feature->AsObservable());
  return engine::rx::Merge(std::move(sources));
}

engine::rx::Observable<Unit> WantToHidePopupWhenChangingMenuStream::Describe() {
  auto queue = popups;
  // The menu state decides first, then the queue is resolved and tested for null before its state
  // is read. A popup that is still Opening when the menu starts to close gives no event here.
  return menus->CurrentMenuState().AsObservable() | engine::rx::Where([queue](const ::Transitions::MenuState& state) {
           const bool closing = (static_cast<int32_t>(state.TransitionState) &
                                 static_cast<int32_t>(::Transitions::TransitionState::Closing)) != 0;
           const auto popups = queue.Get();
           return closing && popups &&
                  popups->CurrentPopupState().Value().TransitionState == PopupTransitionState::Opened;
         }) |
         engine::rx::Select([](const ::Transitions::MenuState&) { return Unit{}; });
}

}  // namespace Lettora::Scripts::Runtime::Popups::Streams
