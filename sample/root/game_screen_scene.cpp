/*
 * Builds the in-game screen and the content of the end-of-level menu from code, and binds their
 * parts under path names. Both builders return plain pointers to what they made and bind the same
 * parts, so callers can use either route. The small helpers give buttons and texts the same
 * palette and layout.
 */
#include "sample/root/game_screen_scene.h"

#include <string>

#include "shared/look/look.h"
#include "ui/flow/transitions/menu_animation_roots.h"

namespace SampleGame::Scripts::Game {
namespace {

using namespace engine::scene;
using ShowHideDispatcher = Kiv::GeneratedEventDispatcher::ShowHideAC::ShowHideACDispatcher;

using Lettora::Scripts::Runtime::Look::Palette;

// Fixes the size at 520 by 150 and the font at 40, so callers choose just the position, label and
// role.
Button& AddLabelledButton(SceneBuilder& b, GameObject& parent, const std::string& name, const std::string& label, Vector2 at,
                          SampleButtonRole role = SampleButtonRole::Other) {
  return AddSampleButton(b, parent, name, label, UiRect::At(at, {520, 150}), 40, role);
}

}  // namespace

// The role decides background and label colour together, which keeps the text readable on either
// button colour.
Button& AddSampleButton(SceneBuilder& b, GameObject& parent, const std::string& name, const std::string& label,
                        const UiRect& rect, float fontSize, SampleButtonRole role) {
  Button& button = b.AddButton(parent, name, rect);
  const bool main = role == SampleButtonRole::Main;
  Lettora::Scripts::Runtime::Look::StyleButton(b, button, main ? Palette::kPrimary : Palette::kSecondary);
  // White is too pale on the primary colour: its label is in ink.
  b.AddText(button.GetGameObject(), "Label", UiRect::Stretch(), label, fontSize)
      .SetColor(main ? Palette::kInk : Palette::kPaper);
  return button;
}

// The text starts empty; whoever owns it fills it later.
Text& AddSampleText(SceneBuilder& b, GameObject& parent, const std::string& name, const UiRect& rect, float fontSize) {
  Text& text = b.AddText(parent, name, rect, "", fontSize);
  text.SetColor(Palette::kPaper);
  return text;
}

// Creates its own camera and canvas; the caller picks the camera depth.
GameScreenObjects BuildGameScreen(SceneBuilder& b, const std::shared_ptr<const AnimatorController>& showHide, float depth) {
  GameScreenObjects o;
  o.camera = &b.AddCamera("Game/Camera", {.depth = depth});
  o.canvas = &b.AddCanvas("Game", {.camera = o.camera, .sortingOrder = 5});
  GameObject& root = b.Ui("AnimationRoot", o.canvas->GetGameObject(), UiRect::Stretch());
  b.AddCanvasGroup(root);
  auto& animator = root.AddComponent<Animator>();
  animator.SetRuntimeAnimatorController(showHide);
  // The receiver is built from the animator, so the animator must be added first.
  auto& receiver = root.AddComponent<::Transitions::ShowHideReceiver>(animator);
  root.AddComponent<ShowHideDispatcher>();
  o.levelText = &AddSampleText(b, root, "LevelText", UiRect::At({0, 700}, {900, 120}), 64);
  o.scoreText = &AddSampleText(b, root, "ScoreText", UiRect::At({0, 400}, {900, 200}), 120);
  // Shows a score before any controller has written one.
  o.scoreText->SetText("0");
  o.increaseWithoutAd = &AddLabelledButton(b, root, "IncreaseScoreWithoutAdButton", "+1", {0, 50});
  o.increaseWithAd = &AddLabelledButton(b, root, "IncreaseScoreWithAdButton", "+1 (ad)", {0, -150});
  o.endGame = &AddLabelledButton(b, root, "EndGame", "End", {0, -450});
  // This button gets an extra component that points back to it, and the binding below registers
  // that component instead of the button itself.
  auto& served = o.increaseWithoutAd->GetGameObject().AddComponent<SampleServedButton>();
  served.Button = o.increaseWithoutAd;

  b.Bind("Game/Camera", *o.camera);
  b.Bind("Game/Canvas", *o.canvas);
  b.Bind("Game/AnimationRoot", receiver);
  b.Bind("Game/LevelText", *o.levelText);
  b.Bind("Game/ScoreText", *o.scoreText);
  b.Bind("Game/IncreaseScoreWithoutAdButton", served);
  b.Bind("Game/IncreaseScoreWithAdButton", *o.increaseWithAd);
  b.Bind("Game/EndGame", *o.endGame);
  return o;
}

// Adds to a root supplied by the caller and creates no camera or canvas.
EndGameMenuObjects BuildEndGameMenuContent(SceneBuilder& b, GameObject& root) {
  EndGameMenuObjects o;
  o.endGameText = &AddSampleText(b, root, "EndGameText", UiRect::At({0, 300}, {900, 200}), 72);
  o.nextLevel = &AddLabelledButton(b, root, "NextLevelButton", "Next", {0, -300}, SampleButtonRole::Main);
  // The two paths are the ids that the end-of-level controllers ask for in their Inject lists;
  // renaming one here means renaming it there.
  b.Bind("EndGameMenu/EndGameText", *o.endGameText);
  b.Bind("EndGameMenu/NextLevelButton", *o.nextLevel);
  return o;
}

}  // namespace SampleGame::Scripts::Game
