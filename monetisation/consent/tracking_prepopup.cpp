#include "monetisation/consent/tracking_prepopup.h"

#include <string>

#include "engine/di/container.h"
#include "engine/rx/first.h"
#include "engine/rx/observe_on_main_thread.h"
#include "engine/rx/where.h"
#include "engine/scene/game_object.h"
#include "foundations/controllers/binding_extensions.h"
#include "foundations/result/argument_errors.h"

namespace Common::iOSATTPopup::Runtime {

using Lettora::Scripts::Runtime::Popups::PopupType;
using PopupState = ::Popups::PopupState<PopupType>;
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

void iOSATTPrePopupController::InitializeController() {
  Disposable.Add(popups_->CurrentPopupState().Subscribe([this](const PopupState& state) {
    if (state.CustomInfo != PopupType::iOSATTPrePopup) return;
    if (state.TransitionState == PopupTransitionState::Closed) endDisplay_.OnNext({});
    switch (state.TransitionState) {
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
        throw Brovik::Common::ArgumentOutOfRangeException(
            "state", "Unsupported transition state " + std::to_string(static_cast<int>(state.TransitionState)));
    }
  }));
}

void iOSATTPrePopupTagController::InitializeController() {
  Disposable.Add(popups_->CurrentPopupState().Subscribe([this](const PopupState& state) {
    if (state.CustomInfo != PopupType::GDPR || state.TransitionState != PopupTransitionState::Opening) return;
    auto user = user_;
    gdprWait_.Set((willShowPopup_->AsObservable() | engine::rx::Where([user](const iOSATTWillShowPopup&) {
                     return user->GdprConsentType().Value().ConsentType == User::ConsentType::Yes;
                   }) |
                   engine::rx::First())
                      .Subscribe([this](const iOSATTWillShowPopup&) { LogPreAtt("yes", "gdpr"); }));
  }));
  Disposable.Add(endDisplay_->Subscribe([this](const iOSATTPrepopupEndDisplay&) { LogPreAtt("next", "classic"); }));
  Disposable.Add(engine::rx::Disposable::Create([this] { gdprWait_.Dispose(); }));
}

void iOSATTPrePopupTagController::LogPreAtt(const char* action, const char* content) {
  auto parameters = parameterListPool_->Get({"action", action}, {"content", content});
  eventLogger_->CustomEvent("pre_att", false, parameters.get());
  parameterListPool_->FreeItem(std::move(parameters));
}

void iOSATTPrePopupInstaller::InstallBindings(engine::di::Container& container) {
  Common::BindingExtensions::BindController<iOSATTPrePopupController>(container);
  Common::BindingExtensions::BindController<iOSATTPrePopupTagController>(container);
}

}  // namespace Common::iOSATTPopup::Runtime
