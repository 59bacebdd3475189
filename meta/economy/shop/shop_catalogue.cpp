/*
 * Turns the parsed catalogue into shared offers and answers questions about them by scanning them
 * in catalogue order. Build copies each offer's display fields and asks the rewardables registry
 * for its contents, and the lookups then read those contents by reward type or by cast.
 * GetShopConfiguration yields the ids to register with the store, so FillPrices has prices to read
 * only once the store knows those ids. Offers are held by shared pointer, so a price written here
 * is seen by whoever already holds the offer.
 */
#include "meta/economy/shop/shop_catalogue.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/io/json_parse.h"
#include "engine/io/json_read.h"
#include "meta/economy/currencies/currency_rewardable.h"

namespace Lettora::Scripts::Runtime::Shop {
namespace {

using ::Rewardables::RewardableType;

// Fixed(".stopads") gives "com.velmora.lettora.stopads"; the ending brings its own leading dot.
std::string Fixed(std::string_view ending) { return std::string(kApplicationId) + std::string(ending); }

// Null when the content is not a currency. The pointer is borrowed, so it is valid only while the
// content lives.
const Currencies::Currency* AsCurrency(const ::Rewardables::RewardablePtr& content) {
  return dynamic_cast<const Currencies::Currency*>(content.get());
}

}  // namespace

std::string StopAdsProductId() { return Fixed(".stopads"); }
std::string PremiumDailyRewardProductId() { return Fixed(".premiumdailyreward"); }
std::string TreasureChestProductId() { return Fixed(".treasure.chest"); }
std::string InfiniteHourglassProductId() { return Fixed(".infinite_hourglass"); }

bool ShopProduct::HasContent(RewardableType type) const {
  for (const auto& content : Contents) {
    if (content->GetRewardType() == static_cast<int32_t>(type)) return true;
  }
  return false;
}

ShopRemoteConfiguration ShopRemoteConfiguration::Build(const ShopRemoteConfigurationJson& json,
                                                       ::Rewardables::IRewardablesController& rewardables) {
  ShopRemoteConfiguration catalogue;
  catalogue.StarterPacks = json.StarterPacks;
  for (const ShopProductJson& p : json.Products) {
    auto product = std::make_shared<ShopProduct>();
    // Assigns just the display base of the new offer, so prices keep their zero defaults and the
    // contents are built separately below.
    static_cast<ShopProductDisplay&>(*product) = p;
    for (const auto& content : p.Contents) {
      auto built = rewardables.GetRewardable(content.Type, content.Config);
      // A content that fails to build is left out while its offer stays listed, so an offer may
      // end up with fewer contents than its stored form, or none.
      if (built.HasValue() && built.Value()) product->Contents.push_back(built.Value());
    }
    catalogue.Products.push_back(std::move(product));
  }
  return catalogue;
}

ShopProductPtr ShopRemoteConfiguration::Find(std::string_view productId) const {
  for (const auto& product : Products) {
    if (product->Sells(productId)) return product;
  }
  return nullptr;
}

std::optional<int32_t> ShopRemoteConfiguration::GetCurrencyAmountFromProduct(std::string_view productId,
                                                                             Currencies::CurrencyType currency) const {
  const ShopProductPtr product = Find(productId);
  if (!product) return std::nullopt;
  for (const auto& content : product->Contents) {
    const auto* granted = AsCurrency(content);
    // The first match answers and amounts are not summed: contents of 7 coins and then 5 coins
    // would give 7.
    if (granted && granted->GetCurrencyType() == currency) return granted->Amount();
  }
  return std::nullopt;
}

bool ShopRemoteConfiguration::ShowStarterPack(const engine::sdk::IInAppStore& store) const {
  for (const auto& product : Products) {
    // Owning an ad removal offer says nothing about starter packs, so such offers are passed over
    // before the store is asked.
    if (product->HasContent(RewardableType::StopAds)) continue;
    if (store.HasPurchased(product->Id)) return false;
    if (!product->DiscountId.empty() && store.HasPurchased(product->DiscountId)) return false;
  }
  return true;
}

ShopProductPtr ShopRemoteConfiguration::GetStopAdsSpecialOfferProduct() const {
  for (const auto& product : Products) {
    if (product->Contents.size() >= 2 && product->HasContent(RewardableType::StopAds)) return product;
  }
  return nullptr;
}

std::vector<engine::sdk::ProductDefinition> ShopRemoteConfiguration::GetShopConfiguration() const {
  using engine::sdk::ProductType;
  std::vector<engine::sdk::ProductDefinition> items;
  for (const auto& product : Products) {
    const bool kept = product->HasContent(RewardableType::StopAds) || product->HasContent(RewardableType::InfiniteHourglass);
    items.push_back({product->Id, kept ? ProductType::NonConsumable : ProductType::Consumable});
  }
  // A second pass, so that discount ids follow all the main ids instead of being interleaved with
  // them.
  for (const auto& product : Products) {
    if (!product->DiscountId.empty()) items.push_back({product->DiscountId, ProductType::Consumable});
  }
  return items;
}

// Const although it changes prices: the vector of pointers stays as it is and only the offers they
// point to are written.
void ShopRemoteConfiguration::FillPrices(const engine::sdk::IInAppStore& store) const {
  for (const auto& product : Products) {
    if (const auto known = store.Product(product->Id)) {
      product->Price = known->localizedPrice;
      product->PriceString = known->localizedPriceString;
      product->PriceInitialisedFromIAP = true;
    } else {
      product->Price = 0;
      product->PriceString.clear();
    }
    // An offer without a discount id takes the same path as an id the store does not know, without
    // asking the store.
    const auto discount = product->DiscountId.empty() ? std::nullopt : store.Product(product->DiscountId);
    if (discount) {
      product->DiscountPrice = discount->localizedPrice;
      product->DiscountPriceString = discount->localizedPriceString;
      product->PriceInitialisedFromIAP = true;
    } else {
      product->DiscountPrice = 0;
      product->DiscountPriceString.clear();
    }
  }
}

}  // namespace Lettora::Scripts::Runtime::Shop
