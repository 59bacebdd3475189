/*
 * Builds the wheel's popup traffic as stream pipelines that are put together on subscription.
 * Several triggers are merged into one request to show the wheel, and the end of a visit feeds two
 * pipelines: one asks for the popup to be hidden, the other waits for that popup to be closed
 * before it may ask about notifications. Raw pointers are captured in the filters, so the objects
 * behind them must outlive the subscriptions.
 */
#include "meta/daily_reward/daily_reward_popup_requests.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/rx/first.h"
#include "engine/rx/merge.h"
#include "engine/rx/select.h"
#include "engine/rx/switch.h"
#include "engine/rx/where.h"
#include "meta/daily_reward/daily_reward_model.h"

namespace Lettora::Scripts::Runtime::DailyReward {

using ::Popups::PopupState;
using ::Popups::PopupTransitionState;
using Popups::PopupType;
using ShowRequest = ::Popups::WantToShowPopup<PopupType>;

engine::rx::Disposable DailyRewardPopupRequests::SubscribeObserver(engine::rx::ObserverPtr<ShowRequest> observer) {
  // The queue is resolved here, at subscription, and not in the constructor, which only stores the
  // lazy reference.
  auto* queue = popups.Get().get();
  auto fromHome = home.Get()->AsObservable() | engine::rx::Select([](const WantToShowDailyRewardPopupFromHome&) { return engine::rx::Unit{}; });
  // The ad-error popup that interrupted a rewarded spin is going away: the wheel comes back.
  auto afterAdError = queue->CurrentPopupState().AsObservable() | engine::rx::Where([](const PopupState<PopupType>& state) {
                        return state.CustomInfo == PopupType::RewardedAdErrorDailyReward &&
                               state.TransitionState == PopupTransitionState::Closing;
                      }) |
                      engine::rx::Select([](const PopupState<PopupType>&) { return engine::rx::Unit{}; });
  std::vector<engine::rx::Observable<engine::rx::Unit>> sources{std::move(fromHome), std::move(afterAdError)};
  // This source is optional: without it the list holds two sources and the rest of the pipeline is
  // unchanged.
  if (backFromPremium) {
    sources.push_back(backFromPremium->AsObservable() |
                      engine::rx::Select([](const PremiumDailyRewardLeftToClassic&) { return engine::rx::Unit{}; }));
  }
  // The check sits after the merge, so it covers every source, and it reads the queue's state when
  // a request arrives, not when the pipeline is built. The transition state is tested as bit
  // flags, so a combined state that shares a bit with Opened also blocks the request.
  return (engine::rx::Merge(std::move(sources)) | engine::rx::Where([queue](engine::rx::Unit) {
            const PopupState<PopupType>& current = queue->CurrentPopupState().Value();
            return !(current.CustomInfo == PopupType::DailyReward &&
                     (static_cast<int32_t>(current.TransitionState) & static_cast<int32_t>(PopupTransitionState::Opened)) != 0);
          }) |
          engine::rx::Select([](engine::rx::Unit) { return ShowRequest{PopupType::DailyReward}; }))
      .SubscribeObserver(std::move(observer));
}

engine::rx::Disposable DailyRewardAskNotificationsRequests::SubscribeObserver(engine::rx::ObserverPtr<ShowRequest> observer) {
  auto* queue = popups.Get().get();
  auto* stored = preferences.get();
  // Each visit starts a fresh wait for the wheel's popup to reach Closed. First ends the wait
  // after one match, so later closings without a new visit ask nothing, and Switch drops an
  // unfinished wait when another visit ends.
  return (visits->AsObservable() | engine::rx::Select([queue](const EveryDailyRewardConsumedSignal&) {
            return queue->CurrentPopupState().AsObservable() | engine::rx::Where([](const PopupState<PopupType>& state) {
                     return state.CustomInfo == PopupType::DailyReward && state.TransitionState == PopupTransitionState::Closed;
                   }) |
                   engine::rx::First();
          }) |
          engine::rx::Switch() | engine::rx::Where([stored](const PopupState<PopupType>&) {
            // The count is read once the popup has closed, not when the visit signal arrives. A
            // missing key or a count of 1 lets the request through, while 2 stops it.
            return !stored->HasKey(DailyRewardPlayerPrefKeys::ConsumedCount) || stored->GetInt(DailyRewardPlayerPrefKeys::ConsumedCount) < 2;
          }) |
          engine::rx::Select([](const PopupState<PopupType>&) {
            engine::core::Log::Info("[DailyReward] asks to allow its reminder");
            return ShowRequest{PopupType::DailyRewardAskNotifications};
          }))
      .SubscribeObserver(std::move(observer));
}

engine::rx::Observable<engine::rx::Unit> WantToShowDailyRewardPopupAutomaticallyStream::Describe() {
  auto* states = menus.get();
  auto* read = configuration.get();
  auto* period = available.get();
  // The menu is watched only after initialisation is reported, and a repeated report replaces the
  // earlier watch through Switch instead of doubling the output.
  return initialized->AsObservable() | engine::rx::Select([states, read, period](const DailyRewardInitializedInfo&) {
           return states->AsObservable() | engine::rx::Where([read, period](const ::Transitions::MenuState& state) {
                    // The configuration is fetched anew for each menu state and may be null, so it
                    // is tested before its switch is read. Availability is checked at the same
                    // moment; a change in it alone emits nothing until another menu state arrives.
                    const auto current = read->Current();
                    return state.IsOpen(::Transitions::MenuType::SplashMenu) && current && current->DisplayAutomaticallyPopup() &&
                           period->AvailabilityUpdate().Value().Available;
                  }) |
                  engine::rx::Select([](const ::Transitions::MenuState&) { return engine::rx::Unit{}; });
         }) |
         engine::rx::Switch();
}

// Each end of a visit becomes one hide request with the reason Close; the request names no popup
// type.
engine::rx::Disposable DailyRewardPopupHides::SubscribeObserver(engine::rx::ObserverPtr<::Popups::WantToHidePopup> observer) {
  return (visits->AsObservable() | engine::rx::Select([](const EveryDailyRewardConsumedSignal&) {
            return ::Popups::WantToHidePopup{::Popups::PopupClosingReason::Close};
          }))
      .SubscribeObserver(std::move(observer));
}

}  // namespace Lettora::Scripts::Runtime::DailyReward
