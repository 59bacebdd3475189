#pragma once
/// Whether the device has a network, as a reactive boolean refreshed once per
/// frame from the device's reachability. It reads false until the first frame
/// after initialisation and then notifies only changes (carrier data to local
/// network is no change). The ad readiness and the menus read it.
///
/// | frame | what happens                                                     |
/// |-------|------------------------------------------------------------------|
/// | N     | Initialize(): the per-frame refresh begins; the value is false   |
/// | N+1.. | Update: value = reachability is not NotReachable                 |

#include <memory>

#include "engine/di/inject.h"
#include "engine/rx/reactive_property.h"
#include "foundations/controllers/abstract_controller.h"

namespace engine::rx {
class MainThreadScheduler;
}

namespace Common::Web {

class INetworkReachability;

class IInternetAvailableController {
 public:
  virtual ~IInternetAvailableController() = default;
  virtual const engine::rx::IReadOnlyReactiveProperty<bool>& InternetAvailable() const = 0;
};

class InternetAvailableController final : public ::Common::AbstractController, public IInternetAvailableController {
 public:
  using Inject = engine::di::Deps<INetworkReachability, engine::rx::MainThreadScheduler>;
  using Interfaces = engine::di::Interfaces<IInternetAvailableController>;

  InternetAvailableController(std::shared_ptr<INetworkReachability> reachability,
                              std::shared_ptr<engine::rx::MainThreadScheduler> scheduler);

  const engine::rx::IReadOnlyReactiveProperty<bool>& InternetAvailable() const override { return internetAvailable; }

 protected:
  void InitializeController() override;

 private:
  std::shared_ptr<INetworkReachability> reachability_;
  std::shared_ptr<engine::rx::MainThreadScheduler> scheduler_;
  engine::rx::ReactiveProperty<bool> internetAvailable{false};
};

}  // namespace Common::Web
