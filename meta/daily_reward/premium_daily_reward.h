#pragma once
/// The premium wheel's model: its configuration (read at its start-up step),
/// the spins the player owns and the last one taken (in the preferences),
/// the status the popups read (a spin owned, or a spin for sale once the
/// interval since the last one has passed), and the weighted draw.
///
/// Times are UTC, as the daily wheel's: a change of time zone never brings
/// the next purchase early, and a clock set back waits for the stored time.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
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
#include "foundations/streams/observable_contract.h"
#include "meta/daily_reward/daily_reward_model.h"
#include "meta/daily_reward/daily_wheel_popup.h"
#include "meta/daily_reward/wheel_configuration_step.h"
#include "meta/economy/shop/shop_signals.h"
#include "meta/rewards/rewardable_contracts.h"
#include "meta/rewards/wheel_reward_streams.h"
#include "platform/config/config_values.h"
#include "shared/startup/startup_signals.h"
#include "ui/flow/loading/fake_loading_auto_load_next_scene_script.h"

namespace Lettora::Scripts::Runtime::DailyReward {

using ::Startup::PremiumDailyRewardInitializedInfo;
using ::Startup::WantToInitializePremiumDailyRewardInfo;

struct PremiumDailyRewardConfiguration {
  /// Hours between the last spin taken and the next purchase.
  double TimeInterval = 24;
  /// In slot order.
  std::vector<RewardsAndWeight> RewardsAndWeights;
  int32_t AvailableFromLevel = 4;
};

struct PremiumDailyRewardStatus {
  bool BuyAvailable = false;
  /// Spins owned.
  int32_t SpinAvailable = 0;
  /// The last spin plus the interval; absent only before the first computation.
  std::optional<engine::core::DateTime> NextAvailableBuySpinDate;
  bool operator==(const PremiumDailyRewardStatus&) const = default;
  std::string ToString() const;
};

struct PremiumDailyRewardStatusUpdate {
  PremiumDailyRewardStatus Status;
  bool operator==(const PremiumDailyRewardStatusUpdate&) const = default;
};

struct RewardsAndIndex {
  std::vector<::Rewardables::RewardablePtr> Rewards;
  int32_t WheelIndex = 0;
};

/// The preference keys of the premium wheel.
struct PremiumDailyRewardPlayerPrefKeys {
  static constexpr std::string_view AvailableSpinCount = "PremiumDailyReward_AvailableSpinCount";
  static constexpr std::string_view LastConsumedDateTime = "PremiumDailyReward_LastConsumedDateTime";
};

/// The spins taken: the popup emits, the status and the balances listen. A
/// signal object of its own, so the popup (which reads the status) and the
/// status (which counts the spins) never hold each other.
class PremiumDailyRewardSignals final : public virtual Common::IObservable<PremiumDailyRewardSpinConsumed> {
 public:
  using Interfaces = engine::di::Interfaces<Common::IObservable<PremiumDailyRewardSpinConsumed>>;
  void SpinConsumed(PremiumDailyRewardSpinConsumed spin) { spins.OnNext(std::move(spin)); }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<PremiumDailyRewardSpinConsumed> o) override {
    return spins.SubscribeObserver(std::move(o));
  }

 private:
  engine::rx::Subject<PremiumDailyRewardSpinConsumed> spins;
};

class PremiumDailyRewardConfigurationController final
    : public WheelConfigurationStep<WantToInitializePremiumDailyRewardInfo, PremiumDailyRewardInitializedInfo> {
 public:
  using Inject = engine::di::Deps<::DefaultConfig::Runtime::IConfigValuesService, ::Rewardables::IRewardablesController,
                                  Common::IObservable<WantToInitializePremiumDailyRewardInfo>, engine::rx::MainThreadScheduler>;
  using Interfaces = engine::di::Interfaces<Common::IObservable<PremiumDailyRewardInitializedInfo>>;
  using WheelConfigurationStep::WheelConfigurationStep;

  /// Null until the start-up step.
  const engine::rx::IReadOnlyReactiveProperty<std::shared_ptr<const PremiumDailyRewardConfiguration>>& Configuration() const {
    return configuration;
  }
  void Read() override;

 private:
  engine::rx::ReactiveProperty<std::shared_ptr<const PremiumDailyRewardConfiguration>> configuration{nullptr};
};

class PremiumDailyRewardStatusController final : public Common::AbstractController, public IPremiumWheelOffer {
 public:
  using Purchased = Common::IObservable<Shop::PremiumDailyRewardSpinPurchased>;
  using Inject = engine::di::Deps<engine::io::IPreferences, engine::core::Clocks, engine::rx::MainThreadScheduler,
                                  PremiumDailyRewardConfigurationController, ::Loading::ILoadingCompletedStream, PremiumDailyRewardSignals,
                                  engine::di::Optional<Purchased>>;
  using Interfaces = engine::di::Interfaces<IPremiumWheelOffer>;
  PremiumDailyRewardStatusController(std::shared_ptr<engine::io::IPreferences> preferences, std::shared_ptr<engine::core::Clocks> clocks,
                                     std::shared_ptr<engine::rx::MainThreadScheduler> scheduler,
                                     std::shared_ptr<PremiumDailyRewardConfigurationController> configuration,
                                     std::shared_ptr<::Loading::ILoadingCompletedStream> loadingCompleted,
                                     std::shared_ptr<PremiumDailyRewardSignals> signals, std::shared_ptr<Purchased> purchased)
      : preferences(std::move(preferences)),
        clocks(std::move(clocks)),
        scheduler(std::move(scheduler)),
        configuration(std::move(configuration)),
        loadingCompleted(std::move(loadingCompleted)),
        signals(std::move(signals)),
        purchased(std::move(purchased)) {}

  /// Every computation notifies, equal or not.
  const engine::rx::IReadOnlyReactiveProperty<PremiumDailyRewardStatusUpdate>& StatusUpdate() const { return statusUpdate; }
  /// Computed afresh; repairs an unreadable last-spin time.
  PremiumDailyRewardStatus GetStatus();
  /// The count never goes below 0 nor past the largest int.
  void AddSpin(int32_t spinCount);
  bool PremiumOffered() override;

 protected:
  void InitializeController() override;

 private:
  engine::core::DateTime NextAvailableDailyTime();
  void UpdateStatus();

  std::shared_ptr<engine::io::IPreferences> preferences;
  std::shared_ptr<engine::core::Clocks> clocks;
  std::shared_ptr<engine::rx::MainThreadScheduler> scheduler;
  std::shared_ptr<PremiumDailyRewardConfigurationController> configuration;
  std::shared_ptr<::Loading::ILoadingCompletedStream> loadingCompleted;
  std::shared_ptr<PremiumDailyRewardSignals> signals;
  std::shared_ptr<Purchased> purchased;
  engine::rx::SerialDisposable refreshTimer;
  engine::rx::ReactiveProperty<PremiumDailyRewardStatusUpdate> statusUpdate{PremiumDailyRewardStatusUpdate{}};
};

class PremiumDailyRewardRewardGenerator final : public Common::AbstractController {
 public:
  using Inject = engine::di::Deps<PremiumDailyRewardConfigurationController, engine::core::Clocks, engine::di::Optional<engine::core::IRandom>>;
  PremiumDailyRewardRewardGenerator(std::shared_ptr<PremiumDailyRewardConfigurationController> configuration,
                                    std::shared_ptr<engine::core::Clocks> clocks,
                                    /// The engine's generator when null.
                                    std::shared_ptr<engine::core::IRandom> random);
  /// Throws std::logic_error with no configuration or no entry.
  RewardsAndIndex GetRandomReward();

 protected:
  void InitializeController() override {}

 private:
  std::shared_ptr<PremiumDailyRewardConfigurationController> configuration;
  std::shared_ptr<engine::core::IRandom> random;
};

}  // namespace Lettora::Scripts::Runtime::DailyReward
