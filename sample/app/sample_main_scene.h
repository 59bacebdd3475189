#pragma once
/// The sample game's main scene: every menu's camera, canvas and animation
/// root (bound "<Menu>/Camera", "<Menu>/Canvas", "<Menu>/AnimationRoot"), the
/// burger menu's canvas and camera, the popup root with the consent popup,
/// the menus' buttons (each bound as a button and served as an IButton), the
/// navigation bar, the in-game screen and the end-of-level menu's content.
#include <memory>
#include <span>
#include <string_view>

#include "engine/scene/animator.h"
#include "engine/scene/scene_builder.h"
#include "sample/root/game_screen_scene.h"

namespace SampleGame::Scripts::SceneDescription {

struct SampleMainSceneObjects {
  Game::GameScreenObjects game;
  Game::EndGameMenuObjects endMenu;
};

/// `commonButton` plays the consent popup's accept button.
/// Every menu of the sample, in camera depth order: the first part of its ids.
std::span<const std::string_view> SampleMenus();

SampleMainSceneObjects BuildSampleMainScene(engine::scene::SceneBuilder& b,
                                            const std::shared_ptr<const engine::scene::AnimatorController>& showHide,
                                            const std::shared_ptr<const engine::scene::AnimatorController>& commonButton);

}  // namespace SampleGame::Scripts::SceneDescription
