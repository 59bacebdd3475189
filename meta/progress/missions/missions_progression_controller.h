#pragma once
/// The one running daily mission: restored from "user_missionsV2_<lang>" once
/// the configuration is parsed (and only inside its window of listed days),
/// started at a level load when none runs and missions are open, fed by the
/// listener of its type, timed out at its end date, and collected step by
/// step by the reward popup. Every change is saved, then published as a
/// MissionV2Update. Two lifetime totals (missions completed, steps
/// collected) are common to all languages.
///
/// A saved text that does not read is kept aside under the key with ".bak"
/// (one log line) and the mission starts clean.
///
/// The board's words, the won levels and the level loads come through the
/// On… calls (the board's feed makes them); play seconds count only while
/// the play gate says the player is on the board with no popup open.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/clocks.h"
#include "engine/di/inject.h"
#include "engine/io/preferences.h"
#include "engine/rx/disposable.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/scheduler.h"
#include "engine/rx/subject.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/streams/observable_contract.h"
#include "meta/progress/missions/missions_configuration.h"
#include "meta/progress/missions_progression.h"
#include "platform/config/config_values.h"
#include "platform/localisation/localization_manager.h"
#include "platform/localisation/localization_startup.h"
#include "shared/currencies/currency_type.h"
#include "shared/startup/startup_signals.h"

namespace Lettora::Scripts::Runtime::Missions {

enum class MissionV2UpdateType : int32_t {
  LoadingAtStart = 0,
  RegularProgression = 1,
  CollectingStepReward = 2,
  Renew = 3,
  Completed = 4,
  TimeOut = 5,
};

struct MissionV2Update {
  MissionV2UpdateType UpdateType{};
  RunningMissionV2 Mission;
  bool operator==(const MissionV2Update&) const = default;
};

/// One thing the player did that some mission type counts.
struct MissionEvent {
  enum class Kind { GridWord, BonusWord, LevelWon, PlayedSecond, Currency };
  Kind What = Kind::GridWord;
  std::string Word{};
  Currencies::CurrencyType Currency{};
  Currencies::CurrencyUpdateReason Reason{};
  int32_t Amount = 0;
};

/// The units a mission of `type` gains from `event` (0: not its kind of progress).
/// std::out_of_range for a type outside 0 to 6.
int32_t MissionProgressFrom(MissionV2Type type, const MissionEvent& event);

inline constexpr std::string_view kMissionProgressionKeyPrefix = "user_missionsV2_";
inline constexpr std::string_view kLegacyMissionProgressionKey = "user_missionsV2";
inline constexpr std::string_view kTotalMissionsCompletedKey = "user_missionsV2_totalMissionsCompleted";
inline constexpr std::string_view kTotalMissionStepsCompletedKey = "user_missionsV2_totalMissionStepsCompleted";
inline constexpr std::string_view kMissionPresentationShownKey = "user_missionsV2_shown";

class MissionsV2ProgressionController final : public Common::AbstractController,
                                              public IMissionsV2ProgressionController,
                                              public virtual Common::IObservable<MissionV2Update> {
 public:
  using Inject = engine::di::Deps<IMissionsV2Configuration, Common::IObservable<Startup::MissionsInitializedInfo>,
                                  Currencies::ICurrencyUpdateStream, engine::io::IPreferences,
                                  ::Localization::ILocalizationManager,
                                  Common::IObservable<::Localization::LocalizationInitializedInfo>,
                                  ::DefaultConfig::Runtime::IConfigValuesService, engine::core::Clocks,
                                  engine::rx::MainThreadScheduler>;
  using Interfaces = engine::di::Interfaces<IMissionsV2ProgressionController, Common::IObservable<MissionV2Update>>;

  MissionsV2ProgressionController(std::shared_ptr<IMissionsV2Configuration> configuration,
                                  std::shared_ptr<Common::IObservable<Startup::MissionsInitializedInfo>> initialized,
                                  std::shared_ptr<Currencies::ICurrencyUpdateStream> currencies,
                                  std::shared_ptr<engine::io::IPreferences> preferences,
                                  std::shared_ptr<::Localization::ILocalizationManager> localization,
                                  std::shared_ptr<Common::IObservable<::Localization::LocalizationInitializedInfo>> localized,
                                  std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> configValues,
                                  std::shared_ptr<engine::core::Clocks> clocks,
                                  std::shared_ptr<engine::rx::MainThreadScheduler> scheduler);

  bool MissionsUnlocked(int32_t currentLevelIndex) const override;
  Common::Optional<RunningMissionV2> RunningMission() const override;
  /// Notified on every set, the same value again included.
  const engine::rx::IReadOnlyReactiveProperty<std::optional<RunningMissionV2>>& RunningMissionProperty() const {
    return running;
  }
  const engine::rx::IReadOnlyReactiveProperty<int32_t>& TotalMissionsCompleted() const { return totalMissions; }
  const engine::rx::IReadOnlyReactiveProperty<int32_t>& TotalMissionStepsCollected() const { return totalSteps; }

  bool ShouldShowMissionPresentation() const;
  void SetMissionPresentationAsShown();

  /// Marks the first waiting step collected and returns it; none when nothing waits.
  std::optional<MissionV2Step> CollectNextStep();

  /// A level loaded for play, with the player's highest completed level index (-1: none).
  void OnLevelLoaded(int32_t highestCompletedLevelIndex);
  void OnLevelWon();
  void OnGridWordFound(std::string_view word);
  void OnBonusWordFound(std::string_view word);
  /// True while a play second counts; none: never.
  void SetPlayGate(std::function<bool()> gate) { playGate = std::move(gate); }

  std::string MissionProgressionKey() const;

  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<MissionV2Update> observer) override {
    return updates.SubscribeObserver(std::move(observer));
  }

 protected:
  void InitializeController() override;

 private:
  void Restore();
  void StartNewMission();
  void TriggerTimeout();
  void AddCompletedSteps(int32_t count);
  void Update(MissionV2UpdateType type);
  void Feed(const MissionEvent& event);
  void WireListeners();
  void SetRunning(std::optional<RunningMissionV2> mission);
  engine::core::DateTime Now() const;

  std::shared_ptr<IMissionsV2Configuration> configuration;
  std::shared_ptr<Common::IObservable<Startup::MissionsInitializedInfo>> initialized;
  std::shared_ptr<Currencies::ICurrencyUpdateStream> currencies;
  std::shared_ptr<engine::io::IPreferences> preferences;
  std::shared_ptr<::Localization::ILocalizationManager> localization;
  std::shared_ptr<Common::IObservable<::Localization::LocalizationInitializedInfo>> localized;
  std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> configValues;
  std::shared_ptr<engine::core::Clocks> clocks;
  std::shared_ptr<engine::rx::MainThreadScheduler> scheduler;
  std::function<bool()> playGate;

  engine::rx::ReactiveProperty<std::optional<RunningMissionV2>> running{std::nullopt};
  engine::rx::ReactiveProperty<int32_t> totalMissions{0};
  engine::rx::ReactiveProperty<int32_t> totalSteps{0};
  engine::rx::Subject<MissionV2Update> updates;
  bool listening = false;
  std::optional<RunningMissionV2> mission;
  engine::rx::Disposable playTimer;
  engine::rx::Disposable timeoutCheck;
};

}  // namespace Lettora::Scripts::Runtime::Missions
