/*
 * Checks the hops between the main thread and a worker using real threads but no sleeps.
 * Destroying the one-thread pool joins its worker, so whatever the worker did is finished before
 * the test reads it or moves the loop on.
 */
#include "engine/tasks/thread_hop.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "engine/tasks/task.h"
#include "engine/tasks/test_support.h"

namespace engine::tasks {
namespace {

using engine::testing::TestBed;
using testkit::Moment;

TEST(ThreadHop, GoesToAWorkerAndBackAtTheNextUpdatePass) {
  TestBed f;
  const auto mainThread = std::this_thread::get_id();
  std::optional<std::thread::id> worker;
  std::optional<Moment> back;
  // Held in an optional so that the test can end the pool midway, at a chosen point.
  std::optional<core::ThreadPool> pool(std::in_place, 1);
  auto body = [&]() -> Task<int> {
    Scheduler& main = Scheduler::Current();
    co_await SwitchToThreadPool(*pool);
    worker = std::this_thread::get_id();
    co_await SwitchToMainThread(main);
    EXPECT_EQ(std::this_thread::get_id(), mainThread);
    back = engine::tasks::testkit::Now(f);
    co_return 5;
  };
  auto task = body();
  pool.reset();  // runs the queued job and joins: the hop back is queued by now
  ASSERT_TRUE(worker.has_value());
  EXPECT_NE(*worker, mainThread);
  // The hop back is only queued; the body needs an Update pass to go on.
  EXPECT_FALSE(back.has_value());
  f.RunFrames(1);
  EXPECT_EQ(back, (Moment{1, "update"}));
  EXPECT_EQ(task.Result(), 5);
}

TEST(ThreadHop, SwitchingToTheMainThreadFromItGoesOnAtOnce) {
  TestBed f;
  auto body = [&]() -> Task<> { co_await SwitchToMainThread(f.Tasks()); };
  EXPECT_TRUE(body().IsCompletedSuccessfully());
}

TEST(ThreadHop, AHopBackQueuedWhenTheSchedulerEndsIsCancelled) {
  std::optional<TestBed> f(std::in_place);
  std::optional<core::ThreadPool> pool(std::in_place, 1);
  bool canceled = false;
  auto body = [&]() -> Task<> {
    Scheduler& main = Scheduler::Current();
    co_await SwitchToThreadPool(*pool);
    try {
      co_await SwitchToMainThread(main);
    } catch (const OperationCanceledException&) {
      canceled = true;
    }
  };
  body().Forget();
  pool.reset();
  // The order matters: the pool ends first, so the hop is already queued when the scheduler goes
  // and resumes it as cancelled.
  f.reset();
  EXPECT_TRUE(canceled);
}

}  // namespace
}  // namespace engine::tasks
