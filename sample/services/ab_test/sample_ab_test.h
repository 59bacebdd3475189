#pragma once
/// The sample game's A/B test, "TestNewSystem0": new players draw "AN" or
/// "BN", a player whose stored assignment belongs to another test (or names
/// an id neither list offers) is moved to "AO". The assignment itself is the
/// A/B library's (telemetry/ab_testing): made once when the container starts,
/// kept in the preferences, published and given to the performance SDK.
///
/// Beside the bound description stands the level-configuration test's, which
/// picks the level configuration asset by the assigned id; the sample game
/// binds neither it nor the library's default description.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/di/installer.h"
#include "platform/config/game_configuration_streams.h"

namespace SampleGame::Scripts::ABTest {

inline constexpr const char* kSampleABTestName = "TestNewSystem0";

/// A test whose id selects the level configuration asset: the postfix
/// appended to the language code is the given function of the assigned id.
class LevelConfigABTestConfiguration final : public ::ABTesting::IABTestConfiguration {
 public:
  using Postfix = std::function<std::string(const ::ABTesting::AssignedABTestId&)>;

  /// Without a name the test is "levelConfig_" followed by `applicationVersion`.
  LevelConfigABTestConfiguration(std::vector<std::string> experimentsIdsForNewPlayers,
                                 std::vector<std::string> experimentsIdsForOldPlayers, Postfix postfix,
                                 const std::string& applicationVersion,
                                 std::optional<std::string> experimentName = std::nullopt)
      : newIds_(std::move(experimentsIdsForNewPlayers)),
        oldIds_(std::move(experimentsIdsForOldPlayers)),
        postfix_(std::move(postfix)),
        name_(experimentName ? std::move(*experimentName) : "levelConfig_" + applicationVersion) {}

  std::vector<std::string> AvailableExperimentsIdsForNewPlayers() const override { return newIds_; }
  std::vector<std::string> AvailableExperimentsIdsForOldPlayers() const override { return oldIds_; }
  std::string ABTestName() const override { return name_; }
  bool IsLevelGameConfigurationABTest() const override { return true; }
  std::string GetPostfixGameLevelConfigFile(const ::ABTesting::AssignedABTestId& assignedABTestId) const override {
    return postfix_(assignedABTestId);
  }

 private:
  std::vector<std::string> newIds_;
  std::vector<std::string> oldIds_;
  Postfix postfix_;
  std::string name_;
};

/// Binds IABTestConfiguration to that very instance and installs the A/B library's assignment.
void BindConfigurationAndInstaller(engine::di::Container& container,
                                   std::shared_ptr<::ABTesting::IABTestConfiguration> config);

/// The sample game's test: new-player ids "AN", "BN", old-player ids "AO", name "TestNewSystem0".
class SampleGameABTestInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace SampleGame::Scripts::ABTest
