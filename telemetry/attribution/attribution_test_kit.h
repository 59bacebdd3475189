#pragma once
/// Test kit of the telemetry controllers: starts controllers as the container
/// would and disposes them, last started first, when the rig goes.

#include <memory>
#include <vector>

#include "foundations/controllers/abstract_controller.h"

namespace telemetry_testing {

class RunningControllers {
 public:
  RunningControllers() = default;
  RunningControllers(const RunningControllers&) = delete;
  RunningControllers& operator=(const RunningControllers&) = delete;
  ~RunningControllers() {
    for (auto it = controllers_.rbegin(); it != controllers_.rend(); ++it) (*it)->Dispose();
  }
  template <class T>
  std::shared_ptr<T> Run(std::shared_ptr<T> controller) {
    controller->Initialize();
    controllers_.push_back(controller);
    return controller;
  }

 private:
  std::vector<std::shared_ptr<Common::AbstractController>> controllers_;
};

}  // namespace telemetry_testing
