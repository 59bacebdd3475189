/*
 * Builds the shell of an offer popup and returns references to its root, exposer and card, so that
 * the caller can add content and then the tap hint.
 */
#include "app/scene_description/offer_popup_frame.h"

#include "app/scene_description/swell_timeline.h"
#include "engine/scene/graphic.h"
#include "shared/look/look.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

using namespace engine::scene;
using Look::Palette;
using Look::TypeScale;

OfferPopupFrame AddOfferPopupFrame(SceneBuilder& b, GameObject& popupRoot, const char* name, Vector2 size) {
  GameObject& root = b.Ui(name, popupRoot, UiRect::At({}, size));
  b.AddImage(root, "Dim", UiRect::At({}, {1080, 1920}), {}, Look::Hex(0x000000, 0.55f));
  root.SetActive(false);
  auto& frame = root.AddComponent<Popups::PopupWithBackButtonExposer>();
  frame.Root = &root;
  // In milliseconds, so 0.6 seconds.
  frame.TimeBeforeBackAppearInMilliseconds = 600;
  // A tap outside the card leaves the offer: under the card, over the dim.
  Button& anywhere = b.AddButton(root, "TapToContinue", UiRect::At({}, {1080, 1920}));
  // Clear but still present: the image stays as the area that receives the taps, while the dim
  // shows through.
  if (auto* image = anywhere.GetGameObject().GetComponent<Image>()) image->SetColor({0, 0, 0, 0});
  frame.TapToContinueButton = &anywhere;
  GameObject& card = b.Ui("Card", root, UiRect::Stretch());
  Look::AddPanel(b, card, "Face", UiRect::Stretch(), Palette::kPanel, Palette::kPanel);
  // The members are references to objects that live in the scene, so the struct can be copied
  // freely but must not be used after the popup is destroyed.
  return {root, frame, card};
}

Text& AddOfferLine(SceneBuilder& b, GameObject& parent, const char* name, const UiRect& rect, float size, Color color) {
  Text& text = b.AddText(parent, name, rect, "", size);
  text.SetColor(color);
  text.SetRaycastTarget(false);
  return text;
}

// Takes the frame as const yet fills in its exposer, since constness does not reach through the
// reference members. Both timelines sit on the root and act on the card.
void AddOfferTapHint(SceneBuilder& b, const OfferPopupFrame& popup, float hintY) {
  popup.frame.TapToContinueText = &Look::AddLocalisedText(b, popup.card, "TapHint", UiRect::At({0, hintY}, {780, 60}),
                                                          "PurchaseProductPopup_tap_to_continue", TypeScale::kCaption, Palette::kInk);
  popup.frame.TapToContinueAppearTimeline = AddSwell(b, popup.root, "TapAppear", popup.card.GetRectTransform(), 0.2);
  popup.frame.TapToContinueDisappearTimeline = AddSwell(b, popup.root, "TapDisappear", popup.card.GetRectTransform(), 0.2);
}

}  // namespace Lettora::Scripts::Runtime::SceneDescription
