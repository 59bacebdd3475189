#pragma once
/// The boot of the shipped game: the application's services in a parent
/// container, scene 0 (the loading scene) and scene 1 (the main scene, whose
/// container is built by MainSceneInstaller over the main scene's objects).
///
/// Order inside scene 1's container (fixed): the main scene's objects are
/// bound first (by the scene's builder), then MainSceneInstaller's rows in
/// their order, then the scene-attached installers of features that bring
/// their own, after row 82 (InstallSceneAttachedInstallers). The board's
/// components start at the scene's Start pass, one frame after the
/// controllers' Initialize.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/di/container.h"
#include "engine/host/host.h"
#include "engine/io/assets.h"
#include "engine/io/preferences.h"
#include "engine/sdk/system_language.h"
#include "platform/common/game_settings.h"

namespace Lettora::Scripts::Runtime::Root {

struct BootOptions {
  std::filesystem::path persistentDataPath;
  std::shared_ptr<engine::io::IPreferences> preferences;
  std::shared_ptr<engine::io::IAssetLoader> assets;
  Common::GameSettings settings;
  /// Called for an orderly quit (the platform's quitter).
  std::function<void()> quit;
  /// The language the device reports (the program reads it from the environment).
  engine::sdk::SystemLanguage deviceLanguage = engine::sdk::SystemLanguage::English;
};

/// What the headless run reports.
struct BootReport {
  int sceneIndex = -1;      ///< the active scene's build index
  std::string menu;         ///< the menu state reached ("" before the main scene)
  int stepsAnswered = 0;    ///< start-up steps answered so far
  int level = 0;            ///< the level laid out on the board, playable (0 before any)
  /// The main scene's missing bindings; while any remain its container is not built.
  std::vector<std::string> gaps;
};

class GameBoot {
 public:
  GameBoot(engine::Host& host, BootOptions options);
  ~GameBoot();
  GameBoot(const GameBoot&) = delete;
  GameBoot& operator=(const GameBoot&) = delete;

  /// Adds scene 0 and scene 1 to the build and starts loading scene 0.
  void Start();
  BootReport Report() const;
  /// The main scene's container while it is active (null otherwise).
  std::shared_ptr<engine::di::Container> MainSceneContainer() const;
  /// The numbers of the composition rows the main scene's container ran, in
  /// the order it ran them (empty before the scene's container is built).
  std::vector<int> InstalledRows() const;

 private:
  engine::Host* host_;
  BootOptions options_;
  std::shared_ptr<engine::di::Container> application_;
  std::vector<std::string> gaps_;
  std::shared_ptr<std::vector<int>> installedRows_ = std::make_shared<std::vector<int>>();
};

/// The application's services every scene resolves what it lacks from.
std::shared_ptr<engine::di::Container> MakeApplicationContainer(engine::Host& host, const BootOptions& options);

/// The installers the main scene carries besides its composition root, in
/// their order: the localisation (after row 62's change handler, so it keeps
/// that one) and the leaderboard menu's request (silent until that menu lands).
void InstallSceneAttachedInstallers(engine::di::Container& container);

}  // namespace Lettora::Scripts::Runtime::Root
