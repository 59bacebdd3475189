#include "meta/economy/shop/shop_catalogue.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/io/json_parse.h"
#include "engine/io/json_read.h"
#include "meta/economy/currencies/currency_rewardable.h"

namespace Lettora::Scripts::Runtime::Shop {
namespace {

using ::Rewardables::RewardableType;

std::string Fixed(std::string_view ending) { return std::string(kApplicationId) + std::string(ending); }

std::string StringOr(const nlohmann::json& object, const char* key, const std::string& where) {
  const auto found = object.find(key);
  if (found == object.end() || found->is_null()) return {};
  if (!found->is_string()) throw std::invalid_argument(where + ": \"" + key + "\" is a string");
  return found->get<std::string>();
}

bool BoolOr(const nlohmann::json& object, const char* key, const std::string& where) {
  const auto found = object.find(key);
  if (found == object.end() || found->is_null()) return false;
  if (!found->is_boolean()) throw std::invalid_argument(where + ": \"" + key + "\" is a bool");
  return found->get<bool>();
}

const nlohmann::json& RequiredArray(const nlohmann::json& object, const char* key, const std::string& where) {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_array()) throw std::invalid_argument(where + " needs the array \"" + key + "\"");
  return *found;
}

ShopProductJson ProductFromJson(const nlohmann::json& value, const std::string& where) {
  if (!value.is_object()) throw std::invalid_argument(where + " is a JSON object");
  ShopProductJson product;
  product.Id = StringOr(value, "pid", where);
  product.DiscountId = StringOr(value, "dpid", where);
  product.Icon = StringOr(value, "pi", where);
  product.Tag = StringOr(value, "tg", where);
  product.Key = StringOr(value, "pk", where);
  try {
    product.Bonus = engine::io::ReadJsonIntegerMemberOr<int32_t>(value, "pb", 0);
  } catch (const nlohmann::json::exception&) {
    throw std::invalid_argument(where + ": \"pb\" must be a 32-bit integer");
  }
  product.IsPack = BoolOr(value, "pip", where);
  product.IsTwoForOne = BoolOr(value, "pitfo", where);
  for (const nlohmann::json& content : RequiredArray(value, "pc", where)) {
    try {
      product.Contents.push_back(::Rewardables::RewardableJson::FromJson(content));
    } catch (const std::invalid_argument& error) {
      throw std::invalid_argument(where + ": " + error.what());
    }
  }
  return product;
}

const Currencies::Currency* AsCurrency(const ::Rewardables::RewardablePtr& content) {
  return dynamic_cast<const Currencies::Currency*>(content.get());
}

}  // namespace

std::string StopAdsProductId() { return Fixed(".stopads"); }
std::string PremiumDailyRewardProductId() { return Fixed(".premiumdailyreward"); }
std::string TreasureChestProductId() { return Fixed(".treasure.chest"); }
std::string InfiniteHourglassProductId() { return Fixed(".infinite_hourglass"); }

ShopRemoteConfigurationJson ShopRemoteConfigurationJson::Parse(std::string_view text) {
  const nlohmann::json json = engine::io::ParseJson(text);
  if (!json.is_object()) throw std::invalid_argument("a shop catalogue is a JSON object");
  ShopRemoteConfigurationJson parsed;
  const nlohmann::json& products = RequiredArray(json, "p", "the catalogue");
  for (size_t i = 0; i < products.size(); ++i) {
    parsed.Products.push_back(ProductFromJson(products[i], "offer " + std::to_string(i + 1)));
  }
  for (const nlohmann::json& id : RequiredArray(json, "sp", "the catalogue")) {
    if (!id.is_string()) throw std::invalid_argument("the catalogue: a starter pack is a product id string");
    parsed.StarterPacks.push_back(id.get<std::string>());
  }
  return parsed;
}

std::string ShopRemoteConfigurationJson::ToText() const {
  nlohmann::ordered_json products = nlohmann::ordered_json::array();
  for (const ShopProductJson& p : Products) {
    nlohmann::ordered_json contents = nlohmann::ordered_json::array();
    for (const auto& content : p.Contents) contents.push_back(content.ToJson());
    products.push_back({{"pid", p.Id}, {"dpid", p.DiscountId}, {"pi", p.Icon}, {"tg", p.Tag}, {"pk", p.Key},
                        {"pb", p.Bonus}, {"pip", p.IsPack}, {"pitfo", p.IsTwoForOne}, {"pc", std::move(contents)}});
  }
  return nlohmann::ordered_json{{"p", std::move(products)}, {"sp", StarterPacks}}.dump();
}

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
    product->Id = p.Id;
    product->DiscountId = p.DiscountId;
    product->Icon = p.Icon;
    product->Tag = p.Tag;
    product->Key = p.Key;
    product->Bonus = p.Bonus;
    product->IsPack = p.IsPack;
    product->IsTwoForOne = p.IsTwoForOne;
    for (const auto& content : p.Contents) {
      auto built = rewardables.GetRewardable(content.Type, content.Config);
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
    if (granted && granted->GetCurrencyType() == currency) return granted->Amount();
  }
  return std::nullopt;
}

bool ShopRemoteConfiguration::ShowStarterPack(const engine::sdk::IInAppStore& store) const {
  for (const auto& product : Products) {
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
  for (const auto& product : Products) {
    if (!product->DiscountId.empty()) items.push_back({product->DiscountId, ProductType::Consumable});
  }
  return items;
}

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
