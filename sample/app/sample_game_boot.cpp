#include "sample/app/sample_game_boot.h"

#include <cstdio>
#include <exception>

#include "app/host_services/application_services.h"
#include "app/loading_scene/loading_game.h"
#include "engine/core/clocks.h"
#include "engine/core/frame_loop.h"
#include "engine/io/asset_loader.h"
#include "engine/io/data_paths.h"
#include "engine/io/sqlite_preferences.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_context.h"
#include "engine/scene/scene_manager.h"
#include "engine/sdk/haptics.h"
#include "meta/themes/colors_and_backgrounds.h"
#include "monetisation/consent/headless_consent_answerer.h"
#include "sample/app/sample_main_scene.h"
#include "sample/app/sample_main_scene_installer.h"
#include "sample/menus/popup_rules.h"
#include "sample/root/sample_level_data.h"
#include "sample/services/startup/sample_startup_chain.h"
#include "shared/levels/level_flow_models.h"
#include "ui/flow/transitions/current_menu_state_controller.h"
#include "ui/widgets/animator/animator_asset.h"

namespace SampleGame::Scripts::Root {

std::string SampleAssets::KeyOf(std::string_view key) {
  if (key.starts_with("gameConfiguration-") || key.starts_with("dailyGameConfiguration-")) return "sample/" + std::string(key);
  return std::string(key);
}

std::shared_ptr<engine::di::Container> MakeApplicationContainer(engine::Host& host, const BootOptions& options) {
  auto c = engine::di::Container::Create();
  Lettora::Scripts::Runtime::Root::BindApplicationServices(
      *c, host,
      {options.persistentDataPath, options.preferences, options.assets, options.quit, options.deviceLanguage});
  // No vibration motor on a desktop: the recording haptics stand in.
  c->Bind<engine::sdk::IHaptics>().To<engine::sdk::RecordingHaptics>().AsSingle();
  c->Start();
  return c;
}

GameBoot::GameBoot(engine::Host& host, BootOptions options) : host_(&host), options_(std::move(options)) {}

GameBoot::~GameBoot() = default;

void GameBoot::Start() {
  using Game::Installers::MainSceneInstaller;
  application_ = MakeApplicationContainer(*host_, options_);
  engine::scene::SceneManager& scenes = host_->Scenes();
  scenes.SetParentContainer(application_);
  auto loading = std::make_shared<Lettora::Scripts::Runtime::Loading::LoadingGameInstaller>(
      Lettora::Scripts::Runtime::Themes::ClassicColorsAndBackgrounds());
  scenes.AddScene({"Loading", [](engine::scene::SceneBuilder& b) { Lettora::Scripts::Runtime::Loading::BuildLoadingScene(b); },
                   [loading](engine::di::Container& c) { loading->InstallBindings(c); }});
  auto showHide = Kiv::AnimatorTools::LoadAnimatorControllerNow(*options_.assets, Kiv::AnimatorTools::ShowHideAsset).UnsafeUnwrap();
  auto commonButton =
      Kiv::AnimatorTools::LoadAnimatorControllerNow(*options_.assets, Kiv::AnimatorTools::CommonButtonAsset).UnsafeUnwrap();
  auto root = std::make_shared<MainSceneInstaller>(options_.settings, Configuration::SampleCategoryColors());
  gaps_.clear();
  {
    engine::scene::Scene probe(scenes, "Main", 1);
    engine::scene::SceneBuilder builder(probe);
    SceneDescription::BuildSampleMainScene(builder, showHide, commonButton);
    auto c = application_->CreateChild();
    for (const engine::scene::SceneBinding& binding : builder.Bindings()) binding.bind(*c);
    root->InstallBindings(*c);
    Game::Installers::InstallSceneAttachedInstallers(*c);
    gaps_ = c->Validate().errors;
  }
  std::function<void(engine::di::Container&)> install;
  if (gaps_.empty()) {
    install = [root, rows = installedRows_](engine::di::Container& c) {
      rows->clear();
      root->InstallBindings(c, [&rows](const Game::Installers::MainSceneStep& step) { rows->push_back(step.number); });
      Game::Installers::InstallSceneAttachedInstallers(c);
    };
  }
  scenes.AddScene({"Main", [showHide, commonButton](engine::scene::SceneBuilder& b) {
                     SceneDescription::BuildSampleMainScene(b, showHide, commonButton);
                   },
                   std::move(install)});
  scenes.LoadSceneAsync(0, engine::tasks::CancellationToken::None()).Forget();
}

std::shared_ptr<engine::di::Container> GameBoot::MainSceneContainer() const {
  engine::scene::Scene* scene = host_->Scenes().ActiveScene();
  if (!scene || scene->BuildIndex() != 1 || !scene->Context()) return nullptr;
  return scene->Context()->SharedContainer();
}

std::vector<int> GameBoot::InstalledRows() const { return *installedRows_; }

BootReport GameBoot::Report() const {
  BootReport report;
  report.gaps = gaps_;
  if (engine::scene::Scene* scene = host_->Scenes().ActiveScene()) report.sceneIndex = scene->BuildIndex();
  if (auto c = MainSceneContainer()) {
    if (auto machine = c->TryResolve<::Transitions::ICurrentMenuStateController>())
      report.menu = machine->CurrentMenuState().Value().ToString();
    if (auto chain = c->TryResolve<Startup::PluginInitializationOrderController>()) {
      const int current = chain->CurrentStep();
      report.stepsAnswered = current > Startup::kSampleStartupStepCount ? Startup::kSampleStartupStepCount : (current > 0 ? current - 1 : 0);
    }
    if (auto current = c->TryResolve<::Transitions::ICurrentLevelStream<Levels::LevelConfigData>>()) {
      int level = 0;
      current->Subscribe([&level](const ::Transitions::LevelConfigurationPtr<Levels::LevelConfigData>& loaded) {
        if (loaded) level = loaded->LevelIndex();
      }).Dispose();
      report.level = level;
    }
  }
  return report;
}

std::filesystem::path SettingsFile(const std::filesystem::path& assetFolder) {
  return assetFolder / "sample" / Common::GameSettingsReader::kFileName;
}

int RunGame(const RunOptions& options, const HostPreparer& prepare, const FrameDriver& drive, RunReport& report) {
  auto settings = Common::GameSettingsReader::Read(SettingsFile(options.assetFolder));
  if (settings.IsErr()) {
    std::fprintf(stderr, "velmora-sample: %s\n", settings.UnsafeGetErr().c_str());
    return 1;
  }
  auto preferences = engine::io::SqlitePreferences::Open(options.persistentDataPath / "preferences.sqlite");
  if (!preferences) {
    std::fprintf(stderr, "velmora-sample: %s\n", preferences.Error().message.c_str());
    return 1;
  }
  int exitCode = 0;
  {
    engine::Host host;
    if (prepare && !prepare(host)) return 1;
    auto packaged = engine::io::AssetLoader::FromManifestFiles(engine::io::PackagedAssetManifests(), host.Loop());
    if (!packaged) {
      std::fprintf(stderr, "velmora-sample: %s\n", packaged.Error().message.c_str());
      return 1;
    }
    bool quit = false;
    GameBoot boot(host, {options.persistentDataPath, preferences.Value(), std::make_shared<SampleAssets>(packaged.Value()),
                         settings.UnsafeUnwrap(), [&] { quit = true; }, options.deviceLanguage});
    ::Gdpr::HeadlessConsentAnswerer<Popups::Entities::PopupType> answerer([&boot] { return boot.MainSceneContainer(); },
                                                                          host.Scenes());
    engine::core::FrameCallbackHandle answering;
    if (options.answerConsent) answering = host.Loop().Add(engine::core::Phase::Update, [&] { answerer.Update(); });
    try {
      boot.Start();
      report.frames = drive(host, [&] { return quit; });
    } catch (const std::exception& e) {
      std::fprintf(stderr, "velmora-sample: %s\n", e.what());
      exitCode = 1;
    }
    report.boot = boot.Report();
    report.consentAnswered = answerer.Answered();
    // The host goes here: the front end, then the scenes and their controllers, then the engine's layers.
  }
  // Saved after the scenes are gone, so whatever they wrote on their way out is kept too.
  preferences.Value()->Save();
  return exitCode;
}

std::string DescribeReached(const BootReport& report) {
  return "scene " + std::to_string(report.sceneIndex) + "; menu " + (report.menu.empty() ? "(none)" : report.menu) + "; level " +
         std::to_string(report.level) + "; start-up steps answered " + std::to_string(report.stepsAnswered);
}

}  // namespace SampleGame::Scripts::Root
