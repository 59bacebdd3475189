#pragma once
/// The daily wheel's controllers without a screen: the configuration read at
/// its start-up step, the status (switched on and reached by level), the
/// availability of the period's free spin with its draw and its allowance of
/// rewarded spins, and the counter of visits that ended normally.
///
/// Times are UTC: the stored last free spin plus the period's hours is the
/// next free spin, so a time-zone change moves nothing and a clock set back
/// keeps the wheel locked until that instant comes again (a period never
/// grants twice); a clock set forward brings it earlier.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/clocks.h"
#include "engine/core/date_time.h"
#include "engine/core/random.h"
#include "engine/di/inject.h"
#include "engine/io/preferences.h"
#include "engine/rx/disposable.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/replay_subject.h"
#include "engine/rx/scheduler.h"
#include "engine/rx/subject.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/optional/optional.h"
#include "meta/daily_reward/daily_reward_model.h"
#include "meta/daily_reward/daily_reward_signals.h"
#include "meta/daily_reward/wheel_configuration_step.h"
#include "meta/economy/shop_promotions.h"
#include "meta/rewards/daily_reward_contracts.h"
#include "platform/config/config_values.h"
#include "shared/user/user_contracts.h"
#include "shared/startup/startup_signals.h"
#include "ui/flow/loading/fake_loading_auto_load_next_scene_script.h"

namespace Lettora::Scripts::Runtime::DailyReward {

using ::Startup::DailyRewardInitializedInfo;
using ::Startup::WantToInitializeDailyRewardInfo;

class DailyRewardConfigurationController final
    : public WheelConfigurationStep<WantToInitializeDailyRewardInfo, DailyRewardInitializedInfo>,
      public IDailyRewardConfigurationController {
 public:
  using Inject = engine::di::Deps<::DefaultConfig::Runtime::IConfigValuesService, ::Rewardables::IRewardablesController,
                                  Common::IObservable<WantToInitializeDailyRewardInfo>, engine::rx::MainThreadScheduler>;
  using Interfaces = engine::di::Interfaces<IDailyRewardConfigurationController, Common::IObservable<DailyRewardInitializedInfo>>;
  using WheelConfigurationStep::WheelConfigurationStep;

  const engine::rx::IReadOnlyReactiveProperty<std::shared_ptr<const IDailyRewardConfiguration>>& Configuration() const override {
    return configuration;
  }
  /// The configuration read, or null before its start-up step.
  std::shared_ptr<const DailyRewardConfiguration> Current() const { return current; }
  /// Reads the six keys and the table.
  void Read() override;

 private:
  std::shared_ptr<const DailyRewardConfiguration> current;
  engine::rx::ReactiveProperty<std::shared_ptr<const IDailyRewardConfiguration>> configuration{nullptr};
};

/// Switched on by the configuration, and reached once a level of index
/// AvailableFromLevel - 1 is completed; re-emitted at every save of progress.
class DailyRewardStatusController final : public Common::AbstractController, public IDailyRewardStatusController {
 public:
  using Saves = ::User::ILastUserSaveDataStream<float>;
  using Inject = engine::di::Deps<DailyRewardConfigurationController, engine::di::Optional<Saves>>;
  using Interfaces = engine::di::Interfaces<IDailyRewardStatusController>;
  DailyRewardStatusController(std::shared_ptr<DailyRewardConfigurationController> configuration, std::shared_ptr<Saves> saves);

  const engine::rx::IReadOnlyReactiveProperty<bool>& FeatureAvailable() const { return featureAvailable; }
  const engine::rx::IReadOnlyReactiveProperty<bool>& Available() const override { return available; }

 protected:
  void InitializeController() override;

 private:
  void Recompute();

  std::shared_ptr<DailyRewardConfigurationController> configuration;
  std::shared_ptr<Saves> saves;
  int32_t maxLevelIndexCompleted = -1;
  engine::rx::ReactiveProperty<bool> featureAvailable{false};
  engine::rx::ReactiveProperty<bool> available{false};
};

/// The period's availability as the header, the home screen and the
/// notifications read it. Available exactly when Rewards is present.
struct RewardAvailabilityUpdate {
  Common::Optional<std::vector<::Rewardables::RewardablePtr>> Rewards;
  bool Available = false;
  engine::core::DateTime NextDateRewardAvailable;
  bool operator==(const RewardAvailabilityUpdate&) const = default;
};

class DailyRewardAvailableController final : public Common::AbstractController, public IDailyRewardAvailableController {
 public:
  using Inject = engine::di::Deps<engine::io::IPreferences, engine::core::Clocks, engine::rx::MainThreadScheduler,
                                  ::DefaultConfig::Runtime::IConfigValuesService, engine::di::Optional<engine::core::IRandom>,
                                  DailyRewardConfigurationController, DailyRewardStatusController, DailyRewardSignals,
                                  ::Rewardables::IRewardablesController, ::Loading::ILoadingCompletedStream,
                                  engine::di::Optional<Shop::IFlashSalesWheelPriority>>;
  using Interfaces = engine::di::Interfaces<IDailyRewardAvailableController>;
  DailyRewardAvailableController(std::shared_ptr<engine::io::IPreferences> preferences, std::shared_ptr<engine::core::Clocks> clocks,
                                 std::shared_ptr<engine::rx::MainThreadScheduler> scheduler,
                                 std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> config,
                                 /// The engine's generator when null.
                                 std::shared_ptr<engine::core::IRandom> random,
                                 std::shared_ptr<DailyRewardConfigurationController> configuration,
                                 std::shared_ptr<DailyRewardStatusController> status, std::shared_ptr<DailyRewardSignals> signals,
                                 std::shared_ptr<::Rewardables::IRewardablesController> registry,
                                 std::shared_ptr<::Loading::ILoadingCompletedStream> loadingCompleted,
                                 /// Without it (a game with no flash sales), the draw never gives them first.
                                 std::shared_ptr<Shop::IFlashSalesWheelPriority> flashSales = nullptr);

  const engine::rx::IReadOnlyReactiveProperty<RewardAvailabilityUpdate>& AvailabilityUpdate() const { return availability; }
  /// Recomputes the period and publishes it (forced, so equal values come again).
  void CheckAvailability();
  /// No spin of the current period has been taken.
  bool FreeSpinAvailable() const override;
  /// Spins still allowed this period beside those taken (the free one counted).
  int32_t RewardedAdSpinAvailableCount() const;
  /// One more spin is allowed this period.
  bool IsDailyRewardLeft() const;
  /// The stored last free spin plus the period (UTC).
  engine::core::DateTime NextAvailableDailyTime();
  /// The next reward, drawn by weight among the rows that are not flash sales.
  ::Rewardables::RewardablePtr GetRandomAvailableReward();
  int32_t OpenedBoxCount() const { return static_cast<int32_t>(openedBoxes.size()); }
  bool SeenAds() const { return seenAds; }

 protected:
  void InitializeController() override;

 private:
  void Start();
  void LoadOpenedBoxes();
  void WriteBoxes(bool seenAdsValue);
  void ResetOpenedBoxes();
  void StampFreeSpin();

  std::shared_ptr<engine::io::IPreferences> preferences;
  std::shared_ptr<engine::core::Clocks> clocks;
  std::shared_ptr<engine::rx::MainThreadScheduler> scheduler;
  std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> config;
  std::shared_ptr<engine::core::IRandom> random;
  std::shared_ptr<DailyRewardConfigurationController> configuration;
  std::shared_ptr<DailyRewardStatusController> status;
  std::shared_ptr<DailyRewardSignals> signals;
  std::shared_ptr<::Rewardables::IRewardablesController> registry;
  std::shared_ptr<::Loading::ILoadingCompletedStream> loadingCompleted;
  std::shared_ptr<Shop::IFlashSalesWheelPriority> flashSales;

  std::vector<DailyRewardBoxOpenInfo> openedBoxes;
  std::vector<::Rewardables::RewardableJson> possibleRewards;
  bool seenAds = false;
  bool started = false;
  engine::rx::SerialDisposable pendingTimer;
  engine::rx::ReactiveProperty<RewardAvailabilityUpdate> availability{RewardAvailabilityUpdate{}};
};

/// The number of visits that ended normally ("DailyReward_ConsumedCount"), which the reminders and the
/// options' notifications row follow.
class SaveDailyRewardCountController final : public Common::AbstractController, public IDailyRewardCountController {
 public:
  using Inject = engine::di::Deps<engine::io::IPreferences, IEveryDailyRewardConsumedStream>;
  using Interfaces = engine::di::Interfaces<IDailyRewardCountController>;
  SaveDailyRewardCountController(std::shared_ptr<engine::io::IPreferences> preferences,
                                 std::shared_ptr<IEveryDailyRewardConsumedStream> visits);
  const engine::rx::IReadOnlyReactiveProperty<int32_t>& Count() const override { return count; }

 protected:
  void InitializeController() override;

 private:
  std::shared_ptr<engine::io::IPreferences> preferences;
  std::shared_ptr<IEveryDailyRewardConsumedStream> visits;
  engine::rx::ReactiveProperty<int32_t> count{0};
};

}  // namespace Lettora::Scripts::Runtime::DailyReward
