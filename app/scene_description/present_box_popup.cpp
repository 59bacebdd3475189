/*
 * Builds the two shop popups while the scene is being made and stores their parts in exposer
 * components, bound by id for other code to find. Both builders take the same path: make the offer
 * frame, add the exposer to its root, lay out and record the parts, then bind exposer and root.
 * AddOfferCard, which they share, sets out an offer downwards from one height and calls AddContent
 * for each item of the pack. Parts for different kinds of offer are built over one another and
 * none is hidden here, so whatever fills the card has to choose between them.
 */
#include "app/scene_description/present_box_popup.h"

#include <string>

#include "app/scene_description/art.h"
#include "app/scene_description/offer_popup_frame.h"
#include "app/scene_description/swell_timeline.h"
#include "shared/look/look.h"
#include "shared/look/served_button.h"
#include "ui/widgets/images/packaged_picture.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

using namespace engine::scene;
using Look::Palette;
using Look::TypeScale;

namespace {

// Wraps a button in the pointer type the exposers want. Aliasing an empty owner gives a non-null
// pointer with a use count of zero: copies never delete the button, but they do not keep it alive
// either, so none may be used once the scene has destroyed it.
std::shared_ptr<Common::Component::Runtime::IButton> NotOwned(ServedButton& button) {
  // The scene keeps the button.
  return std::shared_ptr<Common::Component::Runtime::IButton>(std::shared_ptr<void>(), &button);
}

/// One content of the pack: a tinted badge, its amount under it and, for a
/// two-for-one box, the single pack's half crossed out above it.
void AddContent(SceneBuilder& b, GameObject& card, const char* name, const char* letter, float x, Color tint, Ref<Text>& amount,
                Ref<GameObject>& cross, Ref<Text>& crossed) {
  // The caller places the four columns 200 apart, from -300 to 300, so a width of 190 leaves 10
  // between neighbours.
  GameObject& column = b.Ui(name, card, UiRect::At({x, 10}, {190, 300}));
  Image& badge = b.AddImage(column, "Badge", UiRect::At({0, 20}, {120, 120}), {}, tint);
  b.AddText(badge.GetGameObject(), "Letter", UiRect::Stretch(), letter, TypeScale::kHeading).SetColor(Palette::kPaper);
  amount = &AddOfferLine(b, column, "Amount", UiRect::At({0, -80}, {190, 60}), TypeScale::kHeading, Palette::kInk);
  // The half and the line through it share this parent, so that switching `cross` alone shows or
  // hides both.
  GameObject& crossRoot = b.Ui("Cross", column, UiRect::At({0, 120}, {190, 50}));
  crossed = &AddOfferLine(b, crossRoot, "Half", UiRect::Stretch(), TypeScale::kCaption, Palette::kHidden);
  b.AddImage(crossRoot, "Line", UiRect::At({}, {120, 4}), {}, Palette::kAlert);
  cross = &crossRoot;
}

// Everything hangs from `top`, the title's height above the centre of `card`. With 580 the boxes
// stand at 330, the contents at 60 and the buy button at -350. The layout reaches from top + 50
// down to top - 1000, so the parent needs at least 1050 units of height.
Shop::PresentBoxItemExposer& AddOfferCard(SceneBuilder& b, GameObject& card, const std::string& buttonId, float top) {
  auto& item = card.AddComponent<Shop::PresentBoxItemExposer>();
  item.titleText = &AddOfferLine(b, card, "Title", UiRect::At({0, top}, {780, 100}), TypeScale::kTitle, Palette::kAlert);
  item.packNameText = &AddOfferLine(b, card, "PackName", UiRect::At({0, top - 95}, {780, 70}), TypeScale::kHeading, Palette::kInk);
  const float boxY = top - 250;
  // One picture or a pair: the single box covers x from -100 to 100, the pair -210 to -30 and 30
  // to 210. They overlap and are alternatives.
  item.singleBoxIcon = &b.AddImage(card, "SingleBox", UiRect::At({0, boxY}, {200, 180}), {}, Palette::kPrimary);
  item.twoBoxesBox1Icon = &b.AddImage(card, "TwoBoxes1", UiRect::At({-120, boxY}, {180, 160}), {}, Palette::kPrimary);
  item.twoBoxesBox2Icon = &b.AddImage(card, "TwoBoxes2", UiRect::At({120, boxY}, {180, 160}), {}, Palette::kSecondary);
  GameObject& contents = b.Ui("Contents", card, UiRect::At({0, top - 520}, {800, 300}));
  // Each call fills the three fields of one item. All have the same types, so a mixed-up pair
  // would compile and put one item's amount under another's badge.
  AddContent(b, contents, "Coins", "C", -300, Palette::kGold, item.boxCoinText, item.coinCrossContainer, item.boxCrossedCoinText);
  AddContent(b, contents, "Hint", "H", -100, Palette::kSecondary, item.boxHintText, item.hintCrossContainer, item.boxCrossedHintText);
  AddContent(b, contents, "Reveal", "W", 100, Palette::kSuccess, item.boxRevealText, item.revealCrossContainer,
             item.boxCrossedRevealText);
  AddContent(b, contents, "Shuffle", "S", 300, Palette::kDusk, item.boxShuffleText, item.shuffleCrossContainer,
             item.boxCrossedShuffleText);
  item.descriptionText =
      &AddOfferLine(b, card, "Description", UiRect::At({0, top - 720}, {780, 70}), TypeScale::kBody, Palette::kInk);
  // The row at top - 800 is shared by the hourglass with its duration, the classic container,
  // which has no children, and the flash sale container.
  GameObject& hourglass = b.Ui("Hourglass", card, UiRect::At({-200, top - 800}, {60, 60}));
  b.AddImage(hourglass, "Glass", UiRect::Stretch(), {}, Palette::kHidden);
  item.hourglassIcon = &hourglass;
  item.twoForOneDurationText =
      &AddOfferLine(b, card, "TwoForOneDuration", UiRect::At({40, top - 800}, {400, 60}), TypeScale::kBody, Palette::kInk);
  GameObject& classic = b.Ui("BottomClassic", card, UiRect::At({0, top - 800}, {780, 60}));
  item.bottomContainerClassic = &classic;
  GameObject& flash = b.Ui("BottomFlashSales", card, UiRect::At({0, top - 800}, {780, 60}));
  item.bottomContainerFlashSalesOldPriceText =
      &AddOfferLine(b, flash, "OldPrice", UiRect::At({-200, 0}, {300, 60}), TypeScale::kBody, Palette::kHidden);
  // Has the old price's centre and is added after it, so that the line is drawn across the text.
  b.AddImage(flash, "Strike", UiRect::At({-200, 0}, {180, 4}), {}, Palette::kAlert);
  item.bottomContainerFlashSalesEndTimeText =
      &AddOfferLine(b, flash, "EndTime", UiRect::At({160, 0}, {420, 60}), TypeScale::kBody, Palette::kAlert);
  item.bottomContainerFlashSales = &flash;
  // The id comes from the caller because both popups have a card of this kind and their buy
  // buttons must be told apart.
  ServedButton& buy = AddServedButton(b, card, "BuyButton", buttonId, {0, top - 930}, {420, 140});
  Look::StyleButton(b, *buy.Button.Get(), Palette::kSuccess);
  item.buyButtonText = &AddOfferLine(b, buy.GetGameObject(), "Price", UiRect::Stretch(), TypeScale::kHeading, Palette::kPaper);
  item.BuyButton = NotOwned(buy);
  return item;
}

}  // namespace

void BuildPresentBoxPopup(SceneBuilder& b, GameObject& popupRoot) {
  const OfferPopupFrame popup = AddOfferPopupFrame(b, popupRoot, "ShopPresentBox", {880, 1400});
  auto& view = popup.root.AddComponent<Shop::PresentBoxPopupExposer>();
  view.popupWithBackButtonExposer = &popup.frame;
  Shop::PresentBoxItemExposer& item = AddOfferCard(b, popup.card, "Popup/ShopPresentBox/BuyButton", 580);
  view.presentBoxItemExposer = &item;
  // Only the card swells; the timeline itself hangs under the root.
  view.BumpTimeline = AddSwell(b, popup.root, "Bump", popup.card.GetRectTransform(), 0.9);
  // Between the buy button's lower edge at -420 and the card's at -700.
  AddOfferTapHint(b, popup, -640);
  b.Bind("Popup/ShopPresentBox", view);
  b.Bind("Popup/ShopPresentBox/Root", popup.root);
}

void BuildPostShopPopup(SceneBuilder& b, GameObject& popupRoot) {
  // The frame's name differs from the ids bound at the end, which start with "Popup/PostShop".
  const OfferPopupFrame popup = AddOfferPopupFrame(b, popupRoot, "PostShopRewarded", {880, 1700});
  GameObject& card = popup.card;
  auto& view = popup.root.AddComponent<Shop::PostShopPopupExposer>();
  view.popupWithBackButtonExposer = &popup.frame;
  // Two lines of the heading's size.
  view.description = &AddOfferLine(b, card, "Description", UiRect::At({0, 740}, {780, 140}), TypeScale::kHeading, Palette::kInk);
  GameObject& coins = b.Ui("FreeCoinsIcon", card, UiRect::At({0, 560}, {200, 200}));
  b.AddImage(coins, "Coin", UiRect::Stretch(), {}, Palette::kGold);
  view.rewardedAmount = &AddOfferLine(b, coins, "Amount", UiRect::Stretch(), TypeScale::kTitle, Palette::kInk);
  view.FreeCoinsIconRoot = &coins;
  ServedButton& rewarded = AddServedButton(b, card, "RewardedButton", "Popup/PostShop/RewardedButton", {0, 380}, {480, 140});
  Look::StyleButton(b, *rewarded.Button.Get(), Palette::kPrimary);
  view.rewardedAmountTextLabelButton =
      &AddOfferLine(b, rewarded.GetGameObject(), "Label", UiRect::Stretch(), TypeScale::kHeading, Palette::kPaper);
  view.rewardedButton = NotOwned(rewarded);
  // Covers y from 20 to 280, within the band of the two-for-one card (-775 to 305), so the two
  // parts are alternatives too.
  GameObject& discount = b.Ui("DiscountPart", card, UiRect::At({0, 150}, {780, 260}));
  Look::AddLocalisedText(b, discount, "Title", UiRect::At({0, 80}, {780, 70}), "PostShopPopup_DiscountTitle", TypeScale::kBody,
                         Palette::kAlert);
  view.remainingText = &AddOfferLine(b, discount, "Remaining", UiRect::At({0, 20}, {780, 60}), TypeScale::kBody, Palette::kInk);
  ServedButton& toShop = AddServedButton(b, discount, "DiscountButton", "Popup/PostShop/DiscountButton", {0, -70}, {420, 120});
  Look::StyleButton(b, *toShop.Button.Get(), Palette::kSecondary);
  Look::AddLocalisedText(b, toShop.GetGameObject(), "Label", UiRect::Stretch(), "PostShopPopup_DiscountButton",
                         TypeScale::kHeading, Palette::kPaper);
  Misc::AddPictureBeforeLabel(b, toShop.GetGameObject(), std::string(Art::kShopIconSprite), 72);
  view.discountButton = NotOwned(toShop);
  view.DiscountPartRoot = &discount;
  // The box's card, title to buy button, between the rewarded button and the tap hint it moves to.
  GameObject& twoForOne = b.Ui("TwoForOne", card, UiRect::At({0, -235}, {880, 1080}));
  // A lower `top` than in the other popup, since this parent is 1080 high: the title's upper edge
  // at 520 and the button's lower edge at -530 both stay within 540 of the centre.
  view.presentBoxItemExposer = &AddOfferCard(b, twoForOne, "Popup/PostShop/TwoForOneBuyButton", 470);
  const auto anchor = [&](const char* name, float y) -> GameObject& { return b.Ui(name, card, UiRect::At({0, y}, {780, 60})); };
  // Empty objects that only mark a height: just under the rewarded button, under the discount part
  // and under the two-for-one card.
  view.TapToContinuePositionFreeCoins = &anchor("TapAtFreeCoins", 240);
  view.TapToContinuePositionFreeCoinsAndDiscountCoupon = &anchor("TapAtDiscount", -40);
  view.TapToContinuePositionFreeCoinsAndTwoForOne = &anchor("TapAtTwoForOne", -800);
  // Starts at the height of TapAtFreeCoins, the layout with neither extra part.
  AddOfferTapHint(b, popup, 240);
  b.Bind("Popup/PostShop", view);
  b.Bind("Popup/PostShop/Root", popup.root);
}

}  // namespace Lettora::Scripts::Runtime::SceneDescription
