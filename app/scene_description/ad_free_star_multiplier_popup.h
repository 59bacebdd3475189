#pragma once
/// The end of level's star multiplier offer (AdFreeStarMultiplierPopup) under
/// the popup layer: a title, one card per star multiplier product with its
/// name and price button, and a tap anywhere else to leave it.
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/scene_builder.h"
#include "meta/economy/offers/ad_free_star_multiplier_offer.h"
#include "meta/popups/popup_exposers.h"

namespace Lettora::Scripts::Runtime::InGame {

class AdFreeStarMultiplierPopupExposer : public engine::scene::Behaviour {
 public:
  engine::scene::Ref<Popups::PopupWithBackButtonExposer> popupWithBackButtonExposer;
  /// In the order of the products: double stars 30 and 60 minutes, triple stars 30 minutes.
  std::vector<Shop::AdFreeStarMultiplierItem> items;
};

}  // namespace Lettora::Scripts::Runtime::InGame

namespace Lettora::Scripts::Runtime::SceneDescription {

void BuildAdFreeStarMultiplierPopup(engine::scene::SceneBuilder& b, engine::scene::GameObject& popupRoot);

}  // namespace Lettora::Scripts::Runtime::SceneDescription
