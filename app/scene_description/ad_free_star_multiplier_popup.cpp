#include "app/scene_description/ad_free_star_multiplier_popup.h"

#include <string>

#include "app/scene_description/swell_timeline.h"
#include "shared/look/look.h"
#include "shared/look/served_button.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

using namespace engine::scene;
using Look::Palette;
using Look::TypeScale;

void BuildAdFreeStarMultiplierPopup(SceneBuilder& b, GameObject& popupRoot) {
  GameObject& root = b.Ui("AdFreeStarMultiplier", popupRoot, UiRect::At({}, {900, 1200}));
  b.AddImage(root, "Dim", UiRect::At({}, {1080, 1920}), {}, Look::Hex(0x000000, 0.55f));
  root.SetActive(false);
  auto& view = root.AddComponent<InGame::AdFreeStarMultiplierPopupExposer>();
  auto& frame = root.AddComponent<Popups::PopupWithBackButtonExposer>();
  frame.Root = &root;
  frame.TimeBeforeBackAppearInMilliseconds = 600;
  view.popupWithBackButtonExposer = &frame;
  // A tap outside the cards leaves the offer: under the card, over the dim.
  Button& anywhere = b.AddButton(root, "TapToContinue", UiRect::At({}, {1080, 1920}));
  if (auto* image = anywhere.GetGameObject().GetComponent<Image>()) image->SetColor({0, 0, 0, 0});
  frame.TapToContinueButton = &anywhere;

  GameObject& card = b.Ui("Card", root, UiRect::Stretch());
  Look::AddPanel(b, card, "Face", UiRect::Stretch(), Palette::kPanel, Palette::kPanel);
  Look::AddLocalisedText(b, card, "Title", UiRect::At({0, 480}, {800, 110}), "EndGame_AdFreeStarMultiplier_Popup_Title",
                         TypeScale::kTitle, Palette::kInk);
  const char* names[] = {"EndGame_AdFreeStarMultiplier_Double_30", "EndGame_AdFreeStarMultiplier_Double_60",
                         "EndGame_AdFreeStarMultiplier_Triple_30"};
  for (int i = 0; i < 3; ++i) {
    const float y = 260 - 250 * static_cast<float>(i);
    GameObject& item = b.Ui("Item" + std::to_string(i), card, UiRect::At({0, y}, {800, 210}));
    Look::AddPanel(b, item, "Face", UiRect::Stretch(), Look::Hex(0xEFE3C4), Look::Hex(0xEFE3C4));
    GameObject& star = b.Ui("Stars", item, UiRect::At({-320, 0}, {120, 120}));
    Look::AddPanel(b, star, "Face", UiRect::Stretch(), Palette::kGold, Palette::kGold, Look::kButtonRoundness);
    Look::AddLocalisedText(b, item, "Name", UiRect::At({-60, 0}, {360, 100}), names[i], TypeScale::kBody, Palette::kInk);
    ServedButton& buy = AddServedButton(b, item, "PurchaseButton", "Popup/AdFreeStarMultiplier/Item" + std::to_string(i),
                                        {250, 0}, {260, 130});
    Look::StyleButton(b, *buy.Button.Get(), Palette::kSuccess);
    Text& price = b.AddText(buy.GetGameObject(), "Price", UiRect::Stretch(), "", TypeScale::kBody);
    price.SetColor(Palette::kPaper);
    price.SetRaycastTarget(false);
    view.items.push_back({buy.Button.Get(), &price});
  }
  frame.TapToContinueText =
      &Look::AddLocalisedText(b, card, "TapHint", UiRect::At({0, -520}, {780, 60}), "PurchaseProductPopup_tap_to_continue",
                              TypeScale::kCaption, Palette::kInk);
  frame.TapToContinueAppearTimeline = AddSwell(b, root, "TapAppear", card.GetRectTransform(), 0.2);
  frame.TapToContinueDisappearTimeline = AddSwell(b, root, "TapDisappear", card.GetRectTransform(), 0.2);

  b.Bind("Popup/AdFreeStarMultiplier", view);
  b.Bind("Popup/AdFreeStarMultiplier/Root", root);
}

}  // namespace Lettora::Scripts::Runtime::SceneDescription
