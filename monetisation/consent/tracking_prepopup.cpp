/*
 * Turns popup transitions and prompt signals into three effects: showing or hiding the pre-popup's
 * root, announcing the end of its display, and logging "pre_att" events. The controllers in the
 * header pass popup states in through Follow and OnGdprOpening. Follow's end signal comes back
 * through TagEndsOfDisplay as a logged event, while a GDPR opening arms a single wait on the
 * prompt signal.
 */
#include "monetisation/consent/tracking_prepopup.h"

#include <string>

#include "engine/di/container.h"
#include "engine/rx/first.h"
#include "engine/rx/observe_on_main_thread.h"
#include "engine/rx/where.h"
#include "engine/scene/game_object.h"
#include "foundations/result/argument_errors.h"

namespace Common::iOSATTPopup::Runtime {

using ::Popups::PopupTransitionState;

engine::rx::Disposable iOSATTPopupSignals::SubscribeObserver(engine::rx::ObserverPtr<iOSATTPopupAnswered> observer) {
  return (answered_.AsObservable() | engine::rx::ObserveOnMainThread(*scheduler_)).SubscribeObserver(std::move(observer));
}
engine::rx::Disposable iOSATTPopupSignals::SubscribeObserver(
    engine::rx::ObserverPtr<iOSATTWantToShowPrepopup> observer) {
  return (wantToShowPrepopup_.AsObservable() | engine::rx::ObserveOnMainThread(*scheduler_))
      .SubscribeObserver(std::move(observer));
}
engine::rx::Disposable iOSATTPopupSignals::SubscribeObserver(engine::rx::ObserverPtr<iOSATTWillShowPopup> observer) {
  return (willShowPopup_.AsObservable() | engine::rx::ObserveOnMainThread(*scheduler_))
      .SubscribeObserver(std::move(observer));
}

void iOSATTPrePopupView::Follow(PopupTransitionState transition) {
  // Sent before the switch hides the root, so subscribers called from OnNext still find it active.
  if (transition == PopupTransitionState::Closed) endDisplay_.OnNext({});
  switch (transition) {
    case PopupTransitionState::Opening:
      root_->SetActive(true);
      break;
    case PopupTransitionState::Closing:
    case PopupTransitionState::Opened:
      break;
    case PopupTransitionState::Closed:
      root_->SetActive(false);
      break;
    default:
      // A value such as 3 gets here without an end signal or a change to the root, and the message
      // ends in "state 3".
      throw Brovik::Common::ArgumentOutOfRangeException(
          "state", "Unsupported transition state " + std::to_string(static_cast<int>(transition)));
  }
}

void iOSATTPrePopupTags::OnGdprOpening() {
  auto user = user_;
  // Where must come before First: a prompt without consent Yes is then skipped and the wait goes
  // on, whereas First in front would use the wait up on it. Consent is read at the prompt, not at
  // the opening. Set disposes the wait it replaces, so repeated openings never log twice for one
  // prompt.
  gdprWait_.Set((willShowPopup_->AsObservable() | engine::rx::Where([user](const iOSATTWillShowPopup&) {
                   return user->GdprConsentType().Value().ConsentType == User::ConsentType::Yes;
                 }) |
                 engine::rx::First())
                    .Subscribe([this](const iOSATTWillShowPopup&) { LogPreAtt("yes", "gdpr"); }));
}

void iOSATTPrePopupTags::TagEndsOfDisplay() {
  Disposable.Add(endDisplay_->Subscribe([this](const iOSATTPrepopupEndDisplay&) { LogPreAtt("next", "classic"); }));
  // The wait changes with each opening, so it is ended through this callback instead of being
  // added to Disposable itself.
  Disposable.Add(engine::rx::Disposable::Create([this] { gdprWait_.Dispose(); }));
}

void iOSATTPrePopupTags::LogPreAtt(const char* action, const char* content) {
  auto parameters = parameterListPool_->Get({"action", action}, {"content", content});
  eventLogger_->CustomEvent("pre_att", false, parameters.get());
  // Handed back only after the logger has used it; the move leaves nothing here to touch
  // afterwards.
  parameterListPool_->FreeItem(std::move(parameters));
}

// These match the extern template declarations in the header, so the shipped kinds' member code is
// generated here once.
template class iOSATTPrePopupControllerFor<ShippedPopupType>;
template class iOSATTPrePopupTagControllerFor<ShippedPopupType>;
template class iOSATTPrePopupInstallerFor<ShippedPopupType>;

}  // namespace Common::iOSATTPopup::Runtime
