#pragma once
/// The daily reward wheel as the home screen and the reminders read it: its
/// configuration, its free spin, its availability and the rewards collected,
/// each read as its current value.

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/rx/reactive_property.h"

namespace Lettora::Scripts::Runtime::DailyReward {

class IDailyRewardConfiguration {
 public:
  virtual ~IDailyRewardConfiguration() = default;
  /// The wheel popup opens by itself on the home screen while a free spin is available.
  virtual bool DisplayAutomaticallyPopup() const = 0;
  virtual bool FeatureAvailable() const = 0;
};

class IDailyRewardConfigurationController {
 public:
  virtual ~IDailyRewardConfigurationController() = default;
  virtual const engine::rx::IReadOnlyReactiveProperty<std::shared_ptr<const IDailyRewardConfiguration>>& Configuration()
      const = 0;
};

class IDailyRewardAvailableController {
 public:
  virtual ~IDailyRewardAvailableController() = default;
  /// A free spin can be taken now.
  virtual bool FreeSpinAvailable() const = 0;
};

class IDailyRewardStatusController {
 public:
  virtual ~IDailyRewardStatusController() = default;
  /// The wheel is available to the player.
  virtual const engine::rx::IReadOnlyReactiveProperty<bool>& Available() const = 0;
};

/// How many daily rewards the player has collected (the preference
/// "DailyReward_ConsumedCount", 0 when absent).
class IDailyRewardCountController {
 public:
  static constexpr std::string_view ConsumedCountKey = "DailyReward_ConsumedCount";
  virtual ~IDailyRewardCountController() = default;
  virtual const engine::rx::IReadOnlyReactiveProperty<int32_t>& Count() const = 0;
};

}  // namespace Lettora::Scripts::Runtime::DailyReward
