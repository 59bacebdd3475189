#pragma once
/// The home menu's objects: its buttons (served as IButton under their ids),
/// the profile and leaderboard buttons' exposers, the root canvas group with
/// the appear, fade-in and fade-out timelines over its alpha, the lexical IQ
/// mascot, and the foreground canvas of the language tutorial.

#include "engine/scene/game_object.h"
#include "engine/scene/scene_builder.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

/// Builds the home menu below its animation root.
void BuildSplashMenu(engine::scene::SceneBuilder& b, engine::scene::GameObject& root);
/// Builds the presentation popups of the daily puzzle, profile and leaderboard buttons below the popups' root.
void BuildSplashMenuPresentationPopups(engine::scene::SceneBuilder& b, engine::scene::GameObject& popupRoot);

}  // namespace Lettora::Scripts::Runtime::SceneDescription
