#pragma once
/// The store of this platform, as stores offer it to developers: a sandbox.
/// Its products, local prices and the answer each purchase gets (confirm,
/// cancel, fail, pending) come from the packaged data file "SandboxStore",
/// unless a tester answers in the sandbox's sheet (sandbox_purchase_dialog.h);
/// the products the player owns (non-consumables) are remembered in the data
/// folder so that a restore gives them back. A purchase left pending is
/// remembered there too and completes at the next start, once the store is
/// ready, as an approval given while the game was closed. No network. Main
/// thread only.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/frame_loop.h"
#include "engine/io/assets.h"
#include "engine/sdk/in_app_store.h"
#include "meta/economy/shop/shop_json.h"

namespace Lettora::Scripts::Runtime::Shop {

/// What a tester answers in the sandbox's sheet.
enum class SandboxAnswer { Confirm, Cancel, Fail, Pending };
std::string_view ToString(SandboxAnswer answer);

class SandboxInAppStore final : public engine::sdk::IInAppStore {
 public:
  static constexpr const char* kAssetKey = "SandboxStore";
  static constexpr const char* kOwnedFile = "sandbox_store_owned.json";

  /// `dataFolder` empty: nothing is remembered.
  SandboxInAppStore(engine::core::FrameLoop& loop, std::shared_ptr<engine::io::IAssetLoader> assets,
                    std::filesystem::path dataFolder);

  /// Reads the data file first; a file that fails leaves a store that knows nothing (done(false)).
  void Initialize(const std::vector<engine::sdk::ProductDefinition>& products, std::function<void(bool)> done) override;
  bool IsInitialized() const override { return inner.IsInitialized(); }
  std::optional<engine::sdk::StoreProduct> Product(std::string_view id) const override { return inner.Product(id); }
  bool HasPurchased(std::string_view id) const override { return inner.HasPurchased(id); }
  void Purchase(std::string_view productId) override { inner.Purchase(productId); }
  void RestorePurchases(std::function<void(std::optional<engine::sdk::RestoreFailureReason>)> done) override {
    inner.RestorePurchases(std::move(done));
  }
  void OpenSubscriptionManagement() override { inner.OpenSubscriptionManagement(); }
  engine::rx::Observable<engine::sdk::StorePurchase> Purchased() const override { return inner.Purchased(); }
  engine::rx::Observable<engine::sdk::PurchaseFailure> PurchaseFailed() const override { return inner.PurchaseFailed(); }
  engine::rx::Observable<engine::sdk::PendingPurchase> PurchaseLeftPending() const override {
    return inner.PurchaseLeftPending();
  }
  /// A purchase answered by the tester instead of the data file.
  void PurchaseAnswered(std::string_view productId, SandboxAnswer answer);
  /// The data file lets a purchase of this product be left pending (a way of paying that waits for an approval).
  bool AllowsPending(std::string_view productId) const;
  /// A purchase of it now would reach the tester: the store is ready, knows it, no answer is awaited and it is not
  /// an owned non-consumable (those the store refuses by itself).
  bool AsksTester(std::string_view productId) const;
  /// The purchases left pending are approved now (the debug panel's and the tests' way to it).
  void CompletePendingPurchases() { inner.CompletePendingPurchases(); }
  const std::vector<engine::sdk::PendingPurchase>& PendingPurchases() const { return inner.PendingPurchases(); }

 private:
  void Configure(const SandboxStoreJson& data);
  void ReadOwned();
  void Remember(const engine::sdk::StorePurchase& purchase);
  void RememberPending(const engine::sdk::PendingPurchase& purchase);
  void Write();

  engine::sdk::RecordingInAppStore inner;
  std::shared_ptr<engine::io::IAssetLoader> assets;
  std::filesystem::path ownedPath;
  std::shared_ptr<engine::io::AssetHandle> loading;
  std::vector<std::string> owned;
  /// The data file's answer of each product.
  std::map<std::string, engine::sdk::RecordingInAppStore::PurchaseOutcome, std::less<>> fileAnswers;
  std::vector<SandboxOwnedJson::Pending> pending;
  /// Left pending in an earlier run: completed once the store is ready.
  std::vector<SandboxOwnedJson::Pending> pendingAtStart;
  engine::rx::CompositeDisposable remembering;
};

}  // namespace Lettora::Scripts::Runtime::Shop
