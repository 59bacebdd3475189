// Time-based operators on the frame loop's clocks: Timer, Interval, Delay,
// Throttle, ThrottleFirst, Sample.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <vector>

#include "engine/rx/delay.h"
#include "engine/rx/delay_frame.h"
#include "engine/rx/observe_on_main_thread.h"
#include "engine/rx/sample.h"
#include "engine/rx/scheduler.h"
#include "engine/rx/subject.h"
#include "engine/rx/take.h"
#include "engine/rx/test_kit.h"
#include "engine/rx/throttle.h"
#include "engine/rx/throttle_first.h"
#include "engine/rx/timer.h"
#include "engine/testing/test_bed.h"

namespace engine::rx {
namespace {

using namespace std::chrono_literals;
using engine::testing::TestBed;
using engine::testing::TimeKind;
using rx::testing::Recorder;

// Clock times are doubles summed over many frames, so they are compared within a tolerance, not
// for equality.
constexpr double kTolerance = 1e-6;

// Each test gets a fresh fixture, so a changed time scale or a pending timer does not carry over
// to the next one.
class TimeOperators : public ::testing::Test {
 protected:
  // Must stay the first member: the two below are initialized from it.
  TestBed t;
  MainThreadScheduler& scheduler = t.Rx();
  const core::Clocks* clocks = &t.Clocks();
};

TEST_F(TimeOperators, TimerFiresOnceAtItsDueTimeAndCompletes) {
  Recorder<int64_t> recorder(Timer(1s, scheduler), clocks);
  // Stopping just short of the due time shows that the timer is not early; the last 0.01 s brings
  // it to 1.0.
  t.Advance(0.99);
  EXPECT_TRUE(recorder.Values().empty());
  t.Advance(0.01);
  EXPECT_EQ(recorder.Values(), std::vector<int64_t>{0});
  EXPECT_TRUE(recorder.Completed());
  EXPECT_NEAR(recorder.Times()[0], 1.0, kTolerance);
}

TEST_F(TimeOperators, IntervalCountsWithoutDriftAndCatchesUpInLongFrames) {
  Recorder<int64_t> recorder(Interval(250ms, scheduler), clocks);
  // Ticks fall at 0.25, 0.5, 0.75 and 1.0, giving 0 to 3. The single long frame adds 4 to 7, and
  // 100 s more adds 400, which makes 408. A period measured from the frame that fired would drift
  // and lose ticks.
  t.Advance(1.0);
  EXPECT_EQ(recorder.Values(), (std::vector<int64_t>{0, 1, 2, 3}));
  t.Tick(1.0);  // one frame covering four periods
  EXPECT_EQ(recorder.Count(), 8u);
  // Entries 4 and 7 are the first and last ticks of the long frame, so equal frame numbers show
  // that all four came in it.
  EXPECT_EQ(recorder.Frames()[4], recorder.Frames()[7]);
  t.Advance(100.0);
  EXPECT_EQ(recorder.Count(), 408u);
}

TEST_F(TimeOperators, TimerWithAPeriodStartsAtTheDueTime) {
  Recorder<int64_t> recorder(Timer(1s, 500ms, scheduler), clocks);
  // Ticks fall at 1.0, 1.5 and 2.0: the period counts from the first due time, not from the
  // subscription.
  t.Advance(2.0);
  EXPECT_EQ(recorder.Values(), (std::vector<int64_t>{0, 1, 2}));
  ASSERT_EQ(recorder.Times().size(), 3u);
  EXPECT_NEAR(recorder.Times()[1], 1.5, kTolerance);
  // A zero period throws from Interval itself, before anything subscribes.
  EXPECT_THROW((void)Interval(0s, scheduler), std::invalid_argument);
}

TEST_F(TimeOperators, DisposingATimerStopsIt) {
  Recorder<int64_t> recorder(Interval(100ms, scheduler));
  t.Advance(0.3);
  recorder.Dispose();
  // An interval still running would add ten ticks to the three counted at 0.1, 0.2 and 0.3.
  t.Advance(1.0);
  EXPECT_EQ(recorder.Count(), 3u);
}

// One row of the clock table: `kind` is the clock the timer runs on, `advanceIn` the clock that is
// moved by two seconds. They are separate enums, one from rx and one from the test bed.
struct ClockCase {
  const char* name;
  rx::TimeKind kind;
  double timeScale;
  engine::testing::TimeKind advanceIn;
  bool fires;
};

// Scaled timers follow game time (still at scale 0, fast at 100); unscaled ones ignore it.
TEST_F(TimeOperators, ScaledTimeStandsStillAtTimeScaleZeroAndUnscaledTimeGoesOn) {
  // At scale 100, two scaled seconds take only 0.02 s of unscaled or real time, so a two-second
  // timer on those clocks does not fire. At scale 0, two unscaled seconds add nothing to scaled
  // time.
  const ClockCase cases[] = {
      {"scaled at 1", rx::TimeKind::Scaled, 1, TimeKind::Unscaled, true},
      {"scaled at 0", rx::TimeKind::Scaled, 0, TimeKind::Unscaled, false},
      {"unscaled at 0", rx::TimeKind::Unscaled, 0, TimeKind::Unscaled, true},
      {"scaled at 100", rx::TimeKind::Scaled, 100, TimeKind::Scaled, true},
      {"unscaled at 100", rx::TimeKind::Unscaled, 100, TimeKind::Scaled, false},
      {"real at 0", rx::TimeKind::Real, 0, TimeKind::Real, true},
      {"real at 100", rx::TimeKind::Real, 100, TimeKind::Scaled, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has its own loop, so neither the time scale nor the elapsed time of one row
    // affects the next.
    TestBed loop;
    MainThreadScheduler& s = loop.Rx();
    loop.Clocks().SetTimeScale(c.timeScale);
    loop.RunFrames(1);  // the scale applies from the next frame's delta
    Recorder<int64_t> recorder(Timer(2, s.On(c.kind)));  // a number of seconds, as tasks::Delay(2) takes
    loop.Advance(2.0, c.advanceIn);  // two seconds of the clock the case advances
    EXPECT_EQ(recorder.Completed(), c.fires);
  }
}

// Real time is the device tick: it runs on while no frame runs (the app paused)
// and the timer fires at the first frame after.
TEST_F(TimeOperators, RealTimeRunsOnWhileTheAppIsPaused) {
  Recorder<int64_t> real(Timer(2, scheduler.Real()), clocks);
  Recorder<int64_t> unscaled(Timer(2, scheduler.Unscaled()), clocks);
  t.RunFrames(1);
  // Moves only the device clock. With no frame run, nothing is dispatched, so even the real timer,
  // now 3 s overdue, has not fired.
  t.SystemClock().AdvanceMs(5000);
  EXPECT_FALSE(real.Completed());
  t.RunFrames(1);
  EXPECT_TRUE(real.Completed());
  // The same frame leaves the unscaled clock short of 2 s, so it did not take in the whole 5 s
  // gap.
  EXPECT_FALSE(unscaled.Completed());
}

TEST_F(TimeOperators, AtTimeScaleOneHundredEveryPeriodIsCounted) {
  t.Clocks().SetTimeScale(100);
  t.RunFrames(1);
  Recorder<int64_t> recorder(Interval(1s, scheduler), clocks);
  // Ten scaled seconds in six frames is about 1.67 s a frame, so some frames hold more than one
  // period and must emit a value for each.
  t.Advance(10.0);  // six frames of scaled time
  EXPECT_EQ(recorder.Count(), 10u);
  EXPECT_LE(recorder.Frames().back() - recorder.Frames().front(), 6);
}

TEST_F(TimeOperators, DelayShiftsValuesAndCompletionButNotErrors) {
  Subject<int> source;
  Recorder<int> recorder(source | Delay(500ms, scheduler), clocks);
  // Due at 0.5. The 2 and the completion, both pushed at 0.25, are due at 0.75, so at 0.5 only the
  // 1 has arrived.
  source.OnNext(1);
  t.Advance(0.25);
  source.OnNext(2);
  source.OnCompleted();
  t.Advance(0.25);
  EXPECT_EQ(recorder.Values(), std::vector<int>{1});
  EXPECT_FALSE(recorder.Completed());
  t.Advance(0.25);
  EXPECT_EQ(recorder.Values(), (std::vector<int>{1, 2}));
  EXPECT_TRUE(recorder.Completed());
  EXPECT_NEAR(recorder.Times()[0], 0.5, kTolerance);
  EXPECT_NEAR(recorder.Times()[1], 0.75, kTolerance);

  Subject<int> failing;
  Recorder<int> failed(failing | Delay(500ms, scheduler));
  failing.OnNext(1);
  // The error skips the delay and is heard with no time passing. It also drops the waiting 1,
  // which stays away after its due time.
  failing.OnError(std::make_exception_ptr(std::runtime_error("now")));
  EXPECT_EQ(failed.ErrorMessage(), "now");
  t.Advance(1.0);
  EXPECT_TRUE(failed.Values().empty());
}

TEST_F(TimeOperators, UnscaledDelayIgnoresTheTimeScale) {
  t.Clocks().SetTimeScale(0);
  Subject<int> source;
  Recorder<int> recorder(source | Delay(1s, scheduler.Unscaled()));
  source.OnNext(1);
  // Scaled time stands still here, so a delay on the default clock would not deliver.
  t.Advance(1.0, TimeKind::Unscaled);
  EXPECT_EQ(recorder.Values(), std::vector<int>{1});
}

TEST_F(TimeOperators, DelayKeepsOrderWhenManyValuesFallDueInOneFrame) {
  t.Clocks().SetTimeScale(100);
  t.RunFrames(1);
  Subject<int> source;
  Recorder<int> recorder(source | Delay(1s, scheduler), clocks);
  for (int i = 0; i < 5; ++i) {
    source.OnNext(i);
    // Values pushed 0.2 s apart also fall due 0.2 s apart, much closer than the time one frame can
    // span at this scale. Several can come due together and must still leave in the order they
    // were pushed.
    t.Advance(0.2);
  }
  t.Advance(2.0);
  EXPECT_EQ(recorder.Values(), (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(TimeOperators, DisposingADelayDropsWhatWaits) {
  Subject<int> source;
  Recorder<int> recorder(source | Delay(1s, scheduler));
  source.OnNext(1);
  // Drops the value that is waiting and also detaches from the source at once.
  recorder.Dispose();
  t.Advance(2.0);
  EXPECT_TRUE(recorder.Values().empty());
  EXPECT_FALSE(source.HasObservers());
}

TEST_F(TimeOperators, ThrottlePassesAValueOnlyAfterAQuietSpanAndFlushesOnCompletion) {
  Subject<int> source;
  Recorder<int> recorder(source | Throttle(500ms, scheduler), clocks);
  source.OnNext(1);
  t.Advance(0.2);
  // 1 was due at 0.5, but 2 arrives at 0.2 and moves the deadline to 0.7. At 0.6 nothing has
  // passed, and at 0.7 only 2 does.
  source.OnNext(2);
  t.Advance(0.4);
  EXPECT_TRUE(recorder.Values().empty());
  t.Advance(0.1);
  EXPECT_EQ(recorder.Values(), std::vector<int>{2});
  EXPECT_NEAR(recorder.Times()[0], 0.7, kTolerance);
  source.OnNext(3);
  // The waiting 3 is flushed by the completion itself, with no time passing.
  source.OnCompleted();
  EXPECT_EQ(recorder.Values(), (std::vector<int>{2, 3}));
  EXPECT_TRUE(recorder.Completed());
}

TEST_F(TimeOperators, ThrottleDoesNotPileUpTimerEntries) {
  Subject<int> source;
  Recorder<int> recorder(source | Throttle(60s, scheduler));
  for (int i = 0; i < 10000; ++i) source.OnNext(i);
  // Every push restarts the same wait. One entry left behind per restart would make 10000, while
  // the bound leaves room for a few stale ones.
  EXPECT_LT(scheduler.Core()->PendingEntries(), 100u);
  t.Advance(60.0);
  EXPECT_EQ(recorder.Values(), std::vector<int>{9999});
}

TEST_F(TimeOperators, ThrottleFirstPassesOneValuePerSpan) {
  Subject<int> source;
  Recorder<int> recorder(source | ThrottleFirst(500ms, scheduler));
  // Each pair is the wait before a push and the value pushed, so the pushes come at 0, 0.2, 0.5,
  // 1.1 and 1.3. 1 closes the gate until 0.5, 3 until 1.0 and 4 until 1.6, which drops 2 and 5.
  const std::vector<std::pair<double, int>> script = {{0.0, 1}, {0.2, 2}, {0.3, 3}, {0.6, 4}, {0.2, 5}};
  for (const auto& [wait, value] : script) {
    t.Advance(wait);
    source.OnNext(value);
  }
  // 3 arrives exactly when the first span ends, so it passes and opens the next span.
  EXPECT_EQ(recorder.Values(), (std::vector<int>{1, 3, 4}));
}

TEST_F(TimeOperators, SampleGivesTheLatestNewValueAtEachTick) {
  Subject<int> source;
  Subject<Unit> ticks;
  Recorder<int> recorder(source | Sample(ticks));
  source.OnNext(1);
  source.OnNext(2);
  ticks.OnNext();
  ticks.OnNext();  // nothing new
  source.OnNext(3);
  // 3 has not been sampled yet, so the completion is held back; the next tick gives 3 and then
  // ends the stream.
  source.OnCompleted();
  EXPECT_FALSE(recorder.Completed());
  ticks.OnNext();
  EXPECT_EQ(recorder.Values(), (std::vector<int>{2, 3}));
  EXPECT_TRUE(recorder.Completed());
}

TEST_F(TimeOperators, SampleByPeriodTicksOnTheSchedulersClock) {
  Subject<int> source;
  Recorder<int> recorder(source | Sample(1s, scheduler), clocks);
  source.OnNext(1);
  t.Advance(0.5);
  source.OnNext(2);
  t.Advance(0.5);
  EXPECT_EQ(recorder.Values(), std::vector<int>{2});
  EXPECT_NEAR(recorder.Times()[0], 1.0, kTolerance);
  // The ticks at 2.0 and 3.0 find no new value and emit nothing.
  t.Advance(2.0);
  EXPECT_EQ(recorder.Count(), 1u);
}

// A named operator under test; the scheduler is passed in so that each case can pick its clock.
struct TimedCase {
  const char* name;
  std::function<Observable<int>(const Observable<int>&, const MainThreadScheduler&)> op;
};

// An operator added to this table must meet the whole contract of the test below: deliver a value
// and the completion within 2 s, pass an error on within one frame, and leave the source as soon
// as it is disposed.
const std::vector<TimedCase>& TimedCases() {
  static const std::vector<TimedCase> cases = {
      {"Delay", [](auto s, auto& m) { return s | Delay(1s, m); }},
      {"Delay unscaled", [](auto s, auto& m) { return s | Delay(1s, m.Unscaled()); }},
      {"DelayFrame", [](auto s, auto& m) { return s | DelayFrame(2, m); }},
      {"Throttle", [](auto s, auto& m) { return s | Throttle(1s, m); }},
      {"ThrottleFirst", [](auto s, auto& m) { return s | ThrottleFirst(1s, m); }},
      {"Sample", [](auto s, auto& m) { return s | Sample(1s, m); }},
      {"ObserveOnMainThread", [](auto s, auto& m) { return s | ObserveOnMainThread(m); }},
  };
  return cases;
}

TEST_F(TimeOperators, EveryTimedOperatorDeliversCompletesFailsAndLetsGo) {
  for (const auto& c : TimedCases()) {
    SCOPED_TRACE(c.name);
    {
      Subject<int> source;
      Recorder<int> recorder(c.op(source.AsObservable(), scheduler));
      source.OnNext(1);
      source.OnCompleted();
      // Covers the longest wait in the table, 1 s, as well as DelayFrame's two frames.
      t.Advance(2.0);
      EXPECT_EQ(recorder.Values(), std::vector<int>{1});
      EXPECT_TRUE(recorder.Completed());
    }
    {
      Subject<int> source;
      // The values are not compared in this block, since operators differ here: ThrottleFirst has
      // already passed 1, while Delay drops it on the error.
      Recorder<int> recorder(c.op(source.AsObservable(), scheduler));
      source.OnNext(1);
      source.OnError(std::make_exception_ptr(std::runtime_error("failed")));
      t.RunFrames(1);  // ObserveOnMainThread hands the error over at the next dispatch
      EXPECT_EQ(recorder.ErrorMessage(), "failed");
      EXPECT_FALSE(source.HasObservers());
    }
    {
      Subject<int> source;
      Recorder<int> recorder(c.op(source.AsObservable(), scheduler));
      source.OnNext(1);
      recorder.Dispose();
      EXPECT_FALSE(source.HasObservers());
      const size_t before = recorder.Count();  // ThrottleFirst passes 1 at once
      t.Advance(2.0);
      EXPECT_EQ(recorder.Count(), before);
    }
  }
}

TEST_F(TimeOperators, TimersStopWhenTheSchedulerGoes) {
  auto own = std::make_unique<MainThreadScheduler>(t.Loop());
  Recorder<int64_t> recorder(Interval(100ms, *own));
  t.Advance(0.2);
  // The loop runs on without this scheduler, so the count stays at the ticks from 0.1 and 0.2. The
  // recorder still holds its subscription, which is therefore released after the scheduler is
  // gone.
  own.reset();
  t.Advance(1.0);
  EXPECT_EQ(recorder.Count(), 2u);
}

}  // namespace
}  // namespace engine::rx
