/*
 * Answers the start-up chain's tracking request on a platform without a tracking prompt. The first
 * request sets the result property to Unavailable and then fires the initialized signal, which
 * observers receive through the main-thread scheduler. The result has to come first, so that
 * whoever is told the step is over can already read it.
 */
#include "monetisation/consent/tracking_authorization.h"

#include <exception>
#include <string>

#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/rx/observe_on_main_thread.h"
#include "engine/rx/scheduler.h"
#include "foundations/controllers/binding_extensions.h"
#include "foundations/result/argument_errors.h"
#include "monetisation/consent/tracking_prepopup.h"

namespace Common::iOSATTPopup::Runtime {

std::string_view GetAnalyticsTagValue(iOSATTResult source) {
  switch (source) {
    case iOSATTResult::NotDetermined: return "notDetermined";
    case iOSATTResult::Restricted: return "restricted";
    case iOSATTResult::Denied: return "denied";
    case iOSATTResult::Authorized: return "authorized";
    case iOSATTResult::Unavailable: return "unavailable";
    case iOSATTResult::NotInitialized: return "notInitialized";
  }
  // Reached by numbers outside the enum, such as a cast 5; the switch has no default, so compilers
  // can warn about an unhandled enumerator.
  throw Brovik::Common::ArgumentOutOfRangeException("source", "Unsupported iOSATTResultExtensions");
}

iOSATTPopupController::iOSATTPopupController(
    std::shared_ptr<Common::IObservable<Startup::WantToInitializeiOSATTPopupInfo>> requests,
    std::shared_ptr<engine::rx::MainThreadScheduler> scheduler)
    : requests_(std::move(requests)), scheduler_(std::move(scheduler)) {}

engine::rx::Disposable iOSATTPopupController::SubscribeObserver(
    engine::rx::ObserverPtr<Startup::iOSATTPopupInitializedInfo> observer) {
  return (initialized_.AsObservable() | engine::rx::ObserveOnMainThread(*scheduler_))
      .SubscribeObserver(std::move(observer));
}

void iOSATTPopupController::InitializeController() {
  Disposable.Add(requests_->Subscribe([this](const Startup::WantToInitializeiOSATTPopupInfo&) {
    if (done_) return;
    // Set before the result is published, so a result handler that sends another request is
    // ignored instead of running the step again.
    done_ = true;
    try {
      // Subscribers run inside this call. An exception from one is logged, and the signal below
      // still fires, so the chain is not left waiting.
      result_.SetValue(iOSATTResult::Unavailable);
    } catch (const std::exception& e) {
      engine::core::Log::Error(std::string("[Startup] tracking authorization: handler: ") + e.what());
    }
    initialized_.OnNext({});
  }));
}

void iOSATTPopupInstaller::InstallBindings(engine::di::Container& container) {
  Common::BindingExtensions::BindController<iOSATTPopupController>(container);
  container.BindInterfacesAndSelfTo<iOSATTPopupSignals>().AsSingle();
}

}  // namespace Common::iOSATTPopup::Runtime
