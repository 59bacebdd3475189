#pragma once
/// The achievements popup (its list of medal rows, one per achievement type)
/// and the home screen's goal card.

#include "engine/scene/game_object.h"
#include "engine/scene/scene_builder.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

/// "Popup/Achievements" (its exposer), "/Root" and the list "Popup/Achievements/AchievementListItem", inactive until it opens.
void BuildAchievementsPopup(engine::scene::SceneBuilder& b, engine::scene::GameObject& popupRoot);

/// "SplashMenu/AchievementShortcut" on the home screen's root, hidden until a goal is found.
void BuildGoalShortcut(engine::scene::SceneBuilder& b, engine::scene::GameObject& splashRoot);

}  // namespace Lettora::Scripts::Runtime::SceneDescription
