#include "app/root/game_boot.h"

#include "app/loading_scene/loading_game.h"
#include "app/root/main_scene_installer.h"
#include "app/saves/config_paths.h"
#include "app/scene_description/main_scene.h"
#include "app/stand_ins/main_scene_stand_ins.h"
#include "app/startup/plugin_initialization_order.h"
#include "app/startup/startup_watchdog.h"
#include "board/state/data_oriented_letter_solver_script.h"
#include "engine/core/clocks.h"
#include "engine/rx/scheduler.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_context.h"
#include "engine/scene/scene_manager.h"
#include "engine/io/web_transport.h"
#include "engine/sdk/analytics.h"
#include "engine/sdk/crash_reporting.h"
#include "engine/sdk/performance_monitoring.h"
#include "engine/sdk/system_language.h"
#include "engine/tween/tween_manager.h"
#include "foundations/controllers/binding_extensions.h"
#include "foundations/scenes/scene_platform.h"
#include "meta/themes/colors_and_backgrounds.h"
#include "platform/localisation/localization_installer.h"
#include "platform/net/network_reachability.h"
#include "platform/net/open_url_service.h"
#include "telemetry/analytics/recording_event_logger.h"
#include "ui/flow/installer/back_and_quit.h"
#include "ui/flow/transitions/menu_streams.h"
#include "ui/widgets/animator/animator_asset.h"

namespace Lettora::Scripts::Runtime::Root {
namespace {

/// The Escape key of the scene's input.
class SceneKeyboardInput final : public Common::IKeyboardInput, public Common::IKeyboard {
 public:
  explicit SceneKeyboardInput(engine::scene::SceneManager& scenes) : scenes_(&scenes) {}
  const Common::IKeyboard* CurrentKeyboard() const override { return this; }
  bool EscapeWasPressedThisFrame() const override {
    return scenes_->GetInput().GetKeyDown(engine::scene::KeyCode::Escape);
  }

 private:
  engine::scene::SceneManager* scenes_;
};

/// A shared handle on something the host owns (it outlives every container).
template <class T>
std::shared_ptr<T> Borrowed(T& object) {
  return std::shared_ptr<T>(std::shared_ptr<void>(), &object);
}

/// Marks its operation done when the engine's load has finished.
engine::tasks::Task<> LoadAndMark(std::shared_ptr<engine::scene::SceneManager> scenes, int buildIndex,
                                  std::shared_ptr<bool> done) {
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

/// The engine's scene manager as the game's loaders see it (single mode only: the game loads no scene additively).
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

void InstallSceneAttachedInstallers(engine::di::Container& container) {
  container.Install<::Localization::LocalizationInstallerFromFile>();
  // The analytics client's stand-in, read by the tracking pre-popup's events.
  container.Install<Analytics::AnalyticsStandInInstaller>();
  StandIns::BindSilentMenuRequest<Transitions::IWantToDisplayLeaderboardMenuStream>(container);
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
  c->Bind<engine::sdk::IAnalytics>().FromInstance(std::make_shared<engine::sdk::RecordingAnalytics>(host.Loop()));
  c->Bind<Common::ISceneManager>().FromInstance(std::make_shared<EngineSceneManager>(Borrowed(host.Scenes())));
  c->Bind<Common::IKeyboardInput>().FromInstance(std::make_shared<SceneKeyboardInput>(host.Scenes()));
  c->Bind<Common::Web::INetworkReachability>().To<Common::Web::SystemNetworkReachability>().AsSingle();
  c->Bind<Common::Web::IProcessLauncher>().To<Common::Web::PosixSpawnLauncher>().AsSingle();
  c->Bind<Transitions::IApplicationQuitter>().FromInstance(
      std::make_shared<Transitions::OrderlyApplicationQuitter>(options.quit));
  c->Start();
  return c;
}

GameBoot::GameBoot(engine::Host& host, BootOptions options) : host_(&host), options_(std::move(options)) {}

GameBoot::~GameBoot() = default;

void GameBoot::Start() {
  application_ = MakeApplicationContainer(*host_, options_);
  engine::scene::SceneManager& scenes = host_->Scenes();
  scenes.SetParentContainer(application_);
  auto loading = std::make_shared<Loading::LoadingGameInstaller>(Themes::ClassicColorsAndBackgrounds());
  scenes.AddScene({"Loading", [](engine::scene::SceneBuilder& b) { Loading::BuildLoadingScene(b); },
                   [loading](engine::di::Container& c) {
                     loading->InstallBindings(c);
                     Common::BindingExtensions::BindController<Startup::LoadingTimelineWatchdog>(c);
                   }});
  auto showHide = Kiv::AnimatorTools::LoadAnimatorControllerNow(*options_.assets, Kiv::AnimatorTools::ShowHideAsset)
                      .UnsafeUnwrap();
  auto root = std::make_shared<MainSceneInstaller>(options_.settings, Configuration::ShippedCategoryColors(),
                                                   Configuration::ShippedShopIcons());
  // A container that would not build is not started: the scene then holds its objects only and the
  // report names what is missing (the start would fail on the first gap).
  gaps_.clear();
  {
    engine::scene::Scene probe(scenes, "Main", 1);
    engine::scene::SceneBuilder builder(probe);
    SceneDescription::BuildMainScene(builder, showHide);
    auto c = application_->CreateChild();
    for (const engine::scene::SceneBinding& binding : builder.Bindings()) binding.bind(*c);
    root->InstallBindings(*c);
    InstallSceneAttachedInstallers(*c);
    gaps_ = c->Validate().errors;
  }
  std::function<void(engine::di::Container&)> install;
  if (gaps_.empty()) {
    install = [root, rows = installedRows_](engine::di::Container& c) {
      rows->clear();
      root->InstallBindings(c, [&rows](const MainSceneStep& step) { rows->push_back(step.number); });
      InstallSceneAttachedInstallers(c);
    };
  }
  scenes.AddScene({"Main", [showHide](engine::scene::SceneBuilder& b) { SceneDescription::BuildMainScene(b, showHide); },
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
    if (auto machine = c->TryResolve<Transitions::ICurrentMenuStateController>())
      report.menu = machine->CurrentMenuState().Value().ToString();
    if (auto chain = c->TryResolve<Startup::PluginInitializationOrderController>()) {
      const int current = chain->CurrentStep();
      report.stepsAnswered = current > Startup::kStartupStepCount ? Startup::kStartupStepCount : (current > 0 ? current - 1 : 0);
    }
    if (auto board = c->TryResolve<Proto::DataOrientedLetterSolverScript>(Proto::kBoardId);
        board && !board->chars.empty() && !board->loadingNextLevel)
      report.level = board->currentLevel;
  }
  return report;
}

}  // namespace Lettora::Scripts::Runtime::Root
