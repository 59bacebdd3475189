#pragma once
/// SceneManager: the scenes of the build by index, the one active scene, and
/// the screen, input and event system they share. One per frame loop; it
/// registers its passes with the loop when built (see scene.h for a frame).
///
/// Loading (LoadSceneAsync):
///
/// | frame | what happens                                                        |
/// |-------|---------------------------------------------------------------------|
/// | N     | LoadSceneAsync(i) is called; the returned task is pending             |
/// | N+1   | in the dispatch phase (or N's, when called between frames):          |
/// |       | 0. every wait that belongs to the old scene ends as cancelled        |
/// |       | 1. the old scene's container is disposed (its controllers' Dispose)  |
/// |       | 2. the old scene's objects get OnDisable, then OnDestroy, and go     |
/// |       | 3. the new scene is built dormant by its definition's builder        |
/// |       | 4. its container (a child of the parent container) binds the         |
/// |       |    builder's ids and runs the definition's installer, then starts:   |
/// |       |    components are injected, non-lazy singles made, the objects woken |
/// |       |    (Awake/OnEnable, parents first), then the controllers' Initialize |
/// |       | 5. the task completes (awaiters go on inside this dispatch)          |
/// | N+1   | Update: Start and the first Update of the new scene's behaviours     |
///
/// Waits belong to their scene: each loaded scene opens a
/// tasks::CancellationScope, so every engine wait begun without a token while
/// it is active (a Delay, a LoadSceneAsync, a completion source's Wait, ...)
/// takes the scene's token. Step 0 cancels it: those waits resume with
/// OperationCanceledException while every controller and object of the scene
/// still lives, and waits begun after it (in Dispose, OnDisable, OnDestroy)
/// end at once. Code that outlives the scene passes its own token.
///
/// Loading an index outside the build fails the task (std::out_of_range)
/// and leaves the active scene as it was; a builder or installer that throws
/// fails it too, after the half-built scene was torn down.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/frame_loop.h"
#include "engine/scene/audio.h"
#include "engine/scene/event_system.h"
#include "engine/scene/input.h"
#include "engine/scene/rich_text.h"
#include "engine/scene/scene.h"
#include "engine/scene/screen.h"
#include "engine/scene/sprite.h"
#include "engine/scene/texture_reader.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"

namespace engine::di {
class Container;
}

namespace engine::scene {

/// A scene of the build: its name, the builder of its objects (which also
/// binds their ids) and the installer of its other bindings.
struct SceneDefinition {
  std::string name;
  std::function<void(SceneBuilder&)> build;
  std::function<void(di::Container&)> install;
};

class SceneManager {
 public:
  explicit SceneManager(core::FrameLoop& loop);
  /// Disposes and unloads the active scene.
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  /// Adds a scene to the build; returns its build index (0, 1, ...).
  int AddScene(SceneDefinition definition);
  int SceneCount() const { return static_cast<int>(definitions_.size()); }
  /// The container every scene's container resolves what it lacks from.
  void SetParentContainer(std::shared_ptr<di::Container> container) { parent_ = std::move(container); }

  /// Replaces the active scene by the scene of the build index (table above).
  /// The task ends as cancelled, without stopping the load, when `token` is
  /// (by default the active scene's: an awaiting controller of the old scene
  /// is ended at step 0, not resumed after its scene has gone).
  [[nodiscard]] tasks::Task<> LoadSceneAsync(int buildIndex,
                                             tasks::CancellationToken token = tasks::CancellationScope::Current());
  /// Replaces the active scene at once by a scene built by `build` (tests,
  /// tools): steps 1 to 4, with a container only when the definition has an
  /// installer or the builder bound ids. Not from the scene's own callbacks
  /// (std::logic_error): the scene running them would be destroyed under them.
  Scene& LoadSceneNow(SceneDefinition definition);

  Scene* ActiveScene() const { return active_.get(); }
  /// The active scene's waits' token (see "Waits belong to their scene"); one
  /// that never cancels when no scene is loaded.
  tasks::CancellationToken SceneToken() const {
    return sceneWaits_ ? sceneWaits_->Token() : tasks::CancellationToken::None();
  }

  Screen& GetScreen() { return screen_; }
  const Screen& GetScreen() const { return screen_; }
  Input& GetInput() { return input_; }
  const Input& GetInput() const { return input_; }
  EventSystem& GetEventSystem() { return events_; }
  SpriteCatalog& Sprites() { return sprites_; }
  /// How texts measure their characters; fixed proportions until the front end sets its font's.
  const ITextMeasurer& TextMeasurer() const { return *measurer_; }
  void SetTextMeasurer(std::shared_ptr<const ITextMeasurer> measurer);
  /// How a texture's pixels are read back; nothing is readable until the front end sets its reader.
  const ITextureReader& TextureReader() const { return *textureReader_; }
  void SetTextureReader(std::shared_ptr<const ITextureReader> reader);
  core::FrameLoop& Loop() const { return *loop_; }
  const core::Clocks& Clocks() const { return loop_->GetClocks(); }
  /// The times of the frame being run.
  const FrameTime& Time() const { return time_; }
  /// The audio sources' plays and stops since this frame's Input phase, in
  /// order, for the front end to sound (drained by the next frame).
  const std::vector<AudioEvent>& AudioEvents() const { return audio_; }
  void PushAudioEvent(AudioEvent event) { audio_.push_back(std::move(event)); }

 private:
  void Load(const SceneDefinition& definition, int buildIndex, bool alwaysContainer);
  void UnloadActive();
  void RunInput();
  void RunUpdate();
  void RunLateUpdate();
  void RefreshTime();

  core::FrameLoop* loop_;
  Screen screen_;
  Input input_;
  EventSystem events_{*this};
  SpriteCatalog sprites_;
  std::shared_ptr<const ITextMeasurer> measurer_ = std::make_shared<FixedTextMeasurer>();
  std::shared_ptr<const ITextureReader> textureReader_ = std::make_shared<NoTextureReader>();
  bool inPass_ = false;
  std::vector<SceneDefinition> definitions_;
  std::shared_ptr<di::Container> parent_;
  std::unique_ptr<Scene> active_;
  // The active scene's waits (see "Waits belong to their scene").
  std::optional<tasks::CancellationTokenSource> sceneWaits_;
  std::optional<tasks::CancellationScope> sceneScope_;
  FrameTime time_;
  int64_t lastFrameMs_ = -1;
  std::vector<AudioEvent> audio_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  core::FrameCallbackHandle inputHook_;
  core::FrameCallbackHandle updateHook_;
  core::FrameCallbackHandle lateHook_;
};

}  // namespace engine::scene
