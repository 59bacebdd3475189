#pragma once
/// The crash reporter's start-up step: on each request the analytics SDK's
/// dependencies are checked (check only), the crash reporter is started when
/// they are available, and the answer carries whether it was. The chain goes
/// on either way.
///
/// | frame | what happens                                              |
/// |-------|-----------------------------------------------------------|
/// | N     | WantToInitializeFirebaseCrashlytics: the check starts      |
/// | N+1   | dispatch: the check ends; reporter started or error logged |
/// | N+2   | dispatch: observers receive the answer                     |
///
/// A check that throws is logged with its step and answered with Success false.

#include <memory>

#include "shared/startup/startup_signals.h"
#include "engine/di/container.h"
#include "engine/di/inject.h"
#include "engine/di/installer.h"
#include "engine/rx/replay_subject.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/streams/observable_contract.h"

namespace engine::rx {
class MainThreadScheduler;
}
namespace engine::sdk {
class IAnalytics;
class ICrashReporting;
}  // namespace engine::sdk

namespace Crashlytics {

class FirebaseCrashlyticsController final
    : public Common::AbstractController,
      public virtual Common::IObservable<Startup::FirebaseCrashlyticsInitializedInfo> {
 public:
  /// Beside the request stream: the two SDKs and the main-thread scheduler.
  using Inject = engine::di::Deps<Common::IObservable<Startup::WantToInitializeFirebaseCrashlytics>,
                                  engine::sdk::IAnalytics, engine::sdk::ICrashReporting,
                                  engine::rx::MainThreadScheduler>;
  using Interfaces = engine::di::Interfaces<Common::IObservable<Startup::FirebaseCrashlyticsInitializedInfo>>;

  FirebaseCrashlyticsController(
      std::shared_ptr<Common::IObservable<Startup::WantToInitializeFirebaseCrashlytics>> wantToInitializeCrashlyticsStream,
      std::shared_ptr<engine::sdk::IAnalytics> analytics, std::shared_ptr<engine::sdk::ICrashReporting> crashReporting,
      std::shared_ptr<engine::rx::MainThreadScheduler> scheduler);

  /// Replayed, each delivered on the main thread.
  engine::rx::Disposable SubscribeObserver(
      engine::rx::ObserverPtr<Startup::FirebaseCrashlyticsInitializedInfo> observer) override;

 protected:
  void InitializeController() override;

 private:
  void Answer(bool success);

  std::shared_ptr<Common::IObservable<Startup::WantToInitializeFirebaseCrashlytics>> wantToInitializeCrashlyticsStream;
  std::shared_ptr<engine::sdk::IAnalytics> analytics_;
  std::shared_ptr<engine::sdk::ICrashReporting> crashReporting_;
  std::shared_ptr<engine::rx::MainThreadScheduler> scheduler_;
  engine::rx::ReplaySubject<Startup::FirebaseCrashlyticsInitializedInfo> firebaseCrashlyticsInitializedSubject;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class FirebaseCrashlyticsInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Crashlytics
