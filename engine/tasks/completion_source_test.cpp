/*
 * Checks how a source's single ending reaches the coroutines that wait on it. No frames are
 * needed, because awaiters go on inside the call that ends the source or cancels their token. The
 * fixture's awaiter notes its name and outcome in `trace`, which shows both who was resumed and in
 * what order. It also passes the outcome on, so the task it returns can be checked as well.
 */
#include "engine/tasks/completion_source.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/tasks/suppress.h"

namespace engine::tasks {
namespace {

struct TaskCompletionSourceTest : ::testing::Test {
  core::ScopedLogCapture capture;  // failed tasks the tests drop are reported
  std::vector<std::string> trace;

  // `source` is used just to make the waiter, which shares ownership of the state, so the source
  // may be destroyed while this coroutine is suspended. `name` is a copy because it is read after
  // the wait.
  Task<int> Await(TaskCompletionSource<int>& source, std::string name, CancellationToken token = {}) {
    try {
      const int value = co_await source.Wait(token);
      trace.push_back(name + " " + std::to_string(value));
      co_return value;
    } catch (const OperationCanceledException&) {
      trace.push_back(name + " canceled");
      // Rethrown so that the task itself ends as cancelled, not as succeeded.
      throw;
    } catch (const std::exception& e) {
      trace.push_back(name + " " + e.what());
      throw;
    }
  }
};

TEST_F(TaskCompletionSourceTest, SetResultResumesEveryAwaiterInOrderInsideTheCall) {
  TaskCompletionSource<int> source;
  auto a = Await(source, "a");
  auto b = Await(source, "b");
  auto c = source.GetTask();
  EXPECT_TRUE(trace.empty());
  source.SetResult(4);
  // The third awaiter is the task from GetTask(), which writes nothing to the trace.
  EXPECT_EQ(trace, (std::vector<std::string>{"a 4", "b 4"}));
  EXPECT_EQ(c.Result(), 4);
  EXPECT_EQ(source.GetTask().Result(), 4);  // late awaiters end at once
  EXPECT_EQ(source.Status(), TaskStatus::Succeeded);
}

TEST_F(TaskCompletionSourceTest, EndsOnlyOnce) {
  TaskCompletionSource<int> source;
  EXPECT_TRUE(source.TrySetResult(1));
  EXPECT_FALSE(source.TrySetResult(2));
  EXPECT_FALSE(source.TrySetCanceled());
  EXPECT_FALSE(source.TrySetException(std::make_exception_ptr(std::runtime_error("x"))));
  EXPECT_THROW(source.SetResult(3), std::logic_error);
  EXPECT_THROW(source.SetCanceled(), std::logic_error);
  // The refused calls returned before touching the state, so the first value is still there.
  EXPECT_EQ(source.GetTask().Result(), 1);
}

TEST_F(TaskCompletionSourceTest, ExceptionsAndCancellationReachEveryAwaiter) {
  TaskCompletionSource<int> failing, canceling;
  auto a = Await(failing, "a");
  auto b = Await(canceling, "b");
  failing.SetException(std::make_exception_ptr(std::runtime_error("broke")));
  canceling.SetCanceled();
  EXPECT_EQ(trace, (std::vector<std::string>{"a broke", "b canceled"}));
  EXPECT_TRUE(a.IsFaulted());
  EXPECT_TRUE(b.IsCanceled());
  TaskCompletionSource<> viaException;
  // The kind of exception decides the status: a cancellation exception ends the source as Canceled
  // where another one would make it Faulted.
  viaException.SetException(std::make_exception_ptr(OperationCanceledException()));
  EXPECT_EQ(viaException.Status(), TaskStatus::Canceled);
}

TEST_F(TaskCompletionSourceTest, AnAwaitersTokenEndsOnlyThatAwaiter) {
  TaskCompletionSource<int> source;
  CancellationTokenSource token;
  auto a = Await(source, "a", token.Token());
  auto b = Await(source, "b");
  token.Cancel();
  EXPECT_EQ(trace, (std::vector<std::string>{"a canceled"}));
  // Cancelling unlinked "a" from the source's list of waiters, so just "b" is resumed here.
  source.SetResult(2);
  EXPECT_EQ(trace, (std::vector<std::string>{"a canceled", "b 2"}));
}

TEST_F(TaskCompletionSourceTest, DestroyingAnUnendedSourceCancelsItsAwaiters) {
  // The optional lets the test end the source's life at a chosen point.
  std::optional<TaskCompletionSource<int>> source(std::in_place);
  auto a = Await(*source, "a");
  source.reset();
  EXPECT_EQ(trace, (std::vector<std::string>{"a canceled"}));
  EXPECT_TRUE(a.IsCanceled());
}

TEST_F(TaskCompletionSourceTest, AnAwaiterMayDestroyTheSourceWhenResumed) {
  auto source = std::make_unique<TaskCompletionSource<int>>();
  auto owner = [&]() -> Task<> {
    co_await source->Wait();
    // Runs inside SetResult(), with "second" still in the list. The call holds its own reference
    // to the state, so the list outlives the source. The status was set before anyone was resumed,
    // so the destructor's attempt to cancel has no effect and "second" still gets 1.
    source.reset();
    trace.push_back("destroyed it");
  };
  auto task = owner();
  auto second = Await(*source, "second");
  source->SetResult(1);
  EXPECT_EQ(trace, (std::vector<std::string>{"destroyed it", "second 1"}));
}

TEST_F(TaskCompletionSourceTest, VoidAndMoveOnlyResults) {
  TaskCompletionSource<> done;
  auto waiter = done.GetTask();
  done.SetResult();
  EXPECT_TRUE(waiter.IsCompletedSuccessfully());

  TaskCompletionSource<std::unique_ptr<int>> boxed;
  auto first = boxed.GetTask();
  boxed.SetResult(std::make_unique<int>(5));
  EXPECT_EQ(*first.Result(), 5);
  // The source still counts as succeeded, but its value was moved out; the new task fails with the
  // logic_error, which Result() throws.
  EXPECT_THROW(boxed.GetTask().Result(), std::logic_error);  // the value went to the first awaiter
}

TEST_F(TaskCompletionSourceTest, SuppressedCancellationOfAWait) {
  TaskCompletionSource<int> source;
  CancellationTokenSource token;
  std::optional<std::optional<int>> result;
  auto body = [&]() -> Task<> { result = co_await SuppressCancellationThrow(source.Wait(token.Token())); };
  auto task = body();
  token.Cancel();
  // The outer optional is set, so the body went on after the wait; the empty inner one stands for
  // the cancellation.
  EXPECT_EQ(result, std::make_optional(std::optional<int>()));
}

}  // namespace
}  // namespace engine::tasks
