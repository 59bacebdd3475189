/*
 * Builds two things around the options menu: a grey full-screen layer with its own camera, and the
 * help popup. Both start unseen, the layer through a group at alpha 0 and the popup through an
 * inactive root, and both are bound to ids so other code can show them. In the popup, sibling
 * order decides what covers what.
 */
#include "app/scene_description/options_surroundings.h"

#include "engine/scene/camera.h"
#include "engine/scene/canvas.h"
#include "engine/scene/graphic.h"
#include "engine/scene/text.h"
#include "shared/look/look.h"
#include "shared/look/served_button.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

using namespace engine::scene;
using Look::Palette;
using Look::TypeScale;

namespace {

// The dimmed screen behind a popup's card; it takes the taps that miss the card.
GameObject& AddPopupFrame(SceneBuilder& b, GameObject& popupRoot, const char* name, Vector2 size) {
  // The dim is a child of the card-sized root but larger than it, so switching the root off hides
  // dim and card together.
  GameObject& root = b.Ui(name, popupRoot, UiRect::At({}, size));
  b.AddImage(root, "Dim", UiRect::At({}, {1080, 1920}), {}, Look::Hex(0x000000, 0.55f));
  Look::AddPanel(b, root, "Background", UiRect::Stretch(), Palette::kPanel, Palette::kPanel);
  root.SetActive(false);
  return root;
}

}  // namespace

void BuildMenusGrayBackground(SceneBuilder& b, float depth) {
  Camera& camera = b.AddCamera("MenusGrayBackground/Camera", {.depth = depth});
  Canvas& canvas = b.AddCanvas("MenusGrayBackground", {.camera = &camera});
  GameObject& root = b.Ui("Root", canvas.GetGameObject(), UiRect::Stretch());
  b.Bind("MenusGrayBackground/Canvas", b.AddCanvasGroup(root, 0));
  Look::AddPanel(b, root, "Grey", UiRect::Stretch(), Look::Hex(0x59606E), Look::Hex(0x3A3F4A), 0);
}

void BuildHelpPopup(SceneBuilder& b, GameObject& popupRoot) {
  GameObject& root = AddPopupFrame(b, popupRoot, "Help", {900, 1100});
  // Tap to continue: the whole screen closes it, the card's close button too.
  ServedButton& anywhere = AddServedButton(b, root, "TapToContinue", "Popup/Help/TapToContinue", {}, {1080, 1920});
  if (auto* image = anywhere.GetGameObject().GetComponent<Image>()) image->SetColor({0, 0, 0, 0});
  // The dim is child 0 and the card child 1; inserting the button at 1 moves the card to 2. This
  // index depends on the order in AddPopupFrame.
  anywhere.GetGameObject().GetTransform().SetSiblingIndex(1);  // above the dim, below the card
  Look::AddLocalisedText(b, root, "Title", UiRect::At({0, 440}, {800, 120}), "Help_Title", TypeScale::kTitle,
                         Palette::kInk);
  const char* pages[] = {"Help_Swipe", "Help_Bonus", "Help_Stars"};
  float y = 230;
  for (const char* page : pages) {
    // Each key serves as object name and text key. The lines sit at y 230, 10 and -210, 20 apart,
    // and the last ends at -310, above the close button's top at -360.
    Look::AddLocalisedText(b, root, page, UiRect::At({0, y}, {800, 200}), page, TypeScale::kBody, Palette::kInk);
    y -= 220;
  }
  ServedButton& close = AddServedButton(b, root, "CloseButton", "Popup/Help/CloseButton", {0, -430}, {340, 140});
  Look::StyleButton(b, *close.Button.Get(), Palette::kPrimary, "Help_Close");
  b.Bind("Popup/Help/Root", root);
}

}  // namespace Lettora::Scripts::Runtime::SceneDescription
