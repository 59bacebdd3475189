#pragma once
/// TaskCompletionSource<T>: a task whose end is decided by code, not by a body.
///
/// - Set*/TrySet* end it once: with a value, an exception, or as cancelled.
///   Set* on an ended source throws std::logic_error; TrySet* returns false.
/// - Any number of coroutines may await it (GetTask() or Wait()); each gets a
///   copy of the value (a move-only value goes to the first awaiter only).
/// - Awaiters are resumed at once, inside the Set call, in the order they began.
/// - Destroying a source that has not ended ends it as cancelled, so no awaiter
///   is left hanging.
/// Main thread only.
///
/// | frame | what happens                                                     |
/// |-------|------------------------------------------------------------------|
/// | N     | co_await source.Wait(token): the coroutine suspends               |
/// | N+k   | source.SetResult(v): the coroutine goes on inside SetResult       |

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"

namespace engine::tasks {

namespace detail {

struct NoResult {};

template <class T>
struct CompletionState {
  using Value = std::conditional_t<std::is_void_v<T>, NoResult, T>;
  struct Waiter;

  TaskStatus status = TaskStatus::Pending;
  std::optional<Value> value;
  std::exception_ptr error;
  Waiter* head = nullptr;
  Waiter* tail = nullptr;

  void Link(Waiter& waiter) noexcept {
    waiter.prev = tail;
    waiter.next = nullptr;
    (tail ? tail->next : head) = &waiter;
    tail = &waiter;
    waiter.linked = true;
  }
  void Unlink(Waiter& waiter) noexcept {
    if (!waiter.linked) return;
    (waiter.prev ? waiter.prev->next : head) = waiter.next;
    (waiter.next ? waiter.next->prev : tail) = waiter.prev;
    waiter.prev = waiter.next = nullptr;
    waiter.linked = false;
  }
  void ResumeAll() noexcept {
    while (head) {
      Waiter* waiter = head;
      Unlink(*waiter);
      waiter->hook.Disarm();
      ResumeInScope(waiter->handle, std::move(waiter->scope));
    }
  }

  struct Waiter {
    std::shared_ptr<CompletionState> state;
    CancellationToken token;
    CancellationToken scope = CancellationScope::Current();  // where the awaiting code runs
    CancelHook hook;
    std::coroutine_handle<> handle;
    Waiter* prev = nullptr;
    Waiter* next = nullptr;
    bool linked = false;
    bool canceled = false;

    Waiter(std::shared_ptr<CompletionState> s, CancellationToken t) : state(std::move(s)), token(std::move(t)) {}
    Waiter(const Waiter& other) : state(other.state), token(other.token), scope(other.scope) {}
    ~Waiter() {
      if (linked) state->Unlink(*this);
    }

    bool await_ready() noexcept {
      if (state->status != TaskStatus::Pending) return true;
      canceled = token.IsCancellationRequested();
      return canceled;
    }
    bool await_suspend(std::coroutine_handle<> awaiting) noexcept {
      handle = awaiting;
      if (!hook.Arm(token, &Waiter::OnCanceled, this)) {
        canceled = true;
        return false;
      }
      state->Link(*this);
      return true;
    }
    T await_resume() {
      if (canceled) throw OperationCanceledException(token);
      if (state->status == TaskStatus::Faulted || state->status == TaskStatus::Canceled) {
        std::rethrow_exception(state->error);
      }
      if constexpr (std::is_void_v<T>) {
        return;
      } else if constexpr (std::is_copy_constructible_v<T>) {
        return *state->value;
      } else {
        if (!state->value) throw std::logic_error("the move-only result of a TaskCompletionSource was already taken");
        T result = std::move(*state->value);
        state->value.reset();
        return result;
      }
    }
    bool Canceled() const noexcept { return canceled || state->status == TaskStatus::Canceled; }

    static void OnCanceled(void* context) noexcept {
      auto* self = static_cast<Waiter*>(context);
      self->state->Unlink(*self);
      self->canceled = true;
      ResumeInScope(self->handle, std::move(self->scope));
    }
  };
};

}  // namespace detail

template <class T = void>
class TaskCompletionSource {
  using State = detail::CompletionState<T>;

 public:
  TaskCompletionSource() : state_(std::make_shared<State>()) {}
  ~TaskCompletionSource() {
    if (state_) TrySetCanceled();
  }
  TaskCompletionSource(TaskCompletionSource&& other) noexcept = default;
  TaskCompletionSource& operator=(TaskCompletionSource&& other) noexcept {
    if (this != &other) {
      if (state_) TrySetCanceled();
      state_ = std::move(other.state_);
    }
    return *this;
  }
  TaskCompletionSource(const TaskCompletionSource&) = delete;
  TaskCompletionSource& operator=(const TaskCompletionSource&) = delete;

  /// An awaiter of the source; cancelling `token` ends only this wait.
  [[nodiscard]] typename State::Waiter Wait(CancellationToken token = CancellationScope::Current()) const { return {state_, std::move(token)}; }
  /// A new task that ends with the source (or when `token` is cancelled).
  Task<T> GetTask(CancellationToken token = CancellationScope::Current()) const { return Await(Wait(std::move(token))); }

  TaskStatus Status() const noexcept { return state_->status; }
  bool IsCompleted() const noexcept { return state_->status != TaskStatus::Pending; }

  template <class U = T>
    requires(!std::is_void_v<U>)
  bool TrySetResult(U value) {
    if (IsCompleted()) return false;
    state_->value.emplace(std::move(value));
    return End(TaskStatus::Succeeded, nullptr);
  }
  template <class U = T>
    requires std::is_void_v<U>
  bool TrySetResult() {
    if (IsCompleted()) return false;
    state_->value.emplace();
    return End(TaskStatus::Succeeded, nullptr);
  }
  bool TrySetException(std::exception_ptr error) {
    if (IsCompleted()) return false;
    const TaskStatus status = detail::IsCancellation(error) ? TaskStatus::Canceled : TaskStatus::Faulted;
    return End(status, std::move(error));
  }
  bool TrySetCanceled(CancellationToken token = {}) {
    if (IsCompleted()) return false;
    return End(TaskStatus::Canceled, std::make_exception_ptr(OperationCanceledException(std::move(token))));
  }

  template <class... U>
  void SetResult(U&&... value) {
    if (!TrySetResult(std::forward<U>(value)...)) throw std::logic_error("TaskCompletionSource already completed");
  }
  void SetException(std::exception_ptr error) {
    if (!TrySetException(std::move(error))) throw std::logic_error("TaskCompletionSource already completed");
  }
  void SetCanceled(CancellationToken token = {}) {
    if (!TrySetCanceled(std::move(token))) throw std::logic_error("TaskCompletionSource already completed");
  }

 private:
  static Task<T> Await(typename State::Waiter waiter) { co_return co_await waiter; }

  bool End(TaskStatus status, std::exception_ptr error) {
    auto state = state_;  // a resumed awaiter may destroy this source
    state->status = status;
    state->error = std::move(error);
    state->ResumeAll();
    return true;
  }

  std::shared_ptr<State> state_;
};

}  // namespace engine::tasks
