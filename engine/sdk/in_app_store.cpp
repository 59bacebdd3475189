#include "engine/sdk/in_app_store.h"

#include <utility>

namespace engine::sdk {

std::string_view ToString(PurchaseFailureReason reason) {
  switch (reason) {
    case PurchaseFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending: return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
    case PurchaseFailureReason::SignatureInvalid: return "SignatureInvalid";
    case PurchaseFailureReason::UserCancelled: return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined: return "PaymentDeclined";
    case PurchaseFailureReason::DuplicateTransaction: return "DuplicateTransaction";
    case PurchaseFailureReason::Unknown: return "Unknown";
  }
  return "Unknown";
}

std::string_view ToString(RestoreFailureReason reason) {
  switch (reason) {
    case RestoreFailureReason::NoInternet: return "NoInternet";
    case RestoreFailureReason::RestoreError: return "RestoreError";
    case RestoreFailureReason::PlatformNotSupported: return "PlatformNotSupported";
  }
  return "RestoreError";
}

void RecordingInAppStore::SetCatalogue(std::vector<StoreProduct> products) {
  catalogue_.clear();
  for (auto& product : products) {
    std::string id = product.id;
    catalogue_.insert_or_assign(std::move(id), std::move(product));
  }
}

void RecordingInAppStore::SetPurchaseOutcome(std::string_view productId, PurchaseOutcome outcome) {
  outcomes_.insert_or_assign(std::string(productId), outcome);
}

void RecordingInAppStore::Initialize(const std::vector<ProductDefinition>& products, std::function<void(bool)> done) {
  initializeCalls_.push_back(products);
  if (!initializeAnswers_) return;
  answers_.Post([this, products, done = std::move(done)] {
    for (const auto& definition : products) defined_.insert_or_assign(definition.id, definition.type);
    bool anyKnown = false;
    for (const auto& definition : products) anyKnown = anyKnown || catalogue_.count(definition.id) > 0;
    initialized_ = initialized_ || anyKnown;
    done(anyKnown);
  });
}

std::optional<StoreProduct> RecordingInAppStore::Product(std::string_view id) const {
  if (!initialized_) return std::nullopt;
  const auto definition = defined_.find(id);
  const auto known = catalogue_.find(id);
  if (definition == defined_.end() || known == catalogue_.end()) return std::nullopt;
  StoreProduct product = known->second;
  product.type = definition->second;
  return product;
}

void RecordingInAppStore::Fail(const std::string& productId, PurchaseFailureReason reason) {
  answers_.Post([this, productId, reason] { failed_.OnNext({productId, Product(productId), reason}); });
}

void RecordingInAppStore::Purchase(std::string_view productId) {
  const std::string id(productId);
  purchaseCalls_.push_back(id);
  if (!initialized_) return Fail(id, PurchaseFailureReason::PurchasingUnavailable);
  if (pending_) return Fail(id, PurchaseFailureReason::ExistingPurchasePending);
  const std::optional<StoreProduct> product = Product(id);
  if (!product) return Fail(id, PurchaseFailureReason::ProductUnavailable);
  if (product->type != ProductType::Consumable && HasPurchased(id)) {
    return Fail(id, PurchaseFailureReason::DuplicateTransaction);
  }
  const auto outcome = outcomes_.find(id);
  const PurchaseOutcome chosen = outcome == outcomes_.end() ? PurchaseOutcome{} : outcome->second;
  pending_ = true;
  if (chosen.neverAnswers) return;
  answers_.Post([this, id, chosen, product = *product] {
    pending_ = false;
    if (chosen.failure) {
      failed_.OnNext({id, product, *chosen.failure});
      return;
    }
    const std::string transaction = transactionPrefix_ + std::to_string(++transactions_);
    if (chosen.leftPending) {
      waiting_.push_back({product, transaction});
      leftPending_.OnNext(waiting_.back());
      return;
    }
    if (product.type != ProductType::Consumable) owned_.insert(id);
    purchased_.OnNext({product, transaction, test_, false});
  });
}

void RecordingInAppStore::CompletePendingPurchases() {
  answers_.Post([this] {
    auto approved = std::move(waiting_);
    waiting_.clear();
    for (auto& purchase : approved) {
      // The product as the store knows it now; one no longer sold is still delivered as it was bought.
      StoreProduct product = Product(purchase.product.id).value_or(purchase.product);
      if (product.type != ProductType::Consumable) owned_.insert(product.id);
      purchased_.OnNext({product, purchase.transactionId, test_, false});
    }
  });
}

void RecordingInAppStore::RestorePurchases(std::function<void(std::optional<RestoreFailureReason>)> done) {
  ++restoreCalls_;
  answers_.Post([this, done = std::move(done), failure = restoreFailure_] {
    if (!failure) {
      const std::set<std::string> owned = owned_;  // a subscriber may buy meanwhile
      for (const auto& id : owned) {
        std::optional<StoreProduct> product = Product(id);
        if (!product) continue;
        purchased_.OnNext({*product, transactionPrefix_ + std::to_string(++transactions_), test_, true});
      }
    }
    done(failure);
  });
}

}  // namespace engine::sdk
