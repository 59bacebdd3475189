#include "sample/app/sample_game_boot.h"

#include <cstdio>
#include <exception>

#include "app/loading_scene/loading_game.h"
#include "app/saves/config_paths.h"
#include "engine/core/clocks.h"
#include "engine/core/frame_loop.h"
#include "engine/io/asset_loader.h"
#include "engine/io/data_paths.h"
#include "engine/io/sqlite_preferences.h"
#include "engine/io/web_transport.h"
#include "engine/rx/scheduler.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_context.h"
#include "engine/scene/scene_manager.h"
#include "engine/sdk/analytics.h"
#include "engine/sdk/crash_reporting.h"
#include "engine/sdk/haptics.h"
#include "engine/sdk/performance_monitoring.h"
#include "engine/tween/tween_manager.h"
#include "foundations/scenes/scene_platform.h"
#include "meta/themes/colors_and_backgrounds.h"
#include "platform/net/network_reachability.h"
#include "platform/net/open_url_service.h"
#include "sample/app/sample_main_scene.h"
#include "sample/app/sample_main_scene_installer.h"
#include "sample/root/sample_level_data.h"
#include "sample/services/startup/sample_startup_chain.h"
#include "ui/flow/installer/back_and_quit.h"
#include "ui/flow/levelflow/level_flow_models.h"
#include "ui/flow/transitions/current_menu_state_controller.h"
#include "ui/widgets/animator/animator_asset.h"

namespace SampleGame::Scripts::Root {
namespace {

class SceneKeyboardInput final : public Common::IKeyboardInput, public Common::IKeyboard {
 public:
  explicit SceneKeyboardInput(engine::scene::SceneManager& scenes) : scenes_(&scenes) {}
  const Common::IKeyboard* CurrentKeyboard() const override { return this; }
  bool EscapeWasPressedThisFrame() const override { return scenes_->GetInput().GetKeyDown(engine::scene::KeyCode::Escape); }

 private:
  engine::scene::SceneManager* scenes_;
};

template <class T>
std::shared_ptr<T> Borrowed(T& object) {
  return std::shared_ptr<T>(std::shared_ptr<void>(), &object);
}

engine::tasks::Task<> LoadAndMark(std::shared_ptr<engine::scene::SceneManager> scenes, int buildIndex, std::shared_ptr<bool> done) {
  co_await scenes->LoadSceneAsync(buildIndex, engine::tasks::CancellationToken::None());
  *done = true;
}

class SceneLoadOperation final : public Common::ISceneLoadOperation {
 public:
  explicit SceneLoadOperation(std::shared_ptr<bool> done) : done_(std::move(done)) {}
  bool IsDone() const override { return *done_; }
  float Progress() const override { return *done_ ? 1.0f : 0.0f; }

 private:
  std::shared_ptr<bool> done_;
};

class EngineSceneManager final : public Common::ISceneManager {
 public:
  explicit EngineSceneManager(std::shared_ptr<engine::scene::SceneManager> scenes) : scenes_(std::move(scenes)) {}
  std::shared_ptr<Common::ISceneLoadOperation> LoadSceneAsync(int32_t buildIndex, Common::LoadSceneMode) override {
    auto done = std::make_shared<bool>(false);
    LoadAndMark(scenes_, buildIndex, done).Forget();
    return std::make_shared<SceneLoadOperation>(done);
  }

 private:
  std::shared_ptr<engine::scene::SceneManager> scenes_;
};

}  // namespace

std::string SampleAssets::KeyOf(std::string_view key) {
  if (key.starts_with("gameConfiguration-") || key.starts_with("dailyGameConfiguration-")) return "sample/" + std::string(key);
  return std::string(key);
}

std::shared_ptr<engine::di::Container> MakeApplicationContainer(engine::Host& host, const BootOptions& options) {
  auto c = engine::di::Container::Create();
  c->Bind<engine::rx::MainThreadScheduler>().FromInstance(Borrowed(host.Rx()));
  c->Bind<engine::core::Clocks>().FromInstance(Borrowed(host.Clocks()));
  c->Bind<engine::core::FrameLoop>().FromInstance(Borrowed(host.Loop()));
  c->Bind<engine::sdk::DeviceLanguage>().FromInstance(std::make_shared<engine::sdk::DeviceLanguage>(options.deviceLanguage));
  c->Bind<engine::tween::TweenManager>().FromInstance(Borrowed(host.Tweens()));
  c->Bind<engine::scene::SceneManager>().FromInstance(Borrowed(host.Scenes()));
  c->Bind<engine::core::ISystemClock>().FromInstance(Borrowed(host.Clocks().SystemClock()));
  c->Bind<engine::io::WebTransport>().FromInstance(std::make_shared<engine::io::WebTransport>(host.Loop()));
  c->Bind<engine::io::IPreferences>().FromInstance(options.preferences);
  c->Bind<engine::io::IAssetLoader>().FromInstance(options.assets);
  c->Bind<::User::ConfigPaths>().FromInstance(std::make_shared<::User::ConfigPaths>(options.persistentDataPath));
  c->Bind<engine::sdk::IPerformanceMonitoring>().To<engine::sdk::RecordingPerformanceMonitoring>().AsSingle();
  // No crash-reporting or analytics SDK on this platform: their local recorders stand in.
  c->Bind<engine::sdk::ICrashReporting>().To<engine::sdk::RecordingCrashReporting>().AsSingle();
  // No vibration motor on a desktop: the recording haptics stand in.
  c->Bind<engine::sdk::IHaptics>().To<engine::sdk::RecordingHaptics>().AsSingle();
  c->Bind<engine::sdk::IAnalytics>().FromInstance(std::make_shared<engine::sdk::RecordingAnalytics>(host.Loop()));
  c->Bind<Common::ISceneManager>().FromInstance(std::make_shared<EngineSceneManager>(Borrowed(host.Scenes())));
  c->Bind<Common::IKeyboardInput>().FromInstance(std::make_shared<SceneKeyboardInput>(host.Scenes()));
  c->Bind<Common::Web::INetworkReachability>().To<Common::Web::SystemNetworkReachability>().AsSingle();
  c->Bind<Common::Web::IProcessLauncher>().To<Common::Web::PosixSpawnLauncher>().AsSingle();
  c->Bind<::Transitions::IApplicationQuitter>().FromInstance(std::make_shared<::Transitions::OrderlyApplicationQuitter>(options.quit));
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
  auto root = std::make_shared<MainSceneInstaller>(options_.settings, Configuration::SampleCategoryColors());
  gaps_.clear();
  {
    engine::scene::Scene probe(scenes, "Main", 1);
    engine::scene::SceneBuilder builder(probe);
    SceneDescription::BuildSampleMainScene(builder, showHide);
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
  scenes.AddScene({"Main", [showHide](engine::scene::SceneBuilder& b) { SceneDescription::BuildSampleMainScene(b, showHide); },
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
    try {
      boot.Start();
      report.frames = drive(host, [&] { return quit; });
    } catch (const std::exception& e) {
      std::fprintf(stderr, "velmora-sample: %s\n", e.what());
      exitCode = 1;
    }
    report.boot = boot.Report();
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
