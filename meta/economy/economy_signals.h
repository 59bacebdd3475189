#pragma once
/// What the menu flow reads of the shop: the in-app store's readiness and the
/// post-shop popup's request for the shop. Refused transactions come from the
/// balances (meta/economy/currencies).

namespace Shop {

/// The in-app store's initialisation result: true when products can be bought.
struct IAPInitializedInfo {
  bool Success = false;
  bool operator==(const IAPInitializedInfo&) const = default;
};

}  // namespace Shop

namespace Lettora::Scripts::Runtime::Shop {

/// The post-shop popup asks to open the shop with its discount offer.
struct WantToOpenShopFromPostShopWithDiscountPopupSignal {
  bool operator==(const WantToOpenShopFromPostShopWithDiscountPopupSignal&) const = default;
};

}  // namespace Lettora::Scripts::Runtime::Shop
