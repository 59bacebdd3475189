#pragma once
/// The engine's application-pause callback: true when the application goes
/// to the background (paused), false when it comes back, on the main thread.
/// The desktop front end feeds it from the window being minimised and
/// restored; tests call SetPaused.

#include "engine/rx/observable.h"
#include "engine/rx/subject.h"

namespace engine::sdk {

class ApplicationPauseEvents {
 public:
  /// Hot, without replay: a subscriber hears the changes after it subscribed.
  rx::Observable<bool> PauseChanged() const { return subject_.AsObservable(); }
  bool IsPaused() const { return paused_; }
  /// Reports a pause (true) or a resume (false). Only changes are reported:
  /// a second pause while paused says nothing.
  void SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    subject_.OnNext(paused);
  }

 private:
  rx::Subject<bool> subject_;
  bool paused_ = false;
};

}  // namespace engine::sdk
