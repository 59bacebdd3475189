/*
 * Answers integer lookups from a fixed map and gives each other kind of value an empty, zero or
 * false answer.
 */
#pragma once
/// Test kit of the profile: configuration values from a table of integers. For tests only; header-only.

#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "platform/config/config_values.h"

namespace Lettora::Scripts::Runtime::Profile::testkit {

class IntValues final : public ::DefaultConfig::Runtime::IConfigValuesService {
 public:
  explicit IntValues(std::map<std::string, int32_t, std::less<>> values) : values(std::move(values)) {}
  std::string GetStringValue(std::string_view) const override { return {}; }
  int64_t GetLongValue(std::string_view) const override { return 0; }
  bool HasStringValue(std::string_view) const override { return false; }
  bool HasIntValue(std::string_view key) const override { return values.find(key) != values.end(); }
  // A missing key reads as 0. A table without the maximum name length thus refuses even a
  // one-character name, since 1 > 0; list both limits when testing names.
  int32_t GetIntValue(std::string_view key) const override {
    const auto found = values.find(key);
    return found == values.end() ? 0 : found->second;
  }
  double GetDoubleValue(std::string_view) const override { return 0; }
  double GetFloatValue(std::string_view) const override { return 0; }
  bool GetBoolValue(std::string_view) const override { return false; }

 private:
  // The transparent comparator lets find take a string_view without building a string.
  std::map<std::string, int32_t, std::less<>> values;
};

}  // namespace Lettora::Scripts::Runtime::Profile::testkit
