// Stand-in: leaves out the daily reward wheel; it is switched off, has no free spin and is not available, unless a test sets the values.
#pragma once

#include <memory>

#include "engine/di/inject.h"
#include "meta/rewards/daily_reward_contracts.h"

namespace Lettora::Scripts::Runtime::DailyReward {

class DailyRewardValuesStandIn final : public IDailyRewardConfigurationController,
                                       public IDailyRewardAvailableController,
                                       public IDailyRewardStatusController {
 public:
  using Interfaces = engine::di::Interfaces<IDailyRewardConfigurationController, IDailyRewardAvailableController,
                                            IDailyRewardStatusController>;

  struct Values final : IDailyRewardConfiguration {
    bool displayAutomaticallyPopup = false;
    bool featureAvailable = false;
    bool DisplayAutomaticallyPopup() const override { return displayAutomaticallyPopup; }
    bool FeatureAvailable() const override { return featureAvailable; }
  };

  const engine::rx::IReadOnlyReactiveProperty<std::shared_ptr<const IDailyRewardConfiguration>>& Configuration()
      const override {
    return configuration;
  }
  bool FreeSpinAvailable() const override { return freeSpinAvailable; }
  const engine::rx::IReadOnlyReactiveProperty<bool>& Available() const override { return available; }

  /// Sets the configuration the wheel reports.
  void Configure(bool displayAutomaticallyPopup, bool featureAvailable) {
    auto values = std::make_shared<Values>();
    values->displayAutomaticallyPopup = displayAutomaticallyPopup;
    values->featureAvailable = featureAvailable;
    configuration.SetValue(values);
  }

  engine::rx::ReactiveProperty<std::shared_ptr<const IDailyRewardConfiguration>> configuration{
      std::make_shared<Values>()};
  bool freeSpinAvailable = false;
  engine::rx::ReactiveProperty<bool> available{false};
};

}  // namespace Lettora::Scripts::Runtime::DailyReward
