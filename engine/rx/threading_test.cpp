// ObserveOn and SubscribeOn a worker pool. Waits block on futures, never on time.
#include <gtest/gtest.h>

#include <future>
#include <thread>
#include <vector>

#include "engine/core/thread_pool.h"
#include "engine/rx/create.h"
#include "engine/rx/observe_on.h"
#include "engine/rx/observe_on_main_thread.h"
#include "engine/rx/scheduler.h"
#include "engine/rx/subject.h"
#include "engine/rx/subscribe_on.h"
#include "engine/rx/test_kit.h"
#include "engine/testing/test_bed.h"

namespace engine::rx {
namespace {

using engine::testing::TestBed;
using rx::testing::Recorder;

TEST(ObserveOn, DeliversOnAWorkerInOrder) {
  core::ThreadPool pool(2);
  Subject<int> source;
  std::promise<void> done;
  std::vector<int> values;  // written by one worker at a time, read after `done`
  // Once false it stays false, so a single delivery on the main thread fails the test.
  bool offMain = true;
  const auto main = std::this_thread::get_id();
  auto s = (source | ObserveOn(pool))
               .Subscribe(
                   [&](int v) {
                     values.push_back(v);
                     offMain = offMain && std::this_thread::get_id() != main;
                   },
                   [](std::exception_ptr) {}, [&] { done.set_value(); });
  for (int i = 0; i < 100; ++i) source.OnNext(i);
  source.OnCompleted();
  // Completion comes after the last value, so waiting for it makes the worker's writes to `values`
  // visible here. Reading earlier would be a data race, and returning earlier would leave the
  // handlers with dangling references.
  done.get_future().wait();
  ASSERT_EQ(values.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(values[i], i);
  EXPECT_TRUE(offMain);
}

TEST(SubscribeOn, RunsTheSubscriptionOnAWorkerAndObserveOnMainThreadBringsItBack) {
  TestBed t;
  MainThreadScheduler& scheduler = t.Rx();
  core::ThreadPool pool(1);
  std::promise<std::thread::id> ranOn;
  auto work = Create<int>([&](ObserverPtr<int> observer) {
    observer->OnNext(42);
    observer->OnCompleted();
    // Set after both notifications, so when the future is ready the value and the completion have
    // already been handed on. The empty recorder checked below then shows that they wait for a
    // frame, not that the worker is late.
    ranOn.set_value(std::this_thread::get_id());
  });
  Recorder<int> recorder(work | SubscribeOn(pool) | ObserveOnMainThread(scheduler));
  const std::thread::id worker = ranOn.get_future().get();
  EXPECT_NE(worker, std::this_thread::get_id());
  EXPECT_TRUE(recorder.Values().empty());
  // One frame is enough to hand over both the value and the completion.
  t.RunFrames(1);
  EXPECT_EQ(recorder.Values(), std::vector<int>{42});
  EXPECT_TRUE(recorder.Completed());
}

TEST(SubscribeOn, DisposedBeforeTheWorkerRunsItNeverSubscribes) {
  core::ThreadPool pool(1);
  std::promise<void> release;
  auto gate = release.get_future().share();
  pool.Schedule([gate] { gate.wait(); });  // keeps the only worker busy
  bool subscribed = false;
  auto work = Create<int>([&](ObserverPtr<int>) { subscribed = true; });
  Disposable s = (work | SubscribeOn(pool)).Subscribe([](int) {});
  // The job is still queued behind the gate, so there is no upstream to dispose yet. When the
  // worker reaches the job, it sees the disposed flag and returns before calling the Create
  // function.
  s.Dispose();
  release.set_value();
  pool.Schedule([] {}).Complete();  // one worker: everything queued before has run
  EXPECT_FALSE(subscribed);
}

}  // namespace
}  // namespace engine::rx
