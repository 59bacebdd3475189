/*
 * Keeps one scene active inside a frame loop: hooks in the Input, Update and LateUpdate phases
 * drive it, and Load replaces it whole. Both ways of loading end in Load, which unloads the old
 * scene, then builds, starts and lays out the new one, and unloads that too if anything throws.
 * LoadSceneAsync posts this work to the loop, while LoadSceneNow does it on the spot and so
 * refuses while inPass_ is set. Teardown keeps a fixed order: waits, controllers, objects, then
 * the context.
 */
#include "engine/scene/scene_manager.h"

#include <stdexcept>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/canvas.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_context.h"
#include "engine/tasks/completion_source.h"

namespace engine::scene {

SceneManager::SceneManager(core::FrameLoop& loop) : loop_(&loop) {
  inputHook_ = loop.Add(core::Phase::Input, [this] { RunInput(); });
  updateHook_ = loop.Add(core::Phase::Update, [this] { RunUpdate(); });
  lateHook_ = loop.Add(core::Phase::LateUpdate, [this] { RunLateUpdate(); });
}

// The flag falls first, so a posted load that runs from here on gives up. Unloading happens in the
// body because it still needs the event system and the other members.
SceneManager::~SceneManager() {
  *alive_ = false;
  UnloadActive();
}

int SceneManager::AddScene(SceneDefinition definition) {
  definitions_.push_back(std::move(definition));
  return static_cast<int>(definitions_.size()) - 1;
}

void SceneManager::SetTextMeasurer(std::shared_ptr<const ITextMeasurer> measurer) {
  // Null brings back the default, so TextMeasurer can always dereference the pointer.
  measurer_ = measurer ? std::move(measurer) : std::make_shared<FixedTextMeasurer>();
}

void SceneManager::SetTextureReader(std::shared_ptr<const ITextureReader> reader) {
  textureReader_ = reader ? std::move(reader) : std::make_shared<NoTextureReader>();
}

tasks::Task<> SceneManager::LoadSceneAsync(int buildIndex, tasks::CancellationToken token) {
  // With three scenes, 0 to 2 pass and 3 fails at once with nothing posted. Definitions are only
  // ever appended, so an index checked here still holds when the callback runs.
  if (buildIndex < 0 || buildIndex >= SceneCount()) {
    return tasks::FromException(std::make_exception_ptr(std::out_of_range(
        "LoadSceneAsync: no scene with build index " + std::to_string(buildIndex) + " (the build has " +
        std::to_string(SceneCount()) + ")")));
  }
  auto source = std::make_shared<tasks::TaskCompletionSource<>>();
  std::weak_ptr<bool> alive = alive_;
  // A source dropped unrun (the manager went first) ends its awaiters as cancelled.
  loop_->Post([this, alive, buildIndex, source] {
    // The callback holds a bare this, so no member may be touched before this check.
    const auto lock = alive.lock();
    if (!lock || !*lock) return;
    try {
      Load(definitions_[static_cast<size_t>(buildIndex)], buildIndex, true);
      source->SetResult();
    } catch (...) {
      source->SetException(std::current_exception());
    }
  });
  return source->GetTask(std::move(token));
}

Scene& SceneManager::LoadSceneNow(SceneDefinition definition) {
  if (inPass_) throw std::logic_error("LoadSceneNow called from inside the scene's own pass; use LoadSceneAsync");
  Load(definition, -1, false);
  return *active_;
}

void SceneManager::Load(const SceneDefinition& definition, int buildIndex, bool alwaysContainer) {
  // The old scene is gone before the new one is built, so a failed load leaves no active scene.
  UnloadActive();
  // Opened before the build, so waits begun by the builder, installer or controllers already
  // belong to the new scene.
  sceneWaits_.emplace();
  sceneScope_.emplace(sceneWaits_->Token());
  active_ = std::make_unique<Scene>(*this, definition.name, buildIndex);
  Scene& scene = *active_;
  try {
    auto scope = std::make_unique<Scene::BuildScope>(scene);
    SceneBuilder builder(scene);
    if (definition.build) definition.build(builder);
    if (alwaysContainer || definition.install || !builder.Bindings().empty()) {
      auto context = std::make_shared<SceneContext>(scene, parent_);
      // Attached before Start, so that if Start throws, UnloadActive finds the context and
      // disposes it.
      scene.SetContext(context);
      context->Start(builder.Bindings(), definition.install, std::move(scope));
    } else {
      // Without a container, closing the scope here is what wakes the objects.
      scope.reset();
    }
    for (Canvas* canvas : scene.Canvases()) canvas->UpdateLayout();
    scene.MarkLoaded();
  } catch (...) {
    UnloadActive();
    throw;
  }
}

void SceneManager::UnloadActive() {
  if (!active_) return;
  // The scene's waits end first, while its controllers and objects live; its
  // scope stays open (cancelled) so waits begun during the teardown end at once.
  if (sceneWaits_) sceneWaits_->Cancel();
  events_.Reset();
  // Controllers go first, while the objects they hold still exist.
  if (SceneContext* context = active_->Context()) context->Dispose();
  active_->Unload();
  // Kept in a local so the context outlives the scene; its destructor's Dispose then does nothing,
  // having run above.
  std::shared_ptr<SceneContext> context = active_->TakeContext();
  active_.reset();
  sceneScope_.reset();
  sceneWaits_.reset();
}

void SceneManager::RefreshTime() {
  const core::Clocks& clocks = loop_->GetClocks();
  time_.deltaTime = clocks.DeltaTime();
  time_.unscaledDeltaTime = clocks.UnscaledDeltaTime();
  const int64_t nowMs = clocks.MonotonicMs();
  // The first frame has no earlier reading (-1) and uses the unscaled delta. After that, readings
  // of 1000 and 1016 ms give 0.016.
  time_.realDeltaTime = lastFrameMs_ < 0 ? time_.unscaledDeltaTime : static_cast<double>(nowMs - lastFrameMs_) / 1000.0;
  lastFrameMs_ = nowMs;
  time_.time = clocks.Time();
  time_.unscaledTime = clocks.UnscaledTime();
  time_.frame = clocks.FrameCount();
}

void SceneManager::RunInput() {
  audio_.clear();
  input_.BeginFrame();
}

void SceneManager::RunUpdate() {
  // Runs even without a scene, so lastFrameMs_ keeps up and the next scene doesn't start with one
  // huge real delta.
  RefreshTime();
  if (!active_) return;
  inPass_ = true;
  // Clears the flag on every way out, exceptions included; left set, it would block LoadSceneNow.
  struct Reset {
    bool* flag;
    ~Reset() { *flag = false; }
  } reset{&inPass_};
  // Layout comes first so that events are processed against current rectangles, and behaviours
  // update after both.
  for (Canvas* canvas : active_->Canvases()) canvas->UpdateLayout();
  events_.Process(input_);
  active_->RunUpdate(time_);
}

void SceneManager::RunLateUpdate() {
  if (!active_) return;
  inPass_ = true;
  struct Reset {
    bool* flag;
    ~Reset() { *flag = false; }
  } reset{&inPass_};
  // Reuses the times read in Update, so both passes of a frame see the same values.
  active_->RunLateUpdate(time_);
}

}  // namespace engine::scene
