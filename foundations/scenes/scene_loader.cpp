/*
 * Turns scene requests into running loads and reports their progress to the request's sink, if it
 * has one. InitializeController builds one pipeline: a request is handed to the main thread, its
 * load starts inside Select, and Switch keeps just the newest observation. ObserveLoad makes that
 * observation, which polls the operation once per frame until it is done.
 */
#include "foundations/scenes/scene_loader.h"

#include <exception>
#include <utility>

#include "engine/rx/create.h"
#include "engine/rx/every_update.h"
#include "engine/rx/observe_on_main_thread.h"
#include "engine/rx/select.h"
#include "engine/rx/switch.h"

namespace Common {

using LoadPtr = std::shared_ptr<ISceneLoadOperation>;

SingleSceneLoaderController::SingleSceneLoaderController(std::shared_ptr<ISceneLoaderStream> sceneLoaderStream,
                                                         std::shared_ptr<ISceneManager> sceneManager,
                                                         std::shared_ptr<engine::rx::MainThreadScheduler> scheduler)
    : _sceneLoaderStream(std::move(sceneLoaderStream)),
      sceneManager_(std::move(sceneManager)),
      scheduler_(std::move(scheduler)) {}

void SingleSceneLoaderController::InitializeController() {
  auto loads = *_sceneLoaderStream | engine::rx::ObserveOnMainThread(*scheduler_) |
               engine::rx::Select([this](const SceneData& request) {
                 // The load starts while the request is mapped, not when the observation is
                 // subscribed, so when Switch drops an observation the reports stop and the load
                 // itself is left alone.
                 return ObserveLoad(sceneManager_->LoadSceneAsync(request.idx, LoadSceneMode::Single),
                                    request.progress);
               }) |
               engine::rx::Switch();
  // The handle must be kept, since dropping it would end the subscription; the error handler
  // throws again so that a failure surfaces in the dispatching code.
  Disposable.Add(loads.Subscribe([](const LoadPtr&) {}, [](std::exception_ptr error) { std::rethrow_exception(error); },
                                 [] {}));
}

engine::rx::Observable<LoadPtr> SingleSceneLoaderController::ObserveLoad(LoadPtr load, ProgressSink progress) const {
  return engine::rx::Create<LoadPtr>([load = std::move(load), progress = std::move(progress),
                                      scheduler = scheduler_](const engine::rx::ObserverPtr<LoadPtr>& observer) {
    auto report = [load, progress] {
      if (progress) progress(load->Progress());
    };
    if (load->IsDone()) {
      report();
      observer->OnNext(load);
      observer->OnCompleted();
      return engine::rx::Disposable();
    }
    report();
    // Once per frame from the next one: a load started in a frame's dispatch
    // has already reported in that frame.
    const int64_t startFrame = scheduler->Loop().GetClocks().FrameCount();
    return engine::rx::EveryUpdate(*scheduler).Subscribe([load, report, observer, startFrame](int64_t frame) {
      if (frame <= startFrame) return;
      // Sampled before the report, so a load that finishes during the sink's call is reported once
      // more in the next frame before the observation ends.
      const bool done = load->IsDone();
      try {
        report();
      } catch (...) {
        // A sink's exception ends this observation with it; a per-frame
        // handler's exception would otherwise only be logged by the scheduler.
        observer->OnError(std::current_exception());
        return;
      }
      if (done) {
        observer->OnNext(load);
        observer->OnCompleted();
      }
    });
  });
}

}  // namespace Common
