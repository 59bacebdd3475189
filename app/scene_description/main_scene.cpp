/*
 * Builds the whole main scene in one pass and binds its objects under string ids. A table of menus
 * drives a loop that gives each menu a camera, a canvas and an animated root, and then calls the
 * menu's own content builder. The burger menu, foreground, popups, sound and board follow. Several
 * of these steps find objects made earlier by name, so the order of the calls matters. The closing
 * passes walk over the finished root objects and therefore come after the builders that add them.
 */
#include "app/scene_description/timed_daily_puzzle.h"
#include "app/scene_description/achievements_popup.h"
#include "app/scene_description/quiz_list_popup.h"
#include "app/scene_description/reward_animation_layer.h"
#include "app/scene_description/sound_effects.h"
#include "app/scene_description/theme_background.h"
#include "app/scene_description/theme_menu.h"
#include "app/scene_description/leaderboard_menu.h"
#include "app/scene_description/quiz_menu.h"
#include "app/scene_description/daily_puzzle_menu.h"
#include "app/scene_description/profile_menu.h"
#include "app/scene_description/treasure_chest.h"
#include "app/scene_description/main_scene.h"

#include "app/scene_description/road_objects.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "monetisation/consent/gdpr_popup.h"
#include "app/scene_description/burger_menu.h"
#include "app/scene_description/end_game_menu.h"
#include "app/scene_description/foreground.h"
#include "app/scene_description/level_menu.h"
#include "app/scene_description/daily_reward_popup.h"
#include "app/scene_description/ingame_rewards_popup.h"
#include "app/scene_description/lexical_iq_popup.h"
#include "app/scene_description/shop_menu.h"
#include "app/scene_description/stop_ads_offer_popup.h"
#include "app/scene_description/present_box_popup.h"
#include "app/scene_description/home_offer_buttons.h"
#include "app/scene_description/home_look.h"
#include "app/scene_description/art.h"
#include "app/scene_description/ad_free_star_multiplier_popup.h"
#include "app/scene_description/timed_discount_popup.h"
#include "app/scene_description/options_menu.h"
#include "app/scene_description/options_surroundings.h"
#include "app/scene_description/popups.h"
#include "engine/scene/canvas.h"
#include "engine/scene/scene.h"
#include "app/scene_description/settings_views.h"
#include "monetisation/ads/test_ad_scene.h"
#include "game/home/splash_menu.h"
#include "engine/scene/audio.h"
#include "engine/tween/tween_manager.h"
#include "platform/device_services/audio_exposer.h"
#include "ui/flow/transitions/menu_animation_roots.h"
#include "shared/utils/interface_components.h"
#include "ui/widgets/buttons/pressed_button_look.h"
#include "ui/widgets/safearea/safe_area.h"

namespace Lettora::Scripts::Runtime::SceneDescription {
namespace {

using namespace engine::scene;
using Transitions::ShowHideReceiver;
using ShowHideDispatcher = Kiv::GeneratedEventDispatcher::ShowHideAC::ShowHideACDispatcher;

// Makes the stretched object that a menu's or the popup layer's content hangs under. The animator
// has to exist before the receiver, which is constructed with a reference to it.
GameObject& AddAnimationRoot(SceneBuilder& b, GameObject& parent, const std::shared_ptr<const AnimatorController>& showHide,
                             const std::string& id) {
  auto& object = b.Ui("AnimationRoot", parent, UiRect::Stretch());
  b.AddCanvasGroup(object);
  auto& animator = object.AddComponent<Animator>();
  animator.SetRuntimeAnimatorController(showHide);
  auto& receiver = object.AddComponent<ShowHideReceiver>(animator);
  auto& dispatcher = object.AddComponent<ShowHideDispatcher>();
  // Receiver and dispatcher share one id and are told apart by type. BuildMainScene binds the
  // popup layer's animator under that layer's id as a third.
  b.Bind(id, receiver);
  b.Bind(id, dispatcher);
  return object;
}

// Searches depth first: a child is compared before its own descendants, and those before the next
// sibling, so the first match in that order wins. The parent itself is not compared, and objects
// that are switched off are found too. The result is null when nothing matches, so a caller that
// dereferences it at once relies on the object having been built already.
GameObject* FindDescendant(const Transform& parent, std::string_view name) {
  for (size_t i = 0; i < parent.ChildCount(); ++i) {
    Transform& child = parent.GetChild(i);
    if (child.GetGameObject().Name() == name) return &child.GetGameObject();
    if (GameObject* found = FindDescendant(child, name)) return found;
  }
  return nullptr;
}

/// A camera built earlier in this scene: cameras only register once the build ends, so it is found by its object.
Camera& FindCamera(const Scene& scene, std::string_view name) {
  for (const auto& root : scene.RootObjects()) {
    if (root->Name() != name) continue;
    // A root with the right name but no camera is passed over and the search goes on; the
    // exception comes only when no root has both.
    if (Camera* camera = root->GetComponent<Camera>()) return *camera;
  }
  throw std::logic_error("no camera " + std::string(name) + " in the scene");
}

// Looks at root objects only, not at their children, and takes the first with the name. A miss
// throws, where FindDescendant returns null, so callers can use the result directly.
GameObject& FindRoot(const Scene& scene, std::string_view name) {
  for (const auto& root : scene.RootObjects()) {
    if (root->Name() == name) return *root;
  }
  throw std::logic_error("no object " + std::string(name) + " in the scene");
}

}  // namespace

// The position in this list becomes the camera's depth: LoadingMenu gets 0, SplashMenu 1,
// OptionsMenu 3 and CollectionMenu, the fifteenth, 14. Inserting or moving an entry shifts the
// menus after it, and the board's cameras, whose depths are fixed, would then fall between
// different menus. The list is made on the first call and shared by later ones.
const std::vector<MenuDescription>& Menus() {
  static const std::vector<MenuDescription> kMenus = {
      {"LoadingMenu", BuildLoadingMenu},     {"SplashMenu", BuildSplashMenu},        {"LevelMenu", BuildLevelMenu},{"OptionsMenu", BuildOptionsMenu},
      {"InGameMenu", BuildInGameMenu},      {"PauseMenu", BuildPauseMenu},         {"EndGameMenu", BuildEndGameMenu},    {"AdvertisementMenu", {}},
      {"ShopMenu", BuildShopMenu},{"ThemeMenu", BuildThemeMenu},         {"QuizMenu", BuildQuizMenu},       {"DailyPuzzleMenu", BuildDailyPuzzleMenu},
      {"LeaderboardMenu", BuildLeaderboardMenu}, {"ProfileMenu", BuildProfileMenu},       {"CollectionMenu", BuildCollectionMenu},
  };
  return kMenus;
}

void BuildMainScene(SceneBuilder& b, const std::shared_ptr<const AnimatorController>& showHide) {
  BuildThemeBackground(b);
  float depth = 0;
  // Filled by the loop for the steps after it, which dereference the splash canvas and the in-game
  // root and camera. SplashMenu and InGameMenu must therefore stay in Menus() under exactly these
  // names.
  Canvas* splashCanvas = nullptr;
  std::pair<GameObject*, Camera*> inGame{};
  for (const MenuDescription& menu : Menus()) {
    const std::string prefix(menu.prefix);
    // Over the home and level menus, under the options menu and those after it; between
    // two menus' depths, since the board's cameras sit at fixed depths among the menus'.
    if (prefix == "OptionsMenu") BuildMenusGrayBackground(b, depth - 0.5f);
    // The counter rises after each use. At OptionsMenu it stands at 3, so the gray background went
    // to 2.5, over LevelMenu at 2 and under OptionsMenu at 3.
    Camera& camera = b.AddCamera(prefix + "/Camera", {.depth = depth++});
    Canvas& canvas = b.AddCanvas(prefix, {.camera = &camera});
    GameObject& root = AddAnimationRoot(b, canvas.GetGameObject(), showHide, prefix + "/AnimationRoot");
    Common::Component::AddMenuSafeZone(b, canvas, root);
    b.Bind(prefix + "/Camera", camera);
    b.Bind(prefix + "/Canvas", canvas);
    // AdvertisementMenu has no builder, and calling an empty std::function would throw. Such a
    // menu still gets its camera, canvas, root and bindings.
    if (menu.content) menu.content(b, root);
    if (prefix == "SplashMenu") splashCanvas = &canvas;
    if (prefix == "InGameMenu") inGame = {&root, &camera};
  }
  // Goes on with the same counter: after fifteen menus the burger menu gets 15 and the foreground
  // 16, which keeps both above the menus.
  Camera& burgerCamera = b.AddCamera("BurgerMenu/Camera", {.depth = depth++});
  Canvas& burgerCanvas = b.AddCanvas("BurgerMenu", {.camera = &burgerCamera});
  b.Bind("BurgerMenu/Camera", burgerCamera);
  b.Bind("BurgerMenu/Canvas", burgerCanvas);
  // The button lies under the splash canvas, so this step has to wait until the loop has filled
  // that menu.
  BuildBurgerMenu(b, burgerCanvas, *FindDescendant(splashCanvas->GetGameObject().GetTransform(), "BurgerMenuButton"));
  BuildPopupBackground(b);
  BuildForeground(b, depth++);
  // From here on the foreground and its camera are looked up by name, which throws unless
  // BuildForeground has run.
  AdsPackageToTemplateWrapper::BuildAdClickInterceptor(b, FindRoot(b.GetScene(), "Foreground"));
  Camera& foregroundCamera = FindCamera(b.GetScene(), "Foreground/Camera");
  BuildTreasureChest(b, *inGame.first, *inGame.second, FindRoot(b.GetScene(), "Foreground"), foregroundCamera);
  BuildTimedDailyPuzzleInGame(b, *inGame.first, FindRoot(b.GetScene(), "Foreground"));
  Canvas& popupCanvas = b.AddCanvas("Popup", {.sortingOrder = 10});
  b.Bind("Popup/Canvas", popupCanvas);
  // The popup layer gets the same kind of root as a menu, and the popup builders below are all
  // handed this one object.
  GameObject& popupRoot = AddAnimationRoot(b, popupCanvas.GetGameObject(), showHide, "Popup/AnimationRoot");
  // The presenter swaps this animator's controller for the kind that opens.
  b.Bind("Popup/AnimationRoot", *popupRoot.GetComponent<Animator>());
  BuildGdprPopup(b, popupRoot);
  BuildSharedPopups(b, popupRoot);
  BuildBonusWordsPopup(b, popupRoot);
  BuildStorageNoticePopup(b, popupRoot);
  BuildHelpPopup(b, popupRoot);
  BuildLexicalIQPopup(b, popupRoot);
  BuildDailyRewardPopup(b, popupRoot);
  BuildPremiumDailyRewardPopup(b, popupRoot);
  BuildInGameRewardsPopup(b, popupRoot);
  BuildThemeUnlockPopup(b, popupRoot);
  BuildSplashMenuPresentationPopups(b, popupRoot);
  BuildPurchasePopups(b, popupRoot);
  BuildTimedDiscountPopup(b, popupRoot);
  BuildStopAdsOfferPopup(b, popupRoot);
  BuildAdFreeStarMultiplierPopup(b, popupRoot);
  BuildAchievementsPopup(b, popupRoot);
  BuildPresentBoxPopup(b, popupRoot);
  BuildPostShopPopup(b, popupRoot);
  BuildLeaderboardPopups(b, popupRoot);
  BuildQuizListPopup(b, popupRoot);
  BuildTimedDailyPuzzlePopups(b, popupRoot);
  BuildProfileUserNamePopup(b, popupRoot);
  // This step and the next two work on the splash menu's root, which the loop has already filled.
  BuildGoalShortcut(b, *FindDescendant(splashCanvas->GetGameObject().GetTransform(), "SplashMenuRoot"));
  BuildHomeOfferButtons(b, *FindDescendant(splashCanvas->GetGameObject().GetTransform(), "SplashMenuRoot"));
  DressHomeScreen(b, *FindDescendant(splashCanvas->GetGameObject().GetTransform(), "SplashMenuRoot"));
  DressPrivacyPolicyPopup(b, popupRoot);
  BuildRatePopup(b, popupRoot);
  // The tracking prompt's pre-popup: this platform has no prompt, so it is never shown.
  GameObject& prePopup = b.Ui("iOSATTPrePopup", popupRoot, UiRect::At({}, {900, 1100}));
  prePopup.SetActive(false);
  // Bound although it stays off, so that a lookup of the id still finds an object.
  b.Bind("Popup/iOSATTPrePopup/Root", prePopup);
  BuildRewardAnimationLayer(b, FindCamera(b.GetScene(), "Foreground/Camera"));
  BuildSandboxStoreDialog(b);
  AddProfilePicture(b, *FindDescendant(splashCanvas->GetGameObject().GetTransform(), "ProfilePicture"), "SplashMenu/ProfilePicture");
  for (const auto& root : b.GetScene().RootObjects()) {
    // No particular root is assumed to hold this button, so each root's tree is searched and the
    // first match is used. Without a match the picture is left out and the build goes on, unlike
    // the named lookups above.
    if (GameObject* button = FindDescendant(root->GetTransform(), "splashProfileButton")) {
      AddProfilePicture(b, *button, "AnimationRewards/ProfilePicture");
      break;
    }
  }
  BuildSoundEffects(b);
  BuildBoard(b);
  // The clock of effects that keep running while the game is paused.
  b.Object("UnscaledTimeShaderExposer").AddComponent<Lettora::Scripts::Runtime::Utils::UnscaledTimeShaderExposer>();
  // The music loop of the whole scene (the front end plays it in the music group).
  AudioSource& music = b.Object("Audio/Music").AddComponent<AudioSource>();
  music.SetClip(std::make_shared<AudioClip>(AudioClip{"music/loop", 8}));
  music.SetLoop(true);
  music.SetVolume(0.6f);
  music.SetPlayOnAwake(true);
  b.Bind("Game/MainMusicAudioSource", music);
  // The switches' hold on the music and effects; its mixer is the program's (set at binding).
  b.Bind("Game/AudioExposer", music.GetGameObject().AddComponent<Common::Audio::AudioExposer>());
  AdsPackageToTemplateWrapper::BuildTestAds(b);
  // Every canvas keeps its whole 1080 by 1920 layout on the screen whatever the window's shape: a wider or
  // taller screen adds room at the sides or the ends instead of pushing the edges' buttons off it.
  for (const auto& root : b.GetScene().RootObjects()) {
    // Roots without a scaler, such as the music's object, are skipped. Only root objects are
    // asked, and only once, so a canvas added after this loop or nested under another object would
    // not get the mode.
    if (auto* scaler = root->GetComponent<CanvasScaler>()) scaler->SetMatchMode(ScreenMatchMode::Expand);
  }
  // Popups and cards wear the framed panel picture; the board's tiles their face (the board's own look).
  for (const auto& root : b.GetScene().RootObjects()) Art::FramePanels(b, *root);
  Art::PreloadInlinePictures(b);
  // Every button of the scene shows its press.
  b.Object("PressedButtonLook").AddComponent<Common::Component::PressedButtonLook>();
}

}  // namespace Lettora::Scripts::Runtime::SceneDescription
