#pragma once
/// The library's scene loader: a request value (SceneData), the stream of
/// requests (SceneLoaderStream) and the controller that carries them out
/// (SingleSceneLoaderController). Complete, and bound by no installer of the
/// game (the loading scene and the language change load scenes themselves).
///
/// A request: SceneLoaderStream::LoadScene → (next dispatch, main thread) the
/// engine starts loading scene `idx` in single mode at once → the request's
/// progress sink hears the progress at once, then once per frame (Update)
/// while loading, once more when done → the observation ends. A newer request
/// replaces the observation of an older one (whose load the engine finishes
/// anyway): the older sink hears nothing more.
///
/// | frame | what happens                                                  |
/// |-------|---------------------------------------------------------------|
/// | N     | LoadScene(request)                                            |
/// | N+1   | dispatch: load started, sink hears the progress               |
/// | N+1.. | Update: sink hears the progress while the load is not done    |
/// | done  | Update: sink hears the progress once more, observation ends    |
///
/// An exception from a sink ends the pipeline: it is raised as an exception
/// (the frame loop logs it) and no later request is served.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/di/inject.h"
#include "engine/rx/observable.h"
#include "engine/rx/scheduler.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/scenes/scene_platform.h"
#include "foundations/streams/observable_contract.h"
#include "foundations/streams/subject_stream.h"

namespace Common {

/// Receives a load's progress, from 0 to 1; empty for no report.
using ProgressSink = std::function<void(float)>;

/// A request to load a scene: its build index and where its progress goes.
struct SceneData {
  SceneData(int32_t idx, ProgressSink progress) : idx(idx), progress(std::move(progress)) {}
  int32_t idx;
  ProgressSink progress;
};

class ISceneLoaderStream : public virtual IObservable<SceneData> {
 public:
  virtual void LoadScene(const SceneData& sceneData) = 0;
};

/// Requests reach the subscribers of the moment; none are replayed.
class SceneLoaderStream final : public SubjectStream<SceneData>, public ISceneLoaderStream {
 public:
  using Interfaces = engine::di::Interfaces<ISceneLoaderStream>;
  void LoadScene(const SceneData& sceneData) override { OnNext(sceneData); }
};

class SingleSceneLoaderController final : public AbstractControllerOf<SingleSceneLoaderController> {
 public:
  using Inject = engine::di::Deps<ISceneLoaderStream, ISceneManager, engine::rx::MainThreadScheduler>;
  SingleSceneLoaderController(std::shared_ptr<ISceneLoaderStream> sceneLoaderStream,
                              std::shared_ptr<ISceneManager> sceneManager,
                              std::shared_ptr<engine::rx::MainThreadScheduler> scheduler);

 protected:
  void InitializeController() override;

 private:
  /// One load as an observation: progress to the sink, then the operation and the end.
  engine::rx::Observable<std::shared_ptr<ISceneLoadOperation>> ObserveLoad(
      std::shared_ptr<ISceneLoadOperation> load, ProgressSink progress) const;

  std::shared_ptr<ISceneLoaderStream> _sceneLoaderStream;
  std::shared_ptr<ISceneManager> sceneManager_;
  std::shared_ptr<engine::rx::MainThreadScheduler> scheduler_;
};

}  // namespace Common
