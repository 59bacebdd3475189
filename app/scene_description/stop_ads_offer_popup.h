#pragma once
/// The ad-removal special offer's popup (StopAds) under the popup layer: its
/// title, what it grants, its price and discount, a "take it or leave it"
/// line, its purchase button and a tap anywhere else to leave it.
#include <memory>

#include "engine/scene/component.h"
#include "engine/scene/director.h"
#include "engine/scene/graphic.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/text.h"
#include "meta/popups/popup_exposers.h"
#include "ui/widgets/buttons/button.h"

namespace Lettora::Scripts::Runtime::Shop {

class StopAdsSpecialOfferPopupExposer : public engine::scene::Behaviour {
 public:
  engine::scene::Ref<Popups::PopupWithBackButtonExposer> popupWithBackButtonExposer;
  engine::scene::Ref<engine::scene::Text> titleText, offerDescText, priceText, takeItOrLeaveItText, discountText;
  std::shared_ptr<Common::Component::Runtime::IButton> purchaseButton;
  engine::scene::Ref<engine::scene::PlayableDirector> bumpLoopTimeline;
  engine::scene::Ref<engine::scene::Image> stopAdsImage;
};

}  // namespace Lettora::Scripts::Runtime::Shop

namespace Lettora::Scripts::Runtime::SceneDescription {

void BuildStopAdsOfferPopup(engine::scene::SceneBuilder& b, engine::scene::GameObject& popupRoot);

}  // namespace Lettora::Scripts::Runtime::SceneDescription
