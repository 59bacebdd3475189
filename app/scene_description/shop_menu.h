#pragma once
/// The shop menu's objects in the main scene: its header with the way back,
/// and the list of offers, one row each with its amount and its price button
/// ("ShopMenu/List"); and the two popups that close a purchase.

#include "engine/scene/game_object.h"
#include "engine/scene/scene_builder.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

void BuildShopMenu(engine::scene::SceneBuilder& b, engine::scene::GameObject& root);
/// The purchase success and failure popups, below the popups' animation root.
void BuildPurchasePopups(engine::scene::SceneBuilder& b, engine::scene::GameObject& popupRoot);

}  // namespace Lettora::Scripts::Runtime::SceneDescription
