#include "sample/root/game_screen_scene.h"

#include <string>

#include "ui/flow/transitions/menu_animation_roots.h"

namespace SampleGame::Scripts::Game {
namespace {

using namespace engine::scene;
using ShowHideDispatcher = Kiv::GeneratedEventDispatcher::ShowHideAC::ShowHideACDispatcher;

Button& AddLabelledButton(SceneBuilder& b, GameObject& parent, const std::string& name, const std::string& label, Vector2 at) {
  Button& button = b.AddButton(parent, name, UiRect::At(at, {520, 150}));
  b.AddText(button.GetGameObject(), "Label", UiRect::Stretch(), label, 40);
  return button;
}

}  // namespace

GameScreenObjects BuildGameScreen(SceneBuilder& b, const std::shared_ptr<const AnimatorController>& showHide, float depth) {
  GameScreenObjects o;
  o.camera = &b.AddCamera("Game/Camera", {.depth = depth});
  o.canvas = &b.AddCanvas("Game", {.camera = o.camera, .sortingOrder = 5});
  GameObject& root = b.Ui("AnimationRoot", o.canvas->GetGameObject(), UiRect::Stretch());
  b.AddCanvasGroup(root);
  auto& animator = root.AddComponent<Animator>();
  animator.SetRuntimeAnimatorController(showHide);
  auto& receiver = root.AddComponent<::Transitions::ShowHideReceiver>(animator);
  root.AddComponent<ShowHideDispatcher>();
  o.levelText = &b.AddText(root, "LevelText", UiRect::At({0, 700}, {900, 120}), "", 64);
  o.scoreText = &b.AddText(root, "ScoreText", UiRect::At({0, 400}, {900, 200}), "0", 120);
  o.increaseWithoutAd = &AddLabelledButton(b, root, "IncreaseScoreWithoutAdButton", "+1", {0, 50});
  o.increaseWithAd = &AddLabelledButton(b, root, "IncreaseScoreWithAdButton", "+1 (ad)", {0, -150});
  o.endGame = &AddLabelledButton(b, root, "EndGame", "End", {0, -450});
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

EndGameMenuObjects BuildEndGameMenuContent(SceneBuilder& b, GameObject& root) {
  EndGameMenuObjects o;
  o.endGameText = &b.AddText(root, "EndGameText", UiRect::At({0, 300}, {900, 200}), "", 72);
  o.nextLevel = &AddLabelledButton(b, root, "NextLevelButton", "Next", {0, -300});
  b.Bind("EndGameMenu/EndGameText", *o.endGameText);
  b.Bind("EndGameMenu/NextLevelButton", *o.nextLevel);
  return o;
}

}  // namespace SampleGame::Scripts::Game
