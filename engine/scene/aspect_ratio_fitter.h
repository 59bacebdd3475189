#pragma once
/// Keeps a rectangle at an aspect ratio (width / height): one side follows the
/// other, or the rectangle fits inside or covers its parent, centred.
///
/// | frame | AspectRatioFitter                                               |
/// |-------|-----------------------------------------------------------------|
/// | N     | LateUpdate: the rectangle is resized when its ratio, mode or    |
/// |       | parent's size asks for another size (so an Update that sets the |
/// |       | ratio is laid out the same frame)                               |

#include <cstdint>

#include "engine/scene/component.h"

namespace engine::scene {

class AspectRatioFitter final : public Behaviour {
 public:
  enum class AspectMode : uint8_t { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };

  AspectRatioFitter() { ReceiveUpdates(kLateUpdate); }

  AspectMode Mode() const { return mode_; }
  void SetAspectMode(AspectMode mode) { mode_ = mode; }
  float AspectRatio() const { return aspectRatio_; }
  /// Ratios at or below 0 are refused (the ratio stays as it was).
  void SetAspectRatio(float ratio) {
    if (ratio > 0) aspectRatio_ = ratio;
  }

 protected:
  void LateUpdate() override;

 private:
  AspectMode mode_ = AspectMode::None;
  float aspectRatio_ = 1;
};

}  // namespace engine::scene
