/*
 * Holds the rules behind the daily wheel: its configuration, whether the player has reached it,
 * when the next free spin is due, which reward is drawn and how many visits were counted. A
 * configuration read lets the status controller combine the feature flag with the player's
 * progress. Once loading completes, the availability controller restores the opened boxes,
 * publishes whether the spin is due and sets a timer for the next check. Its state lives in
 * preferences under two separate keys, one for the time of the last free spin and one for the
 * opened boxes.
 */
#include "meta/daily_reward/daily_reward_controllers.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/date_format.h"
#include "engine/core/log.h"
#include "engine/rx/first.h"
#include "engine/rx/timer.h"
#include "engine/rx/where.h"
#include "shared/config_values/default_config_keys.h"

namespace Lettora::Scripts::Runtime::DailyReward {

using Keys = DefaultConfig::DefaultConfigKeys;
using Prefs = DailyRewardPlayerPrefKeys;
using engine::core::DateTime;

// Fills a new object and swaps it in whole, so a reader still holding the previous configuration
// sees no half-changed values.
void DailyRewardConfigurationController::Read() {
  auto read = std::make_shared<DailyRewardConfiguration>();
  read->featureAvailable = config->GetBoolValue(Keys::DailyRewardAvailable);
  read->timeInterval = config->GetIntValue(Keys::DailyRewardInterval);
  read->displayAutomaticallyPopup = config->GetBoolValue(Keys::DailyRewardDisplayAutomatically);
  read->sendNotificationAvailable = config->GetBoolValue(Keys::DailyRewardSendNotificationAvailble);
  read->rewardsAndWeights = ReadDailyRewardValues(config->GetStringValue(Keys::DailyRewardValues), *registry);
  read->availableFromLevel = config->GetIntValue(Keys::DailyRewardMinLevelToShow);
  // Set before the notification, because subscribers such as the status controller read Current()
  // from inside their callback.
  current = read;
  configuration.SetValueAndForceNotify(read);
}

DailyRewardStatusController::DailyRewardStatusController(std::shared_ptr<DailyRewardConfigurationController> configuration,
                                                         std::shared_ptr<Saves> saves)
    : configuration(std::move(configuration)), saves(std::move(saves)) {}

// Nothing is computed until the first configuration arrives. This handler takes the feature flag
// from that first one alone, while Recompute reads the level limit from the current one each time.
void DailyRewardStatusController::InitializeController() {
  Disposable.Add((configuration->AsObservable() | engine::rx::First()).Subscribe([this](const DailyRewardInitializedInfo&) {
    featureAvailable.SetValueAndForceNotify(configuration->Current() && configuration->Current()->featureAvailable);
    Disposable.Add(featureAvailable.AsObservable().Subscribe([this](bool) { Recompute(); }));
    if (saves) {
      Disposable.Add(saves->Subscribe([this](const std::shared_ptr<::User::IUserSaveData<float>>& save) {
        // A null save keeps the last known level, and the status is still published again.
        if (save) maxLevelIndexCompleted = save->MaxLevelIndexCompleted();
        Recompute();
      }));
    }
  }));
}

void DailyRewardStatusController::Recompute() {
  const auto read = configuration->Current();
  // Levels count from 1 and the saved index from 0: a wheel available from level 5 opens once
  // index 4 is completed. Without a configuration it stays closed.
  const bool reached = read && maxLevelIndexCompleted >= read->availableFromLevel - 1;
  // Notifies even when the value is unchanged, so each save makes the availability controller
  // check again while the wheel is open.
  available.SetValueAndForceNotify(reached && featureAvailable.Value());
}

// Without a given random source, one is seeded from the clock, masked so that the seed is never
// negative. The seed reads this->clocks because the parameter of that name has already been moved
// from, so the clocks member must be initialized before random.
DailyRewardAvailableController::DailyRewardAvailableController(
    std::shared_ptr<engine::io::IPreferences> preferences, std::shared_ptr<engine::core::Clocks> clocks,
    std::shared_ptr<engine::rx::MainThreadScheduler> scheduler, std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> config,
    std::shared_ptr<engine::core::IRandom> random, std::shared_ptr<DailyRewardConfigurationController> configuration,
    std::shared_ptr<DailyRewardStatusController> status, std::shared_ptr<DailyRewardSignals> signals,
    std::shared_ptr<::Rewardables::IRewardablesController> registry, std::shared_ptr<::Loading::ILoadingCompletedStream> loadingCompleted,
    std::shared_ptr<Shop::IFlashSalesWheelPriority> flashSales)
    : preferences(std::move(preferences)),
      clocks(std::move(clocks)),
      scheduler(std::move(scheduler)),
      config(std::move(config)),
      random(random ? std::move(random)
                    : std::make_shared<engine::core::DefaultRandom>(static_cast<int32_t>(this->clocks->UtcNowMs() & INT32_MAX))),
      configuration(std::move(configuration)),
      status(std::move(status)),
      signals(std::move(signals)),
      registry(std::move(registry)),
      loadingCompleted(std::move(loadingCompleted)),
      flashSales(std::move(flashSales)) {}

// The stored state is read only after loading completes, since Start runs on that signal, and just
// once.
void DailyRewardAvailableController::InitializeController() {
  Disposable.Add((loadingCompleted->AsObservable() | engine::rx::First()).Subscribe([this](engine::rx::Unit) { Start(); }));
  // The base class is named because signals offers more than one observable, each with its own
  // Subscribe.
  Disposable.Add(signals->Common::IObservable<DailyRewardFreeSpinConsumed>::Subscribe(
      [this](const DailyRewardFreeSpinConsumed&) { StampFreeSpin(); }));
  Disposable.Add(signals->Common::IObservable<DailyRewardBoxOpenInfo>::Subscribe([this](const DailyRewardBoxOpenInfo& box) {
    // The whole list is stored after each box, so a box already opened is still known after a
    // restart.
    openedBoxes.push_back(box);
    WriteBoxes(false);
  }));
  Disposable.Add(engine::rx::Disposable::Create([this] { pendingTimer.Dispose(); }));
}

void DailyRewardAvailableController::Start() {
  started = true;
  // Without the key there is nothing to restore. The check that follows drops the restored list
  // again if the period has passed meanwhile.
  if (preferences->HasKey(Prefs::ConsumeBoxInfo)) LoadOpenedBoxes();
  CheckAvailability();
  Disposable.Add(status->Available().AsObservable().Subscribe([this](bool available) {
    if (available) CheckAvailability();
  }));
}

void DailyRewardAvailableController::LoadOpenedBoxes() {
  openedBoxes.clear();
  possibleRewards.clear();
  const std::string text = preferences->GetString(Prefs::ConsumeBoxInfo);
  DailyRewardBoxSave save;
  try {
    save = DailyRewardBoxSave::Parse(text);
  } catch (const std::invalid_argument& error) {
    // Its presence alone says the free spin was taken: a clean list keeps that, so a damaged value never grants it again.
    preferences->SetString(Prefs::ConsumeBoxInfoAside, text);
    engine::core::Log::Error(std::string("[Startup] DailyReward_ConsumeBoxInfo kept aside as DailyReward_ConsumeBoxInfo.bak: ") + error.what());
    WriteBoxes(false);
    return;
  }
  for (const auto& box : save.BoxList) {
    auto reward = registry->GetRewardable(box.Rewardable.Type, box.Rewardable.Config);
    // A reward the registry cannot resolve becomes null, but its box stays in the list and still
    // counts as opened.
    openedBoxes.push_back({box.BoxIndex, reward.HasValue() ? reward.Value() : nullptr});
  }
  possibleRewards = save.PossibleRewards;
  seenAds = save.SeenAds;
}

void DailyRewardAvailableController::WriteBoxes(bool seenAdsValue) {
  DailyRewardBoxSave save;
  for (const auto& box : openedBoxes) {
    ::Rewardables::RewardableJson json;
    // A box with a null reward is saved with a default entry instead of being dropped.
    if (box.Reward) json = DailyRewardableJson(*box.Reward);
    save.BoxList.push_back({box.BoxIndex, json});
  }
  save.PossibleRewards = possibleRewards;
  save.SeenAds = seenAdsValue;
  preferences->SetString(Prefs::ConsumeBoxInfo, save.ToText());
  preferences->Save();
}

// Removing the key is what makes FreeSpinAvailable true again, so this belongs to the start of a
// new period.
void DailyRewardAvailableController::ResetOpenedBoxes() {
  openedBoxes.clear();
  preferences->DeleteKey(Prefs::ConsumeBoxInfo);
  preferences->Save();
}

// Writes the moment in UTC, the form NextAvailableDailyTime reads back. The check then publishes
// the new next date and sets the timer for it.
void DailyRewardAvailableController::StampFreeSpin() {
  preferences->SetString(Prefs::LastConsumedDateTime, engine::core::FormatDateTime(DateTime::UtcNow(*clocks), kDailyRewardDateFormat));
  preferences->Save();
  CheckAvailability();
}

// Not a plain getter: it also repairs the stored state. With a missing, unreadable or minimum
// stamp it clears the opened boxes and counts from the minimum date, so the result lies far in the
// past and the spin is due. With a stamp of 09:00 and an interval of 8 hours it returns 17:00 the
// same day.
DateTime DailyRewardAvailableController::NextAvailableDailyTime() {
  DateTime last = DateTime::MinValue();
  if (preferences->HasKey(Prefs::LastConsumedDateTime)) {
    const auto parsed = engine::core::TryParseDateTimeExact(preferences->GetString(Prefs::LastConsumedDateTime), kDailyRewardDateFormat);
    if (parsed && parsed->Ticks() != DateTime::MinValue().Ticks()) {
      // Keeps the parsed ticks as they are and marks them as UTC, without converting them.
      last = DateTime(parsed->Ticks(), engine::core::DateTimeKind::Utc);
    } else {
      preferences->DeleteKey(Prefs::LastConsumedDateTime);
      ResetOpenedBoxes();
    }
  } else {
    preferences->SetString(Prefs::LastConsumedDateTime, engine::core::FormatDateTime(DateTime::MinValue(), kDailyRewardDateFormat));
    ResetOpenedBoxes();
  }
  const auto read = configuration->Current();
  // Eight hours stand in until a configuration has been read.
  const double hours = read ? read->timeInterval : 8;
  const int64_t periodTicks = static_cast<int64_t>(hours * static_cast<double>(engine::core::kTicksPerHour));
  // A stored date near the end of the calendar cannot overflow into an invalid date.
  const int64_t ticks = last.Ticks() > DateTime::MaxValue().Ticks() - periodTicks ? DateTime::MaxValue().Ticks() : last.Ticks() + periodTicks;
  return DateTime(ticks, engine::core::DateTimeKind::Utc);
}

// Publishes the state and, while the spin is not due, sets a timer that calls this method again.
// Dropping the old timer first means that however often this runs, at most one is pending.
void DailyRewardAvailableController::CheckAvailability() {
  pendingTimer.Set(engine::rx::Disposable::Empty());
  const DateTime next = NextAvailableDailyTime();
  const DateTime now = DateTime::UtcNow(*clocks);
  // The exact due moment already counts as available.
  if (now.Ticks() >= next.Ticks()) {
    ResetOpenedBoxes();
    // An available update carries an empty reward list, an unavailable one carries no list at all.
    availability.SetValueAndForceNotify({Common::Optionals::Of(std::vector<::Rewardables::RewardablePtr>{}), true, next});
    return;
  }
  availability.SetValueAndForceNotify({{}, false, next});
  // Fires a second after the due moment, so a small difference between timer and clock does not
  // make the check come too early: 90 seconds left give a timer of 91. If the clock is still
  // behind by then, the check sets another timer.
  const double seconds = static_cast<double>(next.Ticks() - now.Ticks()) / engine::core::kTicksPerSecond + 1;
  pendingTimer.Set(engine::rx::Timer(engine::core::Seconds(seconds), scheduler->Unscaled()).Subscribe([this](int64_t) {
    CheckAvailability();
  }));
}

// Looks at the opened boxes' key, not at the time stamp, so the first box stored ends the free
// spin even before the stamp is written.
bool DailyRewardAvailableController::FreeSpinAvailable() const { return !preferences->HasKey(Prefs::ConsumeBoxInfo); }

int32_t DailyRewardAvailableController::RewardedAdSpinAvailableCount() const {
  // Held at 0, so a limit lowered below the number of boxes already opened does not give a
  // negative count.
  return std::max<int32_t>(0, config->GetIntValue(Keys::DailyRewardLimitationNumberValue) - OpenedBoxCount());
}

bool DailyRewardAvailableController::IsDailyRewardLeft() const {
  // With the limitation switched off the count is ignored and a reward is always left.
  return !config->GetBoolValue(Keys::DailyRewardLimitationNumberActive) || RewardedAdSpinAvailableCount() > 0;
}

::Rewardables::RewardablePtr DailyRewardAvailableController::GetRandomAvailableReward() {
  const auto read = configuration->Current();
  if (!read) throw std::logic_error("DailyRewardAvailableController - no configuration to draw from");
  constexpr auto kFlashSales = static_cast<int32_t>(::Rewardables::RewardableType::ShopFlashSales);
  // A due flash sales reward skips the draw and uses no random number. If the table has no such
  // row, the normal draw follows.
  if (flashSales && flashSales->FlashSalesRewardDue()) {
    for (const auto& row : read->rewardsAndWeights) {
      if (row.Reward->GetRewardType() == kFlashSales) return row.Reward;
    }
  }
  // The two lists run in parallel, so an index picked from weights fits kept. The pointers stay
  // valid because read holds the configuration for the whole call.
  std::vector<const RewardAndWeight*> kept;
  std::vector<int32_t> weights;
  for (const auto& row : read->rewardsAndWeights) {
    // Left out of the weighted draw, so these rows can come up only through the branch above.
    if (row.Reward->GetRewardType() == kFlashSales) continue;
    kept.push_back(&row);
    weights.push_back(row.Weight);
  }
  // Reached when the table is empty or holds nothing but flash sales rows.
  if (kept.empty()) throw std::logic_error("DailyRewardAvailableController - the table has no row to draw");
  // Summed in 64 bits so that large weights cannot overflow, then capped to the 32-bit range the
  // random source takes. A total of 0 draws no number and uses 0.
  int64_t total = 0;
  for (const int32_t weight : weights) total += weight;
  const int64_t r = total > 0 ? random->Next(static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX))) : 0;
  const int picked = WeightedPick(weights, r);
  // Without a valid pick the first kept row is used, so the caller still gets a reward.
  if (picked < 0) {
    engine::core::Log::Error("DailyRewardAvailableController - Impossible to find random reward ! Backup to first one");
    return kept.front()->Reward;
  }
  return kept[static_cast<size_t>(picked)]->Reward;
}

SaveDailyRewardCountController::SaveDailyRewardCountController(std::shared_ptr<engine::io::IPreferences> preferences,
                                                               std::shared_ptr<IEveryDailyRewardConsumedStream> visits)
    : preferences(std::move(preferences)), visits(std::move(visits)) {}

// Publishes the stored count first, or 0 if there is none, then raises it with each visit.
void SaveDailyRewardCountController::InitializeController() {
  count.SetValue(preferences->GetInt(Prefs::ConsumedCount, 0));
  Disposable.Add(visits->Subscribe([this](const EveryDailyRewardConsumedSignal&) {
    const int32_t previous = preferences->GetInt(Prefs::ConsumedCount, 0);
    // Stays at the largest value, since adding one there would overflow a signed integer.
    const int32_t next = previous == INT32_MAX ? previous : previous + 1;
    preferences->SetInt(Prefs::ConsumedCount, next);
    preferences->Save();
    // Published after saving, so an observer never sees a count that has not been stored yet.
    count.SetValue(next);
  }));
}

}  // namespace Lettora::Scripts::Runtime::DailyReward
