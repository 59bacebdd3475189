#pragma once
/// Internal: tells a configuration read that has come back to an (asset, key)
/// pair it is already resolving, which only a cycle of placeholders or of
/// sub-configurations can cause.

#include <string>
#include <string_view>

#include "platform/config/config_asset.h"

namespace Brovik::Config::detail {

/// Holds one (asset, key) frame for the life of the scope; throws
/// ConfigCycleException naming the chain when the frame is already open.
class CycleGuard {
 public:
  CycleGuard(const AssetObject& asset, std::string_view key);
  ~CycleGuard();
  CycleGuard(const CycleGuard&) = delete;
  CycleGuard& operator=(const CycleGuard&) = delete;
};

}  // namespace Brovik::Config::detail
