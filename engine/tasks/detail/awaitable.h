#pragma once
/// Helpers over "anything co_await accepts": its awaiter, its result type, and
/// turning it into a Task (so the combinators can own and race it).

#include <concepts>
#include <coroutine>
#include <type_traits>
#include <utility>

#include "engine/tasks/task.h"

namespace engine::tasks::detail {

template <class A>
concept HasMemberCoAwait = requires(A&& a) { std::forward<A>(a).operator co_await(); };

template <class A>
concept HasFreeCoAwait = requires(A&& a) { operator co_await(std::forward<A>(a)); };

/// The awaiter co_await would use for an rvalue `a` (a itself when it is one).
template <class A>
decltype(auto) GetAwaiter(A& awaitable) {
  if constexpr (HasMemberCoAwait<A>) {
    return std::move(awaitable).operator co_await();
  } else if constexpr (HasFreeCoAwait<A>) {
    return operator co_await(std::move(awaitable));
  } else {
    return (awaitable);
  }
}

/// Something co_await accepts as an rvalue.
template <class A>
concept Awaitable = requires(A& a) { GetAwaiter(a).await_ready(); };

template <class A>
using AwaitResult = std::decay_t<decltype(GetAwaiter(std::declval<A&>()).await_resume())>;

template <class T>
struct IsTask : std::false_type {};
template <class T>
struct IsTask<Task<T>> : std::true_type {};

template <class A>
  requires std::is_void_v<AwaitResult<A>>
Task<void> AwaitAsTask(A awaitable) {
  co_await std::move(awaitable);
}

template <class A>
  requires(!std::is_void_v<AwaitResult<A>>)
Task<AwaitResult<A>> AwaitAsTask(A awaitable) {
  co_return co_await std::move(awaitable);
}

}  // namespace engine::tasks::detail

namespace engine::tasks {

/// A Task that awaits `awaitable` (a Task passes through unchanged). Eager
/// like every task: a wait already over gives a completed task.
template <class A>
auto AsTask(A&& awaitable) {
  using Plain = std::decay_t<A>;
  if constexpr (detail::IsTask<Plain>::value) {
    return Plain(std::forward<A>(awaitable));
  } else {
    return detail::AwaitAsTask<Plain>(Plain(std::forward<A>(awaitable)));
  }
}

}  // namespace engine::tasks
