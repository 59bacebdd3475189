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

engine::sdk::RecordingInAppStore::PurchaseOutcome OutcomeOf(const std::string& answer) {
  if (answer == "cancel") return {PurchaseFailureReason::UserCancelled, false};
  if (answer == "fail") return {PurchaseFailureReason::PaymentDeclined, false};
  if (answer == "pending") return {std::nullopt, true};
  return {};
}

}  // namespace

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
