#include "sample/app/sample_main_scene.h"

#include "engine/scene/canvas.h"

#include <string>
#include <string_view>
#include <utility>

#include "game/levels/gallery/level_list_scene.h"
#include "sample/app/sample_gallery.h"
#include "sample/app/sample_level_list.h"
#include "sample/app/sample_popup_scene.h"
#include "sample/app/sample_social_scene.h"
#include "sample/menus/animator_set_up.h"
#include "sample/menus/burger_menu.h"
#include "meta/popups/privacy_policy_popup_exposer.h"
#include "monetisation/ads/test_ad_scene.h"
#include "sample/menus/choice_popup.h"
#include "ui/widgets/buttons/pressed_button_look.h"
#include "ui/widgets/images/packaged_picture.h"
#include "ui/widgets/images/panel_frames.h"
#include "ui/navigation_bar/navigation_menu.h"
#include "sample/features/collection/basic_collection.h"
#include "sample/features/shop/shop_scene.h"
#include "sample/quiz/quiz_menu_scene.h"
#include "shared/look/look.h"
#include "ui/flow/transitions/menu_animation_roots.h"
#include "ui/widgets/animator/generated_animators.h"
#include "ui/widgets/buttons/common_button_click.h"
#include "ui/widgets/buttons/toggle_button_script.h"
#include "shared/utils/interface_components.h"
#include "ui/widgets/safearea/safe_area.h"

namespace SampleGame::Scripts::SceneDescription {
namespace {

using namespace engine::scene;
using ShowHideDispatcher = Kiv::GeneratedEventDispatcher::ShowHideAC::ShowHideACDispatcher;
using Lettora::Scripts::Runtime::Look::Palette;
using Game::SampleButtonRole;

/// The ads' click interceptor: above the menus and below the popups.
constexpr int kForegroundSortingOrder = 9;
/// Above the popups.
constexpr int kCoinFlightSortingOrder = 11;

GameObject& AddAnimationRoot(SceneBuilder& b, GameObject& parent, const std::shared_ptr<const AnimatorController>& showHide,
                             const std::string& id) {
  auto& object = b.Ui("AnimationRoot", parent, UiRect::Stretch());
  b.AddCanvasGroup(object);
  auto& animator = object.AddComponent<Animator>();
  animator.SetRuntimeAnimatorController(showHide);
  b.Bind(id, animator);
  b.Bind(id, object.AddComponent<::Transitions::ShowHideReceiver>(animator));
  b.Bind(id, object.AddComponent<ShowHideDispatcher>());
  return object;
}

/// The icon of what a menu button leads to or switches, by its label.
std::string_view IconOf(std::string_view label) {
  static constexpr std::pair<std::string_view, std::string_view> kIcons[] = {
      {"Home", "icons/home"},   {"Daily", "icons/daily"},          {"Options", "icons/settings"},
      {"Music", "icons/music"}, {"Vibrations", "icons/vibration"},
  };
  for (const auto& [named, key] : kIcons) {
    if (named == label) return key;
  }
  return {};
}

/// A labelled button bound under `id` both as the engine's button and served as an IButton.
Button& AddMenuButton(SceneBuilder& b, GameObject& parent, const std::string& name, const std::string& label, Vector2 at,
                      const std::string& id, SampleButtonRole role) {
  Button& button = Game::AddSampleButton(b, parent, name, label, UiRect::At(at, {420, 120}), 36, role);
  if (const std::string_view icon = IconOf(label); !icon.empty()) {
    Misc::AddPictureBeforeLabel(b, button.GetGameObject(), std::string(icon), 72);
  }
  auto& served = button.GetGameObject().AddComponent<Game::SampleServedButton>();
  served.Button = &button;
  b.Bind(id, served);
  b.Bind(id, button);
  return button;
}

struct MenuButton {
  std::string_view menu, name, label;
  Vector2 at;
  SampleButtonRole role = SampleButtonRole::Other;
};
constexpr MenuButton kButtons[] = {
    {"SplashMenu", "PlayButton", "Play", {0, -300}, SampleButtonRole::Main},
    {"SplashMenu", "LevelMenuButton", "Levels", {0, -450}},
    {"SplashMenu", "OptionMenuButton", "Options", {0, -600}},
    {"SplashMenu", "DailyPlayButton", "Daily", {0, -150}},
    {"SplashMenu", "QuitApplicationButton", "Quit", {0, 600}},
    {"SplashMenu", "BurgerMenuButton", "Menu", {-320, 820}},
    {"SplashMenu", "SpendDiamondsButton", "Spend 50", {0, 150}},
    {"SplashMenu", "OpenDailyRewardButton", "Gift", {0, 330}},
    {"SplashMenu", "QuizListButton", "Quizzes", {0, 0}},
    {"InGameMenu", "PauseButton", "Pause", {320, 820}},
    {"InGameMenu", "HomeButton", "Home", {-320, 820}},
    {"PauseMenu", "ResumeButton", "Resume", {0, -300}, SampleButtonRole::Main},
    {"PauseMenu", "RetryButton", "Retry", {0, -450}},
    {"PauseMenu", "HomeButton", "Home", {0, -600}},
    {"EndGameMenu", "RetryButton", "Retry", {0, -450}},
    {"EndGameMenu", "HomeButton", "Home", {0, -600}},
    {"LevelMenu", "HomeButton", "Home", {-300, 860}},
    {"OptionsMenu", "HomeButton", "Home", {0, -620}},
    {"OptionsMenu", "OpenPrivacyPolicyPopupButton", "Privacy", {0, -300}},
    {"OptionsMenu", "RateApplicationButton", "Rate", {0, -450}},
    {"OptionsMenu", "ToggleMusicButton", "Music", {0, 450}},
    {"OptionsMenu", "ToggleVibrationsButton", "Vibrations", {0, 300}},
    {"OptionsMenu", "ContactUsButton", "Contact", {0, 0}},
    {"OptionsMenu", "ShareAppButton", "Share", {0, -150}},
    {"PauseMenu", "ToggleMusicButton", "Music", {0, 0}},
    {"PauseMenu", "ToggleVibrationsButton", "Vibrations", {0, -150}},
    {"ThemeMenu", "HomeButton", "Home", {0, -600}},
    {"DailyPuzzleMenu", "HomeButton", "Home", {0, -600}},
};

using AcceptReceiver = Kiv::GeneratedParameterManipulation::CommonButtonAC::CommonButtonACReceiver;
using AcceptDispatcher = Kiv::GeneratedEventDispatcher::CommonButtonAC::CommonButtonACDispatcher;

/// The switches' round knob.
constexpr std::string_view kKnobSprite = "panels/knob";

void BuildConsentPopup(SceneBuilder& b, GameObject& popupRoot, const std::shared_ptr<const AnimatorController>& commonButton) {
  namespace look = Lettora::Scripts::Runtime::Look;
  GameObject& root = b.Ui("Gdpr", popupRoot, UiRect::At({}, {900, 1100}));
  // The whole screen dimmed behind the card.
  b.AddImage(root, "Dim", UiRect::At({}, {1080, 1920}), {}, look::Hex(0x000000, 0.55f));
  look::AddPanel(b, root, "Background", UiRect::Stretch(), Palette::kPanel, Palette::kPanel);
  b.AddText(root, "Title", UiRect::At({0, 450}, {800, 110}), "Your privacy", look::TypeScale::kTitle).SetColor(Palette::kInk);
  Text& toggleLabel = b.AddText(root, "ToggleLabel", UiRect::At({-150, 0}, {500, 80}), "Personalised ads", look::TypeScale::kBody);
  toggleLabel.SetColor(Palette::kInk);
  toggleLabel.SetAlignment(HorizontalAlignment::Left, VerticalAlignment::Middle);
  // Between the title and the toggle's row, so the links never take the toggle's taps.
  Button& topButton = b.AddButton(root, "TopText", UiRect::At({0, 215}, {800, 340}));
  // The text's links take the touches; the button itself is not drawn.
  topButton.TargetGraphic()->SetColor({1, 1, 1, 0});
  // What the player agrees to.
  Text& topText = b.AddText(topButton.GetGameObject(), "Text", UiRect::Stretch(),
                            "The sample keeps your progress on this device. With your consent, ads may be chosen for you.",
                            look::TypeScale::kBody);
  topText.SetRaycastTarget(false);
  topText.SetColor(Palette::kInk);
  GameObject& toggleObject = b.Ui("ToggleConsent", root, UiRect::At({250, 0}, {160, 80}));
  Button& track = b.AddButton(toggleObject, "Track", UiRect::Stretch());
  track.TargetGraphic()->SetColor({1, 1, 1, 0});
  auto trackFace = [&](const char* name, Color colour) -> CanvasGroup& {
    GameObject& face = b.Ui(name, track.GetGameObject(), UiRect::Stretch());
    look::AddPanel(b, face, "Face", UiRect::Stretch(), colour, colour, look::kButtonRoundness);
    return b.AddCanvasGroup(face);
  };
  CanvasGroup& on = trackFace("BackgroundOn", Palette::kSuccess);
  CanvasGroup& off = trackFace("BackgroundOff", Palette::kHidden);
  Image& knob = b.AddImage(track.GetGameObject(), "Knob", UiRect::At({}, {70, 70}), {}, Palette::kPaper);
  knob.SetRaycastTarget(false);
  knob.GetGameObject().AddComponent<Misc::PackagedPicture>().key = std::string(kKnobSprite);
  auto& toggle = toggleObject.AddComponent<Common::UI::ToggleButtonScript>();
  toggle.backgroundOn = &on;
  toggle.backgroundOff = &off;
  toggle.buttonImage = &knob;
  toggle.buttonTransform = knob.GetRectTransform();
  toggle.MainButton = &track;
  toggle.buttonSize = 70;
  // The knob travels inside the track's rounded ends, as far from them as from its top and bottom.
  toggle.mainSize = 150;
  Button& accept = Game::AddSampleButton(b, root, "AcceptButton", "OK", UiRect::At({0, -350}, {500, 140}), 40,
                                         SampleButtonRole::Main);
  auto& animator = accept.GetGameObject().AddComponent<Animator>();
  animator.SetRuntimeAnimatorController(commonButton);
  auto& receiver = accept.GetGameObject().AddComponent<AcceptReceiver>(animator);
  auto& dispatcher = accept.GetGameObject().AddComponent<AcceptDispatcher>();
  // Leaving the click state closes the popup.
  accept.GetGameObject().AddComponent<Common::UI::CommonButtonClick>(accept, receiver);
  root.SetActive(false);
  b.Bind("Popup/Gdpr/Root", root);
  b.Bind("Popup/Gdpr/Content/TopText", topText);
  b.Bind("Popup/Gdpr/Content/TopText", topButton);
  b.Bind("Popup/Gdpr/ToggleConsent", toggle);
  b.Bind("Popup/Gdpr/AcceptButton", receiver);
  b.Bind("Popup/Gdpr/AcceptButton", dispatcher);

  GameObject& privacy = b.Ui("PrivacyPolicy", popupRoot, UiRect::At({}, {900, 1100}));
  look::AddPanel(b, privacy, "Background", UiRect::Stretch(), Palette::kPanel, Palette::kPanel);
  b.AddText(privacy, "Title", UiRect::At({0, 440}, {800, 110}), "Privacy policy", look::TypeScale::kTitle).SetColor(Palette::kInk);
  Text& privacyBody = b.AddText(privacy, "Text", UiRect::At({0, 100}, {780, 420}),
                                "We use your data to show you adverts that suit you. You can change your choice here at any time.",
                                look::TypeScale::kBody);
  privacyBody.SetColor(Palette::kInk);
  privacyBody.SetRaycastTarget(false);
  Text& privacyLabel = b.AddText(privacy, "ToggleLabel", UiRect::At({-150, -300}, {500, 80}), "Personalised ads", look::TypeScale::kBody);
  privacyLabel.SetColor(Palette::kInk);
  Button& privacyToggle = b.AddButton(privacy, "ToggleGdprButton", UiRect::At({250, -300}, {160, 80}));
  privacyToggle.TargetGraphic()->SetColor(Palette::kHidden);
  // The knob slides over the track and the side's word fades in under it.
  auto& exposer = privacy.AddComponent<Lettora::Scripts::Runtime::Popups::PrivacyPolicyPopupExposer>();
  exposer.ToggleButton = &privacyToggle;
  exposer.ToggleOffText = &b.AddText(privacyToggle.GetGameObject(), "ToggleOffText", UiRect::At({30, 0}, {90, 70}), "Off", look::TypeScale::kCaption);
  exposer.ToggleOnText = &b.AddText(privacyToggle.GetGameObject(), "ToggleOnText", UiRect::At({-30, 0}, {90, 70}), "On", look::TypeScale::kCaption);
  for (Text* side : {exposer.ToggleOffText.Get(), exposer.ToggleOnText.Get()}) {
    side->SetColor(Palette::kPaper);
    side->SetRaycastTarget(false);
  }
  exposer.ToggleOnText->SetAlpha(0);
  GameObject& privacyKnob = b.Ui("ToggleKnobRoot", privacyToggle.GetGameObject(), UiRect::At({-30, 0}, {70, 70}));
  exposer.ToggleKnobRoot = privacyKnob.GetRectTransform();
  exposer.ToggleGdrKnobImage = &b.AddImage(privacyKnob, "Knob", UiRect::Stretch(), {}, Palette::kPaper);
  exposer.ToggleGdrKnobImage->SetRaycastTarget(false);
  privacy.SetActive(false);
  b.Bind("Popup/PrivacyPolicy/ToggleGdprButton", privacyToggle);
  b.Bind("Popup/PrivacyPolicy", exposer);
  b.Bind("Popup/PrivacyPolicy/Root", privacy);
}

void BuildNavigationBar(SceneBuilder& b, const std::shared_ptr<const AnimatorController>& showHide, float depth) {
  using ::Common::NavigationMenu::NavigationMenu;
  Camera& camera = b.AddCamera("NavigationMenu/Camera", {.depth = depth});
  Canvas& canvas = b.AddCanvas("NavigationMenu", {.camera = &camera, .sortingOrder = 8});
  GameObject& root = AddAnimationRoot(b, canvas.GetGameObject(), showHide, "NavigationMenu/AnimationRoot");
  GameObject& bar = b.Ui("Bar", root, UiRect::At({0, -880}, {1080, 160}));
  auto& menu = bar.AddComponent<NavigationMenu>();
  menu.Root = bar.GetRectTransform();
  float x = -450;
  auto add = [&](const char* name, Ref<Button>& button, Ref<Image>& image) {
    Button& made = b.AddButton(bar, name, UiRect::At({x, 0}, {170, 150}));
    x += 180;
    button = &made;
    image = made.TargetGraphic() ? dynamic_cast<Image*>(made.TargetGraphic()) : nullptr;
    made.TargetGraphic()->SetColor(NavigationMenu::DefaultButtonColor);
  };
  add("SettingsButton", menu.SettingsButton, menu.SettingsImage);
  add("HomeButton", menu.HomeButton, menu.HomeImage);
  add("AchievementsButton", menu.AchievementsButton, menu.AchievementsImage);
  add("PremiumButton", menu.PremiumButton, menu.PremiumImage);
  add("ShopButton", menu.ShopButton, menu.ShopImage);
  add("ThemeButton", menu.ThemeButton, menu.ThemeImage);
  b.Bind("NavigationMenu/Camera", camera);
  b.Bind("NavigationMenu/Canvas", canvas);
  b.Bind("NavigationMenu", menu);
}

/// The choice popup: a dimmed screen, a card with a title and a description,
/// accept and decline buttons side by side and its own close button in a corner.
Popups::ChoicePopup& BuildChoicePopup(SceneBuilder& b, GameObject& popupRoot) {
  namespace look = Lettora::Scripts::Runtime::Look;
  GameObject& root = b.Ui("ChoicePopup", popupRoot, UiRect::At({}, {900, 900}));
  b.AddImage(root, "Dim", UiRect::At({}, {1080, 1920}), {}, look::Hex(0x000000, 0.55f));
  look::AddPanel(b, root, "Background", UiRect::Stretch(), Palette::kPanel, Palette::kPanel);
  auto& popup = root.AddComponent<Popups::ChoicePopup>();
  popup.titleTextfield = &b.AddText(root, "Title", UiRect::At({0, 320}, {800, 110}), "", look::TypeScale::kTitle);
  popup.titleTextfield->SetColor(Palette::kInk);
  popup.descriptionTextfield = &b.AddText(root, "Description", UiRect::At({0, 60}, {800, 300}), "", look::TypeScale::kBody);
  popup.descriptionTextfield->SetColor(Palette::kInk);
  const auto labelled = [&](const char* name, const UiRect& rect, Game::SampleButtonRole role, Ref<Button>& button, Ref<Text>& label) {
    button = &Game::AddSampleButton(b, root, name, "", rect, 44, role);
    label = button->GetGameObject().GetComponentInChildren<Text>(true);
  };
  labelled("AcceptButton", UiRect::At({-200, -300}, {340, 140}), Game::SampleButtonRole::Main, popup.AcceptButton, popup.AcceptLabel);
  labelled("DeclineButton", UiRect::At({200, -300}, {340, 140}), Game::SampleButtonRole::Other, popup.DeclineButton, popup.DeclineLabel);
  popup.CloseButton = &Game::AddSampleButton(b, root, "CloseButton", "X", UiRect::At({380, 380}, {110, 110}), 44);
  root.SetActive(false);
  b.Bind("ChoicePopup", popup);
  return popup;
}

/// A red "OFF" tag at the right of each switch of `menu`, shown while the switch is off; and the version line.
void BuildSwitchIcons(SceneBuilder& b, GameObject& root, std::string_view menu) {
  namespace look = Lettora::Scripts::Runtime::Look;
  for (const MenuButton& button : kButtons) {
    if (button.menu != menu || !button.name.starts_with("Toggle")) continue;
    const std::string feature(button.name.substr(6, button.name.size() - 6 - 6));  // "ToggleMusicButton" -> "Music"
    GameObject& icon = b.Ui(feature + "DisabledIcon", root, UiRect::At({button.at.x + 290, button.at.y}, {130, 70}));
    look::AddPanel(b, icon, "Face", UiRect::Stretch(), Palette::kAlert, Palette::kAlert, look::kButtonRoundness);
    Text& off = b.AddText(icon, "Text", UiRect::Stretch(), "OFF", look::TypeScale::kCaption);
    off.SetColor(Palette::kPaper);
    off.SetRaycastTarget(false);
    icon.SetActive(false);
    b.Bind(std::string(menu) + "/" + feature + "DisabledIcon", icon);
  }
  if (menu == "OptionsMenu") {
    Text& version = b.AddText(root, "ApplicationVersionText", UiRect::At({0, 700}, {800, 80}), "", look::TypeScale::kCaption);
    version.SetColor(Palette::kPaper);
    version.SetRaycastTarget(false);
    b.Bind("OptionsMenu/ApplicationVersionText", version);
  }
}

/// The Diamonds balance in the home screen's top right corner, its coin (where a mission's coins land) before
/// its word; the whole counter is the button that opens the missions.
void BuildCurrencyCounter(SceneBuilder& b, GameObject& root) {
  namespace look = Lettora::Scripts::Runtime::Look;
  Button& open = b.AddButton(root, "SoftCurrency", UiRect::At({280, 820}, {440, 110}));
  // The button's own face is not drawn: the rounded panel over it is, and takes the taps for it.
  open.TargetGraphic()->SetColor({1, 1, 1, 0});
  GameObject& holder = open.GetGameObject();
  look::AddPanel(b, holder, "Background", UiRect::Stretch(), Palette::kDusk, Palette::kDusk, look::kButtonRoundness);
  Image& coin = b.AddImage(holder, "SoftCurrencyIcon", UiRect::At({-175, 0}, {64, 64}), {}, Palette::kGold);
  coin.SetRaycastTarget(false);
  coin.GetGameObject().AddComponent<Misc::PackagedPicture>().key = "icons/coins";
  b.Bind("SplashMenu/SoftCurrencyIcon", *coin.GetRectTransform());
  Text& label = b.AddText(holder, "Label", UiRect::At({-50, 0}, {170, 90}), "Diamonds", look::TypeScale::kCaption);
  label.SetColor(Palette::kGold);
  label.SetRaycastTarget(false);
  Text& count = b.AddText(holder, "Text", UiRect::At({125, 0}, {170, 90}), "0", look::TypeScale::kHeading);
  count.SetColor(Palette::kPaper);
  count.SetRaycastTarget(false);
  b.Bind("GameMenuSoftCurrencyText", count);
  b.Bind("SplashMenu/CurrencyButton", open);
  // Under the daily reward's button, above Spend 50 and left of the shop's Buy 50: "Open!" while a box waits,
  // else the time left.
  Text& remaining = b.AddText(root, "DailyRewardRemainingTime", UiRect::At({0, 240}, {500, 56}), "", look::TypeScale::kCaption);
  remaining.SetColor(Palette::kGold);
  remaining.SetRaycastTarget(false);
  b.Bind("SplashMenu/OpenDailyRewardButton/RemainingTimeText", remaining);
}

/// The category gallery; once a category is entered, its level list (moved down under the entered
/// tile) and the title a completed category shows over it.
void BuildLevelMenuContent(SceneBuilder& b, GameObject& root) {
  namespace shared = Lettora::Scripts::Runtime::Levels;
  GameObject& holder = b.Ui("LevelListHolder", root, UiRect::At({0, -170}, {1080, 1920}));
  auto& list = shared::ListScene::BuildLevelListWithHeader<Levels::SampleLevelListGame>(b, holder);
  Levels::BuildGallery(b, root, holder, list);
  list.FlipsOrientationOnRightShift = true;
  b.Bind("LevelMenu/ListLevelMenu", *list.LevelMenuAnimator->GetGameObject().GetComponent<shared::Components::ListLevelMenuDispatcher>());
  GameObject& title = b.Ui("CategoryCompleted", root, UiRect::At({0, 0}, {1000, 200}));
  auto& view = title.AddComponent<Levels::CategoryCompletedTitleView>();
  view.title = &b.AddText(title, "CongratulationText", UiRect::Stretch(), "", Lettora::Scripts::Runtime::Look::TypeScale::kTitle);
  view.title->SetRaycastTarget(false);
  view.title->GetGameObject().SetActive(false);
}

}  // namespace

std::span<const std::string_view> SampleMenus() {
  static constexpr std::string_view kMenus[] = {
      "LoadingMenu", "SplashMenu",      "LevelMenu",       "OptionsMenu", "InGameMenu",
      "PauseMenu",   "EndGameMenu",     "AdvertisementMenu", "ShopMenu",  "ThemeMenu",
      "QuizMenu",    "DailyPuzzleMenu", "LeaderboardMenu", "ProfileMenu", "CollectionMenu"};
  return kMenus;
}

SampleMainSceneObjects BuildSampleMainScene(SceneBuilder& b, const std::shared_ptr<const AnimatorController>& showHide,
                                            const std::shared_ptr<const AnimatorController>& commonButton) {
  SampleMainSceneObjects objects;
  float depth = 0;
  for (std::string_view menu : SampleMenus()) {
    const std::string prefix(menu);
    Camera& camera = b.AddCamera(prefix + "/Camera", {.depth = depth++});
    Canvas& canvas = b.AddCanvas(prefix, {.camera = &camera});
    GameObject& root = AddAnimationRoot(b, canvas.GetGameObject(), showHide, prefix + "/AnimationRoot");
    Lettora::Scripts::Runtime::Look::AddBackdrop(b, root);
    // The sample binds no safe-area provider: its components read the screen themselves.
    Common::Component::AddMenuSafeZone(b, canvas, root, true);
    b.Bind(prefix + "/Camera", camera);
    b.Bind(prefix + "/Canvas", canvas);
    for (const MenuButton& button : kButtons)
      if (button.menu == menu)
        AddMenuButton(b, root, std::string(button.name), std::string(button.label), button.at, prefix + "/" + std::string(button.name),
                      button.role);
    if (menu == "EndGameMenu") objects.endMenu = Game::BuildEndGameMenuContent(b, root);
    if (menu == "QuizMenu") Runtime::Quiz::BuildQuizMenuContent(b, root);
    if (menu == "LevelMenu") BuildLevelMenuContent(b, root);
    if (menu == "SplashMenu") BuildCurrencyCounter(b, root);
    if (menu == "SplashMenu") SampleShop::BuildShopHomeButtons(b, root);
    if (menu == "SplashMenu") Collection::BuildCollectionHomeButton(b, root);
    if (menu == "ShopMenu") SampleShop::BuildShopMenuContent(b, root);
    if (menu == "CollectionMenu") Collection::BuildCollectionMenuContent(b, root);
    if (menu == "OptionsMenu" || menu == "PauseMenu") BuildSwitchIcons(b, root, menu);
    BuildSocialMenuContent(b, root, menu);
  }
  Camera& burgerCamera = b.AddCamera("BurgerMenu/Camera", {.depth = depth++});
  Canvas& burgerCanvas = b.AddCanvas("BurgerMenu", {.camera = &burgerCamera});
  b.Bind("BurgerMenu/Camera", burgerCamera);
  b.Bind("BurgerMenu/Canvas", burgerCanvas);
  {
    GameObject& backdrop = b.Ui("GrayBack", burgerCanvas.GetGameObject(), UiRect::Stretch());
    // Neither image takes touches: the home screen's burger button stays reachable while the panel folds.
    b.AddImage(backdrop, "Image", UiRect::Stretch(), {}, {0, 0, 0, 0.5f}).SetRaycastTarget(false);
    GameObject& panel = b.Ui("Panel", burgerCanvas.GetGameObject(), UiRect::Stretch());
    // The menu places the panel by one anchor at the screen's left edge (or a screen further left):
    // it keeps a width of its own and grows to the right of it.
    panel.GetRectTransform()->SetPivot({0, 0.5f});
    panel.GetRectTransform()->SetSizeDelta({720, 0});
    b.AddImage(panel, "Background", UiRect::Stretch(), {}, Palette::kPanel).SetRaycastTarget(false);
    Button& close = Game::AddSampleButton(b, panel, "CloseButton", "X", UiRect::At({270, 820}, {150, 150}), 48);
    auto& exposer = burgerCanvas.GetGameObject().AddComponent<BurgerMenu::BurgerMenuExposer>();
    exposer.closeButton = &close;
    exposer.burgerMenuContainer = panel.GetRectTransform();
    exposer.grayBackCanvasGroup = &b.AddCanvasGroup(backdrop);
    b.Bind("BurgerMenu", exposer);
  }
  Canvas& popupCanvas = b.AddCanvas("Popup", {.sortingOrder = 10});
  GameObject& popupRoot = AddAnimationRoot(b, popupCanvas.GetGameObject(), showHide, "Popup/AnimationRoot");
  BuildConsentPopup(b, popupRoot, commonButton);
  Popups::ChoicePopup& choice = BuildChoicePopup(b, popupRoot);
  BuildSamplePopupViews(b, popupCanvas, popupRoot, choice);
  SampleShop::BuildSandboxDialog(b);
  // The tracking prompt's pre-popup: this platform has no prompt, so it is never asked for.
  GameObject& prePopup = b.Ui("iOSATTPrePopup", popupRoot, UiRect::At({}, {900, 1100}));
  prePopup.SetActive(false);
  b.Bind("Popup/iOSATTPrePopup/Root", prePopup);
  BuildNavigationBar(b, showHide, depth++);
  // One controller plays every pair's show and hide here; the set-up still switches them by pair.
  auto& animators = popupCanvas.GetGameObject().AddComponent<Transitions::AvailableTransitionAnimatorsExposer>();
  animators.Animators = {showHide, showHide, showHide};
  b.Bind("Transitions/AvailableAnimators", animators);
  b.Object("UnscaledTimeShaderExposer").AddComponent<Lettora::Scripts::Runtime::Utils::UnscaledTimeShaderExposer>();
  objects.game = Game::BuildGameScreen(b, showHide, depth++);
  Canvas& foreground = b.AddCanvas("Foreground", {.sortingOrder = kForegroundSortingOrder});
  // A mission's coins fly over the popup they leave from, to the home screen's counter under it.
  Canvas& flights = b.AddCanvas("CoinFlights", {.sortingOrder = kCoinFlightSortingOrder});
  GameObject& flying = b.Ui("Root", flights.GetGameObject(), UiRect::Stretch());
  b.Bind("Foreground/Root", *flying.GetRectTransform());
  AdsPackageToTemplateWrapper::BuildAdClickInterceptor(b, foreground.GetGameObject());
  AdsPackageToTemplateWrapper::BuildTestAds(b);
  // Every canvas keeps its whole 1080 by 1920 layout on the screen whatever the window's shape: a wider or
  // taller screen adds room at the sides or the ends instead of pushing the edges' buttons off it.
  for (const auto& root : b.GetScene().RootObjects()) {
    if (auto* scaler = root->GetComponent<CanvasScaler>()) scaler->SetMatchMode(ScreenMatchMode::Expand);
  }
  // Popups and cards wear the framed panel picture, as the shipped game's do.
  for (const auto& root : b.GetScene().RootObjects()) Misc::FramePanels(b, *root, Palette::kPanel, Misc::kPanelFrameSprite);
  // Every button of the scene shows its press.
  b.Object("PressedButtonLook").AddComponent<Common::Component::PressedButtonLook>();
  return objects;
}

}  // namespace SampleGame::Scripts::SceneDescription
