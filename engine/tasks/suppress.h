#pragma once
/// SuppressCancellationThrow: await something and learn of its cancellation as
/// a value instead of an OperationCanceledException.
///
/// - A wait or Task<void>: the await gives `true` when it was cancelled.
/// - A wait or Task<T> with a result: the await gives std::optional<T>, empty
///   when it was cancelled.
/// Other exceptions still throw. The library's own waits and tasks report the
/// cancellation without throwing it internally; anything else is caught.
///
/// | frame | what happens                                                     |
/// |-------|------------------------------------------------------------------|
/// | N     | co_await SuppressCancellationThrow(Delay(5, token))               |
/// | N+k   | token cancelled: the coroutine goes on inside Cancel() with true  |

#include <coroutine>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/tasks/cancellation.h"
#include "engine/tasks/detail/awaitable.h"

namespace engine::tasks {

template <class A>
class [[nodiscard]] SuppressCancellation {
  using Inner = std::remove_reference_t<decltype(detail::GetAwaiter(std::declval<A&>()))>;
  static constexpr bool kOwnAwaiter = std::is_same_v<std::remove_cv_t<Inner>, A>;
  using Result = detail::AwaitResult<A>;

 public:
  explicit SuppressCancellation(A awaitable) : awaitable_(std::move(awaitable)) {}

  bool await_ready() { return Awaiter().await_ready(); }
  decltype(auto) await_suspend(std::coroutine_handle<> awaiting) { return Awaiter().await_suspend(awaiting); }

  auto await_resume() {
    auto& awaiter = Awaiter();
    if constexpr (std::is_void_v<Result>) {
      if constexpr (requires { awaiter.Canceled(); }) {
        if (awaiter.Canceled()) return Observed(awaiter), true;
        awaiter.await_resume();
        return false;
      } else {
        try {
          awaiter.await_resume();
          return false;
        } catch (const OperationCanceledException&) {
          return true;
        }
      }
    } else {
      if constexpr (requires { awaiter.Canceled(); }) {
        if (awaiter.Canceled()) return Observed(awaiter), std::optional<Result>();
        return std::optional<Result>(awaiter.await_resume());
      } else {
        try {
          return std::optional<Result>(awaiter.await_resume());
        } catch (const OperationCanceledException&) {
          return std::optional<Result>();
        }
      }
    }
  }

 private:
  template <class W>
  static void Observed(W& awaiter) {
    if constexpr (requires { awaiter.MarkObserved(); }) awaiter.MarkObserved();
  }

  Inner& Awaiter() {
    if constexpr (kOwnAwaiter) {
      return awaitable_;
    } else {
      if (!inner_) inner_.emplace(detail::GetAwaiter(awaitable_));
      return *inner_;
    }
  }

  A awaitable_;
  std::optional<std::conditional_t<kOwnAwaiter, char, Inner>> inner_;
};

/// See the header. Takes the awaitable by value (move a Task in).
template <class A>
SuppressCancellation<std::decay_t<A>> SuppressCancellationThrow(A&& awaitable) {
  return SuppressCancellation<std::decay_t<A>>(std::forward<A>(awaitable));
}

}  // namespace engine::tasks
