#pragma once
/// The season's reward steps, read once from the packaged text asset
/// "LeaderboardSeasonRewardsConfig": one step list per length of month
/// (counted in Sundays), each step a prestige goal with weighted rewards.
///
/// {"configs":[{"weekCount":4,"steps":[{"goal":100,"rws":[{"rw":{"rt":1,"rc":{"ct":1,"ca":50}},"pc":70}]}]}]}
///
/// A stored reward no factory accepts stays as an entry without reward; an
/// asset that fails to load or to read makes every request answer its error.

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/di/inject.h"
#include "engine/io/assets.h"
#include "engine/tasks/task.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/result/result.h"
#include "meta/rewards/rewardable_contracts.h"

namespace Lettora::Scripts::Runtime::Leaderboard {

struct LeaderboardSeasonRewardsConfiguration {
  ::Rewardables::RewardablePtr Reward;  ///< null when no factory accepts the stored reward
  int32_t Percent = 0;                  ///< the weight in the step's draw; 0 keeps it out
};

struct LeaderboardSeasonRewardsStepConfiguration {
  int32_t Goal = 0;
  std::vector<LeaderboardSeasonRewardsConfiguration> Rewards;
};

struct LeaderboardSingleSeasonRewardsConfiguration {
  int32_t WeekCount = 0;
  std::vector<LeaderboardSeasonRewardsStepConfiguration> Steps;
  /// The largest goal; 0 without steps.
  int32_t MaxGoal() const;
};

struct LeaderboardSeasonRewardsConfigurations {
  std::vector<LeaderboardSingleSeasonRewardsConfiguration> Configurations;
};

using SeasonRewardsResult = Brovik::Common::Result<LeaderboardSeasonRewardsConfigurations, std::string>;
using SingleSeasonRewardsResult = Brovik::Common::Result<LeaderboardSingleSeasonRewardsConfiguration, std::string>;

/// Reads the asset's text; throws std::exception on malformed content.
LeaderboardSeasonRewardsConfigurations ReadSeasonRewardsConfigurations(std::string_view text,
                                                                       ::Rewardables::IRewardablesController& rewardables);

/// The Sundays of the calendar month of `month`: 4 or 5.
int32_t CountSundaysInMonth(const engine::core::DateTime& month);

/// Raised when no configuration has the month's number of Sundays.
class SeasonRewardsConfigurationNotFound : public std::runtime_error {
 public:
  explicit SeasonRewardsConfigurationNotFound(int32_t sundays);
};

class LeaderboardConfigurationsController final : public Common::AbstractController {
 public:
  static constexpr const char* kAssetKey = "LeaderboardSeasonRewardsConfig";
  using Inject = engine::di::Deps<engine::io::IAssetLoader, ::Rewardables::IRewardablesController>;
  LeaderboardConfigurationsController(std::shared_ptr<engine::io::IAssetLoader> assets,
                                      std::shared_ptr<::Rewardables::IRewardablesController> rewardables)
      : assets(std::move(assets)), rewardables(std::move(rewardables)) {}

  /// Empty until the load has ended.
  const std::optional<SeasonRewardsResult>& ConfigurationResult() const { return configurationResult; }
  /// The step list of the season whose month holds `month`, once the load has
  /// ended. Throws SeasonRewardsConfigurationNotFound when no list fits, and
  /// the cancellation when `token` ends the wait.
  engine::tasks::Task<SingleSeasonRewardsResult> GetSeasonRewardsConfiguration(engine::core::DateTime month,
                                                                                      engine::tasks::CancellationToken token);

 protected:
  void InitializeController() override;

 private:
  void Loaded(engine::io::AssetHandle& handle);

  std::shared_ptr<engine::io::IAssetLoader> assets;
  std::shared_ptr<::Rewardables::IRewardablesController> rewardables;
  std::shared_ptr<engine::io::AssetHandle> loading;
  std::optional<SeasonRewardsResult> configurationResult;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace Lettora::Scripts::Runtime::Leaderboard
