/*
 * Turns three incoming signals (the classic wheel's hand-over, the back button, a failed purchase)
 * into open and close signals on the controller's own subjects, which the requests class maps to
 * show and hide requests for the router. The popup queue is asked first whether the wheel is open.
 * The remembered source decides both the return to the classic wheel and the reopening after a
 * failure.
 */
#include "meta/daily_reward/premium_wheel_open_close.h"

#include "engine/rx/first.h"
#include "engine/rx/select.h"
#include "engine/rx/where.h"
#include "meta/economy/shop/shop_catalogue.h"

namespace Lettora::Scripts::Runtime::DailyReward {

using ::Popups::PopupState;
using ::Popups::PopupTransitionState;
using Popups::PopupType;

void PremiumDailyRewardOpenClosePopupController::InitializeController() {
  Disposable.Add(fromClassic->Subscribe([this](const WantToOpenPremiumDailyRewardFromClassicDailyReward&) {
    Open(OpenPremiumDailyRewardSource::ClassicDailyReward);
  }));
  if (backButtonCloses) {
    // The router leaves this kind's back-button closes to us, whatever popup the signal names.
    Disposable.Add(backButtonCloses->Subscribe([this](const Popups::WantToClosePopupWithBackButton&) {
      if (!PremiumOpen()) return;
      closes.OnNext({ClosePremiumDailyRewardReason::BackButton});
      if (lastSource == OpenPremiumDailyRewardSource::ClassicDailyReward) backToClassic.OnNext({});
    }));
  }
  if (failures) {
    Disposable.Add(failures->Subscribe([this](const engine::sdk::PurchaseFailure& failure) {
      if (!failure.product || failure.product->id != Shop::PremiumDailyRewardProductId()) return;
      if (PremiumOpen()) PurchaseFailed();
    }));
  }
  // failFlow is not itself in Disposable, so this ends a pending wait at teardown; otherwise it
  // could still call Open.
  Disposable.Add(engine::rx::Disposable::Create([this] { failFlow.Dispose(); }));
}

bool PremiumDailyRewardOpenClosePopupController::PremiumOpen() const {
  const auto queue = popups.Get();
  if (!queue) return false;
  const PopupState<PopupType>& current = queue->CurrentPopupState().Value();
  // The state is tested as bits: any value that shares a bit with Opened counts as open.
  return current.CustomInfo == PopupType::PremiumDailyReward &&
         (static_cast<int32_t>(current.TransitionState) & static_cast<int32_t>(PopupTransitionState::Opened)) != 0;
}

void PremiumDailyRewardOpenClosePopupController::Open(OpenPremiumDailyRewardSource source) {
  if (PremiumOpen()) return;
  // Stored before the signal goes out, so a subscriber that reads LastSource while handling it
  // sees the new source.
  lastSource = source;
  opens.OnNext({source});
}

void PremiumDailyRewardOpenClosePopupController::PurchaseFailed() {
  if (!lastSource) return;
  const OpenPremiumDailyRewardSource source = *lastSource;
  // An older wait is dropped before the close is sent, so a state change caused by that close
  // cannot reopen the wheel through it.
  failFlow.Set(engine::rx::Disposable::Empty());
  closes.OnNext({ClosePremiumDailyRewardReason::BuyFail});
  const auto queue = popups.Get();
  // Both the kind and exactly Closed must match, so the premium wheel's own Closed state does not
  // reopen it.
  failFlow.Set((queue->CurrentPopupState().AsObservable() | engine::rx::Where([](const PopupState<PopupType>& state) {
                  return state.CustomInfo == PopupType::PurchaseProductFail && state.TransitionState == PopupTransitionState::Closed;
                }) |
                engine::rx::First())
                   .Subscribe([this, source](const PopupState<PopupType>&) { Open(source); }));
}

engine::rx::Disposable PremiumDailyRewardPopupRequests::SubscribeObserver(
    engine::rx::ObserverPtr<::Popups::WantToShowPopup<PopupType>> observer) {
  // The controller has three IObservable bases; binding to one of them selects which AsObservable
  // is meant.
  const Common::IObservable<WantToOpenPremiumDailyReward>& opens = *controller;
  return (opens.AsObservable() | engine::rx::Select([](const WantToOpenPremiumDailyReward&) {
            return ::Popups::WantToShowPopup<PopupType>{PopupType::PremiumDailyReward};
          }))
      .SubscribeObserver(std::move(observer));
}

engine::rx::Disposable PremiumDailyRewardPopupRequests::SubscribeObserver(engine::rx::ObserverPtr<::Popups::WantToHidePopup> observer) {
  const Common::IObservable<WantToClosePremiumDailyReward>& closes = *controller;
  return (closes.AsObservable() | engine::rx::Select([](const WantToClosePremiumDailyReward&) {
            return ::Popups::WantToHidePopup{::Popups::PopupClosingReason::Close};
          }))
      .SubscribeObserver(std::move(observer));
}

}  // namespace Lettora::Scripts::Runtime::DailyReward
