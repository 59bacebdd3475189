#include "sample/app/sample_main_scene.h"

#include <string>
#include <string_view>

#include "ui/flow/transitions/menu_animation_roots.h"

namespace SampleGame::Scripts::SceneDescription {
namespace {

using namespace engine::scene;
using ShowHideDispatcher = Kiv::GeneratedEventDispatcher::ShowHideAC::ShowHideACDispatcher;

constexpr std::string_view kMenus[] = {"LoadingMenu", "SplashMenu",       "LevelMenu",  "OptionsMenu",     "InGameMenu",
                                       "PauseMenu",   "EndGameMenu",      "AdvertisementMenu", "ShopMenu", "ThemeMenu",
                                       "QuizMenu",    "DailyPuzzleMenu",  "LeaderboardMenu",   "ProfileMenu", "CollectionMenu"};

GameObject& AddAnimationRoot(SceneBuilder& b, GameObject& parent, const std::shared_ptr<const AnimatorController>& showHide,
                             const std::string& id) {
  auto& object = b.Ui("AnimationRoot", parent, UiRect::Stretch());
  b.AddCanvasGroup(object);
  auto& animator = object.AddComponent<Animator>();
  animator.SetRuntimeAnimatorController(showHide);
  b.Bind(id, object.AddComponent<::Transitions::ShowHideReceiver>(animator));
  b.Bind(id, object.AddComponent<ShowHideDispatcher>());
  return object;
}

void AddServedButton(SceneBuilder& b, GameObject& parent, const std::string& name, const std::string& label,
                     const std::string& id) {
  Button& button = b.AddButton(parent, name, UiRect::At({0, -300}, {520, 150}));
  b.AddText(button.GetGameObject(), "Label", UiRect::Stretch(), label, 40);
  auto& served = button.GetGameObject().AddComponent<Game::SampleServedButton>();
  served.Button = &button;
  b.Bind(id, served);
}

}  // namespace

SampleMainSceneObjects BuildSampleMainScene(SceneBuilder& b, const std::shared_ptr<const AnimatorController>& showHide) {
  SampleMainSceneObjects objects;
  float depth = 0;
  for (std::string_view menu : kMenus) {
    const std::string prefix(menu);
    Camera& camera = b.AddCamera(prefix + "/Camera", {.depth = depth++});
    Canvas& canvas = b.AddCanvas(prefix, {.camera = &camera});
    GameObject& root = AddAnimationRoot(b, canvas.GetGameObject(), showHide, prefix + "/AnimationRoot");
    b.Bind(prefix + "/Camera", camera);
    b.Bind(prefix + "/Canvas", canvas);
    if (menu == "SplashMenu") AddServedButton(b, root, "PlayButton", "Play", "SplashMenu/PlayButton");
    if (menu == "PauseMenu") AddServedButton(b, root, "ResumeButton", "Resume", "PauseMenu/ResumeButton");
    if (menu == "EndGameMenu") objects.endMenu = Game::BuildEndGameMenuContent(b, root);
  }
  Camera& burgerCamera = b.AddCamera("BurgerMenu/Camera", {.depth = depth++});
  Canvas& burgerCanvas = b.AddCanvas("BurgerMenu", {.camera = &burgerCamera});
  b.Bind("BurgerMenu/Camera", burgerCamera);
  b.Bind("BurgerMenu/Canvas", burgerCanvas);
  Canvas& popupCanvas = b.AddCanvas("Popup", {.sortingOrder = 10});
  AddAnimationRoot(b, popupCanvas.GetGameObject(), showHide, "Popup/AnimationRoot");
  objects.game = Game::BuildGameScreen(b, showHide, depth++);
  return objects;
}

}  // namespace SampleGame::Scripts::SceneDescription
