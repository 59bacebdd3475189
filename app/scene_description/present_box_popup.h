/*
 * Declares the builders of the two popups and the exposer components that carry the popups' parts
 * from scene building to run time. The exposers hold references and no logic, and the builders
 * fill every field. Both popup exposers point to a card exposer of the same type, so code that
 * fills an offer can serve either.
 */
#pragma once
/// The present box's popup (ShopPresentBox) and the post-shop popup
/// (PostShopRewarded) under the popup layer, with the offer card they share:
/// a pack's contents (crossed halves for a two-for-one box), its pictures, its
/// price and, for timed boxes, a countdown.
#include <memory>

#include "engine/scene/component.h"
#include "engine/scene/director.h"
#include "engine/scene/graphic.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/text.h"
#include "meta/popups/popup_exposers.h"
#include "ui/widgets/buttons/button.h"

namespace Lettora::Scripts::Runtime::Shop {

// Handles to one offer card, empty until AddOfferCard sets them.
class PresentBoxItemExposer : public engine::scene::Behaviour {
 public:
  using Texts = engine::scene::Ref<engine::scene::Text>;
  using Part = engine::scene::Ref<engine::scene::GameObject>;
  // Refers to the button without owning it, despite the type: a copy does not keep the button
  // alive.
  std::shared_ptr<Common::Component::Runtime::IButton> BuyButton;
  Texts buyButtonText;
  Texts titleText, packNameText, descriptionText, twoForOneDurationText;
  Part hourglassIcon;
  Texts boxCoinText, boxHintText, boxRevealText, boxShuffleText;
  // Each container is the parent of the matching boxCrossed text and of the line through it, so
  // hiding it hides both.
  Part coinCrossContainer, hintCrossContainer, revealCrossContainer, shuffleCrossContainer;
  Texts boxCrossedCoinText, boxCrossedHintText, boxCrossedRevealText, boxCrossedShuffleText;
  // The single box stands in the middle of the space the pair takes up; show one or the other.
  engine::scene::Ref<engine::scene::Image> singleBoxIcon, twoBoxesBox1Icon, twoBoxesBox2Icon;
  Part bottomContainerClassic, bottomContainerFlashSales;
  Texts bottomContainerFlashSalesEndTimeText, bottomContainerFlashSalesOldPriceText;
};

class PresentBoxPopupExposer : public engine::scene::Behaviour {
 public:
  engine::scene::Ref<Popups::PopupWithBackButtonExposer> popupWithBackButtonExposer;
  engine::scene::Ref<PresentBoxItemExposer> presentBoxItemExposer;
  engine::scene::Ref<engine::scene::PlayableDirector> BumpTimeline;
};

class PostShopPopupExposer : public engine::scene::Behaviour {
 public:
  engine::scene::Ref<Popups::PopupWithBackButtonExposer> popupWithBackButtonExposer;
  /// Where the tap hint goes for each layout.
  engine::scene::Ref<engine::scene::GameObject> TapToContinuePositionFreeCoins, TapToContinuePositionFreeCoinsAndDiscountCoupon,
      TapToContinuePositionFreeCoinsAndTwoForOne;
  // Not owning, like BuyButton of the card.
  std::shared_ptr<Common::Component::Runtime::IButton> rewardedButton;
  engine::scene::Ref<engine::scene::Text> description, rewardedAmount, rewardedAmountTextLabelButton;
  engine::scene::Ref<engine::scene::GameObject> FreeCoinsIconRoot;
  // Parent of discountButton and remainingText, which disappear with it.
  engine::scene::Ref<engine::scene::GameObject> DiscountPartRoot;
  std::shared_ptr<Common::Component::Runtime::IButton> discountButton;
  engine::scene::Ref<engine::scene::Text> remainingText;
  // A card of this popup's own, with a different button id from the present box popup's.
  engine::scene::Ref<PresentBoxItemExposer> presentBoxItemExposer;
};

}  // namespace Lettora::Scripts::Runtime::Shop

namespace Lettora::Scripts::Runtime::SceneDescription {

// Call each builder once per scene, as its ids are fixed and a second call would bind them again.
void BuildPresentBoxPopup(engine::scene::SceneBuilder& b, engine::scene::GameObject& popupRoot);
void BuildPostShopPopup(engine::scene::SceneBuilder& b, engine::scene::GameObject& popupRoot);

}  // namespace Lettora::Scripts::Runtime::SceneDescription
