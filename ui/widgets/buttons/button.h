#pragma once
/// IButton: how controllers, streams and exposers reach any clickable element
/// of the interface, never the engine's button directly.

#include "engine/rx/observable.h"
#include "engine/rx/types.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"

namespace Common::Component::Runtime {

class IButton {
 public:
  virtual ~IButton() = default;
  /// One event per logical click.
  virtual engine::rx::Observable<engine::rx::Unit> OnClickAsObservable() = 0;
  /// One event when a click's feedback starts.
  virtual engine::rx::Observable<engine::rx::Unit> OnClickStartedAsObservable() = 0;
  /// Lets the button take clicks or not.
  virtual void SetInteractable(bool value) = 0;
  /// Completes at the next logical click after the call; a cancelled token
  /// ends it with OperationCanceledException.
  virtual engine::tasks::Task<> OnClickAsync(engine::tasks::CancellationToken token) = 0;
};

}  // namespace Common::Component::Runtime
