/*
 * Builds the StopAds popup on the shared offer frame and fills the exposer that the popup's logic
 * works through. The frame supplies the root, the card and the back-button part; this code adds
 * the texts, the image, the purchase button and its pulse. The exposer and the root are bound by
 * name once everything is in place.
 */
#include "app/scene_description/stop_ads_offer_popup.h"

#include <string>

#include "app/scene_description/offer_popup_frame.h"
#include "app/scene_description/swell_timeline.h"
#include "shared/look/look.h"
#include "shared/look/served_button.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

using namespace engine::scene;
using Look::Palette;
using Look::TypeScale;

void BuildStopAdsOfferPopup(SceneBuilder& b, GameObject& popupRoot) {
  const OfferPopupFrame popup = AddOfferPopupFrame(b, popupRoot, "StopAds", {860, 1100});
  GameObject& root = popup.root;
  GameObject& card = popup.card;
  auto& view = root.AddComponent<Shop::StopAdsSpecialOfferPopupExposer>();
  view.popupWithBackButtonExposer = &popup.frame;
  view.titleText = &AddOfferLine(b, card, "Title", UiRect::At({0, 440}, {780, 110}), TypeScale::kTitle, Palette::kInk);
  view.stopAdsImage = &b.AddImage(card, "StopAdsImage", UiRect::At({0, 230}, {240, 240}), {}, Look::Hex(0xE5484D));
  b.AddText(view.stopAdsImage.Get()->GetGameObject(), "Label", UiRect::Stretch(), "AD", TypeScale::kDisplay)
      .SetColor(Palette::kPaper);
  // Centred at x 250 and 260 wide, the discount spans 120 to 380, so it starts exactly where the
  // image's right edge (0 + 240 / 2) ends.
  view.discountText =
      &AddOfferLine(b, card, "Discount", UiRect::At({250, 330}, {260, 70}), TypeScale::kHeading, Look::Hex(0xE5484D));
  view.offerDescText = &AddOfferLine(b, card, "OfferDesc", UiRect::At({0, 30}, {780, 120}), TypeScale::kHeading, Palette::kInk);
  view.takeItOrLeaveItText =
      &AddOfferLine(b, card, "TakeItOrLeaveIt", UiRect::At({0, -90}, {780, 70}), TypeScale::kCaption, Palette::kInk);
  ServedButton& buy = AddServedButton(b, card, "PurchaseButton", "Popup/StopAds/PurchaseButton", {0, -300}, {420, 150});
  Look::StyleButton(b, *buy.Button.Get(), Palette::kSuccess);
  // The price is a child of the button, so it scales along when the button swells.
  view.priceText = &AddOfferLine(b, buy.GetGameObject(), "Price", UiRect::Stretch(), TypeScale::kHeading, Palette::kPaper);
  // Not owned: the scene keeps the button.
  view.purchaseButton = std::shared_ptr<Common::Component::Runtime::IButton>(std::shared_ptr<void>(), &buy);
  view.bumpLoopTimeline = AddSwell(b, root, "BumpLoop", buy.GetGameObject().GetRectTransform(), 0.8);
  AddOfferTapHint(b, popup, -480);

  b.Bind("Popup/StopAds", view);
  b.Bind("Popup/StopAds/Root", root);
}

}  // namespace Lettora::Scripts::Runtime::SceneDescription
