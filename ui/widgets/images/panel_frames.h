#pragma once
/// Dresses panels in a framed picture: every rounded shape of one colour
/// under a root, at least 160 units each way, gets a sliced picture drawn
/// over it (the shape stays beneath as the fallback, its corners rounded
/// enough that none shows outside the frame's outline).

#include <string_view>

#include "engine/core/math.h"

namespace engine::scene {
class GameObject;
class SceneBuilder;
}  // namespace engine::scene

namespace Misc {

/// The framed panel picture both games dress their popups and cards in.
inline constexpr std::string_view kPanelFrameSprite = "panels/card";

void FramePanels(engine::scene::SceneBuilder& b, engine::scene::GameObject& root, engine::core::Color panelColour,
                 std::string_view frameSprite);

}  // namespace Misc
