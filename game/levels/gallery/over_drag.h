#pragma once
/// The over-scroll markers of the level menu's lists: the pull past an end
/// stretches a marker's vertical scale along a sigmoid, then the marker
/// falls back.

#include <cmath>

#include "engine/core/math.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween_manager.h"

namespace Lettora::Scripts::Runtime::Levels::Components {

/// (1 / (1 + e^-x) - 0.5) * 2: 0 at 0, towards 1 for large x, negative below 0.
inline float SigmoidReplaced(float x) { return (1.0f / (1.0f + std::exp(-x)) - 0.5f) * 2.0f; }

/// Stops the marker's tweens, stretches it to `scale` in 0.05 s, then brings
/// it back to 0 over 1 s after 0.2 s. A missing marker is skipped.
inline void StretchOverDragMarker(engine::tween::TweenManager& tweens, engine::scene::Transform* marker, float scale) {
  if (!marker) return;
  tweens.Kill(marker);
  auto get = [marker] { return marker->LocalScale(); };
  auto set = [marker](engine::core::Vector3 v) { marker->SetLocalScale(v); };
  tweens.ToChannel<engine::core::Vector3>(get, set, 1, scale, 0.05)
      .SetTarget(marker)
      .OnComplete([&tweens, marker, get, set] {
        tweens.ToChannel<engine::core::Vector3>(get, set, 1, 0.0f, 1.0).SetDelay(0.2).SetTarget(marker);
      });
}

/// overDrag >= 0 moves the top marker, <= 0 the bottom one; 0 moves both back to 0.
inline void HandleOverDrag(engine::tween::TweenManager& tweens, engine::scene::Transform* top,
                           engine::scene::Transform* bottom, float overDrag) {
  if (overDrag >= 0) StretchOverDragMarker(tweens, top, SigmoidReplaced(overDrag * 0.5f));
  if (overDrag <= 0) StretchOverDragMarker(tweens, bottom, SigmoidReplaced(-overDrag * 0.5f));
}

}  // namespace Lettora::Scripts::Runtime::Levels::Components
