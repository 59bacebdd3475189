#pragma once
/// The back-key stream (NativeBackStream): one unit value in each frame in
/// which the keyboard's Escape key went down, while enabled. Complete, and
/// bound by no installer of the game (the menus read the menu flow's own back
/// stream).
///
/// The per-frame test (Update) runs only while someone is subscribed, once per
/// frame for all of them; it is idle before the first subscriber and again
/// after the last one leaves. Enable(false) keeps the test running and only
/// suppresses the values; Enable takes effect at the next frame's test.
///
/// | frame | keyboard              | subscribers receive        |
/// |-------|-----------------------|----------------------------|
/// | N     | Escape goes down      | one unit, in Update of N   |
/// | N+1.. | Escape held           | nothing                    |
/// | any   | no keyboard           | nothing                    |

#include <memory>

#include "engine/di/inject.h"
#include "engine/rx/observable.h"
#include "engine/rx/scheduler.h"
#include "engine/rx/types.h"
#include "foundations/scenes/scene_platform.h"
#include "foundations/streams/observable_contract.h"

namespace Common {

class INativeBackStream : public virtual IObservable<engine::rx::Unit> {
 public:
  virtual void Enable(bool enabled) = 0;
};

class NativeBackStream final : public INativeBackStream {
 public:
  using Inject = engine::di::Deps<engine::rx::MainThreadScheduler, IKeyboardInput>;
  using Interfaces = engine::di::Interfaces<INativeBackStream>;
  NativeBackStream(std::shared_ptr<engine::rx::MainThreadScheduler> scheduler,
                   std::shared_ptr<IKeyboardInput> keyboardInput);

  void Enable(bool enabled) override;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<engine::rx::Unit> observer) override;

 private:
  /// What the per-frame test reads; shared with it so that a subscription
  /// outliving the stream never reads freed memory.
  struct State {
    bool _enabled = true;
    std::shared_ptr<IKeyboardInput> keyboardInput;
  };
  std::shared_ptr<State> state_;
  engine::rx::Observable<engine::rx::Unit> _observable;
};

}  // namespace Common
