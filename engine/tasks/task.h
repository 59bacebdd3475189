#pragma once
/// Task<T>: an awaitable coroutine that starts at once, on the caller's stack.
///
/// Rules:
/// - Eager: calling a task function runs its body up to its first real
///   suspension. A body that never suspends returns an already-completed task,
///   and awaiting it resumes nothing (no frame boundary is crossed).
/// - Exceptions travel: an exception leaving the body is stored and thrown
///   again at the await. OperationCanceledException marks the task Canceled.
/// - Ownership: the Task owns its coroutine frame and is move-only. Dropping a
///   Task that is still running detaches it (it runs on and frees itself when
///   it ends), which is what Forget() does on purpose. A running frame is never
///   destroyed, so no wait ever resumes into freed memory.
/// - Unobserved failures: a task that fails (other than by cancellation) and is
///   dropped or forgotten without anyone taking its result goes to the handler
///   of unobserved exceptions, which by default writes Log::Exception.
/// - One awaiter per task. Awaiting from another coroutine resumes that
///   coroutine directly when the task ends (symmetric transfer, no frame hop).
///
/// | frame | what happens                                                     |
/// |-------|------------------------------------------------------------------|
/// | N     | Run() is called: its body runs until its first wait               |
/// | N+k   | the wait ends (in the scheduler's pass of that frame's phase); the |
/// |       | body goes on, and when it returns, its awaiter goes on in the same |
/// |       | call stack                                                        |

#include <atomic>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/tasks/cancellation.h"

namespace engine::tasks {

template <class T = void>
class Task;

enum class TaskStatus : uint8_t { Pending, Succeeded, Faulted, Canceled };

using UnobservedExceptionHandler = std::function<void(std::exception_ptr)>;
/// Replaces the handler of unobserved task failures; returns the previous one.
/// An empty handler restores the default (Log::Exception). Any thread may call it.
UnobservedExceptionHandler SetUnobservedExceptionHandler(UnobservedExceptionHandler handler);

namespace detail {

void ReportUnobserved(std::exception_ptr exception) noexcept;
bool IsCancellation(const std::exception_ptr& exception) noexcept;

class PromiseBase {
 public:
  std::suspend_never initial_suspend() noexcept { return {}; }

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> self) noexcept {
      return self.promise().OnFinal(self);
    }
    void await_resume() noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }

  void unhandled_exception() noexcept {
    exception_ = std::current_exception();
    canceled_ = IsCancellation(exception_);
  }

  /// Registers the awaiter; false when the task ended meanwhile (resume at once).
  bool SetContinuation(std::coroutine_handle<> continuation) noexcept {
    continuation_ = continuation;
    uint8_t expected = kRunning;
    return state_.compare_exchange_strong(expected, kAwaited, std::memory_order_acq_rel);
  }
  /// The owner lets go; true when the frame has ended and the caller must free it.
  bool Detach() noexcept { return state_.exchange(kDetached, std::memory_order_acq_rel) == kDone; }
  bool IsDone() const noexcept { return state_.load(std::memory_order_acquire) == kDone; }

  TaskStatus Status() const noexcept {
    if (!IsDone()) return TaskStatus::Pending;
    if (!exception_) return TaskStatus::Succeeded;
    return canceled_ ? TaskStatus::Canceled : TaskStatus::Faulted;
  }
  const std::exception_ptr& Exception() const noexcept { return exception_; }
  void MarkObserved() noexcept { observed_ = true; }
  void ReportIfUnobserved() noexcept {
    if (exception_ && !canceled_ && !observed_) ReportUnobserved(exception_);
  }
  void RethrowIfFailed() {
    observed_ = true;
    if (exception_) std::rethrow_exception(exception_);
  }

 private:
  enum : uint8_t { kRunning, kAwaited, kDone, kDetached };

  std::coroutine_handle<> OnFinal(std::coroutine_handle<> self) noexcept {
    const uint8_t previous = state_.exchange(kDone, std::memory_order_acq_rel);
    if (previous == kAwaited) return continuation_;
    if (previous == kDetached) {
      ReportIfUnobserved();
      self.destroy();
    }
    return std::noop_coroutine();
  }

  std::coroutine_handle<> continuation_;
  std::exception_ptr exception_;
  std::atomic<uint8_t> state_{kRunning};
  bool canceled_ = false;
  bool observed_ = false;
};

template <class T>
class Promise final : public PromiseBase {
 public:
  Task<T> get_return_object() noexcept;
  template <class U>
    requires std::is_convertible_v<U&&, T>
  void return_value(U&& value) {
    value_.emplace(std::forward<U>(value));
  }
  T& Result() {
    RethrowIfFailed();
    return *value_;
  }

 private:
  std::optional<T> value_;
};

template <>
class Promise<void> final : public PromiseBase {
 public:
  Task<void> get_return_object() noexcept;
  void return_void() noexcept {}
  void Result() { RethrowIfFailed(); }
};

struct TaskAccess;

}  // namespace detail

template <class T>
class [[nodiscard]] Task {
  static_assert(!std::is_reference_v<T>, "Task<T&> is not supported; return a pointer or a copy");

 public:
  using promise_type = detail::Promise<T>;
  using value_type = T;

  /// An empty task (no coroutine); awaiting it is a programming error.
  Task() noexcept = default;
  Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      Release();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { Release(); }

  bool Valid() const noexcept { return static_cast<bool>(handle_); }
  TaskStatus Status() const noexcept { return handle_ ? handle_.promise().Status() : TaskStatus::Pending; }
  bool IsCompleted() const noexcept { return handle_ && handle_.promise().IsDone(); }
  bool IsCompletedSuccessfully() const noexcept { return Status() == TaskStatus::Succeeded; }
  bool IsFaulted() const noexcept { return Status() == TaskStatus::Faulted; }
  bool IsCanceled() const noexcept { return Status() == TaskStatus::Canceled; }

  /// Lets the task run on by itself. A failure other than cancellation goes to
  /// the unobserved-exception handler (at once when it already failed).
  void Forget() noexcept { Release(); }

  /// The result of a completed task: rethrows its exception; throws
  /// std::logic_error while it is still pending.
  decltype(auto) Result() & { return CheckedPromise().Result(); }
  decltype(auto) Result() && {
    if constexpr (std::is_void_v<T>) {
      CheckedPromise().Result();
    } else {
      return T(std::move(CheckedPromise().Result()));
    }
  }

  auto operator co_await() & noexcept { return Awaiter<false>{handle_}; }
  auto operator co_await() && noexcept { return Awaiter<true>{handle_}; }

 private:
  friend class detail::Promise<T>;
  friend struct detail::TaskAccess;
  using Handle = std::coroutine_handle<promise_type>;
  explicit Task(Handle handle) noexcept : handle_(handle) {}

  template <bool Move>
  struct Awaiter {
    Handle handle;
    bool await_ready() const noexcept { return !handle || handle.promise().IsDone(); }
    bool await_suspend(std::coroutine_handle<> awaiting) noexcept {
      return handle.promise().SetContinuation(awaiting);
    }
    decltype(auto) await_resume() {
      if (!handle) throw std::logic_error("awaiting an empty Task");
      if constexpr (std::is_void_v<T>) {
        handle.promise().Result();
      } else if constexpr (Move) {
        return T(std::move(handle.promise().Result()));
      } else {
        return handle.promise().Result();
      }
    }
    /// For SuppressCancellationThrow: tells a cancellation without throwing.
    bool Canceled() const noexcept { return handle && handle.promise().Status() == TaskStatus::Canceled; }
    void MarkObserved() const noexcept {
      if (handle) handle.promise().MarkObserved();
    }
  };

  promise_type& CheckedPromise() const {
    if (!handle_) throw std::logic_error("Result() of an empty Task");
    if (!handle_.promise().IsDone()) throw std::logic_error("Result() of a Task that is still running");
    return handle_.promise();
  }

  void Release() noexcept {
    if (!handle_) return;
    Handle handle = std::exchange(handle_, {});
    if (handle.promise().Detach()) {
      handle.promise().ReportIfUnobserved();
      handle.destroy();
    }
  }

  Handle handle_;
};

namespace detail {

template <class T>
Task<T> Promise<T>::get_return_object() noexcept {
  return Task<T>(std::coroutine_handle<Promise<T>>::from_promise(*this));
}
inline Task<void> Promise<void>::get_return_object() noexcept {
  return Task<void>(std::coroutine_handle<Promise<void>>::from_promise(*this));
}

/// Inner access for the combinators (WhenAll, WhenAny, SuppressCancellationThrow).
struct TaskAccess {
  template <class T>
  static PromiseBase* Promise(const Task<T>& task) noexcept {
    return task.handle_ ? &task.handle_.promise() : nullptr;
  }
};

}  // namespace detail

/// A task that has already succeeded with `value`.
template <class T>
Task<std::decay_t<T>> FromResult(T value) {
  co_return std::move(value);
}

/// A task that has already succeeded.
inline Task<> CompletedTask() { co_return; }

/// A task that has already failed with `exception`.
template <class T = void>
Task<T> FromException(std::exception_ptr exception) {
  co_await std::suspend_never{};
  std::rethrow_exception(exception);
}

/// A task that has already ended as cancelled.
template <class T = void>
Task<T> FromCanceled(CancellationToken token = {}) {
  co_await std::suspend_never{};
  throw OperationCanceledException(std::move(token));
}

}  // namespace engine::tasks
