/*
 * Builds the loading scene and drives it to the main scene. The builder binds the image and the
 * timeline under names that the controller's dependencies ask for, and the installer adds the
 * theme list and the controller. From there control passes through callbacks: the sprite load
 * ends, the background is dressed, the timeline plays, and its first stop starts the frame waits
 * and the scene change. Every path has to reach the timeline's Play, because nothing else here
 * leads on to the main scene.
 */
#include "boot/loading_scene/loading_game.h"

#include "shared/look/look.h"
#include "shared/utils/interface_components.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/log_stack_traces.h"
#include "engine/scene/ratio_lock.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/timeline.h"
#include "engine/tasks/waits.h"
#include "foundations/controllers/binding_extensions.h"

namespace Boot::LoadingScene {

namespace Look = Lettora::Scripts::Runtime::Look;

LoadingGameController::LoadingGameController(std::shared_ptr<engine::scene::PlayableDirector> timelineLoading,
                                             std::shared_ptr<engine::scene::Image> imageBackground,
                                             std::shared_ptr<std::vector<ColorsAndBackGround>> themes,
                                             std::shared_ptr<engine::io::IPreferences> preferences,
                                             std::shared_ptr<engine::io::IAssetLoader> assets,
                                             std::shared_ptr<engine::scene::SceneContext> context)
    : timelineLoading(std::move(timelineLoading)),
      imageBackground(std::move(imageBackground)),
      themes(std::move(themes)),
      preferences(std::move(preferences)),
      assets(std::move(assets)),
      context(std::move(context)) {}

// Clamps the stored number into the list. With 5 themes, a stored 3 stays 3, 7 becomes 4 and -2
// becomes 0. The empty list is tested first because a missing key would otherwise return 0, an
// index that an empty list does not have.
int LoadingGameController::ThemeIndex(const engine::io::IPreferences& preferences, size_t themeCount) {
  if (themeCount == 0) return -1;
  if (!preferences.HasKey("CurrentBackground")) return 0;
  const int stored = std::max(0, preferences.GetInt("CurrentBackground", 0));
  return std::min(stored, static_cast<int>(themeCount) - 1);
}

void LoadingGameController::InitializeController() {
  // Subscribed before anything can call Play, so even a very short timeline cannot stop unnoticed.
  Disposable.Add(timelineLoading->Stopped().Subscribe([this](engine::scene::PlayableDirector*) {
    // The exchange returns the old value: false on the first stop, which goes on, and true on
    // later ones, which would otherwise load the main scene again.
    if (std::exchange(stoppedOnce, true)) return;
    LoadAfter10Frames().Forget();
  }));
  const int index = ThemeIndex(*preferences, themes->size());
  if (index < 0) {
    engine::core::Log::Error("LoadingGameController: the classic theme list is empty, no background shown");
    timelineLoading->Play();
    return;
  }
  // The handle is kept in a member so that the load and its sprite stay held after this method
  // returns.
  backgroundLoad = context->GetScene().Manager().Sprites().LoadAsync(*assets, (*themes)[index].BackgroundName);
  // A failed load takes the same path with a null sprite, so the timeline plays and the player is
  // not stuck on this scene.
  backgroundLoad->OnCompleted([this, index](engine::scene::SpriteHandle& handle) {
    ShowBackground(index, handle.Succeeded() ? handle.GetSprite() : nullptr);
  });
}

void LoadingGameController::ShowBackground(int index, const engine::scene::SpriteRef& sprite) {
  const ColorsAndBackGround& theme = (*themes)[index];
  imageBackground->SetSprite(sprite);
  // The float parameters are set on a copy, which leaves the theme's own material unchanged. A
  // theme without one gets a new plain material, so the pointer is never null in the loop below.
  engine::scene::MaterialRef material =
      theme.BackgroundMaterialSpecialEffect ? theme.BackgroundMaterialSpecialEffect->Copy()
                                            : std::make_shared<engine::scene::Material>();
  for (const auto& param : theme.BackgroundMaterialSpecialEffectFloatParams) material->SetFloat(param.Name, param.Value);
  imageBackground->SetMaterial(std::move(material));
  // Comes last, so the sprite and material are in place before the animation begins.
  timelineLoading->Play();
}

engine::tasks::Task<> LoadingGameController::LoadAfter10Frames() {
  // Fetched before the waits, so the steps after them use only this local reference and no member.
  engine::scene::SceneManager& scenes = context->GetScene().Manager();
  for (int i = 0; i < kFramesBeforeMainScene; ++i) co_await engine::tasks::NextFrame();
  // Replaces this scene: nothing of the controller is touched afterwards.
  co_await scenes.LoadSceneAsync(kMainSceneIndex);
}

void LoadingGameInstaller::InstallBindings(engine::di::Container& container) const {
  // Binds a copy of the list, so the container does not depend on the installer staying alive. The
  // id has to match the one in the controller's Inject list.
  container.Bind<std::vector<ColorsAndBackGround>>()
      .WithId("ColorsAndBackgrounds/Classic")
      .FromInstance(std::make_shared<std::vector<ColorsAndBackGround>>(colorsAndBackgroundsConfig.ColorsAndBackGrounds))
      .AsSingle()
      .NonLazy();
  Common::BindingExtensions::BindController<LoadingGameController>(container);
}

void DisableStackTracesIfNotDebugBuildScript::Awake() {
  engine::core::SetStackTraceLogType(engine::core::LogLevel::Info, engine::core::StackTraceLogType::None);
  engine::core::SetStackTraceLogType(engine::core::LogLevel::Warning, engine::core::StackTraceLogType::None);
}

LoadingSceneObjects BuildLoadingScene(engine::scene::SceneBuilder& b, double timelineSeconds) {
  using namespace engine::scene;
  LoadingSceneObjects objects;
  Canvas& canvas = b.AddCanvas("Loading");
  GameObject& root = canvas.GetGameObject();
  root.AddComponent<DisableStackTracesIfNotDebugBuildScript>();
  // The theme's background sprite, tinted with the night colour until it is drawn.
  objects.background = &b.AddImage(root, "Background", UiRect::Stretch(), {}, Look::Palette::kNight);
  // This name and "Loading/Timeline" below must match the controller's Inject ids, or its
  // dependencies cannot be resolved.
  b.Bind("Loading/Background", *objects.background);
  auto& fitter = objects.background->GetGameObject().AddComponent<RatioLock>();
  fitter.SetLockMode(RatioLock::LockMode::Cover);
  auto& proportions = objects.background->GetGameObject().AddComponent<Lettora::Scripts::Runtime::Utils::ImageAspectRatioFitter>();
  proportions.aspectRatioFitter = &fitter;
  proportions.referenceImage = objects.background;
  b.AddText(root, "Title", UiRect::At({0, 300}, {900, 200}), "<b>Velmora</b>", Look::TypeScale::kDisplay)
      .SetColor(Look::Palette::kPaper);
  auto asset = std::make_shared<TimelineAsset>("LoadingTimeline");
  // Sets the shortest stay on this scene: with the default 0.25 seconds and ten frames at 60 per
  // second, about 0.42 seconds from the moment the sprite arrives.
  asset->SetFixedDuration(timelineSeconds);
  auto& director = b.Object("LoadingTimeline", &root).AddComponent<PlayableDirector>();
  // The controller starts the timeline itself once the background is set; playing on awake could
  // let it stop before anyone listens.
  director.SetPlayOnAwake(false);
  // The timeline must neither loop nor hold its last frame, since its stop is what leads to the
  // main scene.
  director.SetExtrapolationMode(DirectorWrapMode::None);
  director.SetPlayableAsset(asset);
  b.Bind("Loading/Timeline", director);
  objects.timeline = &director;
  return objects;
}

}  // namespace Boot::LoadingScene
