#include "app/scene_description/options_menu.h"

#include <string>

#include "shared/look/look.h"
#include "shared/look/served_button.h"
#include "meta/languages/language_choice.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

using namespace engine::scene;
using Look::Palette;
using Look::TypeScale;

void BuildOptionsMenu(SceneBuilder& b, GameObject& root) {
  Look::AddBackdrop(b, root);
  GameObject& content = b.Ui("SubContainer", root, UiRect::Stretch());
  b.Bind("OptionsMenu/SubContainer/CanvasGroup", b.AddCanvasGroup(content));
  Look::AddLocalisedText(b, content, "Title", UiRect::At({0, 760}, {900, 140}), "Options_Title", TypeScale::kTitle);
  Look::AddPanel(b, content, "Card", UiRect::At({0, 0}, {820, 1000}), Palette::kPanel, Palette::kPanel);
  Look::AddLocalisedText(b, content, "LanguageTitle", UiRect::At({0, 380}, {760, 100}), "Options_Language",
                         TypeScale::kHeading, Palette::kInk);
  // The game's languages in their fixed order, each named in the current language.
  auto& choice = content.AddComponent<Localization::LanguageChoiceScript>();
  float y = 200;
  for (const char* lang : {"en_US", "fr_FR", "de_DE", "it_IT"}) {
    const std::string code(lang);
    ServedButton& button = AddServedButton(b, content, "Language_" + code, "OptionsMenu/Language/" + code, {0, y}, {600, 150});
    Look::StyleButton(b, *button.Button.Get(), Palette::kSecondary, "Options_Language_" + code);
    choice.Add(*button.Button.Get(), code);
    y -= 190;
  }
  ServedButton& back = AddServedButton(b, root, "BackButton", "OptionsMenu/BackButton", {0, -700}, {500, 160});
  Look::StyleButton(b, *back.Button.Get(), Palette::kPrimary, "Options_Back");
}

}  // namespace Lettora::Scripts::Runtime::SceneDescription
