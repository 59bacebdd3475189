/*
 * Describes the sample game as a single Boot::Game record of plain values and callbacks, and maps
 * its asset keys and settings path into the sample's own folder. The asset callback wraps the
 * packaged loader in SampleAssets, whose KeyOf picks the sample's variant of certain keys. The
 * main scene callback loads two animators, then hands over the installer and the scene builder
 * that uses them. The level callback reads the current level out of a container on demand.
 */
#include "sample/app/sample_game_boot.h"

#include "boot/game_run.h"
#include "engine/sdk/haptics.h"
#include "sample/app/sample_main_scene.h"
#include "sample/app/sample_main_scene_installer.h"
#include "sample/menus/popup_rules.h"
#include "sample/root/sample_level_data.h"
#include "shared/levels/level_flow_models.h"
#include "ui/widgets/animator/animator_asset.h"

namespace SampleGame::Scripts::Root {

namespace {

constexpr std::string_view kSettingsFile = "sample/settings.json";

}  // namespace

std::string SampleAssets::KeyOf(std::string_view key) {
  // Families match by prefix, so "gameConfiguration-3" becomes "sample/gameConfiguration-3"; the
  // names below must match exactly, and other keys pass through unchanged.
  if (key.starts_with("gameConfiguration-") || key.starts_with("dailyGameConfiguration-")) return "sample/" + std::string(key);
  // The sample's own products and answers in the sandbox store, its collection and its attribution tokens.
  if (key == "SandboxStore" || key == "BasicCollectionConfig" || key == "AdjustConfig") return "sample/" + std::string(key);
  return std::string(key);
}

std::filesystem::path SettingsFile(const std::filesystem::path& assetFolder) { return assetFolder / kSettingsFile; }

const Boot::Game& Sample() {
  // Built once, on the first call, and shared by reference afterwards; its lambdas capture
  // nothing, so they work only from their arguments.
  static const Boot::Game game{
      .name = "velmora-sample",
      .settingsFile = kSettingsFile,
      .settingsFromEnvironment = false,
      .assets = [](std::shared_ptr<engine::io::IAssetLoader> packaged) -> std::shared_ptr<engine::io::IAssetLoader> {
        return std::make_shared<SampleAssets>(std::move(packaged));
      },
      // No vibration motor on a desktop: the recording haptics stand in.
      .applicationServices = [](engine::di::Container& c) {
        c.Bind<engine::sdk::IHaptics>().To<engine::sdk::RecordingHaptics>().AsSingle();
      },
      .loadingScene = {},
      .mainScene = [](const BootOptions& options) {
        namespace Animators = Kiv::AnimatorTools;
        // Both animators are loaded here and captured by value below, so the builder does not
        // depend on `options` when it runs.
        auto showHide = Animators::RequireAnimatorController(*options.assets, Animators::ShowHideAsset);
        auto commonButton = Animators::RequireAnimatorController(*options.assets, Animators::CommonButtonAsset);
        return Boot::TableScene(
            std::make_shared<const Game::Installers::MainSceneInstaller>(options.settings,
                                                                         Configuration::SampleCategoryColors()),
            [showHide, commonButton](engine::scene::SceneBuilder& b) {
              SceneDescription::BuildSampleMainScene(b, showHide, commonButton);
            },
            &Game::Installers::InstallSceneAttachedInstallers);
      },
      .level = [](engine::di::Container& c) {
        int level = 0;
        if (auto current = c.TryResolve<::Transitions::ICurrentLevelStream<Levels::LevelConfigData>>()) {
          // Disposed at once because the callback writes to a local by reference; without a
          // stream, or a non-null level delivered during Subscribe, the result stays 0.
          current->Subscribe([&level](const ::Transitions::LevelConfigurationPtr<Levels::LevelConfigData>& loaded) {
            if (loaded) level = loaded->LevelIndex();
          }).Dispose();
        }
        return level;
      },
      .headlessConsent = &Boot::HeadlessConsentFor<Popups::Entities::PopupType>,
  };
  return game;
}

}  // namespace SampleGame::Scripts::Root
