/*
 * Samples the device's reachability on every update and stores it in a reactive property that
 * others observe.
 */
#include "platform/net/internet_available_controller.h"

#include "engine/rx/every_update.h"
#include "engine/rx/scheduler.h"
#include "platform/net/network_reachability.h"

namespace Common::Web {

InternetAvailableController::InternetAvailableController(std::shared_ptr<INetworkReachability> reachability,
                                                         std::shared_ptr<engine::rx::MainThreadScheduler> scheduler)
    : reachability_(std::move(reachability)), scheduler_(std::move(scheduler)) {}

void InternetAvailableController::InitializeController() {
  // The callback uses `this`, so the subscription goes into Disposable: disposing the controller
  // ends it, and no later frame calls back.
  Disposable.Add(engine::rx::EveryUpdate(*scheduler_).Subscribe([this](int64_t) {
    internetAvailable.SetValue(InternetReachableHelper::IsInternetConnected(*reachability_));
  }));
}

}  // namespace Common::Web
