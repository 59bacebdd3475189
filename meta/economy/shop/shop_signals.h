#pragma once
/// What the shop tells the rest of the game: the catalogue's readiness and
/// what a completed purchase granted beyond currencies.

#include <optional>

#include "meta/economy/shop/shop_catalogue.h"

namespace Lettora::Scripts::Runtime::Shop {

/// The store priced the catalogue (again on every store-ready signal).
struct ShopRemoteConfigCompletedInfo {
  bool operator==(const ShopRemoteConfigCompletedInfo&) const = default;
};

struct WantToShowPurchaseSuccessPopup {
  ShopProductPtr Product;
  std::optional<int32_t> TreasureChestKeyAmount;
  bool operator==(const WantToShowPurchaseSuccessPopup&) const = default;
};

/// The timed discount a purchase granted.
struct TimedDiscountPurchased {
  ::Rewardables::RewardablePtr timedDiscount;
  bool operator==(const TimedDiscountPurchased&) const = default;
};
struct TreasureChestKeyPurchased {
  bool operator==(const TreasureChestKeyPurchased&) const = default;
};
struct InfiniteHourglassPurchaseOccurred {
  bool operator==(const InfiniteHourglassPurchaseOccurred&) const = default;
};
struct PremiumDailyRewardSpinPurchased {
  bool operator==(const PremiumDailyRewardSpinPurchased&) const = default;
};
/// Ads are removed for good.
struct StopAdsPurchased {
  bool IsPurchased = false;
  bool operator==(const StopAdsPurchased&) const = default;
};

}  // namespace Lettora::Scripts::Runtime::Shop
