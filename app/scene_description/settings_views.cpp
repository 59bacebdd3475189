/*
 * Builds the rating popup, dresses an existing privacy popup and adds the settings buttons and
 * version line to a menu. Each object made here is created under a parent the caller passes in.
 * Objects meet the rest of the program in two ways: through ids given to the builder, and through
 * pointers stored in a popup's component. The rating popup is made whole here, while the privacy
 * popup must already exist under the popup root with its exposer. Both popups share one card
 * helper.
 */
#include "app/scene_description/settings_views.h"

#include <string>

#include "app/scene_description/art.h"
#include "engine/scene/graphic.h"
#include "engine/scene/text.h"
#include "meta/popups/privacy_policy_popup_exposer.h"
#include "meta/settings/rate_application.h"
#include "platform/localisation/localization_manager.h"
#include "platform/localisation/localization_startup.h"
#include "platform/localisation/text_localization_scripts.h"
#include "shared/look/look.h"
#include "shared/look/served_button.h"
#include "ui/widgets/images/packaged_picture.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

using namespace engine::scene;
using Look::Palette;
using Look::TypeScale;

namespace {

constexpr int kStars = 5;

// Works on an empty root and on one that already has children: both pieces are moved to the front
// of the sibling list, so whatever the root already holds, such as the privacy toggle, is drawn
// over the card.
void AddCard(SceneBuilder& b, GameObject& root) {
  // The whole screen dimmed behind the card; it also keeps taps off the menus under it.
  Image& dim = b.AddImage(root, "Dim", UiRect::At({}, {1080, 1920}), {}, Look::Hex(0x000000, 0.55f));
  Look::AddPanel(b, root, "Background", UiRect::Stretch(), Palette::kPanel, Palette::kPanel).GetGameObject().GetTransform().SetAsFirstSibling();
  // Moved last so that it ends up first: the order becomes Dim, Background, then the contents.
  // Swapping the two moves would lay the dim over the card.
  dim.GetGameObject().GetTransform().SetAsFirstSibling();
}

// For a text that another builder made; texts created here get their key through
// Look::AddLocalisedText instead.
void Localise(Text& text, const std::string& key) {
  auto& localised = text.GetGameObject().AddComponent<::Localization::TextLocalizationScript>();
  localised.SetText(text);
  localised.SetKey(key);
}

}  // namespace

void BuildRatePopup(SceneBuilder& b, GameObject& popupRoot) {
  GameObject& root = b.Ui("RateApplication", popupRoot, UiRect::At({}, {900, 760}));
  AddCard(b, root);
  auto& popup = root.AddComponent<Settings::RatePopupScript>();
  Look::AddLocalisedText(b, root, "Title", UiRect::At({0, 270}, {800, 100}), "Rate_Title", TypeScale::kHeading,
                         Palette::kInk);
  Look::AddLocalisedText(b, root, "Text", UiRect::At({0, 160}, {800, 100}), "Rate_Text", TypeScale::kBody, Palette::kInk);
  // Centres run -320, -160, 0, 160, 320; at 130 wide the stars leave gaps of 30 and stay inside
  // the 900 card.
  for (int i = 0; i < kStars; ++i) {
    const std::string name = "Star" + std::to_string(i + 1);
    Button& star = b.AddButton(root, name, UiRect::At({-320.0f + 160.0f * i, 10}, {130, 130}));
    // The button's own image is fully transparent and serves as the tap area; the picture seen is
    // the Face child, inset by 10 to 110 square.
    star.GetComponent<Image>()->SetColor({1, 1, 1, 0});
    Image& face = b.AddImage(star.GetGameObject(), "Face", UiRect::Stretch(10), {}, Settings::kStarUnlit);
    face.SetRaycastTarget(false);
    face.SetPreserveAspect(true);
    Art::ShowPicture(face, Art::kRatingStarSprite);
    // Must follow ShowPicture, because the face has to carry its PackagedPicture by this point.
    face.GetGameObject().GetComponent<Misc::PackagedPicture>()->keepColour = true;  // lit or not, as the popup says
    // Pushed in order from the left, so Stars[0] is "Star1" and Stars[4] is "Star5".
    popup.Stars.push_back({&star, &face});
    b.Bind("Popup/RateApplication/" + name, star);
  }
  // The two answers centred on the card.
  Button& rate = b.AddButton(root, "RateButton", UiRect::At({170, -220}, {320, 140}));
  rate.GetComponent<Image>()->SetColor({1, 1, 1, 0});
  Image& rateFace = b.AddImage(rate.GetGameObject(), "Face", UiRect::Stretch(), {}, Settings::kStarUnlit);
  rateFace.SetRaycastTarget(false);
  Text& rateLabel = Look::AddLocalisedText(b, rate.GetGameObject(), "Label", UiRect::Stretch(), "Rate_Button",
                                           TypeScale::kHeading);
  // The popup gets the face and label as well as the button, so it can change their look; the face
  // starts in the unlit star colour.
  popup.RateButton = {&rate, &rateFace, &rateLabel};
  Button& back = b.AddButton(root, "BackButton", UiRect::At({-170, -220}, {300, 140}));
  Look::StyleButton(b, back, Palette::kSecondary, "Options_Back");
  popup.BackButton = &back;
  b.Bind("Popup/RateApplication/RateButton", rate);
  b.Bind("Popup/RateApplication/BackButton", back);
  root.SetActive(false);
  b.Bind("Popup/RateApplication", popup);
}

void DressPrivacyPolicyPopup(SceneBuilder& b, GameObject& popupRoot) {
  // Needs the consent's builder to have run first. Without the popup or its exposer the function
  // returns before adding anything, and none of its ids are bound.
  GameObject* found = popupRoot.Find("PrivacyPolicy");
  if (!found) return;
  GameObject& root = *found;
  auto* exposer = root.GetComponent<Popups::PrivacyPolicyPopupExposer>();
  if (!exposer) return;
  AddCard(b, root);
  Look::AddLocalisedText(b, root, "Title", UiRect::At({0, 440}, {820, 110}), "Privacy_Title", TypeScale::kHeading,
                         Palette::kInk);
  Look::AddLocalisedText(b, root, "Text", UiRect::At({0, 120}, {780, 480}), "Privacy_Text", TypeScale::kBody,
                         Palette::kInk);
  Look::AddLocalisedText(b, root, "ToggleLabel", UiRect::At({-150, -300}, {460, 80}), "Gdpr_Toggle", TypeScale::kBody,
                         Palette::kInk)
      .SetAlignment(HorizontalAlignment::Left, VerticalAlignment::Middle);
  if (Button* toggle = exposer->ToggleButton.Get()) {
    Look::StyleButton(b, *toggle, Palette::kDusk);
  }
  // Each state's word on the side the knob leaves free in that state.
  const struct {
    Text* text;
    const char* key;
    float x;
  } states[] = {{exposer->ToggleOffText.Get(), "Privacy_ToggleOff", 46}, {exposer->ToggleOnText.Get(), "Privacy_ToggleOn", -46}};
  // With a width of 64, the "off" word covers x 14 to 78 and the "on" word -78 to -14, so they
  // never overlap. A state without a text is skipped and the other is still dressed.
  for (const auto& state : states) {
    if (!state.text) continue;
    if (RectTransform* rect = state.text->GetRectTransform()) UiRect::At({state.x, 0}, {64, 70}).ApplyTo(*rect);
    state.text->SetFontSize(TypeScale::kCaption);
    state.text->SetColor(Palette::kPaper);
    Localise(*state.text, state.key);
  }
  Button& page = b.AddButton(root, "OpenPageButton", UiRect::At({0, -150}, {500, 110}));
  Look::StyleButton(b, page, Palette::kSecondary, "Privacy_OpenPage", TypeScale::kBody);
  Button& back = b.AddButton(root, "BackButton", UiRect::At({0, -450}, {400, 140}));
  Look::StyleButton(b, back, Palette::kPrimary, "Options_Back");
  // The exposer already held the toggle and its texts; these two buttons complete it. The root's
  // active state is left as it was found.
  exposer->OpenPageButton = &page;
  exposer->BackButton = &back;
  b.Bind("Popup/PrivacyPolicy/OpenPageButton", page);
  b.Bind("Popup/PrivacyPolicy/BackButton", back);
  b.Bind("Popup/PrivacyPolicy/Root", root);
}

void AddSettingsButtons(SceneBuilder& b, GameObject& menuRoot) {
  const struct {
    const char* name;
    const char* id;
    const char* key;
  } buttons[] = {
      {"PrivacyButton", "OptionsMenu/OpenPrivacyPolicyPopupButton", "Options_Privacy"},
      {"ContactButton", "OptionsMenu/ContactButton", "Options_Contact"},
      {"FAQButton", "OptionsMenu/FAQButton", "Options_FAQ"},
      {"ShareButton", "OptionsMenu/ShareButton", "Options_Share"},
  };
  float x = -300;
  // Centres fall at -300, -100, 100 and 300; 190 wide at a step of 200 leaves gaps of 10. The id
  // goes to AddServedButton, so there is no separate Bind here.
  for (const auto& button : buttons) {
    ServedButton& served = AddServedButton(b, menuRoot, button.name, button.id, {x, -500}, {190, 90});
    Look::StyleButton(b, *served.Button.Get(), Palette::kSecondary, button.key, TypeScale::kCaption);
    x += 200;
  }
  // Starts empty; whatever writes the version finds the text by its id.
  Text& version = b.AddText(menuRoot, "ApplicationVersionText", UiRect::At({0, -840}, {700, 60}), "", TypeScale::kCaption);
  version.SetColor(Palette::kPaper);
  version.SetRaycastTarget(false);
  b.Bind("OptionsMenu/ApplicationVersionText", version);
}

}  // namespace Lettora::Scripts::Runtime::SceneDescription
