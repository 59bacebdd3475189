/*
 * Runs one mission at a time and keeps its progress in the preferences. Game events and currency
 * updates go through one feed, which converts them to a gain for the mission's type; each change
 * is stored first and then published as an update. Replacing the mission goes through a single
 * setter that rewires the timers and notifies observers. A stored mission is restored once the
 * configuration has loaded successfully, whereas new missions start when a level loads, so after a
 * timeout nothing runs until the next level.
 */
#include "meta/progress/missions/missions_progression_controller.h"

#include <climits>
#include <stdexcept>
#include <utility>

#include "engine/core/log.h"
#include "engine/rx/every_update.h"
#include "engine/rx/timer.h"
#include "meta/progress/missions/saved_mission.h"
#include "shared/config_values/default_config_keys.h"

namespace Lettora::Scripts::Runtime::Missions {

namespace {

using Currencies::CurrencyType;
using Currencies::CurrencyUpdateReason;
using engine::core::DateTime;

// Spending and zero amounts do not count, nor do updates marked as initialization or loading,
// which would otherwise advance the mission without anything being earned.
bool CountsAsGain(const MissionEvent& event, CurrencyType currency) {
  return event.What == MissionEvent::Kind::Currency && event.Currency == currency && event.Amount > 0 &&
         event.Reason != CurrencyUpdateReason::Initialize && event.Reason != CurrencyUpdateReason::Loading;
}

}  // namespace

// A pure mapping from one event to a number of steps, 0 when the event does not concern the type.
// Currency missions gain the whole amount, so an update of 3 stars is 3 steps; the others gain 1
// per event.
int32_t MissionProgressFrom(MissionV2Type type, const MissionEvent& event) {
  using Kind = MissionEvent::Kind;
  switch (type) {
    case MissionV2Type::Undefined: return 0;
    case MissionV2Type::FindSpecificLengthWords:
      return (event.What == Kind::GridWord || event.What == Kind::BonusWord) &&
                     event.Word.size() == static_cast<size_t>(MissionsV2Rules::kMissionWordLength)
                 ? 1
                 : 0;
    case MissionV2Type::CollectBonusWords: return event.What == Kind::BonusWord ? 1 : 0;
    case MissionV2Type::CompleteLevels: return event.What == Kind::LevelWon ? 1 : 0;
    case MissionV2Type::PlayDuration: return event.What == Kind::PlayedSecond ? 1 : 0;
    case MissionV2Type::CollectStars: return CountsAsGain(event, CurrencyType::Stars) ? event.Amount : 0;
    case MissionV2Type::CollectCrescentMoons: return CountsAsGain(event, CurrencyType::CrescentMoon) ? event.Amount : 0;
  }
  // Thrown for any number outside the enumeration; the wiring below relies on this to test a type
  // early.
  throw std::out_of_range("mission type " + std::to_string(static_cast<int32_t>(type)));
}

MissionsV2ProgressionController::MissionsV2ProgressionController(
    std::shared_ptr<IMissionsV2Configuration> configuration,
    std::shared_ptr<Common::IObservable<Startup::MissionsInitializedInfo>> initialized,
    std::shared_ptr<Currencies::ICurrencyUpdateStream> currencies, std::shared_ptr<engine::io::IPreferences> preferences,
    std::shared_ptr<::Localization::ILocalizationManager> localization,
    std::shared_ptr<Common::IObservable<::Localization::LocalizationInitializedInfo>> localized,
    std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> configValues,
    std::shared_ptr<engine::core::Clocks> clocks, std::shared_ptr<engine::rx::MainThreadScheduler> scheduler)
    : configuration(std::move(configuration)),
      initialized(std::move(initialized)),
      currencies(std::move(currencies)),
      preferences(std::move(preferences)),
      localization(std::move(localization)),
      localized(std::move(localized)),
      configValues(std::move(configValues)),
      clocks(std::move(clocks)),
      scheduler(std::move(scheduler)) {}

void MissionsV2ProgressionController::InitializeController() {
  // Writes a zero for counters that do not exist yet, so the keys are present from the first run
  // on.
  for (std::string_view key : {kTotalMissionsCompletedKey, kTotalMissionStepsCompletedKey})
    if (!preferences->HasKey(key)) preferences->SetInt(key, 0);
  totalMissions.SetValueAndForceNotify(preferences->GetInt(kTotalMissionsCompletedKey));
  totalSteps.SetValueAndForceNotify(preferences->GetInt(kTotalMissionStepsCompletedKey));
  // Moves progress from the old key, shared by all languages, to the key of the current language.
  // It needs the language to be known, hence the wait. It is subscribed before the restore, so if
  // both signals are already there, the restore finds the moved value.
  Disposable.Add(localized->Subscribe([this](const ::Localization::LocalizationInitializedInfo&) {
    if (!preferences->HasKey(kLegacyMissionProgressionKey)) return;
    preferences->SetString(MissionProgressionKey(), preferences->GetString(kLegacyMissionProgressionKey));
    preferences->DeleteKey(kLegacyMissionProgressionKey);
    preferences->Save();
  }));
  Disposable.Add(initialized->Subscribe([this](const Startup::MissionsInitializedInfo& info) {
    if (info.Success) Restore();
  }));
  Disposable.Add(currencies->Subscribe([this](const Currencies::CurrencyUpdate& update) {
    Feed({.What = MissionEvent::Kind::Currency, .Currency = update.Type, .Reason = update.Reason, .Amount = update.Amount});
  }));
  // Both timers are replaced each time a mission is set, so the teardown reads the members when it
  // runs instead of registering each subscription.
  Disposable.Add(engine::rx::Disposable::Create([this] {
    playTimer.Dispose();
    timeoutCheck.Dispose();
  }));
}

// Each language has its own progress, so the key must be computed after localization is ready and
// changes with the language.
std::string MissionsV2ProgressionController::MissionProgressionKey() const {
  return std::string(kMissionProgressionKeyPrefix) + localization->GetLanguage();
}

bool MissionsV2ProgressionController::MissionsUnlocked(int32_t currentLevelIndex) const {
  return currentLevelIndex >= configValues->GetIntValue(DefaultConfig::DefaultConfigKeys::MissionsAvailabilityMinLevel);
}

Common::Optional<RunningMissionV2> MissionsV2ProgressionController::RunningMission() const {
  return mission ? Common::Optional<RunningMissionV2>(*mission, true) : Common::Optional<RunningMissionV2>{};
}

// A missing value reads as 0, so the presentation is due until it has been marked as shown.
bool MissionsV2ProgressionController::ShouldShowMissionPresentation() const {
  return preferences->GetInt(kMissionPresentationShownKey, 0) == 0;
}

void MissionsV2ProgressionController::SetMissionPresentationAsShown() {
  preferences->SetInt(kMissionPresentationShownKey, 1);
  preferences->Save();
}

DateTime MissionsV2ProgressionController::Now() const { return DateTime::Now(*clocks); }

void MissionsV2ProgressionController::Restore() {
  const std::string key = MissionProgressionKey();
  const std::string text = preferences->GetString(key);
  if (text.empty()) return;
  const std::optional<SavedMissionV2> saved = SavedMissionV2::Parse(text, clocks->TimeZone());
  if (!saved) {
    engine::core::Log::Warning("Missions: the saved mission under " + key + " does not read; kept as " + key +
                               ".bak, starting clean");
    // The unreadable text is copied to the backup key before the original is deleted, so it is not
    // lost.
    preferences->SetString(key + ".bak", text);
    preferences->DeleteKey(key);
    preferences->Save();
    return;
  }
  if (saved->MissionType == 0) return;
  const MissionsV2Rules rules = configuration->Rules();
  const auto type = static_cast<MissionV2Type>(saved->MissionType);
  const MissionV2Configuration* conf = rules.GetMissionConfiguration(type);
  // A type that is no longer configured is left unrestored, and its saved text stays as it is.
  if (!conf) return;
  // The stored date is that of the last save, not of the start, so its weekday is looked up to
  // work back to the first day.
  int64_t position = -1;
  for (size_t i = 0; i < conf->Days.size(); ++i)
    if (conf->Days[i] == saved->Date.DayOfWeek()) {
      position = static_cast<int64_t>(i);
      break;
    }
  if (position < 0) return;
  DateTime start = saved->Date.Date();
  // Example: with Friday, Saturday and Sunday listed and a save made on Saturday, the position is
  // 1, the start is Friday 00:00 and the end Monday 00:00.
  if (conf->Days.size() > 1) start = start.AddDays(static_cast<double>(-position));
  const DateTime end = start.AddDays(static_cast<double>(conf->Days.size()));
  const DateTime now = Now();
  // Both bounds are exclusive; outside them the mission belongs to an earlier run and is not
  // resumed.
  if (!(now > start && now < end)) return;
  // Only the two progress numbers come from the save; steps and end date are taken from the
  // current configuration.
  SetRunning(RunningMissionV2::Make(type, saved->LastCollectedStepIndex, saved->CompletedStepsCount,
                                    rules.CreateStepsFromMissionType(type), rules.GetEndDateTime(type, now)));
  Update(MissionV2UpdateType::LoadingAtStart);
}

void MissionsV2ProgressionController::OnLevelLoaded(int32_t highestCompletedLevelIndex) {
  // The level about to be played is the one after the highest completed. With a minimum of 5, a
  // highest completed index of 4 unlocks missions and 3 does not.
  const bool unlocked = MissionsUnlocked(highestCompletedLevelIndex + 1);
  if (!mission && unlocked) {
    StartNewMission();
  } else if (mission && !unlocked) {
    // Missions can also become locked again, for instance when the configured minimum rises; the
    // running one then ends as if its time were up.
    TriggerTimeout();
  }
}

void MissionsV2ProgressionController::StartNewMission() {
  const MissionsV2Rules rules = configuration->Rules();
  const DateTime now = Now();
  const MissionV2Configuration* conf = rules.GetMissionConfFromDate(now);
  if (!conf) {
    // No mission is listed for today; observers are still notified that there is none.
    SetRunning(std::nullopt);
    return;
  }
  SetRunning(rules.CreateNewMissionFromConf(*conf, now));
  // A new mission is to be presented again. The flag is written before the update below, whose
  // save also covers it.
  preferences->SetInt(kMissionPresentationShownKey, 0);
  Update(MissionV2UpdateType::Renew);
}

// Listeners are wired before observers are told, so an observer that reacts at once finds the
// timers matching the new mission.
void MissionsV2ProgressionController::SetRunning(std::optional<RunningMissionV2> value) {
  mission = std::move(value);
  WireListeners();
  running.SetValueAndForceNotify(mission);
}

void MissionsV2ProgressionController::WireListeners() {
  // The old subscriptions go first, even when there is no new mission; otherwise the previous
  // mission's timers would keep running.
  playTimer.Dispose();
  timeoutCheck.Dispose();
  listening = mission && !mission->Completed();
  if (!mission) return;
  // Out-of-range types are refused when the mission is wired, not at its first event.
  (void)MissionProgressFrom(mission->MissionType, {});
  if (listening && mission->MissionType == MissionV2Type::PlayDuration) {
    playTimer = engine::rx::Interval(engine::core::Seconds(1), scheduler->Scaled()).Subscribe([this](int64_t) {
      // Without a gate no second counts; with one, it is asked at every tick.
      if (playGate && playGate()) Feed({.What = MissionEvent::Kind::PlayedSecond});
    });
  }
  // Also runs for a completed mission, so it too is removed at its end date.
  timeoutCheck = engine::rx::EveryUpdate(*scheduler).Subscribe([this](int64_t) {
    if (mission && Now() >= mission->EndDate) TriggerTimeout();
  });
}

// The single entry for progress. Events are dropped without a mission or once it is complete, so
// callers need not check.
void MissionsV2ProgressionController::Feed(const MissionEvent& event) {
  if (!listening || !mission) return;
  const int32_t gain = MissionProgressFrom(mission->MissionType, event);
  if (gain > 0) AddCompletedSteps(gain);
}

void MissionsV2ProgressionController::OnLevelWon() { Feed({.What = MissionEvent::Kind::LevelWon}); }
void MissionsV2ProgressionController::OnGridWordFound(std::string_view word) {
  Feed({.What = MissionEvent::Kind::GridWord, .Word = std::string(word)});
}
void MissionsV2ProgressionController::OnBonusWordFound(std::string_view word) {
  Feed({.What = MissionEvent::Kind::BonusWord, .Word = std::string(word)});
}

void MissionsV2ProgressionController::AddCompletedSteps(int32_t count) {
  if (!mission) return;
  // Added in 64 bits, because a count near the 32-bit limit plus a gain would overflow.
  const int64_t sum = static_cast<int64_t>(mission->CompletedStepsCount) + count;
  // The count is never capped at the goal, only kept inside its 32 bits.
  mission->SetCompletedSteps(sum > INT32_MAX ? INT32_MAX : static_cast<int32_t>(sum));
  running.SetValueWithoutNotify(mission);
  Update(MissionV2UpdateType::RegularProgression);
  // The mission is tested again because the update has just handed control to subscribers. Once it
  // is complete, counting stops but the timeout check stays.
  if (mission && mission->Completed()) {
    listening = false;
    playTimer.Dispose();
  }
}

// Stores before publishing, so a subscriber that reads the preferences sees the new state. The
// current time saved here is what a later restore uses to place the mission in its days.
void MissionsV2ProgressionController::Update(MissionV2UpdateType type) {
  if (!mission) return;
  const SavedMissionV2 saved{static_cast<int32_t>(mission->MissionType), mission->LastCollectedStepIndex,
                             mission->CompletedStepsCount, Now()};
  preferences->SetString(MissionProgressionKey(), saved.ToText(clocks->TimeZone()));
  preferences->Save();
  updates.OnNext(MissionV2Update{type, *mission});
}

// Hands out one step per call, or nothing when none is ready. The step is copied before any
// update, so it stays valid even if a subscriber ends the mission.
std::optional<MissionV2Step> MissionsV2ProgressionController::CollectNextStep() {
  if (!mission) return std::nullopt;
  const int32_t index = mission->FirstStepToCollectIndex();
  if (index < 0) return std::nullopt;
  const MissionV2Step step = mission->Steps[static_cast<size_t>(index)];
  mission->SetLastCollectStepIndex(index);
  running.SetValueWithoutNotify(mission);
  Update(MissionV2UpdateType::CollectingStepReward);
  totalSteps.SetValue(totalSteps.Value() + 1);
  preferences->SetInt(kTotalMissionStepsCompletedKey, totalSteps.Value());
  if (mission && mission->Completed()) {
    Update(MissionV2UpdateType::Completed);
    totalMissions.SetValue(totalMissions.Value() + 1);
    preferences->SetInt(kTotalMissionsCompletedKey, totalMissions.Value());
  }
  preferences->Save();
  return step;
}

void MissionsV2ProgressionController::TriggerTimeout() {
  if (!mission) return;
  // The order matters: the update needs the mission to still be set and writes its progress once
  // more, so the key can be deleted only afterwards, or the finished mission would remain stored.
  Update(MissionV2UpdateType::TimeOut);
  SetRunning(std::nullopt);
  preferences->DeleteKey(MissionProgressionKey());
  preferences->Save();
}

}  // namespace Lettora::Scripts::Runtime::Missions
