/*
 * Keeps a set of missions whose every signalled change is written to the preferences and then
 * passed on. A mission changes its own counters and signals itself; the controller, subscribed to
 * each mission of the current set, saves the whole set and forwards the signal. The set comes in
 * through SetRunningMissions, and replacing it moves the subscriptions to the new missions.
 * Reading the saved text is a separate step whose result the caller hands to the controller. Until
 * InitializeController has run, changes are neither saved nor forwarded.
 */
#pragma once
/// The mission library: running missions with their counters, one controller
/// that re-emits every change, marks collections and writes the running
/// missions into the preference "user_missions" after each change, and the
/// reader that rebuilds them from that text.
///
/// Generic over the game's mission level payload T; a game names T's type for
/// the saved "$type" by specialising `MissionTypeName<T>`. Main thread only;
/// signals go out inside the call that causes them.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/clocks.h"
#include "engine/core/date_time.h"
#include "engine/di/container.h"
#include "engine/di/inject.h"
#include "engine/di/installer.h"
#include "engine/io/preferences.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/subject.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/controllers/binding_extensions.h"
#include "foundations/optional/optional.h"
#include "foundations/streams/observable_contract.h"
#include "sample/root/missions_json.h"
#include "shared/startup/startup_signals.h"

namespace Missions {

namespace Entities {

template <class T>
struct MissionLevelConfiguration {
  int32_t LevelId = 0;
  int32_t RewardAmount = 0;
  int32_t TotalSteps = 0;
  T Data{};
};

template <class T>
struct MissionConfiguration {
  int32_t Id = 0;
  std::vector<MissionLevelConfiguration<T>> Levels;

  // The first level with the id wins if there are duplicates; an unknown id gives an empty
  // optional.
  Common::Optional<MissionLevelConfiguration<T>> GetLevel(int32_t levelId) const {
    for (const auto& level : Levels)
      if (level.LevelId == levelId) return {level, true};
    return {};
  }
};

template <class T>
struct MissionsConfiguration {
  std::vector<MissionConfiguration<T>> Missions;
};

// Declared ahead because the signals point to a mission, while the mission interface is itself a
// stream of those signals.
template <class T>
class IMission;

}  // namespace Entities

namespace Signals {
template <class T>
struct MissionUpdatedSignal {
  std::shared_ptr<Entities::IMission<T>> Mission;
};
template <class T>
struct MissionCollectedSignal {
  std::shared_ptr<Entities::IMission<T>> Mission;
};
/// Start-up: the game's missions feature answers the first with the second.
using WantToInitializeMissionsInfo = ::Startup::WantToInitializeMissionsInfo;
using MissionsInitializedInfo = ::Startup::MissionsInitializedInfo;
}  // namespace Signals

namespace Streams::Contracts {
// The virtual base leaves a class that reaches the same observable by two paths with one copy of
// it.
template <class T>
class IMissionUpdatedStream : public virtual Common::IObservable<Signals::MissionUpdatedSignal<T>> {};
template <class T>
class IMissionCollectedStream : public virtual Common::IObservable<Signals::MissionCollectedSignal<T>> {};
template <class T>
class IWantToCollectMissionRewardStream : public virtual Common::IObservable<std::shared_ptr<Entities::IMission<T>>> {};
class IWantToShowMissionPopupStream : public virtual Common::IObservable<engine::rx::Unit> {};
}  // namespace Streams::Contracts

namespace Entities {

// A mission is the stream of its own updates, so a listener can follow a single mission without
// the controller.
template <class T>
class IMission : public Streams::Contracts::IMissionUpdatedStream<T> {
 public:
  virtual int32_t MissionConfigurationId() const = 0;
  virtual int32_t LevelId() const = 0;
  virtual int32_t RewardAmount() const = 0;
  virtual int64_t TotalSteps() const = 0;
  virtual int64_t CompletedSteps() const = 0;
  virtual int64_t DisplayedCompletedSteps() const = 0;
  virtual bool Collected() const = 0;
  virtual float GetProgression() const = 0;
  virtual bool Completed() const = 0;
  virtual void SetCompletedSteps(int32_t steps) = 0;
  virtual void SetCompletedSteps(int64_t steps) = 0;
  virtual void UpdateDisplayedCompletedSteps() = 0;
  virtual void SetAsCollected() = 0;
};

// Holds two step counts, the real one and the one shown, which move separately. SetCompletedSteps,
// UpdateDisplayedCompletedSteps and SetAsCollected signal a change; the constructor and the other
// setters are silent.
template <class T>
class Mission final : public IMission<T> {
 public:
  using Interfaces = engine::di::Interfaces<IMission<T>>;
  Mission(int32_t missionConfigurationId, int32_t levelId, int32_t rewardAmount, int64_t totalSteps)
      : missionConfigurationId(missionConfigurationId), levelId(levelId), rewardAmount(rewardAmount), totalSteps(totalSteps) {}

  int32_t MissionConfigurationId() const override { return missionConfigurationId; }
  int32_t LevelId() const override { return levelId; }
  int32_t RewardAmount() const override { return rewardAmount; }
  int64_t TotalSteps() const override { return totalSteps; }
  int64_t CompletedSteps() const override { return completedSteps; }
  int64_t DisplayedCompletedSteps() const override { return displayedCompletedSteps; }
  bool Collected() const override { return collected; }
  // The overloads that take a value change it without a signal, so a controller saves the new
  // value only at its next write.
  void LevelId(int32_t value) { levelId = value; }
  void RewardAmount(int32_t value) { rewardAmount = value; }
  void TotalSteps(int64_t value) { totalSteps = value; }
  /// Setters of the reader: they restore a value and signal nothing.
  void RestoreCompletedSteps(int64_t value) { completedSteps = value; }
  void RestoreDisplayedCompletedSteps(int64_t value) { displayedCompletedSteps = value; }
  void RestoreCollected(bool value) { collected = value; }

  // The share of steps done, held between 0 and 1: 3 of 4 steps gives 0.75, and a restored count
  // above the total still gives 1.
  float GetProgression() const override {
    return std::clamp(static_cast<float>(completedSteps) / static_cast<float>(totalSteps), 0.0f, 1.0f);
  }
  // Derived from the counters on each call, so it follows a change of the total as well and is not
  // saved with the mission.
  bool Completed() const override { return GetProgression() >= 1.0f; }
  // Widened first, so that both overloads share one path for the cap and the signal.
  void SetCompletedSteps(int32_t steps) override { SetCompletedSteps(static_cast<int64_t>(steps)); }
  // Stores at most the total: 12 steps of 10 are kept as 10. The count may also go down, since
  // only the upper end is capped.
  void SetCompletedSteps(int64_t steps) override {
    // Setting the current count again sends no signal, which also spares a listening controller a
    // write to the preferences.
    if (steps == completedSteps) return;
    completedSteps = std::min(steps, totalSteps);
    Updated();
  }
  // Brings the shown count level with the real one. With 3 shown and 7 completed, the gap lasts
  // until this call, and it is saved, so it survives a restart.
  void UpdateDisplayedCompletedSteps() override {
    if (displayedCompletedSteps == completedSteps) return;
    displayedCompletedSteps = std::min(completedSteps, totalSteps);
    Updated();
  }
  // One way only: a second call does nothing, and only RestoreCollected can clear the flag.
  void SetAsCollected() override {
    if (collected) return;
    collected = true;
    Updated();
  }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<Signals::MissionUpdatedSignal<T>> observer) override {
    return subject.SubscribeObserver(std::move(observer));
  }

 private:
  // Called after the field is changed, so a subscriber that reads the mission sees the new value.
  void Updated() {
    // The signal carries this mission as its owners hold it; a mission on the stack has none.
    std::shared_ptr<IMission<T>> self = std::dynamic_pointer_cast<IMission<T>>(this->weak_from_this().lock());
    // Builds a pointer that refers to this mission but owns nothing. It is valid only while the
    // mission lives, so a subscriber must not keep it longer.
    if (!self) self = std::shared_ptr<IMission<T>>(std::shared_ptr<void>(), this);
    subject.OnNext({std::move(self)});
  }

  int32_t missionConfigurationId;
  int32_t levelId;
  int32_t rewardAmount;
  int64_t totalSteps;
  int64_t completedSteps = 0;
  int64_t displayedCompletedSteps = 0;
  bool collected = false;
  engine::rx::Subject<Signals::MissionUpdatedSignal<T>> subject;
};

// The list may hold null entries: the writer, the controller's subscriptions and Collect all skip
// them.
template <class T>
struct RunningMissions {
  engine::core::DateTime EndTime{};
  std::vector<std::shared_ptr<IMission<T>>> Missions;
};

/// The saved "$type" of a `Mission<T>`: a game specialises `Name` for its T.
template <class T>
struct MissionTypeName;

}  // namespace Entities

namespace Logs {
/// The library's log, switched off: it writes nothing.
struct MissionsLogger {
  static constexpr bool DebugIsActive = false;
  static constexpr std::string_view Tag = "#MISSIONS# ";
  static void Log(std::string_view) {}
  static void LogWarning(std::string_view) {}
  static void LogError(std::string_view) {}
};
}  // namespace Logs

struct MissionsUserPrefKeys {
  static constexpr std::string_view RunningMissions = "user_missions";
  static constexpr std::string_view RunningMissionV2 = "user_missionsV2";
};

/// Writes and reads the running missions of T in the preferences.
template <class T>
struct RunningMissionsText {
  // Null missions are left out, so the text can hold fewer entries than the list. The zone is
  // passed on for the end time and may be null.
  static std::string Write(const Entities::RunningMissions<T>& running, const engine::core::ITimeZone* zone = nullptr) {
    Json::SavedRunningMissions saved{running.EndTime, {}};
    for (const auto& m : running.Missions) {
      if (!m) continue;
      // Filled by position, with the shown count ahead of the completed one. Both are 64-bit
      // integers, so swapping them would compile and exchange the two counters in the save.
      saved.Missions.push_back({std::string(Entities::MissionTypeName<T>::Name), m->MissionConfigurationId(), m->LevelId(),
                                m->RewardAmount(), m->TotalSteps(), m->DisplayedCompletedSteps(), m->CompletedSteps(),
                                m->Collected()});
    }
    return Json::WriteRunningMissions(saved, zone);
  }
  // Builds new missions from the text, or returns nothing if it cannot be read. Objects from an
  // earlier set are not reused, so subscriptions to them do not carry over.
  static std::optional<Entities::RunningMissions<T>> Read(std::string_view text, const engine::core::ITimeZone* zone = nullptr) {
    const auto saved = Json::ReadRunningMissions(text, Entities::MissionTypeName<T>::Name, zone);
    if (!saved) return std::nullopt;
    Entities::RunningMissions<T> running;
    running.EndTime = saved->EndTime;
    for (const auto& entry : saved->Missions) {
      auto mission = std::make_shared<Entities::Mission<T>>(entry.MissionConfigurationId, entry.LevelId, entry.RewardAmount,
                                                            entry.TotalSteps);
      // The restoring setters keep the saved numbers exactly as they were, without the cap or the
      // signals of the normal ones.
      mission->RestoreDisplayedCompletedSteps(entry.DisplayedCompletedSteps);
      mission->RestoreCompletedSteps(entry.CompletedSteps);
      mission->RestoreCollected(entry.Collected);
      running.Missions.push_back(std::move(mission));
    }
    return running;
  }
};

/// The running missions of "user_missions"; none when the key is absent or empty.
/// A text that cannot be read is kept aside under "user_missions.bak" with one
/// log line and the key removed, so the missions start afresh and nothing is lost.
void KeepDamagedMissionsAside(engine::io::IPreferences& preferences, std::string_view text);
// An absent key, an empty text and an unreadable one all return nothing, so the result alone does
// not tell them apart. Only the unreadable text is backed up, and only in that case are the
// preferences changed.
template <class T>
std::optional<Entities::RunningMissions<T>> ReadSavedRunningMissions(engine::io::IPreferences& preferences,
                                                                    const engine::core::ITimeZone* zone = nullptr) {
  if (!preferences.HasKey(MissionsUserPrefKeys::RunningMissions)) return std::nullopt;
  const std::string text = preferences.GetString(MissionsUserPrefKeys::RunningMissions);
  if (text.empty()) return std::nullopt;
  auto running = RunningMissionsText<T>::Read(text, zone);
  if (!running) KeepDamagedMissionsAside(preferences, text);
  return running;
}

namespace Controllers {

// Owns the current set jointly with whoever supplied it. Changes made directly on a mission are
// picked up through its signal, so callers need not report them here.
template <class T>
class MissionsController final : public Common::AbstractController,
                                 public Streams::Contracts::IMissionCollectedStream<T>,
                                 public Streams::Contracts::IMissionUpdatedStream<T> {
 public:
  using Running = std::shared_ptr<Entities::RunningMissions<T>>;
  using Inject = engine::di::Deps<engine::io::IPreferences, engine::di::Optional<engine::core::Clocks>>;
  using Interfaces = engine::di::Interfaces<Streams::Contracts::IMissionCollectedStream<T>,
                                            Streams::Contracts::IMissionUpdatedStream<T>>;

  /// `clocks` gives the zone of a local end time; without it only UTC and unspecified times are written.
  explicit MissionsController(std::shared_ptr<engine::io::IPreferences> preferences,
                              std::shared_ptr<engine::core::Clocks> clocks = nullptr)
      : preferences(std::move(preferences)), clocks(std::move(clocks)) {}

  const engine::rx::IReadOnlyReactiveProperty<Common::Optional<Running>>& RunningMissions() const { return runningMissions; }

  // Throws on null, so a set once given can be replaced but not removed. The forced notification
  // means that passing the same pointer again still renews the subscriptions and saves, which
  // picks up missions added to its list.
  void SetRunningMissions(Running missions) {
    if (!missions) throw std::invalid_argument("The running missions cannot be null");
    runningMissions.SetValueAndForceNotify(Common::Optional<Running>(std::move(missions), true));
  }

  // Does nothing, without an error, when there is no set, the mission is null, its configuration
  // id is not running, or it is already collected.
  void Collect(const std::shared_ptr<Entities::IMission<T>>& mission) {
    const auto& current = runningMissions.Value();
    if (!current.HasValue() || !mission) return;
    const auto& list = current.Value()->Missions;
    // Matches by configuration id and not by pointer, yet the object passed in is the one marked.
    // Pass the running instance, since that is the one subscribed to and written.
    const bool running = std::any_of(list.begin(), list.end(), [&mission](const auto& m) {
      return m && m->MissionConfigurationId() == mission->MissionConfigurationId();
    });
    if (!running || mission->Collected()) return;
    // For a running instance this saves and sends the updated signal before it returns. Listeners
    // to the collected signal below therefore find the mission already marked and saved.
    mission->SetAsCollected();
    missionCollectedSubject.OnNext({mission});
  }

  // The two overloads differ only in the observer's signal type, which selects the subject.
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<Signals::MissionUpdatedSignal<T>> observer) override {
    return missionUpdatedSubject.SubscribeObserver(std::move(observer));
  }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<Signals::MissionCollectedSignal<T>> observer) override {
    return missionCollectedSubject.SubscribeObserver(std::move(observer));
  }
  using Streams::Contracts::IMissionCollectedStream<T>::Subscribe;
  using Streams::Contracts::IMissionUpdatedStream<T>::Subscribe;

 protected:
  // Reacts to each new set by moving the subscriptions and writing it at once, so a new set is
  // stored even if none of its missions changes.
  void InitializeController() override {
    Disposable.Add(runningMissions.Subscribe([this](const Common::Optional<Running>& value) {
      if (!value.HasValue() || !value.Value()) return;
      // The old missions are let go first. Otherwise a change on a replaced mission would still
      // cause a save and be forwarded as if it were running.
      listening.Dispose();
      listening = engine::rx::CompositeDisposable();
      for (const auto& mission : value.Value()->Missions) {
        if (!mission) continue;
        listening.Add(mission->Subscribe([this](const Signals::MissionUpdatedSignal<T>& signal) {
          // Saved before it is forwarded, so a listener that reads the preferences finds the
          // change there.
          Save();
          missionUpdatedSubject.OnNext(signal);
        }));
      }
      Save();
    }));
    // The mission subscriptions sit in their own composite and capture this controller, so they
    // need this extra step to end with it.
    Disposable.Add(engine::rx::Disposable::Create([this] { listening.Dispose(); }));
  }

 private:
  // Writes the whole set each time, not just the mission that changed, and stores it at once.
  // Without a set it leaves the saved text as it is.
  void Save() {
    const auto& current = runningMissions.Value();
    if (!current.HasValue() || !current.Value()) return;
    preferences->SetString(MissionsUserPrefKeys::RunningMissions,
                           RunningMissionsText<T>::Write(*current.Value(), clocks ? &clocks->TimeZone() : nullptr));
    preferences->Save();
  }

  std::shared_ptr<engine::io::IPreferences> preferences;
  std::shared_ptr<engine::core::Clocks> clocks;
  // Starts without a value, which makes Save and Collect do nothing until a set is given.
  engine::rx::ReactiveProperty<Common::Optional<Running>> runningMissions{Common::Optional<Running>{}};
  engine::rx::Subject<Signals::MissionUpdatedSignal<T>> missionUpdatedSubject;
  engine::rx::Subject<Signals::MissionCollectedSignal<T>> missionCollectedSubject;
  // Subscriptions to the missions of the current set, kept apart from Disposable because they are
  // replaced with every new set.
  engine::rx::CompositeDisposable listening;
};

}  // namespace Controllers

namespace Installers {
// One installer per payload type. The container must be able to supply the preferences; the clocks
// are optional.
template <class T>
class MissionsInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override {
    Common::BindingExtensions::BindController<Controllers::MissionsController<T>>(container);
  }
};
}  // namespace Installers

}  // namespace Missions
