/*
 * Reads the gifts table, turns its entries into rewards through the rewardables registry, and
 * draws from them by weight. InitializeController ties LoadTable to the configuration signal;
 * until a load succeeds there is no gift to draw. LoadTable splits the table in two: the last gift
 * in its own fields, the others in a map by count with their counts listed alongside. TakeGiftOnce
 * is the guarded path, which checks the preferences, draws, notes the grant and sends it, while
 * ConsumeDailyPuzzleReward alone sends without any check.
 */
#include "meta/daily/daily_puzzle_reward_controller.h"

#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <stdexcept>
#include <utility>

#include "engine/core/log.h"

namespace Lettora::Scripts::Runtime::DailyPuzzle {

// One bad row rejects the whole table, as nothing is returned until all rows have passed. A row
// without "dprw" is accepted and becomes a gift with no rewards.
std::vector<DailyPuzzleRewardJson> ParseDailyPuzzleRewardsConfiguration(const std::string& text) {
  const auto document = nlohmann::json::parse(text);
  if (!document.is_object() || !document.contains("rd") || !document["rd"].is_array()) {
    throw std::invalid_argument("the daily puzzle gifts table has no \"rd\" array");
  }
  std::vector<DailyPuzzleRewardJson> gifts;
  for (const auto& row : document["rd"]) {
    if (!row.is_object() || !row.contains("nbG") || !row["nbG"].is_number_integer()) {
      throw std::invalid_argument("a daily puzzle gift has no integer \"nbG\"");
    }
    // Read as 64 bits so that the range is tested before narrowing: 3000000000 is refused instead
    // of wrapping to a negative count. The lowest value allowed, -1, marks the last gift.
    const auto count = row["nbG"].get<int64_t>();
    if (count < -1 || count > std::numeric_limits<int32_t>::max()) throw std::invalid_argument("\"nbG\" out of range");
    DailyPuzzleRewardJson gift{static_cast<int32_t>(count), {}};
    if (row.contains("dprw")) {
      if (!row["dprw"].is_array()) throw std::invalid_argument("\"dprw\" is not an array");
      for (const auto& reward : row["dprw"]) {
        gift.DailyPuzzleRewardables.push_back(::Rewardables::RewardableProbabilityJson::FromJson(reward));
      }
    }
    gifts.push_back(std::move(gift));
  }
  return gifts;
}

// Without an injected random it makes its own, seeded from the system; the mask clears the sign
// bit so the seed is not negative. Passing one in makes the draws repeatable.
DailyPuzzleRewardController::DailyPuzzleRewardController(
    engine::di::Lazy<::Rewardables::IRewardablesController> rewardables,
    std::shared_ptr<Common::IObservable<Common::LevelConfig::DailyGameConfigurationInitializedInfo>> configurationReady,
    std::shared_ptr<DailyPuzzleRewardConfigurationText> table, std::shared_ptr<engine::io::IPreferences> preferences,
    std::shared_ptr<::Localization::ILocalizationManager> localization, std::shared_ptr<engine::core::IRandom> random)
    : rewardables(std::move(rewardables)),
      configurationReady(std::move(configurationReady)),
      table(std::move(table)),
      preferences(std::move(preferences)),
      localization(std::move(localization)),
      random(random ? std::move(random)
                    : std::make_shared<engine::core::DefaultRandom>(static_cast<int32_t>(std::random_device{}() & INT32_MAX))) {}

void DailyPuzzleRewardController::InitializeController() {
  Disposable.Add(configurationReady->Subscribe(
      [this](const Common::LevelConfig::DailyGameConfigurationInitializedInfo&) { LoadTable(); }));
}

// Clears the old gifts before reading, so a second load does not mix two tables, and a table that
// cannot be read leaves no gifts at all.
void DailyPuzzleRewardController::LoadTable() {
  dailyPuzzleRewardables.clear();
  nbGridsForGifts.clear();
  lastGiftNbGrid = -1;
  lastGiftRewards.clear();
  std::vector<DailyPuzzleRewardJson> gifts;
  try {
    gifts = ParseDailyPuzzleRewardsConfiguration(table->Text);
  } catch (const std::exception& e) {
    engine::core::Log::Error(std::string("#DailyPuzzle# The gifts table cannot be read, no gift is given: ") + e.what());
    return;
  }
  for (const auto& gift : gifts) {
    std::vector<::Rewardables::RewardableProbability> built;
    for (const auto& weighted : gift.DailyPuzzleRewardables) {
      const auto reward = rewardables.Get()->GetRewardable(weighted.Reward.Type, weighted.Reward.Config);
      if (!reward.HasValue() || !reward.Value()) {
        engine::core::Log::Error("Impossible to find reward type " + std::to_string(weighted.Reward.Type));
        // A skipped reward takes its weight with it: of weights 70 and 30, losing the 30 leaves a
        // total of 70 and the first reward is drawn each time.
        continue;
      }
      built.push_back({weighted.Percent, reward.Value()});
    }
    if (!dailyPuzzleRewardables.emplace(gift.NbGrids, std::move(built)).second) {
      engine::core::Log::Error("#DailyPuzzle# Two gifts at " + std::to_string(gift.NbGrids) + ": the first is kept");
    }
  }
  if (dailyPuzzleRewardables.empty()) return;
  // In the sorted map -1 comes first, so it is looked up by key; without it the highest count is
  // the last gift. Counts 5, 10 and 20 give 20, while -1, 5 and 10 give -1. The step back from the
  // end needs the map not to be empty, hence the return above.
  const auto last = dailyPuzzleRewardables.count(-1) ? dailyPuzzleRewardables.find(-1) : std::prev(dailyPuzzleRewardables.end());
  lastGiftNbGrid = last->first;
  lastGiftRewards = std::move(last->second);
  // Erased so that nbGridsForGifts lists only the gifts before the last one, in ascending order.
  dailyPuzzleRewardables.erase(last);
  for (const auto& [count, rewards] : dailyPuzzleRewardables) nbGridsForGifts.push_back(count);
}

int32_t DailyPuzzleRewardController::GetMaxGridForLastGifts(int32_t daysInMonth) const {
  return lastGiftNbGrid == -1 ? daysInMonth : lastGiftNbGrid;
}

Common::Optional<::Rewardables::RewardablePtr> DailyPuzzleRewardController::GetRewardForNbGridsComplete(int32_t nbGrids,
                                                                                                        int32_t daysInMonth) {
  // The last gift is tested first, so in a month of 28 days with a last gift of -1 it wins over an
  // intermediate gift also set at 28.
  if (nbGrids == lastGiftNbGrid || (lastGiftNbGrid == -1 && nbGrids == daysInMonth)) {
    return GetRandomReward(lastGiftRewards, *random);
  }
  const auto found = dailyPuzzleRewardables.find(nbGrids);
  if (found == dailyPuzzleRewardables.end()) return {};
  return GetRandomReward(found->second, *random);
}

void DailyPuzzleRewardController::ConsumeDailyPuzzleReward(const ::Rewardables::RewardablePtr& reward) {
  dailyPuzzleEndGame.OnNext(DailyPuzzleEndGameReward{reward});
}

Common::Optional<::Rewardables::RewardablePtr> DailyPuzzleRewardController::TakeGiftOnce(int32_t year, int32_t month,
                                                                                         int32_t nbGrids,
                                                                                         int32_t daysInMonth) {
  char period[16];
  std::snprintf(period, sizeof period, "%04d-%02d", static_cast<int>(year), static_cast<int>(month));
  // The count is part of the key, so gifts of one month are noted separately: count 5 in February
  // 2027 ends in "_2027-02_5".
  const std::string key = "DailyPuzzleGiftGranted_" + localization->GetLanguage() + "_" + period + "_" + std::to_string(nbGrids);
  if (preferences->GetInt(key, 0) != 0) return {};
  const auto reward = GetRewardForNbGridsComplete(nbGrids, daysInMonth);
  // Nothing is noted when no reward was drawn, so the same count can be asked for again later.
  if (!reward.HasValue()) return {};
  // Noted before it is sent: a crash in between loses a gift rather than doubling it.
  preferences->SetInt(key, 1);
  preferences->Save();
  ConsumeDailyPuzzleReward(reward.Value());
  return reward;
}

Common::Optional<::Rewardables::RewardablePtr> DailyPuzzleRewardController::GetRandomReward(
    const std::vector<::Rewardables::RewardableProbability>& rewards, engine::core::IRandom& random) {
  if (rewards.empty()) return {};
  int64_t total = 0;
  for (const auto& reward : rewards) total += reward.Percent;
  // One above the total, so that the draw can reach the total itself. With weights 70 and 30 the
  // draw runs from 0 to 100: 0 to 70 takes the first reward, 71 to 100 the second. The sum is kept
  // in 64 bits and capped to fit the 32-bit bound.
  const int32_t bound = static_cast<int32_t>(std::min<int64_t>(total + 1, std::numeric_limits<int32_t>::max()));
  const int64_t r = random.Next(0, bound);
  int64_t running = 0;
  for (const auto& reward : rewards) {
    running += reward.Percent;
    if (running >= r) return Common::Optionals::Of<::Rewardables::RewardablePtr>(reward.Reward);
  }
  return Common::Optionals::Of<::Rewardables::RewardablePtr>(rewards.back().Reward);
}

}  // namespace Lettora::Scripts::Runtime::DailyPuzzle
