#include "app/scene_description/reward_animation_layer.h"
#include "app/scene_description/main_scene.h"

#include "app/scene_description/road_objects.h"

#include <string>

#include "monetisation/consent/gdpr_popup.h"
#include "app/scene_description/end_game_menu.h"
#include "app/scene_description/level_menu.h"
#include "app/scene_description/options_menu.h"
#include "game/home/splash_menu.h"
#include "engine/scene/audio.h"
#include "ui/flow/transitions/menu_animation_roots.h"
#include "shared/utils/interface_components.h"
#include "ui/widgets/safearea/safe_area.h"

namespace Lettora::Scripts::Runtime::SceneDescription {
namespace {

using namespace engine::scene;
using Transitions::ShowHideReceiver;
using ShowHideDispatcher = Kiv::GeneratedEventDispatcher::ShowHideAC::ShowHideACDispatcher;

GameObject& AddAnimationRoot(SceneBuilder& b, GameObject& parent, const std::shared_ptr<const AnimatorController>& showHide,
                             const std::string& id) {
  auto& object = b.Ui("AnimationRoot", parent, UiRect::Stretch());
  b.AddCanvasGroup(object);
  auto& animator = object.AddComponent<Animator>();
  animator.SetRuntimeAnimatorController(showHide);
  auto& receiver = object.AddComponent<ShowHideReceiver>(animator);
  auto& dispatcher = object.AddComponent<ShowHideDispatcher>();
  b.Bind(id, receiver);
  b.Bind(id, dispatcher);
  return object;
}

}  // namespace

const std::vector<MenuDescription>& Menus() {
  static const std::vector<MenuDescription> kMenus = {
      {"LoadingMenu", BuildLoadingMenu},     {"SplashMenu", BuildSplashMenu},        {"LevelMenu", BuildLevelMenu},{"OptionsMenu", BuildOptionsMenu},
      {"InGameMenu", BuildInGameMenu},      {"PauseMenu", BuildPauseMenu},         {"EndGameMenu", BuildEndGameMenu},    {"AdvertisementMenu", {}},
      {"ShopMenu", {}},        {"ThemeMenu", BuildThemeMenu},         {"QuizMenu", {}},       {"DailyPuzzleMenu", {}},
      {"LeaderboardMenu", {}}, {"ProfileMenu", {}},       {"CollectionMenu", {}},
  };
  return kMenus;
}

void BuildMainScene(SceneBuilder& b, const std::shared_ptr<const AnimatorController>& showHide) {
  float depth = 0;
  for (const MenuDescription& menu : Menus()) {
    const std::string prefix(menu.prefix);
    Camera& camera = b.AddCamera(prefix + "/Camera", {.depth = depth++});
    Canvas& canvas = b.AddCanvas(prefix, {.camera = &camera});
    GameObject& root = AddAnimationRoot(b, canvas.GetGameObject(), showHide, prefix + "/AnimationRoot");
    Common::Component::AddMenuSafeZone(b, canvas, root);
    b.Bind(prefix + "/Camera", camera);
    b.Bind(prefix + "/Canvas", canvas);
    if (menu.content) menu.content(b, root);
  }
  Camera& burgerCamera = b.AddCamera("BurgerMenu/Camera", {.depth = depth++});
  Canvas& burgerCanvas = b.AddCanvas("BurgerMenu", {.camera = &burgerCamera});
  b.Bind("BurgerMenu/Camera", burgerCamera);
  b.Bind("BurgerMenu/Canvas", burgerCanvas);
  Canvas& popupCanvas = b.AddCanvas("Popup", {.sortingOrder = 10});
  GameObject& popupRoot = AddAnimationRoot(b, popupCanvas.GetGameObject(), showHide, "Popup/AnimationRoot");
  BuildGdprPopup(b, popupRoot);
  BuildChoicePopups(b, popupRoot);
  BuildBonusWordsPopup(b, popupRoot);
  BuildStorageNoticePopup(b, popupRoot);
  // The tracking prompt's pre-popup: this platform has no prompt, so it is never shown.
  GameObject& prePopup = b.Ui("iOSATTPrePopup", popupRoot, UiRect::At({}, {900, 1100}));
  prePopup.SetActive(false);
  b.Bind("Popup/iOSATTPrePopup/Root", prePopup);
  BuildRewardAnimationLayer(b);
  BuildBoard(b);
  // The clock of effects that keep running while the game is paused.
  b.Object("UnscaledTimeShaderExposer").AddComponent<Lettora::Scripts::Runtime::Utils::UnscaledTimeShaderExposer>();
  // The music loop of the whole scene (the front end plays it in the music group).
  AudioSource& music = b.Object("Audio/Music").AddComponent<AudioSource>();
  music.SetClip(std::make_shared<AudioClip>(AudioClip{"music/loop", 8}));
  music.SetLoop(true);
  music.SetVolume(0.6f);
  music.SetPlayOnAwake(true);
}

}  // namespace Lettora::Scripts::Runtime::SceneDescription
