// Stand-in: leaves out the daily reward wheel; it is switched off, has no free spin and is not available, unless a test sets the values; the rewards collected are the stored count, which nothing raises.
#pragma once

#include <memory>

#include "engine/di/inject.h"
#include "engine/io/preferences.h"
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

/// The stored count of collected rewards, read once.
class DailyRewardCountStandIn final : public IDailyRewardCountController {
 public:
  using Inject = engine::di::Deps<engine::io::IPreferences>;
  using Interfaces = engine::di::Interfaces<IDailyRewardCountController>;
  explicit DailyRewardCountStandIn(std::shared_ptr<engine::io::IPreferences> preferences)
      : count(preferences->GetInt(ConsumedCountKey, 0)) {}
  const engine::rx::IReadOnlyReactiveProperty<int32_t>& Count() const override { return count; }

  engine::rx::ReactiveProperty<int32_t> count;
};

}  // namespace Lettora::Scripts::Runtime::DailyReward
