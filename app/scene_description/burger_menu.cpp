#include "app/scene_description/burger_menu.h"

#include <string>
#include <string_view>

#include "app/scene_description/art.h"
#include "game/ingame/burger_menu_controller.h"
#include "shared/look/look.h"
#include "shared/look/served_button.h"
#include "ui/widgets/images/packaged_picture.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

using namespace engine::scene;
using Look::Palette;
using Look::TypeScale;

namespace {

constexpr float kSheetWidth = 760;
constexpr float kEntryHeight = 120;
constexpr float kEntryStep = 138;

ServedButton& AddEntry(SceneBuilder& b, GameObject& parent, const std::string& name, const std::string& labelKey, float y,
                       Color fill = Palette::kSecondary) {
  ServedButton& entry = AddServedButton(b, parent, name, "BurgerMenu/" + name, {0, y}, {kSheetWidth - 120, kEntryHeight});
  Look::StyleButton(b, *entry.Button.Get(), fill, "BurgerMenu_" + labelKey, TypeScale::kBody);
  return entry;
}

// A red dot at the top right of a button, hidden until something asks for the player.
void AddBadge(SceneBuilder& b, GameObject& button, const std::string& id, Vector2 at) {
  GameObject& picto = b.Ui("Picto", button, UiRect::At(at, {44, 44}));
  Look::AddPanel(b, picto, "Dot", UiRect::Stretch(), Palette::kAlert, Palette::kAlert, Look::kButtonRoundness);
  picto.SetActive(false);
  b.Bind(id, picto);
}

}  // namespace

void BuildBurgerMenu(SceneBuilder& b, Canvas& canvas, GameObject& homeBurgerButton) {
  GameObject& main = b.Ui("Main", canvas.GetGameObject(), UiRect::Stretch());
  auto& exposer = main.AddComponent<InGame::BurgerMenuExposer>();
  exposer.mainCanvasGroup = &b.AddCanvasGroup(main);

  // The grey back: the home screen shows through it, and a tap on it closes the menu.
  GameObject& grayBack = b.Ui("GrayBack", main, UiRect::Stretch());
  exposer.grayBackCanvasGroup = &b.AddCanvasGroup(grayBack, 0);
  b.AddImage(grayBack, "Shade", UiRect::Stretch(), {}, Look::Hex(0x000000, 0.55f)).SetRaycastTarget(false);
  ServedButton& grayButton = AddServedButton(b, grayBack, "GrayBackgroundButton", "BurgerMenu/GrayBackgroundButton", {}, {});
  grayButton.Button.Get()->GetGameObject().GetRectTransform()->SetAnchorMin({0, 0});
  grayButton.Button.Get()->GetGameObject().GetRectTransform()->SetAnchorMax({1, 1});
  if (Graphic* touch = grayButton.Button.Get()->TargetGraphic()) touch->SetColor({0, 0, 0, 0});

  // One screen wide: the menu moves it by its anchors, a screen to the left when hidden; the sheet keeps to its left edge.
  GameObject& container = b.Ui("Container", main, UiRect::Stretch());
  exposer.burgerMenuContainer = container.GetRectTransform();
  GameObject& sheet = b.Ui("Sheet", container, UiRect{{0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {kSheetWidth, 0}});
  Look::AddPanel(b, sheet, "Face", UiRect::Stretch(), Palette::kNight, Palette::kDusk, 0);
  Look::AddLocalisedText(b, sheet, "Title", UiRect::At({-80, 820}, {480, 120}), "BurgerMenu_Title", TypeScale::kTitle);
  ServedButton& close = AddServedButton(b, sheet, "CloseButton", "BurgerMenu/CloseButton", {270, 820}, {130, 130});
  Look::StyleButton(b, *close.Button.Get(), Palette::kPrimary, {}, TypeScale::kHeading);
  b.AddText(close.GetGameObject(), "Cross", UiRect::Stretch(), "X", TypeScale::kHeading).SetColor(Palette::kPaper);

  // The entries always offered first, then the two that depend on the player, so a hidden one leaves no gap between others.
  float y = 640;
  ServedButton& options = AddEntry(b, sheet, "OptionsButton", "Options", y, Palette::kPrimary);
  Misc::AddPictureBeforeLabel(b, options.GetGameObject(), std::string(Art::kSettingsIconSprite), kEntryHeight / 2);
  AddBadge(b, options.GetGameObject(), "BurgerMenu/OptionsButton/Picto", {kSheetWidth / 2 - 90, 40});
  const char* const kEntries[][2] = {{"ThemeButton", "Themes"},       {"AchievementButton", "Achievements"},
                                     {"InviteFriends", "InviteFriends"}, {"HelpButton", "Help"},
                                     {"ContactUsButton", "ContactUs"},  {"RateTheGame", "RateTheGame"},
                                     {"PrivacyPolicyButton", "PrivacyPolicy"}};
  for (const auto& entry : kEntries) {
    ServedButton& made = AddEntry(b, sheet, entry[0], entry[1], y -= kEntryStep);
    // The new-theme picto: a theme was won and not yet looked at.
    if (std::string_view(entry[0]) == "ThemeButton") {
      AddBadge(b, made.GetGameObject(), "BurgerMenu/ThemesPicto", {kSheetWidth / 2 - 90, 40});
    }
  }
  GameObject& quizRoot = b.Ui("QuizRoot", sheet, UiRect::At({0, y -= kEntryStep}, {kSheetWidth - 120, kEntryHeight}));
  exposer.quizButtonRootTransform = quizRoot.GetRectTransform();
  b.Bind("BurgerMenu/QuizButton/Root", *quizRoot.GetRectTransform());
  ServedButton& quiz = AddEntry(b, quizRoot, "QuizButton", "Quiz", 0, Palette::kSuccess);
  // A started quiz can still be won from the list.
  AddBadge(b, quiz.GetGameObject(), "BurgerMenu/QuizPicto", {kSheetWidth / 2 - 90, 40});
  ServedButton& lexicalIQ = AddEntry(b, sheet, "LexicalIQButton", "LexicalIQ", y -= kEntryStep, Palette::kSuccess);
  exposer.lexicalIQButtonTransform = lexicalIQ.GetGameObject().GetRectTransform();
  b.Bind("BurgerMenu", exposer);

  AddBadge(b, homeBurgerButton, "SplashMenu/BurgerMenuButton/Picto", {62, 62});
}

}  // namespace Lettora::Scripts::Runtime::SceneDescription
