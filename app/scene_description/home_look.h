#pragma once
/// The home screen's pictures over the shapes its menu is built with: the
/// locked buttons' padlocks and the profile picture's frame.

#include "engine/scene/scene_builder.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

void DressHomeScreen(engine::scene::SceneBuilder& b, engine::scene::GameObject& menu);

}  // namespace Lettora::Scripts::Runtime::SceneDescription
