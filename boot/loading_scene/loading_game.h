#pragma once
/// Scene 0: the background of the player's colour theme behind a short
/// loading timeline; ten frames after the timeline's first stop, scene 1.
///
/// | frame | what happens                                                     |
/// |-------|------------------------------------------------------------------|
/// | 0     | the controller starts: the background sprite is asked for         |
/// | k     | the sprite arrives (or fails): sprite, material copy, float       |
/// |       | parameters, then the timeline plays                               |
/// | k+n   | the timeline stops (first time only): ten frame waits begin       |
/// | +10   | scene 1 starts loading                                            |
///
/// The theme is min("CurrentBackground", themes - 1), 0 when the preference
/// is missing or negative. With no theme at all nothing is shown, one error
/// is logged and the timeline still plays. The sprite key is looked up in the
/// asset manifest; an unknown key is a failed load: empty sprite, the rest as usual.
#include <memory>
#include <vector>

#include "engine/di/container.h"
#include "engine/di/inject.h"
#include "engine/io/assets.h"
#include "engine/io/preferences.h"
#include "engine/scene/director.h"
#include "engine/scene/graphic.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_context.h"
#include "engine/scene/sprite.h"
#include "engine/tasks/task.h"
#include "foundations/controllers/abstract_controller.h"
#include "meta/themes/colors_and_backgrounds.h"

namespace Boot::LoadingScene {

namespace Themes = Lettora::Scripts::Runtime::Themes;
using Themes::ColorsAndBackGround;

class LoadingGameController final : public Common::AbstractController {
 public:
  static constexpr int kFramesBeforeMainScene = 10;
  static constexpr int kMainSceneIndex = 1;

  using Inject = engine::di::Deps<engine::di::Id<"Loading/Timeline", engine::scene::PlayableDirector>,
                                  engine::di::Id<"Loading/Background", engine::scene::Image>,
                                  engine::di::Id<"ColorsAndBackgrounds/Classic", std::vector<ColorsAndBackGround>>,
                                  engine::io::IPreferences, engine::io::IAssetLoader, engine::scene::SceneContext>;
  LoadingGameController(std::shared_ptr<engine::scene::PlayableDirector> timelineLoading,
                        std::shared_ptr<engine::scene::Image> imageBackground,
                        std::shared_ptr<std::vector<ColorsAndBackGround>> themes,
                        std::shared_ptr<engine::io::IPreferences> preferences,
                        std::shared_ptr<engine::io::IAssetLoader> assets,
                        std::shared_ptr<engine::scene::SceneContext> context);

  /// The theme shown for the stored preference; -1 when there is none to show.
  static int ThemeIndex(const engine::io::IPreferences& preferences, size_t themeCount);

 protected:
  void InitializeController() override;

 private:
  engine::tasks::Task<> LoadAfter10Frames();
  void ShowBackground(int index, const engine::scene::SpriteRef& sprite);

  std::shared_ptr<engine::scene::PlayableDirector> timelineLoading;
  std::shared_ptr<engine::scene::Image> imageBackground;
  std::shared_ptr<std::vector<ColorsAndBackGround>> themes;
  std::shared_ptr<engine::io::IPreferences> preferences;
  std::shared_ptr<engine::io::IAssetLoader> assets;
  std::shared_ptr<engine::scene::SceneContext> context;
  std::shared_ptr<engine::scene::SpriteHandle> backgroundLoad;  // never released while the scene lives
  bool stoppedOnce = false;
};

/// The installer of scene 0: the classic theme list under its id, then the controller.
class LoadingGameInstaller {
 public:
  explicit LoadingGameInstaller(Themes::ColorsAndBackgroundsConfig colorsAndBackgroundsConfig)
      : colorsAndBackgroundsConfig(std::move(colorsAndBackgroundsConfig)) {}
  void InstallBindings(engine::di::Container& container) const;

 private:
  Themes::ColorsAndBackgroundsConfig colorsAndBackgroundsConfig;
};

/// Plain messages and warnings are written without the writer's call stack
/// from the moment the game starts, in every build: they are many, and only
/// errors and exceptions are worth a stack (theirs are left as they are).
class DisableStackTracesIfNotDebugBuildScript final : public engine::scene::Behaviour {
 protected:
  void Awake() override;
};

/// The objects of scene 0 (the canvas, the background image and the timeline,
/// bound under "Loading/Background" and "Loading/Timeline"). The background
/// keeps its sprite's proportions while covering the screen.
struct LoadingSceneObjects {
  engine::scene::Image* background = nullptr;
  engine::scene::PlayableDirector* timeline = nullptr;
};
/// `timelineSeconds` is the loading animation's length.
LoadingSceneObjects BuildLoadingScene(engine::scene::SceneBuilder& b, double timelineSeconds = 0.25);

}  // namespace Boot::LoadingScene
