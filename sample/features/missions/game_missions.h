#pragma once
/// The sample game's daily missions: finish levels, come into the game, watch
/// rewarded videos. Every 24 hours a new set is drawn from the configuration
/// value "missions_configuration" (at most one mission per kind and per
/// mission level, each kind's steps chosen by the levels played); the mission
/// library keeps them in "user_missions"; the progression controller moves
/// their counters. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/clocks.h"
#include "engine/di/container.h"
#include "engine/di/inject.h"
#include "engine/di/installer.h"
#include "engine/io/preferences.h"
#include "engine/rx/replay_subject.h"
#include "engine/rx/scheduler.h"
#include "engine/tasks/task.h"
#include "foundations/controllers/abstract_controller.h"
#include "platform/config/config_values.h"
#include "platform/device_services/neighbour_contracts.h"
#include "platform/localisation/localization_manager.h"
#include "sample/root/mission_level_data.h"
#include "sample/root/missions.h"
#include "sample/root/sample_level_data.h"
#include "shared/levels/level_flow_models.h"
#include "shared/saves/user_save_data.h"
#include "shared/startup/startup_signals.h"
#include "ui/flow/loading/fake_loading_auto_load_next_scene_script.h"

namespace SampleGame::Scripts::Missions {

using Entities::MissionLevelConfigurationData;
using MissionsConfiguration = ::Missions::Entities::MissionsConfiguration<MissionLevelConfigurationData>;
using RunningMissions = ::Missions::Entities::RunningMissions<MissionLevelConfigurationData>;
using MissionPtr = std::shared_ptr<::Missions::Entities::IMission<MissionLevelConfigurationData>>;
using MissionsEngine = ::Missions::Controllers::MissionsController<MissionLevelConfigurationData>;

enum class MissionType : int32_t { CompletedLevels = 1, ConnectToGame = 2, ShowInGameAd = 3 };

/// The running missions end this long after they were drawn.
inline constexpr int64_t MissionsDurationInSeconds = 86400;

/// "missions_configuration" read; std::invalid_argument for a text that is not one.
MissionsConfiguration ReadMissionsConfiguration(std::string_view text);
/// Each configured level takes the steps of its first variant that fits the
/// played levels; a level no variant fits keeps its configured steps.
void ChooseTotalSteps(MissionsConfiguration& configuration, int32_t playedLevels);

namespace Helpers {

class MissionCreator {
 public:
  /// Picks an index in [0, count); uniform at random unless a test decides.
  using Pick = std::function<size_t(size_t count)>;
  explicit MissionCreator(Pick pick = {});

  /// A new set for `completedLevels` played levels ending at `endTime`, or none
  /// when the drawing does not settle. The result is the creator's own object,
  /// reused from one drawing to the next with a new list.
  std::optional<std::shared_ptr<RunningMissions>> CreateNewMissions(const MissionsConfiguration& missionsConfiguration,
                                                                    int32_t completedLevels,
                                                                    const engine::core::DateTime& endTime);
  MissionPtr CreateMission(const MissionsConfiguration& configuration, int32_t missionType, int32_t level) const;

 private:
  Pick pick;
  std::shared_ptr<RunningMissions> running = std::make_shared<RunningMissions>();
};

}  // namespace Helpers

class GameMissionsController final : public Common::AbstractController,
                                     public virtual Common::IObservable<::Startup::MissionsInitializedInfo> {
 public:
  using Save = engine::rx::IReadOnlyReactiveProperty<::User::CurrentUserSaveData<float>>;
  using Requests = Common::IObservable<::Startup::WantToInitializeMissionsInfo>;
  using Collects = ::Missions::Streams::Contracts::IWantToCollectMissionRewardStream<MissionLevelConfigurationData>;
  using Inject = engine::di::Deps<::DefaultConfig::Runtime::IConfigValuesService, Save, ::Loading::ILoadingCompletedStream,
                                  MissionsEngine, Requests, ::Localization::ILocalizationManager, engine::io::IPreferences,
                                  engine::core::Clocks, engine::rx::MainThreadScheduler, engine::di::Optional<Collects>>;
  using Interfaces = engine::di::Interfaces<Common::IObservable<::Startup::MissionsInitializedInfo>>;

  GameMissionsController(std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> configValues,
                         std::shared_ptr<Save> currentUserSave, std::shared_ptr<::Loading::ILoadingCompletedStream> loadingCompleted,
                         std::shared_ptr<MissionsEngine> missions, std::shared_ptr<Requests> requests,
                         std::shared_ptr<::Localization::ILocalizationManager> localization,
                         std::shared_ptr<engine::io::IPreferences> preferences, std::shared_ptr<engine::core::Clocks> clocks,
                         std::shared_ptr<engine::rx::MainThreadScheduler> scheduler, std::shared_ptr<Collects> collects);

  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<::Startup::MissionsInitializedInfo> observer) override;

  std::string GetMissionTitle(const ::Missions::Entities::IMission<MissionLevelConfigurationData>& mission) const;
  bool MissionsAreRunning() const;
  bool MissionsAreOutdated() const;
  /// For tests: the draw's random choices.
  void SetPick(Helpers::MissionCreator::Pick pick) { creator = Helpers::MissionCreator(std::move(pick)); }

 protected:
  void InitializeController() override;

 private:
  void AnswerStartUpRequest();
  void CheckMissionsAtStart();
  void CreateNewMissions();
  engine::tasks::Task<> RenewEverySecond(engine::tasks::CancellationToken token);
  int32_t PlayedLevels() const;
  engine::core::DateTime LocalNow() const;

  std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> configValues;
  std::shared_ptr<Save> currentUserSave;
  std::shared_ptr<::Loading::ILoadingCompletedStream> loadingCompleted;
  std::shared_ptr<MissionsEngine> missions;
  std::shared_ptr<Requests> requests;
  std::shared_ptr<::Localization::ILocalizationManager> localization;
  std::shared_ptr<engine::io::IPreferences> preferences;
  std::shared_ptr<engine::core::Clocks> clocks;
  std::shared_ptr<engine::rx::MainThreadScheduler> scheduler;
  std::shared_ptr<Collects> collects;
  Helpers::MissionCreator creator;
  std::optional<MissionsConfiguration> configuration;
  engine::rx::ReplaySubject<::Startup::MissionsInitializedInfo> initialized;
  /// Expires with the controller, so a posted answer never outlives it.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

class GameMissionsProgressionController final : public Common::AbstractController {
 public:
  using Rewarded = Common::Application::IAdRewardedResultStream<Levels::RewardedAdSourceType>;
  using Completed = ::Transitions::IGameCompletedStream<Levels::LevelConfigData, float>;
  using Inject = engine::di::Deps<Rewarded, Completed, MissionsEngine>;
  GameMissionsProgressionController(std::shared_ptr<Rewarded> rewarded, std::shared_ptr<Completed> completed,
                                    std::shared_ptr<MissionsEngine> missions)
      : rewarded(std::move(rewarded)), completed(std::move(completed)), missions(std::move(missions)) {}

 protected:
  void InitializeController() override;

 private:
  /// One step more for every running mission of `kind` not completed yet.
  void Advance(MissionType kind);

  std::shared_ptr<Rewarded> rewarded;
  std::shared_ptr<Completed> completed;
  std::shared_ptr<MissionsEngine> missions;
};

namespace Installers {
/// The missions popup and its visibility come with the sample's popup views.
class GameMissionsInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};
}  // namespace Installers

}  // namespace SampleGame::Scripts::Missions
