/*
 * Checks coroutine tasks from the caller's side: eager start, status and result, failure,
 * cancellation, awaiting, and the reporting of failures nobody took. Most cases build on the three
 * small coroutines at the top, with a TaskCompletionSource as the outside event, so a test picks
 * the exact line at which suspended code goes on. No frame loop runs here: SetResult resumes the
 * waiting coroutine before it returns, which is why traces can be compared straight after it.
 */
#include "engine/tasks/task.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/tasks/completion_source.h"

namespace engine::tasks {
namespace {

Task<int> Add(int a, int b) { co_return a + b; }

Task<int> Throws(std::string message) {
  // Never suspends, but makes this function a coroutine: without a co_ keyword the throw would
  // leave the call itself instead of being stored in the task.
  co_await std::suspend_never{};
  throw std::runtime_error(message);
}

// The frame keeps references to both arguments, so callers declare them before the task and they
// outlive it.
Task<int> WaitFor(TaskCompletionSource<int>& source, std::vector<std::string>& trace) {
  trace.push_back("before");
  const int value = co_await source.Wait();
  trace.push_back("after " + std::to_string(value));
  co_return value * 2;
}

TEST(Task, ABodyThatNeverSuspendsGivesACompletedTask) {
  bool ran = false;
  auto body = [&]() -> Task<> {
    ran = true;
    co_return;
  };
  Task<> task = body();
  EXPECT_TRUE(ran);  // eager: ran inside the call
  EXPECT_TRUE(task.IsCompletedSuccessfully());
  Task<int> sum = Add(2, 3);
  EXPECT_EQ(sum.Status(), TaskStatus::Succeeded);
  EXPECT_EQ(sum.Result(), 5);
}

TEST(Task, RunsEagerlyUpToItsFirstSuspensionAndGoesOnWhenResumed) {
  TaskCompletionSource<int> source;
  std::vector<std::string> trace;
  Task<int> task = WaitFor(source, trace);
  EXPECT_EQ(trace, (std::vector<std::string>{"before"}));
  EXPECT_EQ(task.Status(), TaskStatus::Pending);
  // Asking a pending task for its result throws at once rather than blocking.
  EXPECT_THROW(task.Result(), std::logic_error);
  source.SetResult(21);
  EXPECT_EQ(trace, (std::vector<std::string>{"before", "after 21"}));
  EXPECT_EQ(std::move(task).Result(), 42);
}

TEST(Task, ExceptionsTravelThroughAwaitingTasks) {
  auto outer = []() -> Task<std::string> {
    try {
      co_await Throws("inner broke");
    } catch (const std::runtime_error& error) {
      co_return std::string("caught ") + error.what();
    }
    co_return std::string("not reached");
  };
  auto task = outer();
  EXPECT_EQ(task.Result(), "caught inner broke");

  // With no catch, the exception ends this body and is stored in its task; the call returns
  // normally and Result() rethrows.
  auto rethrows = []() -> Task<> { co_await Throws("passes through"); };
  auto failed = rethrows();
  EXPECT_EQ(failed.Status(), TaskStatus::Faulted);
  EXPECT_THROW(failed.Result(), std::runtime_error);
}

TEST(Task, CancellationMarksTheTaskCanceled) {
  core::ScopedLogCapture capture;  // the dropped failed task below is reported
  auto task = FromCanceled<int>();
  EXPECT_EQ(task.Status(), TaskStatus::Canceled);
  EXPECT_THROW(task.Result(), OperationCanceledException);
  EXPECT_EQ(FromException(std::make_exception_ptr(std::runtime_error("x"))).Status(), TaskStatus::Faulted);
  EXPECT_EQ(FromResult(std::string("v")).Result(), "v");
  EXPECT_TRUE(CompletedTask().IsCompletedSuccessfully());
}

TEST(Task, AwaitingAPendingTaskResumesTheAwaiterWhenItEnds) {
  TaskCompletionSource<int> source;
  std::vector<std::string> trace;
  auto outer = [&]() -> Task<int> {
    const int inner = co_await WaitFor(source, trace);
    trace.push_back("outer " + std::to_string(inner));
    co_return inner + 1;
  };
  Task<int> task = outer();
  EXPECT_FALSE(task.IsCompleted());
  source.SetResult(5);
  // All inside SetResult(5): WaitFor returns 5 * 2 = 10, and outer then adds 1 to give 11.
  EXPECT_EQ(trace, (std::vector<std::string>{"before", "after 5", "outer 10"}));
  EXPECT_EQ(task.Result(), 11);
}

TEST(Task, MoveOnlyResultsAreMovedOut) {
  auto make = []() -> Task<std::unique_ptr<int>> { co_return std::make_unique<int>(7); };
  auto outer = [&]() -> Task<int> {
    // A unique_ptr cannot be copied, so this builds only if awaiting a temporary task moves the
    // result out.
    std::unique_ptr<int> value = co_await make();
    co_return *value;
  };
  EXPECT_EQ(outer().Result(), 7);
}

TEST(Task, AwaitingAnEmptyTaskIsAProgrammingError) {
  auto outer = []() -> Task<> {
    // A default-constructed task has no coroutine behind it. The error is thrown at the await,
    // inside outer, and so shows up in outer's result.
    Task<> empty;
    co_await empty;
  };
  auto task = outer();
  EXPECT_THROW(task.Result(), std::logic_error);
}

// Long chains end without deep stacks: synchronous awaits do not suspend, and a
// chain of suspended awaiters is resumed by symmetric transfer.
TEST(Task, LongChainsOfAwaitsDoNotGrowTheStack) {
  auto syncLoop = []() -> Task<int> {
    int total = 0;
    // i % 2 is 1 for half of the 200000 rounds, hence the total of 100000.
    for (int i = 0; i < 200000; ++i) total += co_await Add(i % 2, 0);
    co_return total;
  };
  EXPECT_EQ(syncLoop().Result(), 100000);

  // Each link awaits the one before it. They are made in a loop, so that only the
  // completion running through all of them could nest on the stack.
  TaskCompletionSource<int> source;
  // The awaited temporary takes the link before it, which is freed once awaited, as a
  // called task's is, rather than with the whole chain at the end.
  auto link = [](Task<int> inner) -> Task<int> { co_return 1 + co_await Task<int>(std::move(inner)); };
  // The source is a parameter, not a capture: this lambda object dies at the end of the statement,
  // while the suspended coroutine still needs the reference.
  Task<int> chain = [](TaskCompletionSource<int>& s) -> Task<int> { co_return co_await s.Wait(); }(source);
  for (int depth = 0; depth < 20000; ++depth) chain = link(std::move(chain));
  // This one call ends the innermost coroutine with 0, then the 20000 links in turn, each adding
  // 1.
  source.SetResult(0);
  EXPECT_EQ(chain.Result(), 20000);
}

struct UnobservedFixture : ::testing::Test {
  // As a fixture member it outlives the test body's locals, so tasks dropped there are still
  // captured.
  core::ScopedLogCapture capture;
};

TEST_F(UnobservedFixture, ForgottenFailuresAreLoggedOnceAndCancellationsNot) {
  Throws("sync failure").Forget();
  EXPECT_EQ(capture->Count(core::LogLevel::Exception), 1u);
  EXPECT_TRUE(capture->Contains("sync failure"));

  TaskCompletionSource<int> source;
  auto later = [&]() -> Task<> {
    co_await source.Wait();
    throw std::runtime_error("late failure");
  };
  later().Forget();
  // Still 1: the forgotten task is pending, and its failure is logged only once SetResult lets it
  // reach the throw.
  EXPECT_EQ(capture->Count(core::LogLevel::Exception), 1u);
  source.SetResult(1);
  EXPECT_EQ(capture->Count(core::LogLevel::Exception), 2u);
  EXPECT_TRUE(capture->Contains("late failure"));

  FromCanceled().Forget();
  EXPECT_EQ(capture->Count(core::LogLevel::Exception), 2u);
}

TEST_F(UnobservedFixture, ADroppedFailedTaskIsReportedUnlessItsResultWasTaken) {
  { auto dropped = Throws("dropped"); }
  EXPECT_TRUE(capture->Contains("dropped"));
  {
    auto seen = Throws("seen");
    // Taking the result counts as seeing the failure, even though it throws, so the drop below
    // logs nothing.
    EXPECT_THROW(seen.Result(), std::runtime_error);
  }
  EXPECT_FALSE(capture->Contains("seen"));
  EXPECT_EQ(capture->Count(core::LogLevel::Exception), 1u);
}

TEST_F(UnobservedFixture, ACustomHandlerReceivesTheFailure) {
  std::vector<std::string> seen;
  auto previous = SetUnobservedExceptionHandler([&](std::exception_ptr e) { seen.push_back(core::ExceptionMessage(e)); });
  Throws("to the handler").Forget();
  // The handler refers to the local vector, so the previous one is put back before that vector
  // goes away.
  SetUnobservedExceptionHandler(previous);
  EXPECT_EQ(seen, (std::vector<std::string>{"to the handler"}));
  EXPECT_EQ(capture->Count(core::LogLevel::Exception), 0u);
}

}  // namespace
}  // namespace engine::tasks
