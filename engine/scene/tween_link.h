#pragma once
/// Ties a tween (or sequence) to the scene component it animates: once the
/// component is destroyed the tween is killed, silently, before it next moves,
/// so a tween never writes into an object that has left the scene.
///
///     scene::LinkTo(tween::Fade(tweens, group, 1.0f, 0.3), group);

#include "engine/scene/component.h"

namespace engine::scene {

template <class Animation>
Animation LinkTo(Animation animation, const Component& component) {
  animation.SetLink(component.Lifetime());
  return animation;
}

}  // namespace engine::scene
