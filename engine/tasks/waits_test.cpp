#include "engine/tasks/waits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/tasks/suppress.h"
#include "engine/tasks/task.h"
#include "engine/tasks/test_support.h"

// Index: when each wait resumes (table) · delays on each clock · WaitUntil ·
// cancellation of every wait (table) · cancellation inside a pass · Never ·
// CancelAfter · which scheduler a wait begun in a pass binds to · no scheduler.
//
// Coroutine lambdas are named and outlive their tasks: a coroutine reaches its
// captures through the closure object.

namespace engine::tasks {
namespace {

using engine::testing::TimeKind;
using engine::testing::TestBed;
using testkit::Moment;

// Begins the named wait when called; ends when the wait does. A plain
// function: its parameters live in the coroutine frame.
Task<> RunWait(std::string k, CancellationToken token) {
  if (k == "Yield") co_await Yield(token);
  if (k == "Yield(LateUpdate)") co_await Yield(Timing::LateUpdate, token);
  if (k == "WaitForEndOfFrame") co_await WaitForEndOfFrame(token);
  if (k == "NextFrame") co_await NextFrame(token);
  if (k == "DelayFrame(3)") co_await DelayFrame(3, token);
  if (k == "DelayFrame(0)") co_await DelayFrame(0, token);
  if (k == "Delay(0)") co_await Delay(0, token);
  if (k == "Delay(5)") co_await Delay(5, token);
  if (k == "Delay(5, Unscaled)") co_await Delay(5, TimeKind::Unscaled, token);
  if (k == "Delay(5, Realtime, LateUpdate)") co_await Delay(5, TimeKind::Real, token, Timing::LateUpdate);
  if (k == "WaitUntil(false)") co_await WaitUntil([] { return false; }, token);
  if (k == "Never") co_await Never(token);
}

struct WhenCase {
  const char* wait;
  const char* begun;  // "outside", "dispatch" or "update" (after the scheduler's pass)
  Moment resumed;     // frame -1: at once, without suspending
};

class WaitsWhen : public ::testing::TestWithParam<WhenCase> {};

TEST_P(WaitsWhen, ResumeAtTheFrameAndPhaseOfTheTable) {
  const WhenCase& c = GetParam();
  TestBed f;
  std::optional<Moment> resumed;
  bool beginning = false;
  auto body = [&]() -> Task<> {
    co_await RunWait(c.wait, {});
    resumed = beginning ? Moment{-1, ""} : engine::tasks::testkit::Now(f);
  };
  Task<> task;
  auto begin = [&] {
    beginning = true;
    task = body();
    beginning = false;
  };
  const std::string begun = c.begun;
  core::FrameCallbackHandle update;
  if (begun == "outside") begin();
  if (begun == "dispatch") f.Loop().Post(begin);
  if (begun == "update") {
    update = f.Loop().Add(core::Phase::Update, [&] {
      if (!task.Valid()) begin();
    });
  }
  for (int i = 0; i < 6 && !resumed; ++i) f.RunFrames(1);
  ASSERT_TRUE(resumed.has_value()) << c.wait << " begun " << c.begun;
  EXPECT_EQ(*resumed, c.resumed) << c.wait << " begun " << c.begun << ": resumed at " << resumed->frame << " "
                                 << resumed->phase;
}

INSTANTIATE_TEST_SUITE_P(
    Table, WaitsWhen,
    ::testing::Values(WhenCase{"Yield", "outside", {1, "update"}}, WhenCase{"Yield", "dispatch", {1, "update"}},
                      WhenCase{"Yield", "update", {2, "update"}},
                      WhenCase{"Yield(LateUpdate)", "update", {1, "late"}},
                      WhenCase{"WaitForEndOfFrame", "outside", {1, "end"}},
                      WhenCase{"WaitForEndOfFrame", "update", {1, "end"}},
                      WhenCase{"NextFrame", "outside", {1, "update"}},
                      WhenCase{"NextFrame", "dispatch", {2, "update"}},
                      WhenCase{"NextFrame", "update", {2, "update"}},
                      WhenCase{"DelayFrame(3)", "outside", {3, "update"}},
                      WhenCase{"DelayFrame(3)", "update", {4, "update"}},
                      WhenCase{"DelayFrame(0)", "dispatch", {-1, ""}}, WhenCase{"Delay(0)", "outside", {1, "update"}},
                      WhenCase{"Delay(0)", "dispatch", {2, "update"}}, WhenCase{"Delay(0)", "update", {2, "update"}}),
    [](const ::testing::TestParamInfo<WhenCase>& info) {
      std::string name = std::string(info.param.wait) + "_begun_" + info.param.begun;
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

TEST(Waits, AWaitBegunByAResumedCoroutineWaitsForTheNextPass) {
  TestBed f;
  std::vector<int64_t> frames;
  auto body = [&]() -> Task<> {
    for (int i = 0; i < 5; ++i) {
      co_await Yield();
      frames.push_back(f.Clocks().FrameCount());
    }
  };
  auto task = body();
  f.RunFrames(5);
  EXPECT_EQ(frames, (std::vector<int64_t>{1, 2, 3, 4, 5}));
  EXPECT_TRUE(task.IsCompletedSuccessfully());
  EXPECT_EQ(f.Tasks().PendingCount(), 0u);
}

// Forty waiters (more than the list first holds, so it grows inside a pass)
// loop on frame waits of different lengths, one is cancelled midway: each pass
// must resume the waits that are over in the order they began, and a wait
// begun during a pass comes after every wait begun before it. The model keeps
// that rule in a plain vector.
TEST(Waits, APassResumesInTheOrderTheWaitsBegan) {
  TestBed f;
  constexpr int kWaiters = 40;
  constexpr int kFrames = 8;
  auto lengthOf = [](int id, int round) { return id % 4 == 0 ? 0 : 1 + (id * 7 + round) % 3; };  // 0: Yield
  std::vector<std::pair<int64_t, int>> resumed;  // (frame, waiter)
  CancellationTokenSource all;
  auto cancelled = CancellationTokenSource::CreateLinkedTokenSource(all.Token());
  auto body = [&](int id, CancellationToken token) -> Task<> {
    for (int round = 0;; ++round) {
      const int length = lengthOf(id, round);
      if (length == 0) {
        co_await Yield(token);
      } else {
        co_await DelayFrame(length, token);
      }
      resumed.emplace_back(f.Clocks().FrameCount(), id);
    }
  };
  std::vector<Task<>> tasks;
  for (int id = 0; id < kWaiters; ++id) tasks.push_back(body(id, id == 5 ? cancelled.Token() : all.Token()));

  struct Entry {
    int id;
    int64_t target;  // the first frame whose pass ends it
    int round;
  };
  std::vector<Entry> model;
  for (int id = 0; id < kWaiters; ++id) model.push_back({id, std::max(1, lengthOf(id, 0)), 0});
  std::vector<std::pair<int64_t, int>> expected;
  for (int64_t frame = 1; frame <= kFrames; ++frame) {
    std::vector<Entry> next;
    std::vector<Entry> begun;
    for (const Entry& e : model) {
      if (e.target > frame) {
        next.push_back(e);
        continue;
      }
      expected.emplace_back(frame, e.id);
      begun.push_back({e.id, frame + std::max(1, lengthOf(e.id, e.round + 1)), e.round + 1});
    }
    next.insert(next.end(), begun.begin(), begun.end());
    model = next;
    f.RunFrames(1);
    if (frame == 3) {
      std::erase_if(model, [](const Entry& e) { return e.id == 5; });
      cancelled.Cancel();  // between frames: waiter 5 ends, the others keep their places
    }
  }
  EXPECT_EQ(resumed, expected);
  EXPECT_TRUE(tasks[5].IsCanceled());
  EXPECT_EQ(f.Tasks().PendingCount(), static_cast<size_t>(kWaiters - 1));
  all.Cancel();  // the others end while what they touch still lives
}

struct DelayCase {
  double timeScale;
  TimeKind type;
  double seconds;
  TimeKind advanceKind;
  double notYet;  // advancing this much leaves the delay pending
  bool ends;      // advancing the rest of `seconds` (and one frame) ends it
};

class WaitsDelay : public ::testing::TestWithParam<DelayCase> {};

TEST_P(WaitsDelay, CountsTheChosenClock) {
  const DelayCase& c = GetParam();
  TestBed f;
  f.Clocks().SetTimeScale(c.timeScale);
  f.RunFrames(1);
  bool done = false;
  auto body = [&]() -> Task<> {
    co_await Delay(c.seconds, c.type);
    done = true;
  };
  auto task = body();
  if (c.notYet > 0) f.Advance(c.notYet, c.advanceKind);
  EXPECT_FALSE(done);
  f.Advance(c.seconds - c.notYet, c.advanceKind);
  f.RunFrames(1);
  EXPECT_EQ(done, c.ends);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WaitsDelay,
    ::testing::Values(DelayCase{1, TimeKind::Scaled, 2, TimeKind::Scaled, 1.9, true},
                      DelayCase{100, TimeKind::Scaled, 50, TimeKind::Scaled, 49, true},
                      DelayCase{0, TimeKind::Scaled, 2, TimeKind::Unscaled, 1.9, false},
                      DelayCase{0, TimeKind::Unscaled, 2, TimeKind::Unscaled, 1.9, true},
                      DelayCase{100, TimeKind::Unscaled, 2, TimeKind::Unscaled, 1.9, true},
                      DelayCase{0, TimeKind::Real, 2, TimeKind::Unscaled, 1.9, true}));

TEST(Waits, AScaledDelayEndsInTheFrameTheClockReachesIt) {
  TestBed f;
  std::optional<double> endedAt;
  auto body = [&]() -> Task<> {
    co_await Delay(0.5);
    endedAt = f.Clocks().Time();
  };
  auto task = body();
  f.Advance(0.25);
  EXPECT_FALSE(endedAt.has_value());
  f.Advance(0.25);
  ASSERT_TRUE(endedAt.has_value());
  EXPECT_NEAR(*endedAt, 0.5, 1e-9);
}

TEST(Waits, AtTimeScaleHundredAScaledDelayEndsAHundredTimesSooner) {
  TestBed f;
  f.Clocks().SetTimeScale(100);
  bool done = false;
  auto body = [&]() -> Task<> {
    co_await Delay(10);
    done = true;
  };
  auto task = body();
  f.Advance(0.09, TimeKind::Unscaled);
  EXPECT_FALSE(done);
  f.Advance(0.01, TimeKind::Unscaled);
  f.RunFrames(1);
  EXPECT_TRUE(done);
}

TEST(Waits, ARealtimeDelayOverAPauseEndsAtTheFirstFrameAfterIt) {
  TestBed f;
  std::optional<Moment> resumed;
  auto body = [&]() -> Task<> {
    co_await Delay(1.0, TimeKind::Real, {}, Timing::LateUpdate);
    resumed = engine::tasks::testkit::Now(f);
  };
  auto task = body();
  f.RunFrames(1);
  f.SystemClock().AdvanceMs(5000);  // the app was paused: no frames, the tick moved on
  EXPECT_FALSE(resumed.has_value());
  f.RunFrames(1);
  EXPECT_EQ(resumed, (Moment{2, "late"}));
}

TEST(Waits, WaitUntilChecksAtTheAwaitThenOncePerUpdate) {
  TestBed f;
  int calls = 0;
  bool open = false;
  bool done = false;
  auto body = [&]() -> Task<> {
    co_await WaitUntil([&] {
      ++calls;
      return open;
    });
    done = true;
  };
  auto task = body();
  EXPECT_EQ(calls, 1);
  f.RunFrames(3);
  EXPECT_EQ(calls, 4);
  open = true;
  f.RunFrames(1);
  EXPECT_TRUE(done);
  EXPECT_EQ(calls, 5);
  f.RunFrames(1);
  EXPECT_EQ(calls, 5);
}

TEST(Waits, WaitUntilThatAlreadyHoldsAndWaitWhile) {
  TestBed f;
  auto alreadyBody = []() -> Task<> { co_await WaitUntil([] { return true; }); };
  EXPECT_TRUE(alreadyBody().IsCompletedSuccessfully());

  bool busy = true;
  auto whileBody = [&]() -> Task<> { co_await WaitWhile([&] { return busy; }); };
  auto whileBusy = whileBody();
  f.RunFrames(2);
  EXPECT_FALSE(whileBusy.IsCompleted());
  busy = false;
  f.RunFrames(1);
  EXPECT_TRUE(whileBusy.IsCompletedSuccessfully());
}

TEST(Waits, APredicateThatThrowsEndsTheWaitWithItsException) {
  TestBed f;
  int calls = 0;
  auto body = [&]() -> Task<> {
    co_await WaitUntil([&]() -> bool {
      if (++calls == 3) throw std::runtime_error("predicate broke");
      return false;
    });
  };
  auto task = body();
  f.RunFrames(2);
  EXPECT_TRUE(task.IsFaulted());
  EXPECT_THROW(task.Result(), std::runtime_error);
  EXPECT_EQ(f.Tasks().PendingCount(), 0u);
}

TEST(Waits, APredicateThatCancelsItsOwnWaitEndsItAsCancelled) {
  TestBed f;
  CancellationTokenSource source;
  int live = 0;
  int polls = 0;
  auto body = [&]() -> Task<> {
    testkit::LiveCounter counter(live);
    co_await WaitUntil(
        [&] {
          if (++polls < 2) return false;  // the check at the await
          source.Cancel();                // resumes and frees this very wait
          return true;
        },
        source.Token());
  };
  auto task = body();
  EXPECT_EQ(live, 1);
  f.RunFrames(2);
  EXPECT_TRUE(task.IsCanceled());
  EXPECT_EQ(live, 0);
  EXPECT_EQ(polls, 2);
}

class WaitsCancel : public ::testing::TestWithParam<const char*> {};

TEST_P(WaitsCancel, CancellingResumesInsideCancelWithOperationCanceled) {
  TestBed f;
  f.RunFrames(1);
  CancellationTokenSource source;
  std::vector<std::string> trace;
  auto body = [&]() -> Task<> {
    try {
      co_await RunWait(GetParam(), source.Token());
      trace.push_back("ended");
    } catch (const OperationCanceledException& e) {
      trace.push_back(e.Token() == source.Token() ? "canceled by its token" : "canceled");
    }
  };
  auto task = body();
  EXPECT_EQ(f.Tasks().PendingCount(), 1u);
  source.Cancel();
  EXPECT_EQ(trace, (std::vector<std::string>{"canceled by its token"}));  // before any frame
  EXPECT_EQ(f.Tasks().PendingCount(), 0u);
  f.RunFrames(400);
  EXPECT_EQ(trace.size(), 1u);
  EXPECT_TRUE(task.IsCompletedSuccessfully());
}

TEST_P(WaitsCancel, AnAlreadyCancelledTokenEndsAtTheAwaitWithoutSuspending) {
  TestBed f;
  CancellationTokenSource source;
  source.Cancel();
  auto task = RunWait(GetParam(), source.Token());
  EXPECT_TRUE(task.IsCanceled());
  EXPECT_EQ(f.Tasks().PendingCount(), 0u);
}

TEST_P(WaitsCancel, SuppressedCancellationGivesAFlag) {
  TestBed f;
  CancellationTokenSource source;
  std::optional<bool> canceled;
  auto body = [&]() -> Task<> { canceled = co_await SuppressCancellationThrow(RunWait(GetParam(), source.Token())); };
  auto task = body();
  source.Cancel();
  EXPECT_EQ(canceled, std::optional<bool>(true));
  EXPECT_TRUE(task.IsCompletedSuccessfully());
}

INSTANTIATE_TEST_SUITE_P(Table, WaitsCancel,
                         ::testing::Values("Yield", "Yield(LateUpdate)", "WaitForEndOfFrame", "NextFrame",
                                           "DelayFrame(3)", "Delay(5)", "Delay(5, Unscaled)",
                                           "Delay(5, Realtime, LateUpdate)", "WaitUntil(false)", "Never"));

TEST(Waits, CancellingWaitsFromInsideAPassResumesEachOnce) {
  TestBed f;
  CancellationTokenSource a, b, c;
  std::vector<std::string> trace;
  auto run = [&](std::string name, CancellationToken token, bool cancelOthers) -> Task<> {
    const bool canceled = co_await SuppressCancellationThrow(Yield(token));
    trace.push_back(name + (canceled ? " canceled" : " resumed"));
    if (cancelOthers) {
      b.Cancel();  // the next node of the pass
      c.Cancel();  // the one after it
    }
  };
  auto first = run("first", a.Token(), true);
  auto second = run("second", b.Token(), false);
  auto third = run("third", c.Token(), false);
  auto fourth = run("fourth", {}, false);
  f.RunFrames(2);
  EXPECT_EQ(trace, (std::vector<std::string>{"first resumed", "second canceled", "third canceled", "fourth resumed"}));
}

TEST(Waits, NeverEndsOnlyByCancellation) {
  TestBed f;
  CancellationTokenSource source;
  auto task = RunWait("Never", source.Token());
  f.Advance(60, TimeKind::Unscaled);
  EXPECT_FALSE(task.IsCompleted());
  source.Cancel();
  EXPECT_TRUE(task.IsCanceled());
}

TEST(Waits, CancelAfterFiresAtTheUpdateOnceTheTimeHasPassed) {
  TestBed f;
  CancellationTokenSource source;
  CancelAfter(source, 1.0);
  f.Advance(0.9);
  EXPECT_FALSE(source.IsCancellationRequested());
  f.Advance(0.1);
  EXPECT_TRUE(source.IsCancellationRequested());
  EXPECT_EQ(f.Tasks().PendingCount(), 0u);
}

TEST(Waits, CancelAfterInScaledTimeStandsStillAtTimeScaleZero) {
  TestBed f;
  f.Clocks().SetTimeScale(0);
  CancellationTokenSource source;
  CancelAfter(source, 1.0);
  f.Advance(10, TimeKind::Unscaled);
  EXPECT_FALSE(source.IsCancellationRequested());
  f.Clocks().SetTimeScale(100);
  f.RunFrames(2);
  EXPECT_TRUE(source.IsCancellationRequested());
}

TEST(Waits, CancelAfterStopsWhenTheSourceEndsFirst) {
  TestBed f;
  {
    CancellationTokenSource destroyed;
    CancelAfter(destroyed, 1.0);
    CancellationTokenSource canceled;
    CancelAfter(canceled, 1.0);
    canceled.Cancel();
    EXPECT_EQ(f.Tasks().PendingCount(), 1u);
  }
  EXPECT_EQ(f.Tasks().PendingCount(), 0u);
  CancellationTokenSource disposed;
  CancelAfter(disposed, 1.0);
  disposed.Dispose();
  f.Advance(2);  // fires on a disposed source: nothing happens
  EXPECT_FALSE(disposed.IsCancellationRequested());
  EXPECT_EQ(f.Tasks().PendingCount(), 0u);
}

// A wait given no token, begun in a pass of the current scheduler outside
// every scope, binds to it the short way. Each case changes the current
// scheduler from inside the pass: the wait must bind to the one current when
// it is made, and a wait begun after a nested pass of another loop still
// binds to ours.
TEST(Waits, AWaitBegunInAPassBindsToTheSchedulerCurrentThen) {
  enum class Change { OtherMadeCurrent, OtherBuilt, OtherLoopTicked };
  for (const Change change : {Change::OtherMadeCurrent, Change::OtherBuilt, Change::OtherLoopTicked}) {
    SCOPED_TRACE(static_cast<int>(change));
    TestBed f;
    core::FrameLoop otherLoop(std::make_shared<core::FakeSystemClock>());
    std::optional<Scheduler> other;
    std::optional<CurrentSchedulerScope> back;
    if (change != Change::OtherBuilt) {
      other.emplace(otherLoop);
      back.emplace(f.Tasks());  // ours is current again
    }
    int ended = 0;
    auto otherWaiter = [&]() -> Task<> {  // waits in the other scheduler, then begins one in ours
      co_await [&] {
        const CurrentSchedulerScope inOther(*other);
        return NextFrame();
      }();
      co_await NextFrame();
      ++ended;
    };
    Task<> nested;
    if (change == Change::OtherLoopTicked) nested = otherWaiter();
    auto body = [&]() -> Task<> {
      co_await NextFrame();  // now inside our pass
      if (change == Change::OtherMadeCurrent) {
        co_await [&] {
          const CurrentSchedulerScope inOther(*other);
          return NextFrame();
        }();
      } else if (change == Change::OtherBuilt) {
        other.emplace(otherLoop);  // current from now on
        co_await NextFrame();
      } else {
        otherLoop.Tick(1.0 / 60.0);  // the other's pass resumes its waiter, inside ours
        co_await NextFrame();
      }
      ++ended;
    };
    Task<> task = body();
    f.RunFrames(1);
    // Ticked: both waiters' last waits are ours; else the body's is the other's.
    const bool ticked = change == Change::OtherLoopTicked;
    EXPECT_EQ(f.Tasks().PendingCount(), ticked ? 2u : 0u);
    EXPECT_EQ(other->PendingCount(), ticked ? 0u : 1u);
    if (ticked) {
      f.RunFrames(1);
    } else {
      otherLoop.Tick(1.0 / 60.0);
    }
    EXPECT_EQ(ended, ticked ? 2 : 1);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    back.reset();
    other.reset();  // after ours is current again: stack order
  }
}

TEST(Waits, AWaitWithoutASchedulerOnTheThreadIsAProgrammingError) {
  EXPECT_THROW((void)Delay(1), std::logic_error);
  auto task = RunWait("NextFrame", {});
  EXPECT_THROW(task.Result(), std::logic_error);
}

}  // namespace
}  // namespace engine::tasks
