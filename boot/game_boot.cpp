/*
 * Brings a game up from its tables: the application container is built and made the parent of the
 * scenes' containers, the loading and main scenes are registered, and loading of the first begins.
 * The main scene is checked against the application container before it is added, so that
 * container must exist by then. Afterwards the report and the container lookup only read the
 * host's active scene, and can be asked at any stage of loading.
 */
#include "boot/game_boot.h"

#include "boot/host_services/application_services.h"
#include "boot/loading_scene/loading_game.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_context.h"
#include "engine/scene/scene_manager.h"
#include "meta/themes/colors_and_backgrounds.h"
#include "shared/startup/startup_progress.h"
#include "ui/flow/transitions/menu_streams.h"

namespace Boot {

std::shared_ptr<engine::di::Container> MakeApplicationContainer(engine::Host& host, const Game& game,
                                                                const BootOptions& options) {
  auto c = engine::di::Container::Create();
  BindApplicationServices(*c, host, options);
  if (game.applicationServices) game.applicationServices(*c);
  c->Start();
  return c;
}

// The scene's build and install functions run here and again when the real scene loads, so they
// must bear being run twice.
engine::di::ValidationReport ValidateMainScene(engine::Host& host, const MainScene& scene,
                                               const std::shared_ptr<engine::di::Container>& application) {
  engine::scene::Scene probe(host.Scenes(), "Main", 1);
  engine::scene::SceneBuilder builder(probe);
  scene.build(builder);
  auto c = application->CreateChild();
  for (const engine::scene::SceneBinding& binding : builder.Bindings()) binding.bind(*c);
  // The empty callback keeps the probe's rows out of InstalledRows, so an install function must
  // test `ran` before calling it, as TableScene does.
  scene.install(*c, {});
  return c->Validate();
}

GameBoot::GameBoot(engine::Host& host, Game game, BootOptions options)
    : host_(&host), game_(std::move(game)), options_(std::move(options)) {}

GameBoot::~GameBoot() = default;

void GameBoot::Start() {
  application_ = MakeApplicationContainer(*host_, game_, options_);
  engine::scene::SceneManager& scenes = host_->Scenes();
  scenes.SetParentContainer(application_);
  auto loading = std::make_shared<LoadingScene::LoadingGameInstaller>(
      Lettora::Scripts::Runtime::Themes::ClassicColorsAndBackgrounds());
  // The order of the two AddScene calls matters: loading starts at index 0, and MainSceneContainer
  // takes index 1 for the main scene.
  scenes.AddScene({"Loading", [](engine::scene::SceneBuilder& b) { LoadingScene::BuildLoadingScene(b); },
                   [loading, extra = game_.loadingScene](engine::di::Container& c) {
                     loading->InstallBindings(c);
                     if (extra) extra(c);
                   }});
  const MainScene main = game_.mainScene(options_);
  gaps_ = ValidateMainScene(*host_, main, application_).errors;
  std::function<void(engine::di::Container&)> install;
  if (gaps_.empty()) {
    install = [install = main.install, rows = installedRows_](engine::di::Container& c) {
      // Clearing first means that the list shows the latest install only, not rows added up over
      // several loads. The callback refers to this lambda's own `rows`, so it is meant for use
      // during the install.
      rows->clear();
      install(c, [&rows](int row) { rows->push_back(row); });
    };
  }
  scenes.AddScene({"Main", main.build, std::move(install)});
  scenes.LoadSceneAsync(0, engine::tasks::CancellationToken::None()).Forget();
}

std::shared_ptr<engine::di::Container> GameBoot::MainSceneContainer() const {
  engine::scene::Scene* scene = host_->Scenes().ActiveScene();
  // Gives null while no scene is active, while the loading scene is, and while the main scene has
  // no context yet.
  if (!scene || scene->BuildIndex() != 1 || !scene->Context()) return nullptr;
  return scene->Context()->SharedContainer();
}

std::vector<int> GameBoot::InstalledRows() const { return *installedRows_; }

// Whatever cannot be resolved keeps its default, so a report made during loading has scene index
// 0, an empty menu and level 0.
BootReport GameBoot::Report() const {
  BootReport report;
  report.gaps = gaps_;
  if (engine::scene::Scene* scene = host_->Scenes().ActiveScene()) report.sceneIndex = scene->BuildIndex();
  if (auto c = MainSceneContainer()) {
    if (auto machine = c->TryResolve<::Transitions::ICurrentMenuStateController>())
      report.menu = machine->CurrentMenuState().Value().ToString();
    if (auto chain = c->TryResolve<Startup::IStartupProgress>()) report.stepsAnswered = chain->StepsAnswered();
    if (game_.level) report.level = game_.level(*c);
  }
  return report;
}

}  // namespace Boot
