/*
 * Turns start-up requests into answers that say whether crash reporting is running. A request
 * leads to a dependency check, whose callback starts the reporter and passes the result to Answer.
 * Answer feeds a replay subject, and SubscribeObserver puts the main-thread hop between that
 * subject and its observers. The alive_ token stops a check that ends after disposal from touching
 * the controller.
 */
#include "telemetry/crashlytics/firebase_crashlytics_controller.h"

#include <exception>
#include <string>

#include "engine/core/log.h"
#include "engine/rx/observe_on_main_thread.h"
#include "engine/rx/scheduler.h"
#include "engine/sdk/analytics.h"
#include "engine/sdk/crash_reporting.h"
#include "foundations/controllers/binding_extensions.h"

namespace Crashlytics {

FirebaseCrashlyticsController::FirebaseCrashlyticsController(
    std::shared_ptr<Common::IObservable<Startup::WantToInitializeFirebaseCrashlytics>> wantToInitializeCrashlyticsStream,
    std::shared_ptr<engine::sdk::IAnalytics> analytics, std::shared_ptr<engine::sdk::ICrashReporting> crashReporting,
    std::shared_ptr<engine::rx::MainThreadScheduler> scheduler)
    : wantToInitializeCrashlyticsStream(std::move(wantToInitializeCrashlyticsStream)),
      analytics_(std::move(analytics)),
      crashReporting_(std::move(crashReporting)),
      scheduler_(std::move(scheduler)) {}

engine::rx::Disposable FirebaseCrashlyticsController::SubscribeObserver(
    engine::rx::ObserverPtr<Startup::FirebaseCrashlyticsInitializedInfo> observer) {
  return (firebaseCrashlyticsInitializedSubject.AsObservable() | engine::rx::ObserveOnMainThread(*scheduler_))
      .SubscribeObserver(std::move(observer));
}

void FirebaseCrashlyticsController::InitializeController() {
  Disposable.Add(wantToInitializeCrashlyticsStream->Subscribe([this](const Startup::WantToInitializeFirebaseCrashlytics&) {
    try {
      // The callback may outlive the controller and holds a raw this, so the token must be tested
      // before any member is used.
      analytics_->CheckDependencies([this, alive = std::weak_ptr<bool>(alive_)](engine::sdk::DependencyStatus status) {
        if (alive.expired()) return;
        // Needs its own try: when the callback runs in a later frame, the outer try block has
        // already been left.
        try {
          if (status != engine::sdk::DependencyStatus::Available) {
            engine::core::Log::Error("Firebase not initialize correctly");
            Answer(false);
            return;
          }
          crashReporting_->Start();
          Answer(true);
        } catch (const std::exception& e) {
          engine::core::Log::Error(std::string("[Startup] crash reporting: start: ") + e.what());
          Answer(false);
        }
      });
    } catch (const std::exception& e) {
      engine::core::Log::Error(std::string("[Startup] crash reporting: dependency check: ") + e.what());
      // Without this answer, a step waiting on the result would hear nothing after a failed check.
      Answer(false);
    }
  }));
  // alive_ is the sole strong reference, so resetting it expires the weak pointer in every pending
  // callback.
  Disposable.Add(engine::rx::Disposable::Create([this] { alive_.reset(); }));
}

void FirebaseCrashlyticsController::Answer(bool success) {
  firebaseCrashlyticsInitializedSubject.OnNext(Startup::FirebaseCrashlyticsInitializedInfo{success});
}

void FirebaseCrashlyticsInstaller::InstallBindings(engine::di::Container& container) {
  Common::BindingExtensions::BindController<FirebaseCrashlyticsController>(container);
}

}  // namespace Crashlytics
