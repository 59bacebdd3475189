#pragma once
/// The daily missions' packaged configuration "MissionsConfigV2": read when
/// the start-up chain asks, all or nothing (one bad row refuses the whole
/// set, with one log line, and no mission ever runs in this scene), then
/// MissionsInitializedInfo (replayed to late subscribers). Answers which
/// mission a date runs, builds new missions and names them.
///
/// {"m":[{"mt":type,"d":[weekday 0-6 or English name…],
///        "s":[{"sc":count,"rcoins":reward,"rcol":reward}…]}…]}

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/clocks.h"
#include "engine/core/date_time.h"
#include "engine/di/inject.h"
#include "engine/io/assets.h"
#include "engine/rx/replay_subject.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/streams/observable_contract.h"
#include "meta/progress/missions_progression.h"
#include "meta/rewards/rewardable_contracts.h"
#include "platform/localisation/localization_manager.h"
#include "shared/startup/startup_signals.h"

namespace Lettora::Scripts::Runtime::Missions {

struct MissionV2Configuration {
  MissionV2Type MissionType{};
  /// In calendar order, the first being the day the mission starts.
  std::vector<engine::core::DayOfWeek> Days;
  std::vector<MissionV2Step> Steps;
  int32_t TotalStep() const;
  /// "Mission type : {0}, days : {1}, step count : {2}".
  std::string ToString() const;
};

struct MissionsV2Configuration {
  std::vector<MissionV2Configuration> Missions;
  std::string ToString() const;
};

/// The whole set, or none; `error` (when given) says why not.
std::optional<MissionsV2Configuration> ParseMissionConfigurations(std::string_view text,
                                                                  ::Rewardables::IRewardablesController& rewardables,
                                                                  std::string* error = nullptr);

/// The queries on a parsed set (or on none, which answers as an empty set).
class MissionsV2Rules {
 public:
  static constexpr int32_t kMissionWordLength = 6;

  explicit MissionsV2Rules(const std::optional<MissionsV2Configuration>* configuration) : configuration(configuration) {}

  /// The first mission, in file order, that lists the date's weekday.
  const MissionV2Configuration* GetMissionConfFromDate(engine::core::DateTime date) const;
  const MissionV2Configuration* GetMissionConfiguration(MissionV2Type type) const;
  /// Fresh steps of the type's first configuration; none when not configured.
  std::vector<MissionV2Step> CreateStepsFromMissionType(MissionV2Type type) const;
  /// Today's midnight plus the listed days from today's position on; now + 3 s without a configuration.
  engine::core::DateTime GetEndDateTime(MissionV2Type type, engine::core::DateTime now) const;
  RunningMissionV2 CreateNewMissionFromConf(const MissionV2Configuration& configuration,
                                            engine::core::DateTime now) const;

 private:
  const std::optional<MissionsV2Configuration>* configuration;
};

class IMissionsV2Configuration {
 public:
  virtual ~IMissionsV2Configuration() = default;
  virtual MissionsV2Rules Rules() const = 0;
  virtual std::string GetMissionTitle(MissionV2Type type) const = 0;
  virtual std::string GetMissionDescription(MissionV2Type type) const = 0;
};

class MissionsV2ConfigurationController final : public Common::AbstractController,
                                                public IMissionsV2Configuration,
                                                public virtual Common::IObservable<Startup::MissionsInitializedInfo> {
 public:
  static constexpr const char* kAssetKey = "MissionsConfigV2";
  using Inject = engine::di::Deps<Common::IObservable<Startup::WantToInitializeMissionsInfo>,
                                  ::Rewardables::IRewardablesController, ::Localization::ILocalizationManager,
                                  engine::io::IAssetLoader>;
  using Interfaces =
      engine::di::Interfaces<IMissionsV2Configuration, Common::IObservable<Startup::MissionsInitializedInfo>>;

  MissionsV2ConfigurationController(std::shared_ptr<Common::IObservable<Startup::WantToInitializeMissionsInfo>> requests,
                                    std::shared_ptr<::Rewardables::IRewardablesController> rewardables,
                                    std::shared_ptr<::Localization::ILocalizationManager> localization,
                                    std::shared_ptr<engine::io::IAssetLoader> assets);

  MissionsV2Rules Rules() const override { return MissionsV2Rules(&configuration); }
  std::string GetMissionTitle(MissionV2Type type) const override;
  std::string GetMissionDescription(MissionV2Type type) const override;

  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<Startup::MissionsInitializedInfo> observer) override {
    return initialized.SubscribeObserver(std::move(observer));
  }

 protected:
  void InitializeController() override;

 private:
  void Loaded(engine::io::AssetHandle& handle);

  std::shared_ptr<Common::IObservable<Startup::WantToInitializeMissionsInfo>> requests;
  std::shared_ptr<::Rewardables::IRewardablesController> rewardables;
  std::shared_ptr<::Localization::ILocalizationManager> localization;
  std::shared_ptr<engine::io::IAssetLoader> assets;
  std::shared_ptr<engine::io::AssetHandle> loading;
  std::optional<MissionsV2Configuration> configuration;
  engine::rx::ReplaySubject<Startup::MissionsInitializedInfo> initialized;
};

}  // namespace Lettora::Scripts::Runtime::Missions
