#pragma once
/// The shop catalogue: its stored form ("ShopConfig"), the offers built from
/// it and priced by the store in place, the lookups other features make, and
/// the product list the store is set up with.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sdk/in_app_store.h"
#include "meta/rewards/rewardable_contracts.h"
#include "meta/economy/shop/shop_json.h"
#include "shared/currencies/currency_type.h"

namespace Lettora::Scripts::Runtime::Shop {

/// Begins the product ids that code names rather than the catalogue.
inline constexpr std::string_view kApplicationId = "com.velmora.lettora";
std::string StopAdsProductId();
std::string PremiumDailyRewardProductId();
std::string TreasureChestProductId();
std::string InfiniteHourglassProductId();

/// One offer, shared by every reader so that prices filled in later reach them all.
struct ShopProduct : ShopProductDisplay {
  double Price = 0;
  double DiscountPrice = 0;
  std::string PriceString;
  bool PriceInitialisedFromIAP = false;
  std::string DiscountPriceString;
  std::vector<::Rewardables::RewardablePtr> Contents;

  bool HasContent(::Rewardables::RewardableType type) const;
  bool Sells(std::string_view productId) const { return productId == Id || (!DiscountId.empty() && productId == DiscountId); }
};
using ShopProductPtr = std::shared_ptr<ShopProduct>;

struct ShopRemoteConfiguration {
  std::vector<ShopProductPtr> Products;
  std::vector<std::string> StarterPacks;

  /// The contents the registry cannot build are dropped (it logs them).
  static ShopRemoteConfiguration Build(const ShopRemoteConfigurationJson& json,
                                       ::Rewardables::IRewardablesController& rewardables);

  /// The first offer sold under either of its ids.
  ShopProductPtr Find(std::string_view productId) const;
  std::optional<int32_t> GetCurrencyAmountFromProduct(std::string_view productId, Currencies::CurrencyType currency) const;
  /// True until the player buys any offer that holds no ad removal.
  bool ShowStarterPack(const engine::sdk::IInAppStore& store) const;
  /// The first offer of two or more contents of which one removes ads.
  ShopProductPtr GetStopAdsSpecialOfferProduct() const;
  /// Every offer's id, non-consumable when it removes ads or grants the
  /// infinite hourglass; then every discount id, always consumable.
  std::vector<engine::sdk::ProductDefinition> GetShopConfiguration() const;
  /// Prices and texts from the store; ids it does not know read 0 and "".
  void FillPrices(const engine::sdk::IInAppStore& store) const;
};

}  // namespace Lettora::Scripts::Runtime::Shop
