#pragma once
/// The boot every game shares: the application's services in a parent
/// container, scene 0 (the loading scene) and scene 1 (the game's main
/// scene). A game gives only its own tables (`Game`): its settings file, how
/// its assets are read, what it binds beside the shared services, its main
/// scene and what its report calls the level.
///
/// Order inside scene 1's container (fixed): the main scene's objects are
/// bound first (by the scene's builder), then the game's composition rows in
/// their order, then the installers the scene carries after them. A container
/// that would not build is not started: before the scene is added it is
/// built once on a probe scene and validated, and while any binding is
/// missing scene 1 holds its objects only and the report names the gaps (the
/// start would fail on the first).
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "boot/host_services/boot_options.h"
#include "engine/di/container.h"
#include "engine/host/host.h"
#include "engine/io/assets.h"
#include "engine/scene/scene_builder.h"

namespace Boot {

/// What a run reports.
struct BootReport {
  int sceneIndex = -1;    ///< the active scene's build index
  std::string menu;       ///< the menu state reached ("" before the main scene)
  int stepsAnswered = 0;  ///< start-up steps answered so far
  int level = 0;          ///< the game's level reached (0 before any)
  /// The main scene's missing bindings; while any remain its container is not built.
  std::vector<std::string> gaps;
};

/// A game's main scene: its objects, and its container's installers in their
/// order, telling `ran` the number of each composition row as it runs.
struct MainScene {
  std::function<void(engine::scene::SceneBuilder&)> build;
  std::function<void(engine::di::Container&, const std::function<void(int row)>& ran)> install;
};

/// A table root's main scene (boot/installers/installer_table.h): its objects,
/// then its rows, then the installers the scene carries after them (`attached`).
template <class TRoot>
MainScene TableScene(std::shared_ptr<const TRoot> root, std::function<void(engine::scene::SceneBuilder&)> build,
                     void (*attached)(engine::di::Container&)) {
  return {std::move(build), [root = std::move(root), attached](engine::di::Container& c,
                                                                const std::function<void(int)>& ran) {
            root->InstallBindings(c, [&ran](const typename TRoot::Step& step) {
              if (ran) ran(step.number);
            });
            attached(c);
          }};
}

/// The main scene's container while it is active (null otherwise).
using MainSceneContainer = std::function<std::shared_ptr<engine::di::Container>()>;

/// Presses the consent popup's accept button for a run without a player:
/// `update` once a frame, `answered` once it has.
struct HeadlessConsent {
  std::function<void()> update;
  std::function<bool()> answered;
};

/// What a game gives the boot, the run and the program.
struct Game {
  /// The program's name: its messages, its usage line and its data folder ("velmora").
  std::string_view name;
  /// The settings file, relative to the asset folder; whether VELMORA_SETTINGS may name another.
  std::filesystem::path settingsFile;
  bool settingsFromEnvironment = false;
  /// The packaged assets as the game reads them (empty: as they are).
  std::function<std::shared_ptr<engine::io::IAssetLoader>(std::shared_ptr<engine::io::IAssetLoader>)> assets;
  /// Bound in the application container after the shared services (empty: nothing more).
  std::function<void(engine::di::Container&)> applicationServices;
  /// Bound in scene 0's container after the loading scene's own (empty: nothing more).
  std::function<void(engine::di::Container&)> loadingScene;
  /// The main scene, made once the assets can be read.
  std::function<MainScene(const BootOptions&)> mainScene;
  /// The level the report names, read from the main scene's container (empty: 0).
  std::function<int(engine::di::Container&)> level;
  /// The consent popup's answerer of a run without a player (HeadlessConsentFor<TPopupType>()).
  std::function<HeadlessConsent(MainSceneContainer, engine::scene::SceneManager&)> headlessConsent;
};

class GameBoot {
 public:
  GameBoot(engine::Host& host, Game game, BootOptions options);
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
  Game game_;
  BootOptions options_;
  std::shared_ptr<engine::di::Container> application_;
  std::vector<std::string> gaps_;
  std::shared_ptr<std::vector<int>> installedRows_ = std::make_shared<std::vector<int>>();
};

/// The application's services every scene resolves what it lacks from: the
/// shared ones (host_services), then the game's own. Started.
std::shared_ptr<engine::di::Container> MakeApplicationContainer(engine::Host& host, const Game& game,
                                                                const BootOptions& options);

/// The main scene's container built over `application` on a probe scene and
/// validated, not started: what `Start` checks before adding the scene.
engine::di::ValidationReport ValidateMainScene(engine::Host& host, const MainScene& scene,
                                               const std::shared_ptr<engine::di::Container>& application);

}  // namespace Boot
