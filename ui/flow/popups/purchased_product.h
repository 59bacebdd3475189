#pragma once
/// The value the in-app store's purchase layer emits once for every completed
/// purchase. The popup library only notes that one arrived.

#include <string>

#include "engine/sdk/in_app_store.h"

namespace Shop {

struct PurchasedProduct {
  /// The product as bought: its localised price, currency code and transaction id.
  engine::sdk::StorePurchase Product;
  /// The store environment the purchase was made in.
  std::string Environment;
  bool operator==(const PurchasedProduct&) const = default;
};

}  // namespace Shop
