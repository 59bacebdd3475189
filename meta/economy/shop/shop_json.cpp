/*
 * Turns JSON text into the shop's plain structs and, for the catalogue and the owned record, back
 * into text. Each Parse checks the top level and its required lists, then the entries one by one,
 * and throws at the first fault, so a caller gets a complete result or none. For offers and
 * sandbox products the message carries the place of the fault, such as offer 2, which is passed
 * down to the small readers as where.
 */
#include "meta/economy/shop/shop_json.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/io/json_parse.h"
#include "engine/io/json_read.h"

namespace Lettora::Scripts::Runtime::Shop {
namespace {

// An absent member and an explicit null both read as empty text; a value of another type throws.
// Text below is stricter about null.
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

// Returns a reference into object, so the parsed document must outlive the result. An absent
// member, a null and a non-array all give the same error.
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
    // A fault in one content is thrown again with the offer in front, giving text such as offer 3
    // followed by the reward's own message. One bad content rejects the whole catalogue.
    try {
      product.Contents.push_back(::Rewardables::RewardableJson::FromJson(content));
    } catch (const std::invalid_argument& error) {
      throw std::invalid_argument(where + ": " + error.what());
    }
  }
  return product;
}

// Only an absent member takes the fallback. A null throws, and an empty string is kept as it
// stands, so an empty answer does not become confirm and fails the check on answers.
std::string Text(const nlohmann::json& object, const char* key, const std::string& where, std::string fallback = {}) {
  const auto found = object.find(key);
  if (found == object.end()) return fallback;
  if (!found->is_string()) throw std::invalid_argument(where + ": \"" + key + "\" is a string");
  return found->get<std::string>();
}

}  // namespace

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
  // Started as an array and not as null, so that a catalogue without offers is written with an
  // empty list, which Parse accepts; RequiredArray would refuse a null. The contents of an offer
  // need the same.
  nlohmann::ordered_json products = nlohmann::ordered_json::array();
  for (const ShopProductJson& p : Products) {
    nlohmann::ordered_json contents = nlohmann::ordered_json::array();
    for (const auto& content : p.Contents) contents.push_back(content.ToJson());
    products.push_back({{"pid", p.Id}, {"dpid", p.DiscountId}, {"pi", p.Icon}, {"tg", p.Tag}, {"pk", p.Key},
                        {"pb", p.Bonus}, {"pip", p.IsPack}, {"pitfo", p.IsTwoForOne}, {"pc", std::move(contents)}});
  }
  return nlohmann::ordered_json{{"p", std::move(products)}, {"sp", StarterPacks}}.dump();
}

SandboxStoreJson SandboxStoreJson::Parse(std::string_view text) {
  const nlohmann::json json = engine::io::ParseJson(text);
  if (!json.is_object()) throw std::invalid_argument("the sandbox store is a JSON object");
  const auto products = json.find("products");
  if (products == json.end() || !products->is_array()) throw std::invalid_argument("the sandbox store needs \"products\"");
  SandboxStoreJson parsed;
  for (size_t i = 0; i < products->size(); ++i) {
    const nlohmann::json& p = (*products)[i];
    const std::string where = "product " + std::to_string(i + 1);
    if (!p.is_object()) throw std::invalid_argument(where + " is a JSON object");
    Product product;
    product.Id = Text(p, "id", where);
    // Catches an absent id as well, because Text gives an empty string for it.
    if (product.Id.empty()) throw std::invalid_argument(where + " needs its \"id\"");
    const auto price = p.find("price");
    // The comparison is negated so that a value which is not a number in the floating-point sense
    // fails too. A price of exactly 0 passes.
    if (price == p.end() || !price->is_number() || !(price->get<double>() >= 0)) {
      throw std::invalid_argument(where + ": \"price\" is a number of at least 0");
    }
    product.Price = price->get<double>();
    product.PriceText = Text(p, "priceText", where);
    product.Currency = Text(p, "currency", where);
    product.Answer = Text(p, "answer", where, "confirm");
    if (product.Answer != "confirm" && product.Answer != "cancel" && product.Answer != "fail" && product.Answer != "pending") {
      throw std::invalid_argument(where + ": \"answer\" is confirm, cancel, fail or pending");
    }
    parsed.Products.push_back(std::move(product));
  }
  return parsed;
}

SandboxOwnedJson SandboxOwnedJson::Parse(std::string_view text) {
  const nlohmann::json json = engine::io::ParseJson(text);
  // A document that is not an object gets json.end(), so the next line rejects it together with a
  // missing member. From there on json is known to be an object.
  const auto owned = json.is_object() ? json.find("owned") : json.end();
  if (owned == json.end() || !owned->is_array()) throw std::invalid_argument("the owned products need \"owned\"");
  SandboxOwnedJson parsed;
  for (const nlohmann::json& id : *owned) {
    if (!id.is_string()) throw std::invalid_argument("an owned product is a product id string");
    parsed.Owned.push_back(id.get<std::string>());
  }
  const auto pending = json.find("pending");
  // Records without pending purchases are written without this member, so its absence is a normal
  // case, while a null is refused.
  if (pending == json.end()) return parsed;
  if (!pending->is_array()) throw std::invalid_argument("\"pending\" is a list");
  for (const nlohmann::json& entry : *pending) {
    const auto id = entry.is_object() ? entry.find("id") : entry.end();
    const auto transaction = entry.is_object() ? entry.find("transaction") : entry.end();
    if (id == entry.end() || !id->is_string() || transaction == entry.end() || !transaction->is_string()) {
      throw std::invalid_argument("a pending purchase needs its \"id\" and \"transaction\" strings");
    }
    parsed.PendingPurchases.push_back({id->get<std::string>(), transaction->get<std::string>()});
  }
  return parsed;
}

std::string SandboxOwnedJson::ToText() const {
  nlohmann::ordered_json json{{"owned", Owned}};
  if (!PendingPurchases.empty()) {
    // The reference stays valid because no further member is added to json while it is in use;
    // ordered_json keeps its members in a vector, which may move them as it grows.
    auto& pending = json["pending"] = nlohmann::ordered_json::array();
    for (const auto& p : PendingPurchases) pending.push_back({{"id", p.Id}, {"transaction", p.Transaction}});
  }
  return json.dump();
}

}  // namespace Lettora::Scripts::Runtime::Shop
