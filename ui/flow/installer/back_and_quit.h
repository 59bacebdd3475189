#pragma once
/// The back key and quitting of the transition library.
///
/// WantToBackStream: one empty value in each frame in which the back key
/// (Escape) went down while no advert plays; a press during an advert is lost.
///
/// | frame | keyboard / advert             | emitted            |
/// |-------|-------------------------------|--------------------|
/// | N     | Escape goes down, no advert   | one value, Update  |
/// | N+1.. | Escape held                   | nothing            |
/// | M     | Escape goes down, advert plays| nothing            |
/// | K     | Escape goes down, a sheet up  | nothing (taken)    |
///
/// QuitApplicationController: each WantToQuitApplicationSignal leaves the
/// application one frame later (two signals in frame N: two quits in N+1),
/// through the platform's quitter; no error of the quitter escapes.

#include <functional>
#include <memory>

#include "engine/di/inject.h"
#include "engine/rx/scheduler.h"
#include "engine/rx/types.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/scenes/scene_platform.h"
#include "foundations/streams/hot_streams.h"
#include "shared/ads/ad_contracts.h"
#include "ui/flow/transitions/menu_signals.h"
#include "ui/flow/transitions/menu_streams.h"

namespace Transitions {

/// Leaves the application the platform's way. On the desktop that is the
/// engine's orderly quit: the container disposed, preferences flushed, the
/// window closed, exit code 0.
class IApplicationQuitter {
 public:
  virtual ~IApplicationQuitter() = default;
  virtual void Quit() = 0;
};

/// The desktop quitter: runs the program's orderly quit, which the program
/// supplies (it owns the container, the preferences and the window).
class OrderlyApplicationQuitter final : public IApplicationQuitter {
 public:
  explicit OrderlyApplicationQuitter(std::function<void()> orderlyQuit) : orderlyQuit(std::move(orderlyQuit)) {}
  void Quit() override {
    if (orderlyQuit) orderlyQuit();
  }

 private:
  std::function<void()> orderlyQuit;
};

/// A quitter that only counts the calls, for tests: it never leaves.
class RecordingApplicationQuitter final : public IApplicationQuitter {
 public:
  void Quit() override {
    ++calls;
    if (failWith) std::rethrow_exception(failWith);
  }
  int calls = 0;
  std::exception_ptr failWith;
};

class WantToBackStream final : public Common::AbstractHotStream<engine::rx::Unit>, public IWantToBackStream {
 public:
  using Inject = engine::di::Deps<AdsPackageToTemplateWrapper::IRunningAdController, Common::IKeyboardInput,
                                  engine::rx::MainThreadScheduler, engine::di::Optional<IBackKeyTaker>>;
  using Interfaces = engine::di::Interfaces<IWantToBackStream>;

  WantToBackStream(std::shared_ptr<AdsPackageToTemplateWrapper::IRunningAdController> runningAdController,
                   std::shared_ptr<Common::IKeyboardInput> keyboardInput,
                   std::shared_ptr<engine::rx::MainThreadScheduler> mainThreadScheduler,
                   std::shared_ptr<IBackKeyTaker> taker = nullptr)
      : runningAdController(std::move(runningAdController)),
        keyboardInput(std::move(keyboardInput)),
        mainThreadScheduler(std::move(mainThreadScheduler)),
        taker(std::move(taker)) {}

 protected:
  engine::rx::Observable<engine::rx::Unit> Describe() override;

 private:
  std::shared_ptr<AdsPackageToTemplateWrapper::IRunningAdController> runningAdController;
  std::shared_ptr<Common::IKeyboardInput> keyboardInput;
  std::shared_ptr<engine::rx::MainThreadScheduler> mainThreadScheduler;
  std::shared_ptr<IBackKeyTaker> taker;
};

class QuitApplicationController final : public Common::AbstractController {
 public:
  using Inject = engine::di::Deps<Common::IObservable<WantToQuitApplicationSignal>, IApplicationQuitter,
                                  engine::rx::MainThreadScheduler>;

  QuitApplicationController(std::shared_ptr<Common::IObservable<WantToQuitApplicationSignal>> wantToQuit,
                            std::shared_ptr<IApplicationQuitter> quitter,
                            std::shared_ptr<engine::rx::MainThreadScheduler> mainThreadScheduler)
      : wantToQuit(std::move(wantToQuit)),
        quitter(std::move(quitter)),
        mainThreadScheduler(std::move(mainThreadScheduler)) {}

 protected:
  void InitializeController() override;

 private:
  void QuitApplication();

  std::shared_ptr<Common::IObservable<WantToQuitApplicationSignal>> wantToQuit;
  std::shared_ptr<IApplicationQuitter> quitter;
  std::shared_ptr<engine::rx::MainThreadScheduler> mainThreadScheduler;
};

}  // namespace Transitions
