#pragma once
/// The shape of every start-up answerer that stands in for a service not built
/// yet: it hears its request and answers it once, at a later main-thread
/// dispatch, never inside the chain's call. Three modes serve the tests:
///
/// | mode     | frame N: request              | N+1 dispatch       |
/// |----------|-------------------------------|--------------------|
/// | `Answer` | counted                       | the answer         |
/// | `Never`  | counted                       | nothing, ever      |
/// | `Eager`  | answered already (SetMode)    | -                  |
///
/// `Eager` answers at the dispatch after SetMode, before any request, as a
/// service that signals on its own does. Answers are replayed, so a late
/// subscriber still hears them. Answers still queued when the stand-in is
/// disposed are dropped.

#include <cstdint>
#include <memory>

#include "engine/core/frame_loop.h"
#include "engine/di/inject.h"
#include "engine/rx/replay_subject.h"
#include "engine/rx/scheduler.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/streams/observable_contract.h"

namespace Startup {

enum class StartupStandInMode { Answer, Never, Eager };

template <class TRequest, class TAnswer>
class StartupAnswerStandIn : public Common::AbstractController, public virtual Common::IObservable<TAnswer> {
 public:
  using Inject = engine::di::Deps<Common::IObservable<TRequest>, engine::rx::MainThreadScheduler>;
  using Interfaces = engine::di::Interfaces<Common::IObservable<TAnswer>>;

  StartupAnswerStandIn(std::shared_ptr<Common::IObservable<TRequest>> requests,
                       std::shared_ptr<engine::rx::MainThreadScheduler> scheduler)
      : requests_(std::move(requests)), scheduler_(std::move(scheduler)), state_(std::make_shared<State>()) {}
  ~StartupAnswerStandIn() override { state_->closed = true; }

  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<TAnswer> observer) override {
    return state_->answers.SubscribeObserver(std::move(observer));
  }

  void SetMode(StartupStandInMode mode) {
    mode_ = mode;
    if (mode == StartupStandInMode::Eager) PostAnswer();
  }
  /// Requests heard so far.
  int32_t Requests() const { return requests_heard_; }
  /// Answers sent so far.
  int32_t Answers() const { return state_->sent; }

 protected:
  void InitializeController() override {
    Disposable.Add(requests_->Subscribe([this](const TRequest&) {
      ++requests_heard_;
      if (mode_ == StartupStandInMode::Answer) PostAnswer();
    }));
    Disposable.Add(engine::rx::Disposable::Create([state = state_] { state->closed = true; }));
  }

 private:
  struct State {
    engine::rx::ReplaySubject<TAnswer> answers;
    bool closed = false;
    int32_t sent = 0;
  };
  void PostAnswer() {
    scheduler_->Loop().Post([state = state_] {
      if (state->closed) return;
      ++state->sent;
      state->answers.OnNext(TAnswer{});
    });
  }

  std::shared_ptr<Common::IObservable<TRequest>> requests_;
  std::shared_ptr<engine::rx::MainThreadScheduler> scheduler_;
  std::shared_ptr<State> state_;
  StartupStandInMode mode_ = StartupStandInMode::Answer;
  int32_t requests_heard_ = 0;
};

}  // namespace Startup
