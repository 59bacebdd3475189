#pragma once
/// The daily reward wheel as the home screen reads it: its configuration, its
/// free spin and its availability, each read as its current value.

#include <memory>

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

}  // namespace Lettora::Scripts::Runtime::DailyReward
