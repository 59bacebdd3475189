#pragma once
/// The A/B test assignment: once, while the container starts (before the
/// start-up chain), the player is put into one group of the configured test,
/// kept in the preferences ("BVABTestName", "BVABTestId") from one launch to
/// the next, given to the performance SDK as the permanent session property
/// "experiment" and published as a read-only value.
///
/// A new player (no stored name) draws from the new-player ids; a player
/// whose stored name differs or whose stored id is offered by neither list
/// draws from the old-player ids; anyone else keeps the stored id. A draw
/// from an empty list gives "default". Preferences are written only on a
/// draw, and saved at once.

#include <memory>
#include <string>
#include <vector>

#include "engine/di/inject.h"
#include "engine/di/installer.h"
#include "engine/rx/reactive_property.h"
#include "foundations/controllers/abstract_controller.h"
#include "platform/config/game_configuration_streams.h"

namespace engine::core {
class Clocks;
}
namespace engine::io {
class IPreferences;
}
namespace engine::sdk {
class IPerformanceMonitoring;
}

namespace ABTesting {

inline constexpr const char* kABTestNameKey = "BVABTestName";
inline constexpr const char* kABTestIdKey = "BVABTestId";
inline constexpr const char* kDefaultABTestId = "default";

class ABTestingController final : public Common::AbstractController,
                                  public engine::rx::IReadOnlyReactiveProperty<AssignedABTestId> {
 public:
  /// Beside the configuration: the preferences, the performance SDK and the clocks that seed the draw.
  using Inject = engine::di::Deps<IABTestConfiguration, engine::io::IPreferences, engine::sdk::IPerformanceMonitoring,
                                  engine::core::Clocks>;
  using Interfaces = engine::di::Interfaces<engine::rx::IReadOnlyReactiveProperty<AssignedABTestId>>;

  ABTestingController(std::shared_ptr<IABTestConfiguration> abTestConfiguration,
                      std::shared_ptr<engine::io::IPreferences> preferences,
                      std::shared_ptr<engine::sdk::IPerformanceMonitoring> performance,
                      std::shared_ptr<engine::core::Clocks> clocks);

  const AssignedABTestId& Value() const override { return assigned_.Value(); }
  bool HasValue() const { return assigned_.Value().isInitialized; }
  /// Nothing until the assignment, then the id and every later one.
  engine::rx::Observable<AssignedABTestId> AsObservable() const override;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<AssignedABTestId> observer) const override;

 protected:
  void InitializeController() override { TryAssignUserInExperiment(); }

 private:
  void TryAssignUserInExperiment();
  std::string AssignUserInExperiment(const std::string& abTestName, const std::vector<std::string>& abTestIds);

  std::shared_ptr<IABTestConfiguration> abTestConfiguration;
  std::shared_ptr<engine::io::IPreferences> preferences_;
  std::shared_ptr<engine::sdk::IPerformanceMonitoring> performance_;
  std::shared_ptr<engine::core::Clocks> clocks_;
  engine::rx::ReactiveProperty<AssignedABTestId> assigned_;
};

/// The shipped game's test: one group, "default", for new and existing players.
class DefaultABTestConfiguration final : public IABTestConfiguration {
 public:
  std::vector<std::string> AvailableExperimentsIdsForNewPlayers() const override { return {kDefaultABTestId}; }
  std::vector<std::string> AvailableExperimentsIdsForOldPlayers() const override { return {kDefaultABTestId}; }
  std::string ABTestName() const override { return "default"; }
  bool IsLevelGameConfigurationABTest() const override { return false; }
  std::string GetPostfixGameLevelConfigFile(const AssignedABTestId&) const override { return {}; }
};

/// A test of the game's own ids, not touching the level configuration.
class FullCustomABTestConfiguration final : public IABTestConfiguration {
 public:
  FullCustomABTestConfiguration(std::vector<std::string> experimentsIdsForNewPlayers,
                                std::vector<std::string> experimentsIdsForForOldPlayers, std::string experimentName)
      : newIds_(std::move(experimentsIdsForNewPlayers)),
        oldIds_(std::move(experimentsIdsForForOldPlayers)),
        name_(std::move(experimentName)) {}
  std::vector<std::string> AvailableExperimentsIdsForNewPlayers() const override { return newIds_; }
  std::vector<std::string> AvailableExperimentsIdsForOldPlayers() const override { return oldIds_; }
  std::string ABTestName() const override { return name_; }
  bool IsLevelGameConfigurationABTest() const override { return false; }
  std::string GetPostfixGameLevelConfigFile(const AssignedABTestId&) const override { return {}; }

 private:
  std::vector<std::string> newIds_;
  std::vector<std::string> oldIds_;
  std::string name_;
};

/// Binds ABTestingController as a controller.
class ABTestingInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

/// Binds the shipped configuration and installs the assignment.
class LettoraABTestInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace ABTesting
