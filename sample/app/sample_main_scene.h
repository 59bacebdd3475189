#pragma once
/// The sample game's main scene: every menu's camera, canvas and animation
/// root (bound "<Menu>/Camera", "<Menu>/Canvas", "<Menu>/AnimationRoot"), the
/// burger menu's canvas and camera, the popup root, the home screen's Play
/// and the pause menu's Resume buttons, the in-game screen and the
/// end-of-level menu's content.
#include <memory>

#include "engine/scene/animator.h"
#include "engine/scene/scene_builder.h"
#include "sample/root/game_screen_scene.h"

namespace SampleGame::Scripts::SceneDescription {

struct SampleMainSceneObjects {
  Game::GameScreenObjects game;
  Game::EndGameMenuObjects endMenu;
};

SampleMainSceneObjects BuildSampleMainScene(engine::scene::SceneBuilder& b,
                                            const std::shared_ptr<const engine::scene::AnimatorController>& showHide);

}  // namespace SampleGame::Scripts::SceneDescription
