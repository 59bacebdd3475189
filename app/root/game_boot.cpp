#include "app/root/game_boot.h"

#include "app/host_services/application_services.h"
#include "app/loading_scene/loading_game.h"
#include "app/root/main_scene_installer.h"
#include "app/scene_description/main_scene.h"
#include "app/stand_ins/main_scene_stand_ins.h"
#include "shared/startup/plugin_initialization_order.h"
#include "shared/startup/startup_watchdog.h"
#include "board/state/data_oriented_letter_solver_script.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_context.h"
#include "engine/scene/scene_manager.h"
#include "engine/sdk/system_language.h"
#include "foundations/controllers/binding_extensions.h"
#include "meta/themes/colors_and_backgrounds.h"
#include "platform/localisation/localization_installer.h"
#include "telemetry/analytics/recording_event_logger.h"
#include "ui/flow/transitions/menu_streams.h"
#include "ui/widgets/animator/animator_asset.h"

namespace Lettora::Scripts::Runtime::Root {

void InstallSceneAttachedInstallers(engine::di::Container& container) {
  container.Install<::Localization::LocalizationInstallerFromFile>();
  // The analytics client's stand-in, read by the tracking pre-popup's events.
  container.Install<Analytics::AnalyticsStandInInstaller>();
  StandIns::BindSilentMenuRequest<::Transitions::IWantToDisplayLeaderboardMenuStream>(container);
}

std::shared_ptr<engine::di::Container> MakeApplicationContainer(engine::Host& host, const BootOptions& options) {
  auto c = engine::di::Container::Create();
  BindApplicationServices(*c, host,
                          {options.persistentDataPath, options.preferences, options.assets, options.quit,
                           options.deviceLanguage});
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
    if (auto machine = c->TryResolve<::Transitions::ICurrentMenuStateController>())
      report.menu = machine->CurrentMenuState().Value().ToString();
    if (auto chain = c->TryResolve<Startup::PluginInitializationOrderController>()) {
      const int current = chain->CurrentStep();
      report.stepsAnswered = current > Startup::kStartupStepCount ? Startup::kStartupStepCount : (current > 0 ? current - 1 : 0);
    }
    if (auto board = c->TryResolve<Proto::DataOrientedLetterSolverScript>(Proto::kBoardId);
        board && !board->Grid().chars.empty() && !board->Play().loadingNextLevel)
      report.level = board->Level().currentLevel;
  }
  return report;
}

}  // namespace Lettora::Scripts::Runtime::Root
