#pragma once
/// Keeps a rectangle at an aspect ratio (width / height): one side follows the
/// other, or the rectangle fits inside or covers its parent, centred.
///
/// | frame | RatioLock                                               |
/// |-------|-----------------------------------------------------------------|
/// | N     | LateUpdate: the rectangle is resized when its ratio, mode or    |
/// |       | parent's size asks for another size (so an Update that sets the |
/// |       | ratio is laid out the same frame)                               |

#include <cstdint>

#include "engine/scene/component.h"

namespace engine::scene {

class RatioLock final : public Behaviour {
 public:
  enum class LockMode : uint8_t { Free, HeightFromWidth, WidthFromHeight, Inside, Cover };

  RatioLock() { ReceiveUpdates(kLateUpdate); }

  LockMode Mode() const { return mode_; }
  void SetLockMode(LockMode mode) { mode_ = mode; }
  float AspectRatio() const { return aspectRatio_; }
  /// Ratios at or below 0 are refused (the ratio stays as it was).
  void SetAspectRatio(float ratio) {
    if (ratio > 0) aspectRatio_ = ratio;
  }

 protected:
  void LateUpdate() override;

 private:
  LockMode mode_ = LockMode::Free;
  float aspectRatio_ = 1;
};

}  // namespace engine::scene
