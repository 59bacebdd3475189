#pragma once
/// The in-app purchase store: initialised with the game's product ids, then
/// prices and texts by product, purchases and restores whose results arrive
/// as events, the record of what the player owns, and the store's
/// subscription page. Desktop build: the recording stand-in knows only the
/// products a test or the desktop set-up gives it, and records every call.

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/rx/basic_sources.h"
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"
#include "engine/sdk/main_thread_answers.h"

namespace engine::sdk {

enum class ProductType { Consumable, NonConsumable, Subscription };

/// What the game sells, as it names it.
struct ProductDefinition {
  std::string id;
  ProductType type = ProductType::Consumable;
  bool operator==(const ProductDefinition&) const = default;
};

/// A product as the store knows it, in the player's locale and currency.
struct StoreProduct {
  std::string id;
  std::string storeSpecificId;
  ProductType type = ProductType::Consumable;
  double localizedPrice = 0;
  std::string localizedPriceString;
  std::string isoCurrencyCode;
  std::string localizedTitle;
  std::string localizedDescription;
  bool operator==(const StoreProduct&) const = default;
};

struct StorePurchase {
  StoreProduct product;
  std::string transactionId;
  /// A purchase made in the store's test environment.
  bool test = false;
  /// Re-delivered by RestorePurchases rather than bought now.
  bool restored = false;
  bool operator==(const StorePurchase&) const = default;
};

/// A purchase the store took that waits for an approval outside the game (a
/// parent, a bank): nothing is granted yet. It arrives later as a Purchased
/// event with the same transaction id, at the latest at the next start.
struct PendingPurchase {
  StoreProduct product;
  std::string transactionId;
  bool operator==(const PendingPurchase&) const = default;
};

/// The names are the game's text keys: keep them.
enum class PurchaseFailureReason {
  PurchasingUnavailable,
  ExistingPurchasePending,
  ProductUnavailable,
  SignatureInvalid,
  UserCancelled,
  PaymentDeclined,
  DuplicateTransaction,
  Unknown,
};
std::string_view ToString(PurchaseFailureReason reason);

struct PurchaseFailure {
  std::string productId;
  /// Absent when the store does not know the product.
  std::optional<StoreProduct> product;
  PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
  bool operator==(const PurchaseFailure&) const = default;
};

enum class RestoreFailureReason { NoInternet, RestoreError, PlatformNotSupported };
std::string_view ToString(RestoreFailureReason reason);

class IInAppStore {
 public:
  virtual ~IInAppStore() = default;
  /// `done(true)` once products can be bought; runs once, on the main thread, after the call.
  virtual void Initialize(const std::vector<ProductDefinition>& products, std::function<void(bool)> done) = 0;
  virtual bool IsInitialized() const = 0;
  /// A product of the initialised list that the store knows.
  virtual std::optional<StoreProduct> Product(std::string_view id) const = 0;
  /// The purchase record: the player owns the product (non-consumables and
  /// subscriptions; a consumable is used up when bought).
  virtual bool HasPurchased(std::string_view id) const = 0;
  /// The answer comes as one Purchased or PurchaseFailed event, later.
  virtual void Purchase(std::string_view productId) = 0;
  /// Each owned product comes again as a Purchased event marked restored,
  /// then `done` runs with no reason (success) or the failure's reason.
  virtual void RestorePurchases(std::function<void(std::optional<RestoreFailureReason>)> done) = 0;
  virtual void OpenSubscriptionManagement() = 0;
  virtual rx::Observable<StorePurchase> Purchased() const = 0;
  virtual rx::Observable<PurchaseFailure> PurchaseFailed() const = 0;
  /// A purchase left pending: the answer to that Purchase call for now.
  virtual rx::Observable<PendingPurchase> PurchaseLeftPending() const { return rx::Never<PendingPurchase>(); }
};

/// A store without a server. Initialisation succeeds when it knows at least
/// one of the products asked for (SetCatalogue); a purchase answers the
/// outcome set for it (success by default) at the next dispatch; while one
/// purchase waits, another fails with ExistingPurchasePending; an owned
/// non-consumable or subscription fails with DuplicateTransaction. A purchase
/// set to be left pending is reported so at the next dispatch and waits,
/// without blocking others, until CompletePendingPurchases. Main thread only.
class RecordingInAppStore final : public IInAppStore {
 public:
  /// Success, a failure reason, or no answer at all.
  struct PurchaseOutcome {
    std::optional<PurchaseFailureReason> failure;
    bool neverAnswers = false;
    bool leftPending = false;
  };

  explicit RecordingInAppStore(core::FrameLoop& loop) : answers_(loop) {}

  void Initialize(const std::vector<ProductDefinition>& products, std::function<void(bool)> done) override;
  bool IsInitialized() const override { return initialized_; }
  std::optional<StoreProduct> Product(std::string_view id) const override;
  bool HasPurchased(std::string_view id) const override { return owned_.find(std::string(id)) != owned_.end(); }
  void Purchase(std::string_view productId) override;
  void RestorePurchases(std::function<void(std::optional<RestoreFailureReason>)> done) override;
  void OpenSubscriptionManagement() override { ++subscriptionPageOpens_; }
  rx::Observable<StorePurchase> Purchased() const override { return purchased_.AsObservable(); }
  rx::Observable<PurchaseFailure> PurchaseFailed() const override { return failed_.AsObservable(); }
  rx::Observable<PendingPurchase> PurchaseLeftPending() const override { return leftPending_.AsObservable(); }

  /// Each purchase left pending is approved: Purchased at the next dispatch, in the order they were made.
  void CompletePendingPurchases();
  /// A purchase left pending in an earlier run (its product must be in the catalogue to complete).
  void AddPendingPurchase(PendingPurchase purchase) { waiting_.push_back(std::move(purchase)); }
  const std::vector<PendingPurchase>& PendingPurchases() const { return waiting_; }

  // --- Set by a test or the desktop set-up ---
  /// The products the store knows, with their prices; the type comes from the initialised list.
  void SetCatalogue(std::vector<StoreProduct> products);
  void SetPurchaseOutcome(std::string_view productId, PurchaseOutcome outcome);
  void SetRestoreFailure(std::optional<RestoreFailureReason> failure) { restoreFailure_ = failure; }
  /// Purchases from now on are marked as test purchases.
  void SetTestEnvironment(bool test) { test_ = test; }
  /// The player owned the product before this run.
  void SetOwned(std::string_view productId) { owned_.insert(std::string(productId)); }
  void SetInitializeAnswers(bool answers) { initializeAnswers_ = answers; }
  /// The start of this run's transaction ids, so that they differ from an earlier run's.
  void SetTransactionPrefix(std::string prefix) { transactionPrefix_ = std::move(prefix); }

  // --- What was asked ---
  const std::vector<std::vector<ProductDefinition>>& InitializeCalls() const { return initializeCalls_; }
  const std::vector<std::string>& PurchaseCalls() const { return purchaseCalls_; }
  size_t RestoreCalls() const { return restoreCalls_; }
  int SubscriptionPageOpens() const { return subscriptionPageOpens_; }
  /// A purchase asked for and not answered yet.
  bool PurchasePending() const { return pending_; }

 private:
  void Fail(const std::string& productId, PurchaseFailureReason reason);

  MainThreadAnswers answers_;
  std::map<std::string, StoreProduct, std::less<>> catalogue_;
  std::map<std::string, ProductType, std::less<>> defined_;
  std::map<std::string, PurchaseOutcome, std::less<>> outcomes_;
  std::set<std::string> owned_;
  std::optional<RestoreFailureReason> restoreFailure_;
  std::vector<std::vector<ProductDefinition>> initializeCalls_;
  std::vector<std::string> purchaseCalls_;
  size_t restoreCalls_ = 0;
  int subscriptionPageOpens_ = 0;
  int transactions_ = 0;
  std::string transactionPrefix_ = "recording-transaction-";
  bool initialized_ = false;
  bool initializeAnswers_ = true;
  bool pending_ = false;
  bool test_ = false;
  rx::Subject<StorePurchase> purchased_;
  rx::Subject<PurchaseFailure> failed_;
  rx::Subject<PendingPurchase> leftPending_;
  std::vector<PendingPurchase> waiting_;
};

}  // namespace engine::sdk
