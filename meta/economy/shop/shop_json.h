#pragma once
/// The stored forms the shop reads: the catalogue "ShopConfig", the sandbox
/// store's data file and its record of owned products. Each reader throws
/// std::invalid_argument (or the JSON reader's own error) naming the fault.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "meta/rewards/rewardable_json.h"

namespace Lettora::Scripts::Runtime::Shop {

/// What an offer's stored form and the offer itself both hold, as stored.
struct ShopProductDisplay {
  std::string Id;
  std::string DiscountId;
  std::string Icon;
  std::string Tag;
  std::string Key;
  int32_t Bonus = 0;
  bool IsPack = false;
  bool IsTwoForOne = false;
  bool operator==(const ShopProductDisplay&) const = default;
};

struct ShopProductJson : ShopProductDisplay {
  std::vector<::Rewardables::RewardableJson> Contents;
  bool operator==(const ShopProductJson&) const = default;
};

struct ShopRemoteConfigurationJson {
  std::vector<ShopProductJson> Products;
  std::vector<std::string> StarterPacks;
  bool operator==(const ShopRemoteConfigurationJson&) const = default;

  /// Throws std::invalid_argument naming the fault: "p", "sp" and every "pc"
  /// are required; absent members read empty, 0 or false.
  static ShopRemoteConfigurationJson Parse(std::string_view text);
  std::string ToText() const;
};

/// The stored form of the sandbox's data file.
struct SandboxStoreJson {
  struct Product {
    std::string Id;
    double Price = 0;
    std::string PriceText;
    std::string Currency;
    /// "confirm" (the default), "cancel", "fail" or "pending".
    std::string Answer = "confirm";
    bool operator==(const Product&) const = default;
  };
  std::vector<Product> Products;
  bool operator==(const SandboxStoreJson&) const = default;

  /// Throws std::invalid_argument naming the fault.
  static SandboxStoreJson Parse(std::string_view text);
};

/// The record of owned products and of purchases left pending:
/// {"owned":[ids],"pending":[{"id":…,"transaction":…}]}; "pending" may be absent.
struct SandboxOwnedJson {
  struct Pending {
    std::string Id;
    std::string Transaction;
    bool operator==(const Pending&) const = default;
  };
  std::vector<std::string> Owned;
  std::vector<Pending> PendingPurchases;
  static SandboxOwnedJson Parse(std::string_view text);
  std::string ToText() const;
};

}  // namespace Lettora::Scripts::Runtime::Shop
