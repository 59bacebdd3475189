#pragma once
/// Two small scene components of the interface: the unscaled clock handed to
/// every shader, and an aspect-ratio fitter kept at its reference image's shape.
///
/// | frame | UnscaledTimeShaderExposer            | ImageAspectRatioFitter                       |
/// |-------|--------------------------------------|----------------------------------------------|
/// | N     | Update: "_UnscaledTime" := the       | Update: the fitter's ratio := the image's    |
/// |       | unscaled seconds since start         | sprite width / height (no sprite: unchanged) |
/// | N     | LateUpdate: the fitter sizes its rectangle at that ratio                    |

#include "engine/scene/ratio_lock.h"
#include "engine/scene/component.h"
#include "engine/scene/graphic.h"

namespace Lettora::Scripts::Runtime::Utils {

/// Effects that must run while the game is paused read this clock rather than the scaled one.
class UnscaledTimeShaderExposer final : public engine::scene::Behaviour {
 public:
  static constexpr const char* kProperty = "_UnscaledTime";
  UnscaledTimeShaderExposer() { ReceiveUpdates(kUpdate); }

 protected:
  void Update() override;
};

/// A picture that changes (a theme's background, a level's image) keeps its own
/// proportions inside whatever rectangle the fitter gives it.
class ImageAspectRatioFitter final : public engine::scene::Behaviour {
 public:
  ImageAspectRatioFitter() { ReceiveUpdates(kUpdate); }

  // Scene settings.
  engine::scene::Ref<engine::scene::RatioLock> aspectRatioFitter;
  engine::scene::Ref<engine::scene::Image> referenceImage;

 protected:
  void Update() override;
};

}  // namespace Lettora::Scripts::Runtime::Utils
