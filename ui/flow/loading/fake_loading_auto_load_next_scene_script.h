#pragma once
/// The loading library: a scene component for a first scene that only shows
/// itself briefly and hands over to the main scene, and the contract by which
/// a loading menu announces that loading is done.
///
/// | frame | FakeLoadingAutoLoadNextSceneScript                            |
/// |-------|---------------------------------------------------------------|
/// | S     | Start: the hand-over begins; nobody awaits it                  |
/// | S..S+9 | EndOfFrame: one of ten end-of-frame waits ends each frame     |
/// | S+9   | EndOfFrame: the load of build index 1 is asked for             |
/// | S+10  | dispatch: scene 1 replaces the current scene                   |
///
/// Destroyed during its waits, it loads nothing. A cancellation or an error
/// ends the hand-over; an error goes to the tasks' unobserved-error handler.

#include "engine/rx/types.h"
#include "engine/scene/component.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "foundations/streams/observable_contract.h"

namespace Loading {

class FakeLoadingAutoLoadNextSceneScript : public engine::scene::Behaviour {
 public:
  static constexpr int FramesBeforeHandOver = 10;
  static constexpr int NextSceneIndex = 1;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::tasks::Task<> LoadNextScene(engine::tasks::CancellationToken token);

  engine::tasks::CancellationTokenSource destroyed_;
};

/// The loading menu signals that loading is complete.
class ILoadingCompletedStream : public virtual Common::IObservable<engine::rx::Unit> {};

}  // namespace Loading
