#pragma once
/// Fixes the engine's target frame rate at 30 frames per second when the
/// container initialises it (a scene component bound into the container).

#include <memory>

#include "engine/di/inject.h"
#include "engine/di/lifecycle.h"
#include "engine/scene/component.h"

namespace engine::sdk {
class FrameRateSetting;
}

namespace Common::Device {

class FrameRateController final : public engine::scene::Behaviour, public engine::di::IInitializable {
 public:
  static constexpr int TargetFrameRate = 30;

  using Inject = engine::di::Deps<engine::sdk::FrameRateSetting>;
  void Construct(std::shared_ptr<engine::sdk::FrameRateSetting> frameRate) { frameRate_ = std::move(frameRate); }

  void Initialize() override;

 private:
  std::shared_ptr<engine::sdk::FrameRateSetting> frameRate_;
};

}  // namespace Common::Device
