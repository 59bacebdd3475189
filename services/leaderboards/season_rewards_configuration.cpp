/*
 * Loads the season reward lists once and answers requests for the list that fits a month.
 * InitializeController starts the load, Loaded turns the text into a stored result or error, and
 * GetSeasonRewardsConfiguration waits for that result before it searches. Requests made before or
 * after the load therefore get the same answer.
 */
#include "services/leaderboards/season_rewards_configuration.h"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/tasks/waits.h"

namespace Lettora::Scripts::Runtime::Leaderboard {

using engine::core::DateTime;
using engine::tasks::CancellationToken;
using engine::tasks::Task;

// The first goal seeds the maximum, so 0 stands only for an empty list: goals -5 and -3 would give
// -3.
int32_t LeaderboardSingleSeasonRewardsConfiguration::MaxGoal() const {
  int32_t max = 0;
  for (size_t i = 0; i < Steps.size(); ++i) max = i == 0 ? Steps[i].Goal : std::max(max, Steps[i].Goal);
  return max;
}

SeasonRewardsConfigurationNotFound::SeasonRewardsConfigurationNotFound(int32_t sundays)
    : std::runtime_error("We can't find a configuration for " + std::to_string(sundays) + " weekend.") {}

// at() and get() throw on a missing key or a wrong type, and one such error discards the whole
// read. Only "rc" may be absent; the factory then gets "{}".
LeaderboardSeasonRewardsConfigurations ReadSeasonRewardsConfigurations(std::string_view text,
                                                                       ::Rewardables::IRewardablesController& rewardables) {
  const nlohmann::json root = nlohmann::json::parse(text);
  LeaderboardSeasonRewardsConfigurations read;
  for (const nlohmann::json& season : root.at("configs")) {
    LeaderboardSingleSeasonRewardsConfiguration single;
    single.WeekCount = season.at("weekCount").get<int32_t>();
    for (const nlohmann::json& step : season.at("steps")) {
      LeaderboardSeasonRewardsStepConfiguration entry;
      entry.Goal = step.at("goal").get<int32_t>();
      for (const nlohmann::json& possible : step.at("rws")) {
        const nlohmann::json& stored = possible.at("rw");
        const auto reward = rewardables.GetRewardable(stored.at("rt").get<int32_t>(),
                                                      stored.contains("rc") ? stored.at("rc").dump() : std::string("{}"));
        entry.Rewards.push_back({reward.HasValue() ? reward.Value() : nullptr, possible.at("pc").get<int32_t>()});
      }
      single.Steps.push_back(std::move(entry));
    }
    read.Configurations.push_back(std::move(single));
  }
  return read;
}

// Only the year and month of the argument count. April 2026 starts on a Wednesday, so days 5, 12,
// 19 and 26 give 4.
int32_t CountSundaysInMonth(const DateTime& month) {
  const int days = engine::core::DaysInMonth(month.Year(), month.Month());
  int32_t sundays = 0;
  for (int day = 1; day <= days; ++day)
    if (DateTime(month.Year(), month.Month(), day).DayOfWeek() == engine::core::DayOfWeek::Sunday) ++sundays;
  return sundays;
}

void LeaderboardConfigurationsController::InitializeController() {
  loading = assets->LoadAsync(kAssetKey);
  // The callback holds its own copy of the flag, so a load that ends after disposal finds it false
  // and doesn't touch the controller.
  loading->OnCompleted([this, alive = alive](engine::io::AssetHandle& handle) {
    if (*alive) Loaded(handle);
  });
  Disposable.Add(engine::rx::Disposable::Create([alive = alive] { *alive = false; }));
}

// Every path sets configurationResult, failures included; otherwise waiting requests would not
// end. The text is read before Release, and loading is dropped last because it may own the handle.
void LeaderboardConfigurationsController::Loaded(engine::io::AssetHandle& handle) {
  if (!handle.Succeeded()) {
    configurationResult = SeasonRewardsResult::Err(handle.Error());
  } else {
    try {
      configurationResult = SeasonRewardsResult::Ok(ReadSeasonRewardsConfigurations(handle.Text(), *rewardables));
    } catch (const std::exception& error) {
      configurationResult = SeasonRewardsResult::Err(std::string(kAssetKey) + ": " + error.what());
    }
  }
  if (configurationResult->IsErr())
    engine::core::Log::Error("[LeaderboardConfigurationsController] " + configurationResult->UnsafeGetErr());
  handle.Release();
  loading.reset();
}

Task<SingleSeasonRewardsResult> LeaderboardConfigurationsController::GetSeasonRewardsConfiguration(DateTime month,
                                                                                                  CancellationToken token) {
  const int32_t sundays = CountSundaysInMonth(month);
  auto loaded = [this] { return configurationResult.has_value(); };
  co_await engine::tasks::WaitUntil(loaded, token);
  if (configurationResult->IsErr()) co_return SingleSeasonRewardsResult::Err(configurationResult->UnsafeGetErr());
  // The first list with a matching count wins, so a later duplicate is never reached.
  for (const auto& configuration : configurationResult->UnsafeUnwrap().Configurations)
    if (configuration.WeekCount == sundays) co_return SingleSeasonRewardsResult::Ok(configuration);
  // Thrown inside a coroutine, this reaches the caller when it takes the task's result, not at the
  // call itself.
  throw SeasonRewardsConfigurationNotFound(sundays);
}

}  // namespace Lettora::Scripts::Runtime::Leaderboard
