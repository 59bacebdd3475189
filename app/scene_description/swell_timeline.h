#pragma once
/// A short timeline that swells an object a little and back: the pulse of the
/// popups' cards and buttons.
#include <string>

#include "engine/scene/director.h"
#include "engine/scene/scene_builder.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

/// A director under `parent` that plays the swell of `target` over `seconds` once, not on awake.
engine::scene::Ref<engine::scene::PlayableDirector> AddSwell(engine::scene::SceneBuilder& b, engine::scene::GameObject& parent,
                                                             const std::string& name,
                                                             engine::scene::Ref<engine::scene::RectTransform> target,
                                                             double seconds);

}  // namespace Lettora::Scripts::Runtime::SceneDescription
