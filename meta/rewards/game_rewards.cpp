/*
 * Turns the JSON text of a step table into a checked GameRewardsJson, then into a GameRewards that
 * answers lookups by stars and by id. ReadGameRewardsAsset chains Parse and Build and converts
 * their exceptions into a log line and an empty result. The star lookups go through Locate, which
 * follows the chain with NextIndex, while GetNextStep searches the ids itself. The walks check
 * nothing themselves: they rely on at least one step, spans above zero and a loop count within the
 * table.
 */
#include "meta/rewards/game_rewards.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/core/log.h"
#include "engine/io/json_parse.h"
#include "engine/io/json_read.h"

namespace Lettora::Scripts::Runtime::EndGame {
namespace {

// Reports a missing key and an unreadable value alike as std::invalid_argument, with `where` in
// front so that the message names the step at fault.
int32_t Integer(const nlohmann::json& object, const char* key, const std::string& where) {
  if (!object.contains(key)) throw std::invalid_argument(where + " needs \"" + key + "\"");
  try {
    return engine::io::ReadJsonIntegerMember<int32_t>(object, key);
  } catch (const nlohmann::json::exception& error) {
    throw std::invalid_argument(where + ": " + error.what());
  }
}

// Step bounds are summed in 64 bits and can pass the int32 limit far into a loop; clamping keeps
// them from wrapping to a negative total.
int32_t Saturated(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace

GameRewardsJson GameRewardsJson::Parse(std::string_view text) {
  const nlohmann::json json = engine::io::ParseJson(text);
  if (!json.is_object()) throw std::invalid_argument("a step table is a JSON object");
  const auto steps = json.find("s");
  if (steps == json.end() || !steps->is_array() || steps->empty()) {
    throw std::invalid_argument("a step table needs at least one step in \"s\"");
  }
  GameRewardsJson table;
  table.StepsLoop = json.contains("sl") ? Integer(json, "sl", "the table") : 0;
  for (const auto& value : *steps) {
    // The number is the step's position counted from 1, not its id, which may be the very field
    // that is missing.
    const std::string where = "step " + std::to_string(table.Steps.size() + 1);
    if (!value.is_object()) throw std::invalid_argument(where + " is not an object");
    StepJson step;
    step.Id = Integer(value, "id", where);
    step.MaxStars = Integer(value, "ms", where);
    // Locate divides by the stars of one lap, so a loop of steps without stars would make it
    // divide by zero.
    if (step.MaxStars <= 0) throw std::invalid_argument(where + " spans no star: \"ms\" is " + std::to_string(step.MaxStars));
    if (const auto rewards = value.find("rws"); rewards != value.end()) {
      if (!rewards->is_array()) throw std::invalid_argument(where + ": \"rws\" is an array");
      for (const auto& reward : *rewards) {
        try {
          step.Rewards.push_back(::Rewardables::RewardableProbabilityJson::FromJson(reward));
        } catch (const std::invalid_argument& error) {
          throw std::invalid_argument(where + ": " + error.what());
        }
      }
    }
    table.Steps.push_back(std::move(step));
  }
  if (table.StepsLoop < 0 || static_cast<size_t>(table.StepsLoop) > table.Steps.size()) {
    throw std::invalid_argument("\"sl\" is " + std::to_string(table.StepsLoop) + ", outside 0 to the " +
                                std::to_string(table.Steps.size()) + " steps");
  }
  return table;
}

GameRewards GameRewards::Build(const GameRewardsJson& json, ::Rewardables::IRewardablesController& rewardables) {
  std::vector<Step> steps;
  steps.reserve(json.Steps.size());
  for (const StepJson& stepJson : json.Steps) {
    Step step{stepJson.Id, stepJson.MaxStars, {}};
    for (const auto& entry : stepJson.Rewards) {
      const auto reward = rewardables.GetRewardable(entry.Reward.Type, entry.Reward.Config);
      step.Rewards.push_back({entry.Percent, reward.HasValue() ? reward.Value() : nullptr});
    }
    steps.push_back(std::move(step));
  }
  return GameRewards(std::move(steps), json.StepsLoop);
}

// Searches by id, not by position, so a gap in the ids ends the chain even when more steps follow.
// `jumped` is set only on entering the loop window: three steps with a loop of 2 jump to index 3 -
// 2 = 1.
int64_t GameRewards::NextIndex(int64_t index, bool& jumped) const {
  jumped = false;
  // Widened before the addition, so the largest int32 id does not overflow.
  const int64_t id = int64_t{steps[static_cast<size_t>(index)].Id} + 1;
  for (size_t i = 0; i < steps.size(); ++i) {
    if (steps[i].Id == id) return static_cast<int64_t>(i);
  }
  if (stepsLoop == 0) return -1;
  jumped = true;
  return static_cast<int64_t>(steps.size()) - stepsLoop;
}

GameRewards::Place GameRewards::Locate(int64_t stars) const {
  if (stars < 0) return {};
  // Ids rise by one along the chain, so it reaches the end or the loop within one pass.
  int64_t index = 0, start = 0;
  bool jumped = false;
  for (;;) {
    const int64_t span = steps[static_cast<size_t>(index)].MaxStarsConfig;
    if (stars < start + span) return {index, start};
    start += span;
    index = NextIndex(index, jumped);
    if (index < 0) return {-1, start};
    if (jumped) break;
  }
  // From here the chain repeats from `index`: skip the whole laps, then walk the last.
  const int64_t loopStart = index;
  int64_t lap = 0;
  for (int64_t i = loopStart;;) {
    lap += steps[static_cast<size_t>(i)].MaxStarsConfig;
    i = NextIndex(i, jumped);
    // A jump lands on the same index each time, so the first one closes the lap.
    if (jumped) break;
  }
  // With spans 5, 10 and 15 and a loop of 2, 60 stars leave the first pass at 30 and a lap is 25:
  // 30 / 25 * 25 skips one lap, and the walk resumes at 55.
  start += (stars - start) / lap * lap;
  // Less than one lap of stars is left, so this walk returns before it would jump again.
  for (;;) {
    const int64_t span = steps[static_cast<size_t>(index)].MaxStarsConfig;
    if (stars < start + span) return {index, start};
    start += span;
    index = NextIndex(index, jumped);
  }
}

Common::Optional<Step> GameRewards::GetCurrentStep(int32_t stars) const {
  const Place place = Locate(stars);
  if (place.index < 0) return {};
  return Common::Optionals::Of(steps[static_cast<size_t>(place.index)]);
}

// The id need not be in the table: 0 finds the step of id 1, and an id without a successor falls
// back to the loop window.
Common::Optional<Step> GameRewards::GetNextStep(int32_t id) const {
  for (const Step& step : steps) {
    if (int64_t{step.Id} == int64_t{id} + 1) return Common::Optionals::Of(step);
  }
  if (stepsLoop == 0) return {};
  return Common::Optionals::Of(steps[steps.size() - static_cast<size_t>(stepsLoop)]);
}

int32_t GameRewards::ZeroStarsFromNbStars(int32_t stars) const {
  // Locate gives index -1 for a negative total too; without this check the total itself would be
  // returned, as it is past the end.
  if (stars < 0) return 0;
  const Place place = Locate(stars);
  return place.index < 0 ? stars : Saturated(place.start);
}

int32_t GameRewards::MaxStarsStepFromStars(int32_t stars) const {
  const Place place = Locate(stars);
  if (place.index < 0) return 0;
  return Saturated(place.start + steps[static_cast<size_t>(place.index)].MaxStarsConfig);
}

std::optional<GameRewards> ReadGameRewardsAsset(engine::io::AssetHandle& handle, std::string_view key,
                                                ::Rewardables::IRewardablesController& rewardables) {
  if (!handle.Succeeded()) {
    engine::core::Log::Error("Failed to Initialize EndGameRewardsCurrencies config. " + handle.Error());
    handle.Release();
    return std::nullopt;
  }
  // Copied first, so that parsing does not depend on the handle after its release.
  const std::string text(handle.Text());
  handle.Release();
  // Parse can throw a JSON parse error or std::invalid_argument; both derive from std::exception,
  // so one handler serves them and a standard exception raised during Build.
  try {
    return GameRewards::Build(GameRewardsJson::Parse(text), rewardables);
  } catch (const std::exception& error) {
    engine::core::Log::Error(std::string("Failed to Initialize EndGameRewardsCurrencies config. ") + std::string(key) + ": " +
                             error.what());
    return std::nullopt;
  }
}

}  // namespace Lettora::Scripts::Runtime::EndGame
