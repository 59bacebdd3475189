#pragma once
/// Fills the offer card that the present box and the post-shop popup share
/// from a pack and the kind of box it is shown as:
///
///   | kind      | title                  | name      | button              | countdown                  |
///   |-----------|------------------------|-----------|---------------------|----------------------------|
///   | Starter   | special offer          | pack      | price               | -                          |
///   | TwoForOne | buy one get one free   | "pack X2" | price               | to the two-for-one's end   |
///   | Regular   | "{bonus}% offered"     | pack      | price               | -                          |
///   | FlashSale | as Regular             | pack      | sale price (normal  | to the flash sales' end    |
///   |           |                        |           | price struck out)   |                            |
///
/// A two-for-one card shows each currency's half beside it, crossed out.
/// A product that is not a pack leaves the card as it was (one warning).

#include <memory>

#include "app/scene_description/present_box_popup.h"
#include "foundations/optional/optional.h"
#include "meta/economy/end_game_offers.h"
#include "meta/economy/shop/shop_catalogue.h"
#include "meta/economy/shop_promotions.h"
#include "platform/localisation/localization_manager.h"
#include "platform/localisation/remaining_time_text_controller.h"

namespace Lettora::Scripts::Runtime::Shop {

class PresentBoxCard {
 public:
  struct Dependencies {
    std::shared_ptr<::Localization::ILocalizationManager> localization;
    std::shared_ptr<::Localization::IRemainingTimeTextController> remainingTime;
    std::shared_ptr<IShopFlashSalesController> flashSales;
    std::shared_ptr<IShopTwoForOneController> twoForOne;
  };
  explicit PresentBoxCard(Dependencies deps) : deps(std::move(deps)) {}

  void SetProduct(PresentBoxItemExposer& item, PresentBoxOfferType offerType, const ShopProduct& product);
  /// Drops the card's countdown, if one runs.
  void StopCountdown();

 private:
  Dependencies deps;
  Common::Optional<::Localization::RemainingTimeTextEntity> remainingTimeTextEntity;
};

}  // namespace Lettora::Scripts::Runtime::Shop
