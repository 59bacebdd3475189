#pragma once
/// The shop menu's objects in the main scene: its header with the way back,
/// and the list of offers, one row each with its amount and its price button
/// ("ShopMenu/List"); the two popups that close a purchase; and the sandbox
/// store's confirm sheet ("SandboxStore/Dialog").

#include "engine/scene/game_object.h"
#include "engine/scene/scene_builder.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

void BuildShopMenu(engine::scene::SceneBuilder& b, engine::scene::GameObject& root);
/// The purchase success and failure popups, below the popups' animation root.
void BuildPurchasePopups(engine::scene::SceneBuilder& b, engine::scene::GameObject& popupRoot);

/// Above the popups and the reward flights, so nothing covers the sheet a purchase waits on.
inline constexpr int kSandboxStoreSortingOrder = 40;
/// The sandbox store's confirm sheet on a canvas of its own: what is bought, its price, and Buy, Cancel, Fail
/// and Pending (shown for a product that may wait).
void BuildSandboxStoreDialog(engine::scene::SceneBuilder& b);

}  // namespace Lettora::Scripts::Runtime::SceneDescription
