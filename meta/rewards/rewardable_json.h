#pragma once
/// The one stored form of a reward, {"rt": type, "rc": config}, and of a
/// weighted reward, {"rw": reward, "pc": weight}, as every configuration and
/// save that names a reward writes it. The config is kept as compact JSON
/// text so that the registry's factories read it; an absent config is "null".

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "meta/rewards/rewardable_contracts.h"

namespace Rewardables {

struct RewardableJson {
  int32_t Type = 0;
  /// Compact JSON text of the config ("null" when the form has none).
  std::string Config = "null";
  bool operator==(const RewardableJson&) const = default;

  /// Throws std::invalid_argument, naming the fault, for a value that is not
  /// an object or whose "rt" is missing or not a 32-bit integer.
  static RewardableJson FromJson(const nlohmann::json& value);
  static RewardableJson Parse(std::string_view text);
  /// {"rt":Type,"rc":Config}, compact; a "null" config is left out.
  nlohmann::ordered_json ToJson() const;
  std::string ToText() const;
};

struct RewardableProbabilityJson {
  RewardableJson Reward;
  int32_t Percent = 0;
  bool operator==(const RewardableProbabilityJson&) const = default;

  /// As RewardableJson::FromJson; "rw" is required, "pc" reads 0 when absent
  /// and is refused when negative or not a 32-bit integer.
  static RewardableProbabilityJson FromJson(const nlohmann::json& value);
  nlohmann::ordered_json ToJson() const;
};

/// A weighted reward once built; Reward is null when no factory built it.
struct RewardableProbability {
  int32_t Percent = 0;
  RewardablePtr Reward;
};

/// Where a granted reward came from, as other features' signals carry it.
enum class RewardableSource : int32_t {
  DailyReward = 0,
  RewardedVideoExtension = 1,
  Mission = 2,
  DailyPuzzle = 3,
  Quiz = 4,
  Purchase = 5,
};

}  // namespace Rewardables
