#pragma once
/// The shop menu's objects in the main scene: its header with the way back,
/// and the list of offers, one row each with its amount and its price button
/// ("ShopMenu/List").

#include "engine/scene/game_object.h"
#include "engine/scene/scene_builder.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

void BuildShopMenu(engine::scene::SceneBuilder& b, engine::scene::GameObject& root);

}  // namespace Lettora::Scripts::Runtime::SceneDescription
