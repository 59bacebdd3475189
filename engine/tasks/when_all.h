#pragma once
/// WhenAll: one task that ends when every given task (or wait) has ended.
///
/// - Results come in input order: a vector for vector<Task<T>>, a tuple for
///   several value awaitables, nothing for void ones.
/// - It always waits for all of them. It then fails with the first failure in
///   input order, or else ends cancelled when any was cancelled; the other
///   exceptions are taken as observed (none reaches the unobserved handler).
/// - Eager: when everything has already ended, the returned task has too.
///
/// | frame | what happens                                                     |
/// |-------|------------------------------------------------------------------|
/// | N     | WhenAll(a, b): a and b already run; the awaiter suspends          |
/// | N+1   | a ends: nothing visible                                          |
/// | N+3   | b ends: the awaiter goes on in the same call, with (ra, rb)       |

#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/tasks/detail/awaitable.h"
#include "engine/tasks/detail/settle.h"
#include "engine/tasks/task.h"

namespace engine::tasks {

inline Task<void> WhenAll(std::vector<Task<void>> tasks) {
  for (auto& task : tasks) co_await detail::Settle(task);
  detail::GroupOutcome outcome;
  for (auto& task : tasks) outcome.Add(*detail::TaskAccess::Promise(task));
  outcome.RethrowIfAny();
}

template <class T>
  requires(!std::is_void_v<T>)
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
  for (auto& task : tasks) co_await detail::Settle(task);
  detail::GroupOutcome outcome;
  for (auto& task : tasks) outcome.Add(*detail::TaskAccess::Promise(task));
  outcome.RethrowIfAny();
  std::vector<T> results;
  results.reserve(tasks.size());
  for (auto& task : tasks) results.push_back(std::move(task).Result());
  co_return results;
}

namespace detail {

template <class... Ts>
Task<void> WhenAllVoid(Task<Ts>... tasks) {
  PromiseBase* promises[] = {TaskAccess::Promise(tasks)...};
  for (PromiseBase* promise : promises) co_await SettleAwaiter{promise};
  GroupOutcome outcome;
  for (PromiseBase* promise : promises) outcome.Add(*promise);
  outcome.RethrowIfAny();
}

template <class... Ts>
Task<std::tuple<Ts...>> WhenAllTuple(Task<Ts>... tasks) {
  PromiseBase* promises[] = {TaskAccess::Promise(tasks)...};
  for (PromiseBase* promise : promises) co_await SettleAwaiter{promise};
  GroupOutcome outcome;
  for (PromiseBase* promise : promises) outcome.Add(*promise);
  outcome.RethrowIfAny();
  co_return std::tuple<Ts...>(std::move(tasks).Result()...);
}

}  // namespace detail

/// Several tasks or waits: all void gives Task<void>, all valued gives a tuple.
template <class... As>
  requires(sizeof...(As) > 0 && (detail::Awaitable<std::decay_t<As>> && ...))
auto WhenAll(As&&... awaitables) {
  constexpr bool allVoid = (std::is_void_v<detail::AwaitResult<std::decay_t<As>>> && ...);
  constexpr bool noneVoid = (!std::is_void_v<detail::AwaitResult<std::decay_t<As>>> && ...);
  static_assert(allVoid || noneVoid, "WhenAll: mix of void and valued awaitables; wrap the void ones");
  if constexpr (allVoid) {
    return detail::WhenAllVoid(AsTask(std::forward<As>(awaitables))...);
  } else {
    return detail::WhenAllTuple(AsTask(std::forward<As>(awaitables))...);
  }
}

}  // namespace engine::tasks
