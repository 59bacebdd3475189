/*
 * Sells from a packaged data file by steering a recording store, and keeps what was bought across
 * runs in a small JSON record. The constructor reads that record and then subscribes to the inner
 * store, so purchases it reports pass through Remember or RememberPending into Write. Initialize
 * loads the data file, lets Configure pass on products and answers, and starts the inner store
 * only after that. `owned` and `pending` mirror the record, while `pendingAtStart` is a copy used
 * up once the store is ready. With an empty data folder the record is neither read nor written.
 */
#include "meta/economy/shop/sandbox_store.h"

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/json_parse.h"

namespace Lettora::Scripts::Runtime::Shop {
namespace {

using engine::sdk::PurchaseFailureReason;

// "confirm" has no line of its own: it falls through to the default outcome, as an empty word
// does. Unknown words are already refused by SandboxStoreJson::Parse.
engine::sdk::RecordingInAppStore::PurchaseOutcome OutcomeOf(const std::string& answer) {
  if (answer == "cancel") return {PurchaseFailureReason::UserCancelled, false};
  if (answer == "fail") return {PurchaseFailureReason::PaymentDeclined, false};
  if (answer == "pending") return {std::nullopt, false, true};
  return {};
}

}  // namespace

// These are the same words the data file uses for its answers. The switch has no default, so a
// compiler can warn when a new enumerator is left out.
std::string_view ToString(SandboxAnswer answer) {
  switch (answer) {
    case SandboxAnswer::Confirm: return "confirm";
    case SandboxAnswer::Cancel: return "cancel";
    case SandboxAnswer::Fail: return "fail";
    case SandboxAnswer::Pending: return "pending";
  }
  // Reached only by a value outside the enum, such as one cast from a number.
  return "?";
}

// An empty folder has to stay an empty path: joined with kOwnedFile it would name a file in the
// working directory, and the `ownedPath.empty()` checks would no longer switch the record off.
SandboxInAppStore::SandboxInAppStore(engine::core::FrameLoop& loop, std::shared_ptr<engine::io::IAssetLoader> assets,
                                     std::filesystem::path dataFolder)
    : inner(loop), assets(std::move(assets)), ownedPath(dataFolder.empty() ? dataFolder : dataFolder / kOwnedFile) {
  // A transaction id of an earlier run, completed now, must not be taken for one of this run's.
  const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch());
  // Counts the stores of this process, so two made in the same millisecond still differ: at 5000
  // ms they get "sandbox-5000-1-" and "sandbox-5000-2-".
  static int stores = 0;
  inner.SetTransactionPrefix("sandbox-" + std::to_string(now.count()) + "-" + std::to_string(++stores) + "-");
  // Comes before the subscriptions: a Write made while `owned` and `pending` are still unread
  // would replace the record with empty lists.
  ReadOwned();
  remembering.Add(inner.Purchased().Subscribe([this](const engine::sdk::StorePurchase& purchase) { Remember(purchase); }));
  remembering.Add(
      inner.PurchaseLeftPending().Subscribe([this](const engine::sdk::PendingPurchase& purchase) { RememberPending(purchase); }));
}

void SandboxInAppStore::Initialize(const std::vector<engine::sdk::ProductDefinition>& products,
                                   std::function<void(bool)> done) {
  // `loading` is set by the first call and never cleared, so the data file is read once per store
  // and later calls go straight to the inner store.
  if (loading) {
    inner.Initialize(products, std::move(done));
    return;
  }
  loading = assets->LoadAsync(kAssetKey);
  // `products` is captured by copy because the caller's list may be gone when the load completes;
  // `mutable` allows `done` to be moved on.
  loading->OnCompleted([this, products, done = std::move(done)](engine::io::AssetHandle& handle) mutable {
    // Neither failure returns early. The inner store is still initialized, without a catalogue, so
    // that `done` is called with false.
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
    inner.Initialize(products, [this, done = std::move(done)](bool ready) {
      // The caller hears that the store is ready before purchases of an earlier run arrive. If it
      // is not ready, `pendingAtStart` and the record keep them for another start.
      done(ready);
      if (!ready || pendingAtStart.empty()) return;
      for (const auto& stored : pendingAtStart) {
        // A product no longer on sale still completes: it gets default values and its stored id.
        engine::sdk::StoreProduct product = inner.Product(stored.Id).value_or(engine::sdk::StoreProduct{});
        product.id = stored.Id;
        // The stored transaction is handed back unchanged, since Remember finds the entry to
        // remove by it.
        inner.AddPendingPurchase({product, stored.Transaction});
      }
      // Emptied so that another Initialize does not add the same purchases again; `pending` keeps
      // them until Remember sees each one bought.
      pendingAtStart.clear();
      inner.CompletePendingPurchases();
    });
  });
}

// "coins" becomes the store id "sandbox.coins". The product type is not set here but follows from
// the definitions given to Initialize.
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
    // Kept beside the inner store's outcome, which PurchaseAnswered overwrites for a moment and
    // must be able to put back.
    fileAnswers[p.Id] = OutcomeOf(p.Answer);
  }
  inner.SetCatalogue(std::move(products));
  inner.SetTestEnvironment(true);
}

void SandboxInAppStore::PurchaseAnswered(std::string_view productId, SandboxAnswer answer) {
  using Outcome = engine::sdk::RecordingInAppStore::PurchaseOutcome;
  // Stays at its default for Confirm, which therefore overrides a "fail" in the data file: a
  // confirmed "declined" is bought.
  Outcome chosen;
  if (answer == SandboxAnswer::Cancel) chosen = {PurchaseFailureReason::UserCancelled, false};
  if (answer == SandboxAnswer::Fail) chosen = {PurchaseFailureReason::PaymentDeclined, false};
  if (answer == SandboxAnswer::Pending) chosen = {std::nullopt, false, true};
  // The recording store reads the outcome when it is asked: the data file's answer is put back at once.
  inner.SetPurchaseOutcome(productId, chosen);
  inner.Purchase(productId);
  const auto file = fileAnswers.find(productId);
  // A product without an entry goes back to the default, so the tester's answer never lasts beyond
  // this one purchase.
  inner.SetPurchaseOutcome(productId, file == fileAnswers.end() ? Outcome{} : file->second);
}

bool SandboxInAppStore::AllowsPending(std::string_view productId) const {
  const auto file = fileAnswers.find(productId);
  return file != fileAnswers.end() && file->second.leftPending;
}

bool SandboxInAppStore::AsksTester(std::string_view productId) const {
  if (!inner.IsInitialized() || inner.PurchasePending()) return false;
  const auto product = inner.Product(productId);
  // A consumable can be asked for again and again; other types only until they are owned.
  return product && (product->type == engine::sdk::ProductType::Consumable || !inner.HasPurchased(productId));
}

void SandboxInAppStore::ReadOwned() {
  if (ownedPath.empty()) return;
  auto text = engine::io::ReadTextFile(ownedPath);
  if (!text) return;  // nothing bought yet
  try {
    SandboxOwnedJson record = SandboxOwnedJson::Parse(text.Value());
    owned = std::move(record.Owned);
    pending = std::move(record.PendingPurchases);
    // Copied after the move above, as `pending` holds the entries only from then on.
    pendingAtStart = pending;
  } catch (const std::exception& error) {
    std::filesystem::path kept = ownedPath;
    // Appends to the whole name, giving "sandbox_store_owned.json.bak". Left in place, the damaged
    // record would be overwritten by the next Write.
    kept += ".bak";
    std::error_code ignored;
    std::filesystem::rename(ownedPath, kept, ignored);
    engine::core::Log::Error("[SandboxStore] " + ownedPath.filename().string() + ": " + error.what() + "; kept as " +
                             kept.filename().string());
    owned.clear();
    pending.clear();
  }
  for (const auto& id : owned) inner.SetOwned(id);
}

// Handles new, completed and restored purchases alike. A restored product is already in `owned`,
// so it changes nothing and causes no write.
void SandboxInAppStore::Remember(const engine::sdk::StorePurchase& purchase) {
  if (ownedPath.empty()) return;
  // Matched by transaction and not by product, because one product can be pending several times.
  const auto was = std::find_if(pending.begin(), pending.end(),
                                [&](const SandboxOwnedJson::Pending& p) { return p.Transaction == purchase.transactionId; });
  bool changed = was != pending.end();
  // The erase invalidates `was`; from here on `changed` carries the result.
  if (changed) pending.erase(was);
  if (purchase.product.type != engine::sdk::ProductType::Consumable &&
      std::find(owned.begin(), owned.end(), purchase.product.id) == owned.end()) {
    owned.push_back(purchase.product.id);
    changed = true;
  }
  if (changed) Write();
}

void SandboxInAppStore::RememberPending(const engine::sdk::PendingPurchase& purchase) {
  engine::core::Log::Info("[SandboxStore] the purchase of " + purchase.product.id + " is left pending");
  if (ownedPath.empty()) return;
  // Added without a search for duplicates: two pending purchases of one product are two entries
  // with their own transactions.
  pending.push_back({purchase.product.id, purchase.transactionId});
  Write();
}

// Writes both lists in full each time. After a failed write they stay in memory, so the next
// successful one includes the lost change.
void SandboxInAppStore::Write() {
  SandboxOwnedJson record;
  record.Owned = owned;
  record.PendingPurchases = pending;
  const auto written = engine::io::WriteTextFileAtomically(ownedPath, record.ToText());
  if (!written) engine::core::Log::Error("[SandboxStore] " + ownedPath.filename().string() + " was not written");
}

}  // namespace Lettora::Scripts::Runtime::Shop
