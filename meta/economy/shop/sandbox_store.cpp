#include "meta/economy/shop/sandbox_store.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/json_parse.h"

namespace Lettora::Scripts::Runtime::Shop {
namespace {

using engine::sdk::PurchaseFailureReason;

std::string Text(const nlohmann::json& object, const char* key, const std::string& where, std::string fallback = {}) {
  const auto found = object.find(key);
  if (found == object.end()) return fallback;
  if (!found->is_string()) throw std::invalid_argument(where + ": \"" + key + "\" is a string");
  return found->get<std::string>();
}

engine::sdk::RecordingInAppStore::PurchaseOutcome OutcomeOf(const std::string& answer) {
  if (answer == "cancel") return {PurchaseFailureReason::UserCancelled, false};
  if (answer == "fail") return {PurchaseFailureReason::PaymentDeclined, false};
  if (answer == "pending") return {std::nullopt, true};
  return {};
}

}  // namespace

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
    if (product.Id.empty()) throw std::invalid_argument(where + " needs its \"id\"");
    const auto price = p.find("price");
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
  const auto owned = json.is_object() ? json.find("owned") : json.end();
  if (owned == json.end() || !owned->is_array()) throw std::invalid_argument("the owned products need \"owned\"");
  SandboxOwnedJson parsed;
  for (const nlohmann::json& id : *owned) {
    if (!id.is_string()) throw std::invalid_argument("an owned product is a product id string");
    parsed.Owned.push_back(id.get<std::string>());
  }
  return parsed;
}

std::string SandboxOwnedJson::ToText() const { return nlohmann::ordered_json{{"owned", Owned}}.dump(); }

SandboxInAppStore::SandboxInAppStore(engine::core::FrameLoop& loop, std::shared_ptr<engine::io::IAssetLoader> assets,
                                     std::filesystem::path dataFolder)
    : inner(loop), assets(std::move(assets)), ownedPath(dataFolder.empty() ? dataFolder : dataFolder / kOwnedFile) {
  ReadOwned();
  remembering = inner.Purchased().Subscribe([this](const engine::sdk::StorePurchase& purchase) { Remember(purchase); });
}

void SandboxInAppStore::Initialize(const std::vector<engine::sdk::ProductDefinition>& products,
                                   std::function<void(bool)> done) {
  if (loading) {
    inner.Initialize(products, std::move(done));
    return;
  }
  loading = assets->LoadAsync(kAssetKey);
  loading->OnCompleted([this, products, done = std::move(done)](engine::io::AssetHandle& handle) mutable {
    if (!handle.Succeeded()) {
      engine::core::Log::Error(std::string("[SandboxStore] ") + kAssetKey + ": " + handle.Error());
    } else {
      try {
        Configure(SandboxStoreJson::Parse(handle.Text()));
      } catch (const std::exception& error) {
        engine::core::Log::Error(std::string("[SandboxStore] ") + kAssetKey + ": " + error.what());
      }
    }
    handle.Release();
    inner.Initialize(products, std::move(done));
  });
}

void SandboxInAppStore::Configure(const SandboxStoreJson& data) {
  std::vector<engine::sdk::StoreProduct> products;
  for (const auto& p : data.Products) {
    engine::sdk::StoreProduct product;
    product.id = p.Id;
    product.storeSpecificId = "sandbox." + p.Id;
    product.localizedPrice = p.Price;
    product.localizedPriceString = p.PriceText;
    product.isoCurrencyCode = p.Currency;
    products.push_back(std::move(product));
    inner.SetPurchaseOutcome(p.Id, OutcomeOf(p.Answer));
  }
  inner.SetCatalogue(std::move(products));
  inner.SetTestEnvironment(true);
}

void SandboxInAppStore::ReadOwned() {
  if (ownedPath.empty()) return;
  auto text = engine::io::ReadTextFile(ownedPath);
  if (!text) return;  // nothing bought yet
  try {
    owned = SandboxOwnedJson::Parse(text.Value()).Owned;
  } catch (const std::exception& error) {
    std::filesystem::path kept = ownedPath;
    kept += ".bak";
    std::error_code ignored;
    std::filesystem::rename(ownedPath, kept, ignored);
    engine::core::Log::Error("[SandboxStore] " + ownedPath.filename().string() + ": " + error.what() + "; kept as " +
                             kept.filename().string());
    owned.clear();
  }
  for (const auto& id : owned) inner.SetOwned(id);
}

void SandboxInAppStore::Remember(const engine::sdk::StorePurchase& purchase) {
  if (ownedPath.empty() || purchase.product.type == engine::sdk::ProductType::Consumable) return;
  if (std::find(owned.begin(), owned.end(), purchase.product.id) != owned.end()) return;
  owned.push_back(purchase.product.id);
  const auto written = engine::io::WriteTextFileAtomically(ownedPath, SandboxOwnedJson{owned}.ToText());
  if (!written) engine::core::Log::Error("[SandboxStore] " + ownedPath.filename().string() + " was not written");
}

}  // namespace Lettora::Scripts::Runtime::Shop
