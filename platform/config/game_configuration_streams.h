#pragma once
/// What the loading of the level configurations exchanges with the rest of
/// the game: the asset keys, the start-up signals, the published
/// configurations and the A/B test contracts the key depends on.

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "foundations/streams/observable_contract.h"
#include "platform/config/game_configuration.h"

namespace ABTesting {

/// The A/B group assigned to this player; not initialised until the A/B
/// controller has drawn or restored it.
struct AssignedABTestId {
  bool isInitialized = false;
  std::string id;
  /// The id; raises std::logic_error while not initialised.
  const std::string& Id() const {
    if (!isInitialized) throw std::logic_error("[ABTest] Try to access abTestValue while not initialized");
    return id;
  }
  bool operator==(const AssignedABTestId&) const = default;
};

/// The current A/B test: its name, the ids offered to new and to existing
/// players (each list holds at least one), whether it changes the level
/// configuration asset, and how that asset's key is told apart.
class IABTestConfiguration {
 public:
  virtual ~IABTestConfiguration() = default;
  virtual std::vector<std::string> AvailableExperimentsIdsForNewPlayers() const = 0;
  virtual std::vector<std::string> AvailableExperimentsIdsForOldPlayers() const = 0;
  virtual std::string ABTestName() const = 0;
  virtual bool IsLevelGameConfigurationABTest() const = 0;
  /// Appended to the language code in the key of the level configuration asset.
  virtual std::string GetPostfixGameLevelConfigFile(const AssignedABTestId& assignedABTestId) const = 0;
};

}  // namespace ABTesting

namespace Common::LevelConfig {

/// The keys of the packaged configurations. Only a known language id (or a
/// known id followed by an A/B postfix) is ever put into a key.
struct ConfigurationAssetPaths {
  static constexpr std::string_view GameScriptableObjectBasePath = "gameConfiguration-{0}";
  static constexpr std::string_view DailyGameScriptableObjectBasePath = "dailyGameConfiguration-{0}";
  static std::string GameScriptableObjectPath(std::string_view lang);
  static std::string DailyGameScriptableObjectPath(std::string_view lang);
};

/// Raised while computing a key from a language that is not a known id.
class UnknownLanguageException : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};
/// The known language id, or UnknownLanguageException.
const std::string& RequireKnownLanguage(const std::string& lang);

struct WantToInitializeGameConfigurationInfo {
  bool operator==(const WantToInitializeGameConfigurationInfo&) const = default;
};
struct GameConfigurationInitializedInfo {
  bool operator==(const GameConfigurationInitializedInfo&) const = default;
};
struct WantToInitializeDailyGameConfigurationInfo {
  bool operator==(const WantToInitializeDailyGameConfigurationInfo&) const = default;
};
struct DailyGameConfigurationInitializedInfo {
  bool operator==(const DailyGameConfigurationInitializedInfo&) const = default;
};
/// The level generator can answer (the configuration values are filled).
struct VirtualLevelConfigurationInitializedInfo {
  bool operator==(const VirtualLevelConfigurationInitializedInfo&) const = default;
};

template <class TLevelConfigData, class TCategoryConfigData>
using GameConfigurationPtr = std::shared_ptr<IGameConfiguration<TLevelConfigData, TCategoryConfigData>>;
template <class TLevelConfigData>
using DailyGameConfigurationPtr = std::shared_ptr<IDailyGameConfiguration<TLevelConfigData>>;

/// The game and daily configurations of the current language; either may be absent (null).
template <class TLevelConfigData, class TCategoryConfigData>
struct CurrentGameConfiguration {
  GameConfigurationPtr<TLevelConfigData, TCategoryConfigData> Configuration;
  DailyGameConfigurationPtr<TLevelConfigData> DailyGameConfiguration;
  bool operator==(const CurrentGameConfiguration&) const = default;
};

/// One value per load of the game configuration, on the main thread; a late
/// subscriber receives the loaded one.
template <class TLevelConfigData, class TCategoryConfigData>
class IGameConfigurationStream
    : public virtual Common::IObservable<GameConfigurationPtr<TLevelConfigData, TCategoryConfigData>> {};

/// Why the last load of the level configurations failed ("<asset>: <reason>"),
/// empty while none failed or once one succeeded.
class IGameConfigurationLoadFailure {
 public:
  virtual ~IGameConfigurationLoadFailure() = default;
  virtual const std::string& LoadFailure() const = 0;
};

/// The loaded game configuration, observed like IGameConfigurationStream.
template <class TLevelConfigData, class TCategoryConfigData>
class IGameConfigurationReactiveProperty
    : public virtual Common::IObservable<GameConfigurationPtr<TLevelConfigData, TCategoryConfigData>> {
 public:
  /// Null before the first load.
  virtual const GameConfigurationPtr<TLevelConfigData, TCategoryConfigData>& Value() const = 0;
  /// Always true: the property exists from the start.
  virtual bool HasValue() const = 0;
};

/// The loaded daily configuration; a subscriber gets the current value at once, null before the load.
template <class TLevelConfigData>
class IDailyLevelReactiveProperty : public virtual Common::IObservable<DailyGameConfigurationPtr<TLevelConfigData>> {
 public:
  virtual const DailyGameConfigurationPtr<TLevelConfigData>& Value() const = 0;
  virtual bool HasValue() const = 0;
};

}  // namespace Common::LevelConfig
