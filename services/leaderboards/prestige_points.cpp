/*
 * Prepares a leaderboard season and pays out the reward steps that a rise in the prestige balance
 * crosses. Preparation loads the steps, keeps them with the gauge maximum, and takes the balance
 * back when the season is not the last seen one. GainCrossedSteps then works on the kept steps: it
 * narrows each crossed step to its givable rewards, and GainReward draws one by weight and credits
 * it. Before a first successful preparation there are no steps to win.
 */
#include "services/leaderboards/prestige_points.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "foundations/result/argument_errors.h"
#include "meta/rewards/rewardables.h"

namespace Lettora::Scripts::Runtime::Leaderboard {

using ::Rewardables::RewardablePtr;
using ::Rewardables::RewardableType;
using Currencies::CurrencyType;
using Currencies::CurrencyUpdateReason;
using engine::core::DateTime;
using engine::tasks::CancellationToken;
using engine::tasks::Task;

namespace {

std::string UnknownType(int32_t type) { return "Unknown reward type in Leaderboard menu controller: " + std::to_string(type); }

}  // namespace

Task<PreparedSeasonResult> LeaderboardPrestigePoints::InitLeaderboardPrestigePointResult(int32_t seasonId, DateTime start,
                                                                                        DateTime end,
                                                                                        CancellationToken token) {
  // Whole days, halved with the remainder dropped: a season of 31 days is looked up at its start
  // plus 15 days.
  const int64_t halfDays = static_cast<int64_t>((end - start).TotalDays()) / 2;
  const DateTime middle = start.AddDays(static_cast<double>(halfDays));
  const SingleSeasonRewardsResult steps = co_await d.configurations->GetSeasonRewardsConfiguration(middle, token);
  // Nothing has been changed up to here, so on an error the gauge, the balance, the last seen
  // season and the earlier configuration stay as they were.
  if (steps.IsErr()) co_return PreparedSeasonResult::Err(steps.UnsafeGetErr());
  LeaderboardPreparedSeason prepared{seasonId, steps.UnsafeUnwrap(), std::nullopt};
  currentMaxGauge = prepared.Configuration.MaxGoal();
  if (d.lastSeen->LastSeenPeriodId() != seasonId) {
    // Read before the reset, which would otherwise leave only 0 to report. It is set even when the
    // balance was already 0, so an empty ResetFrom means the season was already the last seen one.
    prepared.ResetFrom = Balance();
    ResetPrestigePoint();
    d.lastSeen->LastSeenPeriodId(seasonId);
  }
  configuration = prepared.Configuration;
  co_return PreparedSeasonResult::Ok(std::move(prepared));
}

void LeaderboardPrestigePoints::ResetPrestigePoint() {
  const int32_t balance = Balance();
  // The reset is booked as a transaction of the opposite amount, -170 for a balance of 170; a
  // balance of 0 books nothing.
  if (balance != 0) d.balances->TryTransaction(CurrencyType::PrestigePoints, CurrencyUpdateReason::ResetAfterSeasonChange, -balance);
}

int32_t LeaderboardPrestigePoints::Balance() const {
  return d.values->CurrencyCurrentValue(CurrencyType::PrestigePoints).Value();
}

// Asks the avatar collection anew at each call, so a draw made for one step counts when the next
// step's candidates are chosen. Skipping weights of 0 or below keeps the weight total positive
// whenever the list is not empty.
std::vector<LeaderboardPrestigePoints::Candidate> LeaderboardPrestigePoints::Givable(
    const LeaderboardSeasonRewardsStepConfiguration& step) const {
  std::vector<Candidate> candidates;
  for (const LeaderboardSeasonRewardsConfiguration& entry : step.Rewards) {
    // An entry no factory read cannot be given: it is left out rather than drawn.
    if (entry.Percent <= 0 || !entry.Reward) continue;
    const auto type = static_cast<RewardableType>(entry.Reward->GetRewardType());
    if (type == RewardableType::LeaderboardTrophy && !(d.avatars && d.avatars->CanDrawTrophy())) continue;
    if (type == RewardableType::AvatarPart && !(d.avatars && d.avatars->CanDrawCommon())) continue;
    candidates.push_back({entry.Reward, entry.Percent});
  }
  return candidates;
}

WonStepsResult LeaderboardPrestigePoints::GainCrossedSteps(int32_t oldBalance, int32_t newBalance) {
  std::vector<LeaderboardWonStep> won;
  // Without a prepared season this is a success with no steps, not an error.
  if (!configuration) return WonStepsResult::Ok(won);
  const int32_t maxGoal = configuration->MaxGoal();
  for (size_t i = 0; i < configuration->Steps.size(); ++i) {
    const LeaderboardSeasonRewardsStepConfiguration& step = configuration->Steps[i];
    // The lower bound is open and the upper one closed, so consecutive gains neither skip nor
    // repeat a step: going from 40 to 100 and then from 100 to 160 wins goal 100 in the first call
    // only. A balance that stays or falls wins nothing.
    if (!(oldBalance < step.Goal && step.Goal <= newBalance)) continue;
    std::vector<Candidate> candidates = Givable(step);
    if (candidates.empty()) {
      const int32_t coins = d.configValues->GetIntValue(step.Goal == maxGoal ? kLastFallbackKey : kFallbackKey);
      // As the sole candidate it is certain to be drawn, and it is credited on the same path as
      // any other currency reward.
      candidates.push_back({d.currencies->Coins(coins), 1});
    }
    const GainedRewardResult gained = GainReward(candidates);
    if (gained.IsErr()) return WonStepsResult::Err(gained.UnsafeGetErr());
    // The index is the step's position in the configuration, not its position among the won steps.
    won.push_back({static_cast<int32_t>(i), step.Goal, gained.UnsafeUnwrap()});
  }
  return WonStepsResult::Ok(std::move(won));
}

// Draws one candidate and credits it according to its type. The try block covers the whole of it,
// so an empty list or a reward whose class does not match its type comes back as an Err and does
// not throw into the caller.
GainedRewardResult LeaderboardPrestigePoints::GainReward(const std::vector<Candidate>& candidates) {
  try {
    const RewardablePtr reward = WeightedDraw(candidates);
    const int32_t type = reward->GetRewardType();
    switch (static_cast<RewardableType>(type)) {
      case RewardableType::Currency: {
        const auto currency = d.currencies->AsCurrency(*reward);
        if (!currency) return GainedRewardResult::Err("a currency reward without its amount");
        d.balances->TryTransaction(currency->Type, CurrencyUpdateReason::EarnFromLeaderboard, currency->Value);
        return GainedRewardResult::Ok({reward, RewardableType::Currency, {}});
      }
      case RewardableType::AvatarPart:
      case RewardableType::LeaderboardTrophy: {
        const bool trophy = static_cast<RewardableType>(type) == RewardableType::LeaderboardTrophy;
        // The casts are to references: a mismatch throws std::bad_cast, which the handler below
        // turns into an Err before anything is drawn.
        const int32_t amount = trophy ? dynamic_cast<const Lettora::Scripts::Runtime::Rewardables::LeaderboardTrophy&>(*reward).Amount
                                      : dynamic_cast<const Lettora::Scripts::Runtime::Rewardables::AvatarPart&>(*reward).Amount;
        // Givable already leaves avatar rewards out when there is no collection, but GainReward is
        // public and can be given candidates that did not pass through it.
        if (!d.avatars) return GainedRewardResult::Err("no avatar collection");
        const LeaderboardFragmentsResult fragments = trophy ? d.avatars->DrawTrophy(amount) : d.avatars->DrawCommon(amount);
        if (fragments.IsErr()) return GainedRewardResult::Err(fragments.UnsafeGetErr());
        return GainedRewardResult::Ok({reward, static_cast<RewardableType>(type), fragments.UnsafeUnwrap()});
      }
      default:
        // The exception is built for its message and not thrown.
        return GainedRewardResult::Err(Brovik::Common::ArgumentOutOfRangeException("reward", UnknownType(type)).what());
    }
  } catch (const std::exception& error) {
    return GainedRewardResult::Err(error.what());
  }
}

RewardablePtr LeaderboardPrestigePoints::WeightedDraw(const std::vector<Candidate>& candidates) {
  int32_t total = 0;
  for (const Candidate& candidate : candidates) total += candidate.Weight;
  // The random source is asked only for a positive total, since there is no whole number from 0 to
  // below 0.
  const int32_t x = total > 0 ? d.random(total) : 0;
  int32_t sum = 0;
  for (const Candidate& candidate : candidates) {
    sum += candidate.Weight;
    if (sum >= x) return candidate.Reward;
  }
  // Reached for an empty list: the total is 0 and the loop has nothing to return. GainReward turns
  // this into an Err.
  throw std::invalid_argument("Impossible to find WeightedDraw season reward in LeaderboardMenuController (Empty reward list ?)");
}

}  // namespace Lettora::Scripts::Runtime::Leaderboard
