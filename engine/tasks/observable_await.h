#pragma once
/// Awaiting the first value of an observable (engine/rx), or the first one a
/// predicate accepts: co_await FirstValue(stream, token) gives that value.
///
/// - The await subscribes. A value the stream gives during the subscription
///   (a behaviour subject, a replay, a reactive property) ends it at once,
///   without suspending; later values end it inside the stream's OnNext, so the
///   coroutine goes on inside the code that emitted.
/// - The subscription ends as soon as the wait does (value, error, completion,
///   cancellation).
/// - An error of the stream (or of the predicate) is thrown at the await; a
///   stream that completes without a matching value throws rx::EmptySequenceError.
/// - A stream that never emits (a subject destroyed without completing) keeps
///   the wait parked in the scheduler; it ends as cancelled when the token is
///   cancelled or the scheduler ends. Main thread only.
///
/// | frame | what happens                                                     |
/// |-------|------------------------------------------------------------------|
/// | N     | co_await FirstValue(signals, token): subscribes, suspends          |
/// | N+k   | signals emits v (any phase): the coroutine goes on inside OnNext   |

#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/rx/disposable.h"
#include "engine/rx/observable.h"
#include "engine/rx/observer.h"
#include "engine/rx/types.h"
#include "engine/tasks/waits.h"

namespace engine::tasks {

template <class T, class Predicate>
class [[nodiscard]] FirstValueAwaiter final : public detail::ScheduledWait {
 public:
  FirstValueAwaiter(Scheduler& scheduler, rx::Observable<T> source, Predicate predicate, CancellationToken token)
      : ScheduledWait(scheduler, scheduler.Parked(), std::move(token), Ops()),
        source_(std::move(source)),
        predicate_(std::move(predicate)) {}
  FirstValueAwaiter(const FirstValueAwaiter& other)
      : ScheduledWait(other), source_(other.source_), predicate_(other.predicate_) {}
  ~FirstValueAwaiter() { Stop(); }


  T await_resume() {
    Stop();
    if (syncError_) std::rethrow_exception(syncError_);
    ScheduledWait::await_resume();  // cancellation, or an error that came later
    return std::move(*value_);
  }

 private:
  // Held by the stream; outlives the awaiter when the stream keeps it.
  struct Relay final : rx::Observer<T> {
    FirstValueAwaiter* owner = nullptr;
    void OnNext(const T& value) override {
      if (owner) owner->Offer(value);
    }
    void OnError(std::exception_ptr error) override {
      if (owner) owner->Settle(std::move(error));
    }
    void OnCompleted() override {
      if (owner) {
        owner->Settle(std::make_exception_ptr(rx::EmptySequenceError("FirstValue: the stream completed without a value")));
      }
    }
  };

  static const detail::WaitOps& Ops() noexcept {
    static constexpr detail::WaitOps ops{
        .poll = [](detail::WaitNode&) { return false; },
        .readyAtOnce = [](detail::WaitNode& node) { return static_cast<FirstValueAwaiter&>(node).ReadyAtOnce(); },
        .started = [](detail::WaitNode& node) noexcept { static_cast<FirstValueAwaiter&>(node).suspended_ = true; },
    };
    return ops;
  }
  bool ReadyAtOnce() {
    relay_ = std::make_shared<Relay>();
    relay_->owner = this;
    subscription_ = source_.Subscribe(relay_);  // may deliver at once
    return settled_;
  }

  void Offer(const T& value) {
    bool accepted = false;
    try {
      accepted = static_cast<bool>(predicate_(value));
    } catch (...) {
      Settle(std::current_exception());
      return;
    }
    if (!accepted) return;
    value_.emplace(value);
    Settle(nullptr);
  }

  void Settle(std::exception_ptr error) {
    relay_->owner = nullptr;  // the wait takes nothing more
    settled_ = true;
    if (!suspended_) {
      syncError_ = std::move(error);  // still inside the await: no resume needed
      return;
    }
    EndNow(std::move(error));
  }

  void Stop() {
    if (relay_) relay_->owner = nullptr;
    subscription_.Dispose();
  }

  rx::Observable<T> source_;
  Predicate predicate_;
  std::shared_ptr<Relay> relay_;
  rx::Disposable subscription_;
  std::optional<T> value_;
  std::exception_ptr syncError_;
  bool settled_ = false;
  bool suspended_ = false;
};

namespace detail {
struct AnyValue {
  template <class T>
  bool operator()(const T&) const noexcept {
    return true;
  }
};
}  // namespace detail

/// The first value of `source`.
template <rx::ObservableLike S>
FirstValueAwaiter<rx::ValueOf<S>, detail::AnyValue> FirstValue(const S& source, CancellationToken token = CancellationScope::Current()) {
  return {Scheduler::Current(), rx::ToObservable(source), detail::AnyValue{}, std::move(token)};
}

/// The first value of `source` that `predicate` accepts.
template <rx::ObservableLike S, class Predicate>
  requires std::is_invocable_r_v<bool, Predicate&, const rx::ValueOf<S>&>
FirstValueAwaiter<rx::ValueOf<S>, std::decay_t<Predicate>> FirstValue(const S& source, Predicate&& predicate,
                                                                      CancellationToken token = CancellationScope::Current()) {
  return {Scheduler::Current(), rx::ToObservable(source), std::forward<Predicate>(predicate), std::move(token)};
}

}  // namespace engine::tasks
