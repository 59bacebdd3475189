// Frame-based operators: DelayFrame, EveryUpdate, EveryLateUpdate, ObserveOnMainThread.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/rx/create.h"
#include "engine/rx/delay_frame.h"
#include "engine/rx/every_update.h"
#include "engine/rx/observe_on_main_thread.h"
#include "engine/rx/scheduler.h"
#include "engine/rx/subject.h"
#include "engine/rx/test_kit.h"
#include "engine/tasks/waits.h"
#include "engine/testing/test_bed.h"

namespace engine::rx {
namespace {

using engine::testing::TestBed;
using rx::testing::Recorder;

// Points at which a case emits, in running order: before a frame starts, at its dispatch step, in
// Update on either side of the rx pass, and in LateUpdate.
enum class EmitAt { BetweenFrames, Dispatch, UpdateBeforeRxPass, UpdateAfterRxPass, LateUpdate };

struct DelayFrameCase {
  const char* name;
  EmitAt at;
  int64_t frames;
  int64_t expectedDelay;  // frames after the one the value was emitted in
};

// A value comes out at the first rx pass whose frame count has reached the emission frame plus the
// delay. With 0 frames that is the same frame while its pass is still ahead, and the next frame
// once the pass has gone, which is why 0 and 1 give the same result there.
TEST(DelayFrame, DeliversInTheUpdateOfTheFrameItNames) {
  const DelayFrameCase cases[] = {
      {"between frames, 0", EmitAt::BetweenFrames, 0, 1},
      {"between frames, 1", EmitAt::BetweenFrames, 1, 1},
      {"between frames, 2", EmitAt::BetweenFrames, 2, 2},
      {"dispatch, 0", EmitAt::Dispatch, 0, 0},
      {"dispatch, 1", EmitAt::Dispatch, 1, 1},
      {"update before the pass, 0", EmitAt::UpdateBeforeRxPass, 0, 0},
      {"update before the pass, 1", EmitAt::UpdateBeforeRxPass, 1, 1},
      {"update after the pass, 0", EmitAt::UpdateAfterRxPass, 0, 1},
      {"update after the pass, 1", EmitAt::UpdateAfterRxPass, 1, 1},
      {"late update, 0", EmitAt::LateUpdate, 0, 1},
      {"late update, 3", EmitAt::LateUpdate, 3, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestBed t;
    Subject<int> source;
    // Armed after the warm-up frames and cleared by the first shot, because the hooks below run in
    // every frame.
    bool emit = false;
    int64_t emittedIn = -1;
    auto fire = [&] {
      if (!emit) return;
      emit = false;
      // Between frames the count is still that of the last finished frame, here 3, so a delay of 2
      // is due in frame 5.
      emittedIn = t.Clocks().FrameCount();
      source.OnNext(1);
    };
    // The host resumes coroutines before the rx pass in every Update.
    // (A captureless coroutine: its arguments live in its frame.)
    auto before = [](bool enabled, std::function<void()> emit) -> tasks::Task<> {
      for (;;) {
        co_await tasks::Yield();
        if (enabled) emit();
      }
    }(c.at == EmitAt::UpdateBeforeRxPass, fire);
    MainThreadScheduler& scheduler = t.Rx();
    auto after = t.Loop().Add(core::Phase::Update, [&] {
      if (c.at == EmitAt::UpdateAfterRxPass) fire();
    });
    auto late = t.Loop().Add(core::Phase::LateUpdate, [&] {
      if (c.at == EmitAt::LateUpdate) fire();
    });
    std::vector<std::string> order;
    auto marker = t.Loop().Add(core::Phase::Update, [&] { order.push_back("update"); });
    Recorder<int> recorder(source | DelayFrame(c.frames, scheduler), &t.Clocks());
    t.RunFrames(3);
    emit = true;
    if (c.at == EmitAt::BetweenFrames) fire();
    // Runs in the dispatch step of frame 4, ahead of that frame's rx pass, so a delay of 0 still
    // delivers in frame 4.
    if (c.at == EmitAt::Dispatch) t.Loop().Post(fire);
    // The slowest case, 3 frames from LateUpdate, emits in frame 4 and delivers in frame 7, the
    // fourth turn; the bound ends the loop if nothing arrives.
    for (int i = 0; i < 6 && recorder.Values().empty(); ++i) t.RunFrames(1);
    ASSERT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(recorder.Frames()[0] - emittedIn, c.expectedDelay);
  }
}

// Emitted before frame 1 with a delay of 2, the value and the completion are both due in frame 2.
// An error skips the wait and discards the values still waiting.
TEST(DelayFrame, DelaysTheCompletionButNotAnError) {
  TestBed t;
  MainThreadScheduler& scheduler = t.Rx();
  Subject<int> source;
  Recorder<int> recorder(source | DelayFrame(2, scheduler), &t.Clocks());
  source.OnNext(1);
  source.OnCompleted();
  t.RunFrames(1);
  EXPECT_FALSE(recorder.Completed());
  t.RunFrames(1);
  EXPECT_EQ(recorder.Values(), std::vector<int>{1});
  EXPECT_TRUE(recorder.Completed());

  Subject<int> failing;
  Recorder<int> failed(failing | DelayFrame(2, scheduler));
  failing.OnNext(1);
  failing.OnError(std::make_exception_ptr(std::runtime_error("at once")));
  EXPECT_TRUE(failed.Failed());
  t.RunFrames(3);
  EXPECT_TRUE(failed.Values().empty());
}

TEST(EveryUpdate, EmitsTheFrameCountEveryUpdateUntilDisposed) {
  TestBed t;
  MainThreadScheduler& scheduler = t.Rx();
  std::vector<std::string> order;
  auto updateMarker = t.Loop().Add(core::Phase::Update, [&] { order.push_back("update callback"); });
  auto lateMarker = t.Loop().Add(core::Phase::LateUpdate, [&] { order.push_back("late callback"); });
  // Subscribed after the loop callbacks were added, yet expected ahead of them, because the rx
  // pass comes first in its phase.
  auto update = EveryUpdate(scheduler).Subscribe([&](int64_t f) { order.push_back("update " + std::to_string(f)); });
  auto late = EveryLateUpdate(scheduler).Subscribe([&](int64_t f) { order.push_back("late " + std::to_string(f)); });
  t.RunFrames(2);
  EXPECT_EQ(order, (std::vector<std::string>{"update 1", "update callback", "late 1", "late callback", "update 2",
                                             "update callback", "late 2", "late callback"}));
  order.clear();
  update.Dispose();
  late.Dispose();
  t.RunFrames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"update callback", "late callback"}));
}

TEST(EveryUpdate, ASubscriptionMadeDuringThePassStartsNextFrame) {
  TestBed t;
  MainThreadScheduler& scheduler = t.Rx();
  std::vector<int64_t> added;
  Disposable inner;
  auto outer = EveryUpdate(scheduler).Subscribe([&](int64_t) {
    // The check lets only frame 1 subscribe. The new subscription sits out the pass that created
    // it, so the first count it sees is 2.
    if (inner.IsEmpty()) inner = EveryUpdate(scheduler).Subscribe([&](int64_t f) { added.push_back(f); });
  });
  t.RunFrames(3);
  EXPECT_EQ(added, (std::vector<int64_t>{2, 3}));
}

// All three notifications share one drain, posted by the first of them, and it runs in the
// dispatch step before Update.
TEST(ObserveOnMainThread, DeliversAtTheNextDispatchInOrder) {
  TestBed t;
  MainThreadScheduler& scheduler = t.Rx();
  Subject<int> source;
  std::vector<std::string> order;
  auto update = t.Loop().Add(core::Phase::Update, [&] { order.push_back("update"); });
  auto s = (source | ObserveOnMainThread(scheduler))
               .Subscribe([&](int v) { order.push_back("value " + std::to_string(v) + " @" +
                                                       std::to_string(t.Clocks().FrameCount())); },
                          [](std::exception_ptr) {}, [&] { order.push_back("completed"); });
  source.OnNext(1);
  source.OnNext(2);
  source.OnCompleted();
  EXPECT_TRUE(order.empty());  // never inside the call that emitted
  t.RunFrames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"value 1 @1", "value 2 @1", "completed", "update"}));
}

TEST(ObserveOnMainThread, AValueEmittedDuringDeliveryWaitsForTheNextDispatch) {
  TestBed t;
  MainThreadScheduler& scheduler = t.Rx();
  Subject<int> source;
  Recorder<int> recorder(source | ObserveOnMainThread(scheduler), &t.Clocks());
  auto echo = (source | ObserveOnMainThread(scheduler)).Subscribe([&](int v) {
    // By now both sinks have cleared their posted flags and taken the queue holding 1, so 2 is
    // queued behind new drains that run in frame 2. Testing for 1 keeps the echoed 2 from being
    // echoed again.
    if (v == 1) source.OnNext(2);
  });
  source.OnNext(1);
  t.RunFrames(2);
  EXPECT_EQ(recorder.Values(), (std::vector<int>{1, 2}));
  EXPECT_EQ(recorder.Frames(), (std::vector<int64_t>{1, 2}));
}

TEST(ObserveOnMainThread, BringsValuesFromAWorkerThreadToTheMainThread) {
  TestBed t;
  MainThreadScheduler& scheduler = t.Rx();
  ObserverPtr<int> feed;
  // Hands the observer out to the worker. It is set during Subscribe, so the thread must start
  // after that call.
  auto fromWorker = Create<int>([&](ObserverPtr<int> observer) { feed = observer; });
  std::vector<int> values;
  std::vector<std::thread::id> threads;
  auto s = (fromWorker | ObserveOnMainThread(scheduler)).Subscribe([&](int v) {
    values.push_back(v);
    threads.push_back(std::this_thread::get_id());
  });
  std::thread worker([&] {
    feed->OnNext(1);
    feed->OnNext(2);
  });
  // Joining first means both values are queued before the frame runs, and the check that follows
  // shows that no handler ran on the worker.
  worker.join();
  EXPECT_TRUE(values.empty());
  t.RunFrames(1);
  EXPECT_EQ(values, (std::vector<int>{1, 2}));
  for (auto id : threads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST(ObserveOnMainThread, DisposingDropsWhatHasNotBeenDelivered) {
  TestBed t;
  MainThreadScheduler& scheduler = t.Rx();
  Subject<int> source;
  Recorder<int> recorder(source | ObserveOnMainThread(scheduler));
  source.OnNext(1);
  // Clears the queue and releases the upstream. The drain already posted still runs in frame 1 and
  // finds nothing to deliver.
  recorder.Dispose();
  t.RunFrames(1);
  EXPECT_TRUE(recorder.Values().empty());
  EXPECT_FALSE(source.HasObservers());
}

}  // namespace
}  // namespace engine::rx
