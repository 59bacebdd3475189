#pragma once
// What the ads' tests share: the game's built-in configuration values and the facts the pacing and the banner read.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "monetisation/ads/interstitial_pacing.h"
#include "platform/config/config_values.h"
#include "shared/config_values/built_in_values.h"

namespace Lettora::Scripts::Runtime::Ads::testkit {

/// The built-in values; a test may change one. A key outside the table throws, as a missing key must.
class BuiltInAdConfig final : public ::DefaultConfig::Runtime::IConfigValuesService {
 public:
  BuiltInAdConfig() {
    for (const auto& row : ::Lettora::Scripts::Runtime::DefaultConfig::BuiltInConfigValues()) {
      if (const auto* i = std::get_if<int32_t>(&row.value)) ints[std::string(row.key)] = *i;
      if (const auto* b = std::get_if<bool>(&row.value)) bools[std::string(row.key)] = *b;
    }
  }
  std::string GetStringValue(std::string_view) const override { return {}; }
  int64_t GetLongValue(std::string_view) const override { return 0; }
  bool HasStringValue(std::string_view) const override { return false; }
  bool HasIntValue(std::string_view key) const override { return ints.contains(std::string(key)); }
  int32_t GetIntValue(std::string_view key) const override { return ints.at(std::string(key)); }
  double GetDoubleValue(std::string_view) const override { return 0; }
  double GetFloatValue(std::string_view) const override { return 0; }
  bool GetBoolValue(std::string_view key) const override { return bools.at(std::string(key)); }
  std::map<std::string, int32_t> ints;
  std::map<std::string, bool> bools;
};

class PacingFacts final : public IInterstitialPacingFacts {
 public:
  bool AdsRemoved() const override { return removed; }
  int32_t LastLevelIndex() const override { return lastLevelIndex; }
  bool removed = false;
  int32_t lastLevelIndex = 1;
};

}  // namespace Lettora::Scripts::Runtime::Ads::testkit
