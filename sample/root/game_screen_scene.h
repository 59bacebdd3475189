#pragma once
/// The sample level's scene objects: the in-game screen (its own camera,
/// canvas and animation root, the level title, the score and three buttons)
/// and the end-of-level menu's text and Next button, under the ids the
/// level's controllers inject.
#include <memory>
#include <string>

#include "engine/scene/animator.h"
#include "engine/scene/scene_builder.h"
#include "ui/widgets/buttons/button_wrapper.h"

namespace SampleGame::Scripts::Game {

/// A plain engine button served as an IButton.
class SampleServedButton final : public Common::Component::Runtime::ButtonWrapper {
 public:
  using Interfaces = engine::di::Interfaces<Common::Component::Runtime::IButton>;
};

struct GameScreenObjects {
  engine::scene::Camera* camera = nullptr;
  engine::scene::Canvas* canvas = nullptr;
  engine::scene::Text* levelText = nullptr;
  engine::scene::Text* scoreText = nullptr;
  engine::scene::Button* increaseWithoutAd = nullptr;
  engine::scene::Button* increaseWithAd = nullptr;
  engine::scene::Button* endGame = nullptr;
};

struct EndGameMenuObjects {
  engine::scene::Text* endGameText = nullptr;
  engine::scene::Button* nextLevel = nullptr;
};

/// The sample's look, the shipped game's palette: its screens are dark, a
/// screen's main way on is a primary button and the others secondary, each
/// label in the colour that reads on what is behind it.
enum class SampleButtonRole { Main, Other };
/// A button with a rounded face for its role and its label on it.
engine::scene::Button& AddSampleButton(engine::scene::SceneBuilder& b, engine::scene::GameObject& parent,
                                       const std::string& name, const std::string& label,
                                       const engine::scene::UiRect& rect, float fontSize,
                                       SampleButtonRole role = SampleButtonRole::Other);
/// A label on one of the sample's dark screens.
engine::scene::Text& AddSampleText(engine::scene::SceneBuilder& b, engine::scene::GameObject& parent,
                                   const std::string& name, const engine::scene::UiRect& rect, float fontSize);

/// The in-game screen, drawn above the menus (`depth` is its camera's).
GameScreenObjects BuildGameScreen(engine::scene::SceneBuilder& b,
                                  const std::shared_ptr<const engine::scene::AnimatorController>& showHide, float depth);
/// The end-of-level menu's content under its animation root.
EndGameMenuObjects BuildEndGameMenuContent(engine::scene::SceneBuilder& b, engine::scene::GameObject& root);

}  // namespace SampleGame::Scripts::Game
