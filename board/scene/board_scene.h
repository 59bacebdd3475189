#pragma once
/// The board's objects in the main scene: its two cameras, the templates of a
/// letter cell, a word-completion mark, a blue dot and a moving coin, the
/// containers and layout zones, texts, hint buttons, the bonus-star dial, the
/// timelines with their signal assets, and the board component itself wired
/// to all of them. Every authored size and duration is written once, in
/// BoardSceneLayout.

#include <functional>
#include <memory>
#include <string>

#include "board/cell/letter_template.h"
#include "board/state/data_oriented_letter_solver_script.h"
#include "engine/scene/animator.h"
#include "engine/scene/scene_builder.h"

namespace Lettora::Scripts::Runtime::Proto {

/// The authored values of the board's scene.
struct BoardSceneLayout {
  static constexpr float kBoardCameraOrthographicSize = 10.0f;
  static constexpr float kBoardCameraDepth = 5.0f;
  static constexpr float kBonusRackCameraDepth = 6.0f;
  static constexpr float kCellSize = LetterTemplateLayout::kCellSize;
  static constexpr float kCoinSize = LetterTemplateLayout::kCoinSize;
  static constexpr float kBlueDotSize = 0.2f;
  /// A blue dot's flight: the start lifetime of its template's particles.
  static constexpr float kBlueDotFlightSeconds = 0.4f;
  static constexpr double kFirstEnterSeconds = 0.5;
  static constexpr double kEnterSeconds = 1.5;
  static constexpr double kExitSeconds = 2.0;
  static constexpr double kBonusStarSeconds = 1.2;
  static constexpr double kShowHideBonusSeconds = 0.4;
  static constexpr double kGridWordStarSeconds = 0.8;
  static constexpr double kFirstStarSeconds = 1.0;
  static constexpr double kCongratulationsSeconds = 1.5;
  static constexpr double kTreasureChestSeconds = 0.5;
  static constexpr int32_t kMinWordLength = 2;
  /// At least the longest word the level content allows.
  static constexpr int32_t kMaxSelectedLetterCount = 7;
  static constexpr float kStartLevelAnimationLineDelay = 0.05f;
  static constexpr float kSpaceBetweenWords = 0.5f;
  /// Found-words line pitch in letter units: a tile is one letter high, so below 1 the lines overlap.
  static constexpr float kSpaceBetweenLines = 1.1f;
  static constexpr float kDecrementDeltaForBestRatio = 0.05f;
  static constexpr int32_t kMaxIterationsForBestRatio = 50;
  static constexpr float kDialFillCircleSeconds = 0.5f;
  static constexpr int kDialColorImages = 3;
};

/// Makes one button under `parent`; binds it under `id` when the id is not empty.
using BoardButtonFactory = std::function<std::shared_ptr<Common::Component::Runtime::IButton>(
    engine::scene::SceneBuilder& b, engine::scene::GameObject& parent, const std::string& name, const std::string& id)>;

struct BoardSceneOptions {
  /// Feedback buttons when empty (the scene's container then needs the vibration streams).
  BoardButtonFactory makeButton;
  /// The feedback buttons' press animation ("Animators/ButtonFeedback").
  std::shared_ptr<const engine::scene::AnimatorController> buttonFeedback;
  /// The interface keeps the banner's room as the menus do (the scene's container then binds the safe area and the
  /// banner's stream); otherwise it keeps the screen's safe area alone.
  bool keepBannerRoom = false;
};

/// What tests and the composition root reach directly.
struct BoardSceneObjects {
  DataOrientedLetterSolverScript* board = nullptr;
  engine::scene::Camera* boardCamera = nullptr;
  engine::scene::Camera* bonusRackCamera = nullptr;
  engine::scene::GameObject* acceleratorRoot = nullptr;
  engine::scene::Text* congratulationsText = nullptr;
  std::shared_ptr<Common::Component::Runtime::IButton> bonusWordsButton, acceleratorButton, shuffle, revealLetter,
      revealWord;
};

BoardSceneObjects BuildBoardObjects(engine::scene::SceneBuilder& b, const BoardSceneOptions& options = {});

}  // namespace Lettora::Scripts::Runtime::Proto
