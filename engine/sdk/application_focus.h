#pragma once
/// The engine's application-focus callback: one value each time the
/// application gains (true) or loses (false) focus, on the main thread. The
/// desktop front end feeds it from window focus events; tests call SetFocus.

#include "engine/rx/observable.h"
#include "engine/rx/subject.h"

namespace engine::sdk {

class ApplicationFocusEvents {
 public:
  /// Hot, without replay: a subscriber hears the changes after it subscribed.
  rx::Observable<bool> FocusChanged() const { return subject_.AsObservable(); }
  /// Reports a change; every subscriber hears it before this returns.
  void SetFocus(bool hasFocus) { subject_.OnNext(hasFocus); }

 private:
  rx::Subject<bool> subject_;
};

}  // namespace engine::sdk
