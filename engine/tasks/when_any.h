#pragma once
/// WhenAny: one task that ends when the first of the given tasks (or waits) ends.
///
/// - It gives the winner's index (and, for vector<Task<T>>, its value). The
///   first one to end wins; among ones that had already ended, the first in
///   input order.
/// - A winner that failed or was cancelled makes WhenAny fail or end cancelled
///   the same way.
/// - The others go on running: WhenAny owns them until they end, then frees
///   them; their results and exceptions are dropped as observed. The caller
///   stops them by cancelling the linked source it gave them:
///
///       auto linked = CancellationTokenSource::CreateLinkedTokenSource(token);
///       const size_t index = co_await WhenAny(button.OnClickAsync(linked.Token()),
///                                             Delay(3, linked.Token()));
///       linked.Cancel();  // the loser ends now, inside this call
///
/// | frame | what happens                                                     |
/// |-------|------------------------------------------------------------------|
/// | N     | WhenAny(a, b): both run; the awaiter suspends                     |
/// | N+2   | b ends: the awaiter goes on in the same call with index 1         |
/// | N+2.. | a ends whenever it ends (at once if the caller cancels it)        |

#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/tasks/detail/awaitable.h"
#include "engine/tasks/detail/settle.h"
#include "engine/tasks/task.h"

namespace engine::tasks {

namespace detail {

template <class T>
struct AnyState {
  bool done = false;
  size_t winner = 0;
  std::exception_ptr error;
  std::optional<T> value;
  std::coroutine_handle<> waiter;

  void Complete(size_t index, PromiseBase& promise) noexcept {
    promise.MarkObserved();
    if (done) return;
    done = true;
    winner = index;
    error = promise.Exception();
    if (waiter) std::exchange(waiter, {}).resume();
  }

  struct Awaiter {
    AnyState* state;
    bool await_ready() const noexcept { return state->done; }
    void await_suspend(std::coroutine_handle<> awaiting) noexcept { state->waiter = awaiting; }
    void await_resume() const {
      if (state->error) std::rethrow_exception(state->error);
    }
  };
};

struct NoValue {};

/// Owns one contender until it ends and reports it to the shared state.
template <class T, class V>
Task<void> WatchAny(Task<T> task, std::shared_ptr<AnyState<V>> state, size_t index) {
  co_await Settle(task);
  auto& promise = *TaskAccess::Promise(task);
  if constexpr (!std::is_same_v<V, NoValue>) {
    if (!state->done && promise.Status() == TaskStatus::Succeeded) state->value.emplace(std::move(task).Result());
  }
  state->Complete(index, promise);
}

template <class T, class V>
void StartWatch(Task<T>&& task, const std::shared_ptr<AnyState<V>>& state, size_t index) {
  if (!task.Valid()) throw std::logic_error("an empty Task given to WhenAny");
  WatchAny<T, V>(std::move(task), state, index).Forget();
}

template <class... Ts>
Task<size_t> WhenAnyIndex(Task<Ts>... tasks) {
  auto state = std::make_shared<AnyState<NoValue>>();
  size_t index = 0;
  (StartWatch(std::move(tasks), state, index++), ...);
  co_await typename AnyState<NoValue>::Awaiter{state.get()};
  co_return state->winner;
}

}  // namespace detail

/// The index of the first of several tasks or waits to end.
template <class... As>
  requires(sizeof...(As) > 0 && (detail::Awaitable<std::decay_t<As>> && ...))
Task<size_t> WhenAny(As&&... awaitables) {
  return detail::WhenAnyIndex(AsTask(std::forward<As>(awaitables))...);
}

/// The index of the first task to end; std::invalid_argument when empty.
inline Task<size_t> WhenAny(std::vector<Task<void>> tasks) {
  if (tasks.empty()) throw std::invalid_argument("WhenAny of no task");
  auto state = std::make_shared<detail::AnyState<detail::NoValue>>();
  for (size_t i = 0; i < tasks.size(); ++i) detail::StartWatch(std::move(tasks[i]), state, i);
  co_await typename detail::AnyState<detail::NoValue>::Awaiter{state.get()};
  co_return state->winner;
}

/// The index and value of the first task to end; std::invalid_argument when empty.
template <class T>
  requires(!std::is_void_v<T>)
Task<std::pair<size_t, T>> WhenAny(std::vector<Task<T>> tasks) {
  if (tasks.empty()) throw std::invalid_argument("WhenAny of no task");
  auto state = std::make_shared<detail::AnyState<T>>();
  for (size_t i = 0; i < tasks.size(); ++i) detail::StartWatch(std::move(tasks[i]), state, i);
  co_await typename detail::AnyState<T>::Awaiter{state.get()};
  co_return std::pair<size_t, T>(state->winner, std::move(*state->value));
}

}  // namespace engine::tasks
