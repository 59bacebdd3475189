/*
 * Keeps the premium wheel's spin count and last spin time in the preferences and turns them into a
 * published status. A spin taken, a purchase, the end of loading and a timer each lead to
 * UpdateStatus, which computes the status afresh from the preferences, the clock and the
 * configured interval. The draw stands apart: it reads the configuration alone and neither checks
 * nor uses up a spin.
 */
#include "meta/daily_reward/premium_daily_reward.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "engine/core/date_format.h"
#include "engine/rx/first.h"
#include "engine/rx/timer.h"
#include "meta/daily_reward/daily_reward_model.h"
#include "shared/config_values/default_config_keys.h"

namespace Lettora::Scripts::Runtime::DailyReward {

using Keys = DefaultConfig::DefaultConfigKeys;
using Prefs = PremiumDailyRewardPlayerPrefKeys;
using engine::core::DateTime;

std::string PremiumDailyRewardStatus::ToString() const {
  const std::string next =
      NextAvailableBuySpinDate ? engine::core::FormatDateTime(*NextAvailableBuySpinDate, kDailyRewardDateFormat) : std::string();
  return "BuyAvailable : " + std::string(BuyAvailable ? "True" : "False") + ", SpinAvailable : " + std::to_string(SpinAvailable) +
         ", NextAvailableBuySpinDate : " + next;
}

void PremiumDailyRewardConfigurationController::Read() {
  auto read = std::make_shared<PremiumDailyRewardConfiguration>();
  read->TimeInterval = config->GetIntValue(Keys::PremiumDailyRewardInterval);
  // Throws std::invalid_argument on a malformed table. The new configuration is published only
  // after this, so a failed read leaves the earlier value in place.
  read->RewardsAndWeights = ReadPremiumDailyRewardValues(config->GetStringValue(Keys::PremiumDailyRewardValues), *registry);
  read->AvailableFromLevel = config->GetIntValue(Keys::DailyRewardMinLevelToShow);
  configuration.SetValueAndForceNotify(read);
}

void PremiumDailyRewardStatusController::InitializeController() {
  Disposable.Add((loadingCompleted->AsObservable() | engine::rx::First()).Subscribe([this](engine::rx::Unit) { UpdateStatus(); }));
  // AddSpin already publishes a status, but with the old spin time. The new time is stored next,
  // and the second UpdateStatus publishes the date that follows from it.
  Disposable.Add(signals->Subscribe([this](const PremiumDailyRewardSpinConsumed&) {
    AddSpin(-1);
    preferences->SetString(Prefs::LastConsumedDateTime, engine::core::FormatDateTime(DateTime::UtcNow(*clocks), kDailyRewardDateFormat));
    preferences->Save();
    UpdateStatus();
  }));
  if (purchased) {
    Disposable.Add(purchased->Subscribe([this](const Shop::PremiumDailyRewardSpinPurchased&) { AddSpin(1); }));
  }
  // The timer's callback holds a bare this, so a pending timer must end with the controller's
  // other subscriptions.
  Disposable.Add(engine::rx::Disposable::Create([this] { refreshTimer.Dispose(); }));
}

DateTime PremiumDailyRewardStatusController::NextAvailableDailyTime() {
  DateTime last = DateTime::MinValue();
  if (preferences->HasKey(Prefs::LastConsumedDateTime)) {
    const auto parsed = engine::core::TryParseDateTimeExact(preferences->GetString(Prefs::LastConsumedDateTime), kDailyRewardDateFormat);
    if (parsed) last = DateTime(parsed->Ticks(), engine::core::DateTimeKind::Utc);
  }
  if (last.Ticks() == DateTime::MinValue().Ticks()) {
    // Absent or unreadable: the purchase is open at once, and the repaired text reads the next time.
    preferences->SetString(Prefs::LastConsumedDateTime, engine::core::FormatDateTime(DateTime::MinValue(), kDailyRewardDateFormat));
    preferences->Save();
  }
  const auto read = configuration->Configuration().Value();
  const double hours = read ? read->TimeInterval : 24;
  const int64_t intervalTicks = static_cast<int64_t>(std::max(0.0, hours) * static_cast<double>(engine::core::kTicksPerHour));
  // Compares by subtraction because the sum itself could overflow: a last spin on 12/31/9999 at
  // 23:59:59 plus 24 hours gives the largest date.
  const int64_t ticks =
      last.Ticks() > DateTime::MaxValue().Ticks() - intervalTicks ? DateTime::MaxValue().Ticks() : last.Ticks() + intervalTicks;
  return DateTime(ticks, engine::core::DateTimeKind::Utc);
}

PremiumDailyRewardStatus PremiumDailyRewardStatusController::GetStatus() {
  const DateTime next = NextAvailableDailyTime();
  return {DateTime::UtcNow(*clocks).Ticks() >= next.Ticks(), std::max(0, preferences->GetInt(Prefs::AvailableSpinCount, 0)), next};
}

bool PremiumDailyRewardStatusController::PremiumOffered() {
  const PremiumDailyRewardStatus status = GetStatus();
  return status.BuyAvailable || status.SpinAvailable > 0;
}

void PremiumDailyRewardStatusController::AddSpin(int32_t spinCount) {
  // Added in 64 bits and then clamped, so 2147483647 + 1 stays 2147483647 and 0 - 1 stays 0. A
  // negative stored count is taken as 0 before the addition.
  const int64_t sum = static_cast<int64_t>(std::max(0, preferences->GetInt(Prefs::AvailableSpinCount, 0))) + spinCount;
  preferences->SetInt(Prefs::AvailableSpinCount, static_cast<int32_t>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max())));
  preferences->Save();
  UpdateStatus();
}

void PremiumDailyRewardStatusController::UpdateStatus() {
  // Dropped first, so that at most one timer is pending however often the status is computed.
  refreshTimer.Set(engine::rx::Disposable::Empty());
  const PremiumDailyRewardStatus status = GetStatus();
  if (!status.BuyAvailable) {
    const int64_t left = status.NextAvailableBuySpinDate->Ticks() - DateTime::UtcNow(*clocks).Ticks();
    // The extra second lets the timer fire just past the date: with 24 hours left it waits 86401
    // s. Should the clock still be short of the date by then, UpdateStatus arms another timer.
    const double seconds = static_cast<double>(left) / engine::core::kTicksPerSecond + 1;
    refreshTimer.Set(engine::rx::Timer(engine::core::Seconds(seconds), scheduler->Unscaled()).Subscribe([this](int64_t) { UpdateStatus(); }));
  }
  statusUpdate.SetValueAndForceNotify({status});
}

// In the initializer, random is the parameter, not the member. The clock serves just to seed the
// default generator, and the mask keeps the low 31 bits so that the seed is never negative.
PremiumDailyRewardRewardGenerator::PremiumDailyRewardRewardGenerator(std::shared_ptr<PremiumDailyRewardConfigurationController> configuration,
                                                                     std::shared_ptr<engine::core::Clocks> clocks,
                                                                     std::shared_ptr<engine::core::IRandom> random)
    : configuration(std::move(configuration)),
      random(random ? std::move(random) : std::make_shared<engine::core::DefaultRandom>(static_cast<int32_t>(clocks->UtcNowMs() & INT32_MAX))) {}

RewardsAndIndex PremiumDailyRewardRewardGenerator::GetRandomReward() {
  const auto read = configuration->Configuration().Value();
  if (!read) throw std::logic_error("Premium Daily Reward Configuration has no value, cannot get a reward !");
  std::vector<int32_t> weights;
  int64_t total = 0;
  for (const auto& entry : read->RewardsAndWeights) {
    weights.push_back(entry.Weight);
    total += entry.Weight;
  }
  // The draw runs from 0 to total - 1, and the pick is the first slot whose running sum is at
  // least r. With weights 5, 20 and 10, a draw of 5 gives slot 0, 6 gives slot 1 and 26 gives slot
  // 2. A total of 0 skips the generator and uses 0.
  const int64_t r = total > 0 ? random->Next(static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX))) : 0;
  const int picked = WeightedPick(weights, r);
  if (picked < 0) throw std::logic_error("An error occured while trying to get a random premium daily reward, cannot find one.");
  return {read->RewardsAndWeights[static_cast<size_t>(picked)].Rewards, picked};
}

}  // namespace Lettora::Scripts::Runtime::DailyReward
