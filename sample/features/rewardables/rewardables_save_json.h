#pragma once
/// The file "rewardables.json" of the sample: the running bonus discount and
/// free product, each with its end as a local date and time with its offset,
/// {"BonusDiscount":{"EndDate":…,"Duration":1,"DiscountAmount":50},"FreeProduct":null}.

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/clocks.h"
#include "engine/core/date_time.h"

namespace SampleGame::Scripts::Rewardables {

/// 0 for a missing key; std::invalid_argument naming the key for a value that is not a 32-bit integer.
int32_t Int32At(const nlohmann::json& part, const char* key);

struct BonusDiscountSaveJson {
  engine::core::DateTime EndDate;
  int32_t Duration = 0;
  int32_t DiscountAmount = 0;
  bool operator==(const BonusDiscountSaveJson&) const = default;
};

struct FreeProductSaveJson {
  engine::core::DateTime EndDate;
  int32_t Duration = 0;
  int32_t Amount = 0;
  bool operator==(const FreeProductSaveJson&) const = default;
};

struct RewardablesSaveJson {
  std::optional<BonusDiscountSaveJson> BonusDiscount;
  std::optional<FreeProductSaveJson> FreeProduct;
  bool operator==(const RewardablesSaveJson&) const = default;

  /// A missing or null part reads as none; dates are read in `zone`. Throws
  /// nlohmann's parse_error for text that is not JSON, and
  /// std::invalid_argument, naming the fault, for anything else that is not the
  /// layout above (numbers are 32-bit integers, dates ISO 8601 texts).
  static RewardablesSaveJson Parse(std::string_view text, const engine::core::ITimeZone& zone);
  std::string ToText(const engine::core::ITimeZone& zone) const;
};

}  // namespace SampleGame::Scripts::Rewardables
