#pragma once
/// A step table as packaged ("EndGameRewardsNoThemes", "EndGameRewardsThemes"):
/// {"s":[{"id","ms","rws":[{"pc","rw"}]}],"sl"}. The step after id N is the
/// step of id N + 1; without one, the chain goes on at the first of its last
/// "sl" steps, or ends when "sl" is 0. Star ranges are half-open.

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/io/asset_loader.h"
#include "meta/rewards/end_game_reward_steps.h"
#include "meta/rewards/rewardable_json.h"

namespace Lettora::Scripts::Runtime::EndGame {

struct StepJson {
  int32_t Id = 0;
  int32_t MaxStars = 0;
  std::vector<::Rewardables::RewardableProbabilityJson> Rewards;
  bool operator==(const StepJson&) const = default;
};

struct GameRewardsJson {
  std::vector<StepJson> Steps;
  int32_t StepsLoop = 0;
  bool operator==(const GameRewardsJson&) const = default;

  /// Throws nlohmann's parse_error for text that is not JSON, and
  /// std::invalid_argument, naming the fault, for a table the walks could not use: no step, a step of no star, a loop longer than the
  /// table or negative, a missing or non-integer field, a negative weight.
  static GameRewardsJson Parse(std::string_view text);
};

class GameRewards final : public IEndGameRewardsService {
 public:
  /// The reward of each entry is built by the registry; an entry it cannot
  /// build keeps its weight with no reward.
  static GameRewards Build(const GameRewardsJson& json, ::Rewardables::IRewardablesController& rewardables);
  /// `steps` and `stepsLoop` as GameRewardsJson::Parse accepts them.
  GameRewards(std::vector<Step> steps, int32_t stepsLoop) : steps(std::move(steps)), stepsLoop(stepsLoop) {}

  Step FirstStep() const override { return steps.front(); }
  Common::Optional<Step> GetCurrentStep(int32_t stars) const override;
  Common::Optional<Step> GetNextStep(int32_t id) const override;
  int32_t ZeroStarsFromNbStars(int32_t stars) const override;
  int32_t MaxStarsStepFromStars(int32_t stars) const override;

  const std::vector<Step>& Steps() const { return steps; }

 private:
  struct Place {
    int64_t index = -1;  ///< -1 past the end of a chain that does not loop
    int64_t start = 0;
  };
  int64_t NextIndex(int64_t index, bool& jumped) const;
  /// The step holding `stars` and where it begins, without walking every lap of the loop.
  Place Locate(int64_t stars) const;

  std::vector<Step> steps;
  int32_t stepsLoop;
};

/// The step table of a loaded asset, the asset released. A failed load or a
/// table that cannot be read logs "Failed to Initialize EndGameRewardsCurrencies
/// config." with the reason, and gives none.
std::optional<GameRewards> ReadGameRewardsAsset(engine::io::AssetHandle& handle, std::string_view key,
                                                ::Rewardables::IRewardablesController& rewardables);

}  // namespace Lettora::Scripts::Runtime::EndGame
