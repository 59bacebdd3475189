#pragma once
/// Application focus: one ApplicationFocus each time the application loses
/// focus (AppHasFocus false, DurationUnfocus -1) or gains it (true, with the
/// whole milliseconds it spent away, by the monotonic clock). Hot, without
/// replay. A gain before any loss reports 0; two gains in a row report the
/// same time twice.

#include <cstdint>
#include <memory>

#include "engine/di/inject.h"
#include "engine/rx/subject.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/streams/observable_contract.h"

namespace engine::core {
class Clocks;
}
namespace engine::sdk {
class ApplicationFocusEvents;
}

namespace Common::Application {

struct ApplicationFocus {
  bool AppHasFocus = false;
  /// Whole milliseconds without focus; -1 when focus is lost.
  double DurationUnfocus = 0;
  bool operator==(const ApplicationFocus&) const = default;
};

/// A stopwatch over a monotonic millisecond clock, created stopped at zero.
class MonotonicStopwatch {
 public:
  explicit MonotonicStopwatch(std::shared_ptr<engine::core::Clocks> clocks) : clocks_(std::move(clocks)) {}
  void Start();
  void Stop();
  void Reset();
  int64_t ElapsedMilliseconds() const;

 private:
  std::shared_ptr<engine::core::Clocks> clocks_;
  bool running_ = false;
  int64_t startedAt_ = 0;
  int64_t elapsed_ = 0;
};

class CommonApplicationController final : public Common::AbstractController,
                                          public virtual Common::IObservable<ApplicationFocus> {
 public:
  using Inject = engine::di::Deps<engine::sdk::ApplicationFocusEvents, engine::core::Clocks>;
  using Interfaces = engine::di::Interfaces<Common::IObservable<ApplicationFocus>>;

  CommonApplicationController(std::shared_ptr<engine::sdk::ApplicationFocusEvents> focusEvents,
                              std::shared_ptr<engine::core::Clocks> clocks);

  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<ApplicationFocus> observer) override {
    return applicationFocusSubject.SubscribeObserver(std::move(observer));
  }

 protected:
  void InitializeController() override;

 private:
  void OnApplicationFocus(bool hasFocus);

  engine::rx::Subject<ApplicationFocus> applicationFocusSubject;
  MonotonicStopwatch stopwatch;
  std::shared_ptr<engine::sdk::ApplicationFocusEvents> focusEvents_;
};

}  // namespace Common::Application
