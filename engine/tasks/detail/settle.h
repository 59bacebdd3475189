#pragma once
/// Awaits the end of a task without taking its result or throwing (combinators).

#include <coroutine>
#include <stdexcept>

#include "engine/tasks/task.h"

namespace engine::tasks::detail {

struct SettleAwaiter {
  PromiseBase* promise;
  bool await_ready() const {
    if (!promise) throw std::logic_error("an empty Task given to a combinator");
    return promise->IsDone();
  }
  bool await_suspend(std::coroutine_handle<> awaiting) noexcept { return promise->SetContinuation(awaiting); }
  void await_resume() const noexcept {}
};

template <class T>
SettleAwaiter Settle(const Task<T>& task) noexcept {
  return {TaskAccess::Promise(task)};
}

/// The exception a group of ended tasks ends with: the first failure in input
/// order, else the first cancellation, else none. Marks them all observed.
class GroupOutcome {
 public:
  void Add(PromiseBase& promise) noexcept {
    promise.MarkObserved();
    if (promise.Status() == TaskStatus::Faulted && !failure_) failure_ = promise.Exception();
    if (promise.Status() == TaskStatus::Canceled && !cancellation_) cancellation_ = promise.Exception();
  }
  void RethrowIfAny() const {
    if (failure_) std::rethrow_exception(failure_);
    if (cancellation_) std::rethrow_exception(cancellation_);
  }

 private:
  std::exception_ptr failure_;
  std::exception_ptr cancellation_;
};

}  // namespace engine::tasks::detail
