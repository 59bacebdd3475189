#pragma once
/// The main scene's objects, one builder function per menu: each menu's
/// camera, canvas and animation root (bound "<Menu>/Camera", "<Menu>/Canvas",
/// "<Menu>/AnimationRoot"), the burger menu's canvas and camera, the popup
/// root. A menu's own content is added by its step's builder below its root.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/animator.h"
#include "engine/scene/scene_builder.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

/// What a menu's content builder receives: the menu's animation root.
using MenuContent = std::function<void(engine::scene::SceneBuilder&, engine::scene::GameObject& root)>;

struct MenuDescription {
  std::string_view prefix;  ///< first part of the menu's ids
  MenuContent content;      ///< empty: the menu has no objects of its own yet
};

/// Every menu of the game, in camera depth order.
const std::vector<MenuDescription>& Menus();

/// Builds every menu, the burger menu and the popup root.
void BuildMainScene(engine::scene::SceneBuilder& b, const std::shared_ptr<const engine::scene::AnimatorController>& showHide);

}  // namespace Lettora::Scripts::Runtime::SceneDescription
