#pragma once
/// The tracking-authorization step. This platform has no tracking prompt: the
/// first request records Unavailable and answers at once; later requests are
/// ignored. The result replays its current value; the other signals do not.
///
/// | frame | what happens                                                     |
/// |-------|------------------------------------------------------------------|
/// | N     | first WantToInitializeiOSATTPopupInfo: result Unavailable         |
/// | N+1   | dispatch: observers receive iOSATTPopupInitializedInfo (once)     |

#include <cstdint>
#include <memory>
#include <string_view>

#include "shared/startup/startup_signals.h"
#include "engine/di/inject.h"
#include "engine/di/installer.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/subject.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/streams/observable_contract.h"

namespace engine::rx {
class MainThreadScheduler;
}

namespace Common::iOSATTPopup::Runtime {

enum class iOSATTResult : int32_t {
  NotDetermined = 0,
  Restricted = 1,
  Denied = 2,
  Authorized = 3,
  Unavailable = -1,
  NotInitialized = -99,
};

/// The analytics tag text of a result; any other value raises an
/// argument-out-of-range error on "source".
std::string_view GetAnalyticsTagValue(iOSATTResult source);

/// The tracking result as its readers see it: NotInitialized until the step
/// runs; a subscriber gets the current value at once, then every change.
class IiOSATTResultProperty {
 public:
  virtual ~IiOSATTResultProperty() = default;
  virtual const engine::rx::IReadOnlyReactiveProperty<iOSATTResult>& Result() const = 0;
};

class iOSATTPopupController final : public Common::AbstractController,
                                    public virtual Common::IObservable<Startup::iOSATTPopupInitializedInfo>,
                                    public IiOSATTResultProperty {
 public:
  using Inject = engine::di::Deps<Common::IObservable<Startup::WantToInitializeiOSATTPopupInfo>,
                                  engine::rx::MainThreadScheduler>;
  using Interfaces =
      engine::di::Interfaces<Common::IObservable<Startup::iOSATTPopupInitializedInfo>, IiOSATTResultProperty>;

  iOSATTPopupController(std::shared_ptr<Common::IObservable<Startup::WantToInitializeiOSATTPopupInfo>> requests,
                        std::shared_ptr<engine::rx::MainThreadScheduler> scheduler);

  engine::rx::Disposable SubscribeObserver(
      engine::rx::ObserverPtr<Startup::iOSATTPopupInitializedInfo> observer) override;
  const engine::rx::IReadOnlyReactiveProperty<iOSATTResult>& Result() const override { return result_; }

 protected:
  void InitializeController() override;

 private:
  std::shared_ptr<Common::IObservable<Startup::WantToInitializeiOSATTPopupInfo>> requests_;
  std::shared_ptr<engine::rx::MainThreadScheduler> scheduler_;
  engine::rx::ReactiveProperty<iOSATTResult> result_{iOSATTResult::NotInitialized};
  engine::rx::Subject<Startup::iOSATTPopupInitializedInfo> initialized_;
  bool done_ = false;
};

class iOSATTPopupInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Common::iOSATTPopup::Runtime
