/*
 * Builds the star multiplier offer as a framed card with a title, three product rows and a hint
 * for leaving it. Each row adds its purchase button and its price text to the view's items, which
 * is how later code reaches them. The view is bound after the loop, when the list is complete.
 */
#include "app/scene_description/ad_free_star_multiplier_popup.h"

#include <string>

#include "app/scene_description/art.h"
#include "app/scene_description/offer_popup_frame.h"
#include "shared/look/look.h"
#include "shared/look/served_button.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

using namespace engine::scene;
using Look::Palette;
using Look::TypeScale;

void BuildAdFreeStarMultiplierPopup(SceneBuilder& b, GameObject& popupRoot) {
  const OfferPopupFrame popup = AddOfferPopupFrame(b, popupRoot, "AdFreeStarMultiplier", {900, 1200});
  GameObject& card = popup.card;
  auto& view = popup.root.AddComponent<InGame::AdFreeStarMultiplierPopupExposer>();
  view.popupWithBackButtonExposer = &popup.frame;
  Look::AddLocalisedText(b, card, "Title", UiRect::At({0, 480}, {800, 110}), "EndGame_AdFreeStarMultiplier_Popup_Title",
                         TypeScale::kTitle, Palette::kInk);
  // The position in this array is also the position in view.items and the number that ends the
  // button's path, so the order has to match the products' order.
  const char* names[] = {"EndGame_AdFreeStarMultiplier_Double_30", "EndGame_AdFreeStarMultiplier_Double_60",
                         "EndGame_AdFreeStarMultiplier_Triple_30"};
  for (int i = 0; i < 3; ++i) {
    // The rows sit at 260, 10 and -240; with a height of 210 that leaves 40 between them.
    const float y = 260 - 250 * static_cast<float>(i);
    GameObject& item = b.Ui("Item" + std::to_string(i), card, UiRect::At({0, y}, {800, 210}));
    Look::AddPanel(b, item, "Face", UiRect::Stretch(), Look::Hex(0xEFE3C4), Look::Hex(0xEFE3C4));
    GameObject& star = b.Ui("Stars", item, UiRect::At({-320, 0}, {120, 120}));
    Look::AddPanel(b, star, "Face", UiRect::Stretch(), Palette::kSecondary, Palette::kSecondary, Look::kButtonRoundness);
    Art::AddPicture(b, star, "Icon", UiRect::At({}, {96, 96}), Art::kBoosterIconSprite);
    Look::AddLocalisedText(b, item, "Name", UiRect::At({-60, 0}, {360, 100}), names[i], TypeScale::kBody, Palette::kInk);
    ServedButton& buy = AddServedButton(b, item, "PurchaseButton", "Popup/AdFreeStarMultiplier/Item" + std::to_string(i),
                                        {250, 0}, {260, 130});
    Look::StyleButton(b, *buy.Button.Get(), Palette::kSuccess);
    Text& price = b.AddText(buy.GetGameObject(), "Price", UiRect::Stretch(), "", TypeScale::kBody);
    price.SetColor(Palette::kPaper);
    // The price covers the whole button, so it is taken out of hit testing and the touch lands on
    // the button itself.
    price.SetRaycastTarget(false);
    // The price text is still empty here. The item keeps a pointer to it so that the price can be
    // written in later.
    view.items.push_back({buy.Button.Get(), &price});
  }
  AddOfferTapHint(b, popup, -520);

  b.Bind("Popup/AdFreeStarMultiplier", view);
  b.Bind("Popup/AdFreeStarMultiplier/Root", popup.root);
}

}  // namespace Lettora::Scripts::Runtime::SceneDescription
