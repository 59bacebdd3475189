// The countdown timers in virtual time: what each run raises, frame by frame.

#include "meta/daily/timed/event_timer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/testing/test_bed.h"

namespace Lettora::Scripts::Runtime::TimedEvent {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

/// A timer with every signal written down as a word, in order.
template <class Timer>
struct TimerBed {
  TimerBed() : timer(engine::testing::Borrow(bed.Loop())) {
    subscriptions.Add(timer.OnTimerStartedAsObservable().Subscribe([this](const TimerStartedSignal&) { heard.push_back("started"); }));
    subscriptions.Add(timer.OnTimerEndedAsObservable().Subscribe([this](const TimerEndedSignal&) { heard.push_back("ended"); }));
    subscriptions.Add(timer.OnTimerPausedAsObservable().Subscribe([this](const TimerPausedSignal&) { heard.push_back("paused"); }));
    subscriptions.Add(timer.OnTimerResumedAsObservable().Subscribe([this](const TimerResumedSignal&) { heard.push_back("resumed"); }));
    subscriptions.Add(timer.OnTimerStoppedAsObservable().Subscribe([this](const TimerStoppedSignal&) { heard.push_back("stopped"); }));
    // Whole seconds by integer division: an event at 30000 ms is written as "event 30".
    subscriptions.Add(timer.OnTimerTimedEventAsObservable().Subscribe(
        [this](const TimerTimedEventSignal& e) { heard.push_back("event " + std::to_string(e.time.count() / 1000)); }));
  }
  // The callbacks write into `heard`, which is destroyed before the subscriptions, so they are cut
  // here while every member still exists.
  ~TimerBed() {
    subscriptions.Dispose();
    timer.Dispose();
  }
  // Declared before the timer, which is built on this bed's loop and is destroyed ahead of it.
  engine::testing::TestBed bed;
  Timer timer;
  engine::rx::CompositeDisposable subscriptions;
  std::vector<std::string> heard;
};

// One row of the table: the script drives a fresh timer, then the signals in order, the time left
// and the running flag are compared.
struct ScaledCase {
  std::string name;
  std::function<void(TimerBed<ScaledDeltaTimeTimer>&)> script;
  std::vector<std::string> heard;
  milliseconds remaining;
  bool running;
};

// The scripts call Tick by hand, so each frame has exactly the length given and the frame loop
// plays no part.
TEST(ScaledDeltaTimeTimer, RunsInScaledFrameTime) {
  const std::vector<ScaledCase> cases = {
      {"a frame of 0.0166 s takes 17 ms",
       [](auto& b) {
         b.timer.Start(seconds(60), {});
         b.timer.Tick(0.0166);
       },
       {"started"}, milliseconds(59983), true},
      {"the end comes once, on the frame that reaches zero",
       [](auto& b) {
         b.timer.Start(seconds(60), {});
         // 3529 frames of 17 ms take 59993 ms. The next one crosses zero by 10 ms, and the end
         // resets the remainder to exactly zero; the one after finds the timer stopped and returns
         // early.
         for (int i = 0; i < 3529; ++i) b.timer.Tick(0.0166);
         EXPECT_EQ(b.heard.size(), 1u) << "3529 frames leave 7 ms";
         b.timer.Tick(0.0166);
         b.timer.Tick(0.0166);
       },
       {"started", "ended"}, milliseconds(0), false},
      {"a frame of scaled time zero leaves it where it is",
       [](auto& b) {
         b.timer.Start(seconds(60), {});
         b.timer.Tick(0.0);
       },
       {"started"}, seconds(60), true},
      {"paused it stands still; resumed it goes on from there",
       [](auto& b) {
         b.timer.Start(seconds(60), {});
         b.timer.Tick(1.0);
         b.timer.Pause();
         // The five seconds are dropped whole, which leaves 60 - 1 - 1 = 58.
         b.timer.Tick(5.0);
         b.timer.Resume();
         b.timer.Tick(1.0);
       },
       {"started", "paused", "resumed"}, seconds(58), true},
      {"events come in the order they are reached",
       [](auto& b) {
         b.timer.Start(seconds(60), {seconds(10), seconds(30)});
         // Landing exactly on 30 s counts as reaching it. The next frame starts at 30 s, so that
         // event is not raised again, and it ends on 10 s.
         b.timer.Tick(30.0);
         b.timer.Tick(20.0);
       },
       {"started", "event 30", "event 10"}, seconds(10), true},
      {"one frame past both raises the smaller first",
       [](auto& b) {
         // Start sorts the events in ascending order, so the order given here does not matter: the
         // fall from 60 s to 5 s passes both marks and meets 10 first.
         b.timer.Start(seconds(60), {seconds(30), seconds(10)});
         b.timer.Tick(55.0);
       },
       {"started", "event 10", "event 30"}, seconds(5), true},
      {"a start during a run restarts it without a stop",
       [](auto& b) {
         b.timer.Start(seconds(60), {});
         b.timer.Tick(10.0);
         // The 10 s already counted are forgotten, as Start sets the remainder to the new
         // duration.
         b.timer.Start(seconds(20), {});
       },
       {"started", "started"}, seconds(20), true},
      {"a stop of a stopped timer is still heard",
       [](auto& b) { b.timer.Stop(); },
       {"stopped"}, milliseconds(0), false},
      {"a resume after the end marks it running but it stays at zero",
       [](auto& b) {
         b.timer.Start(seconds(1), {});
         b.timer.Tick(2.0);
         // The end dropped the frame callback, and Tick returns without one even though the
         // running flag is set again.
         b.timer.Resume();
         b.timer.Tick(1.0);
       },
       {"started", "ended", "resumed"}, milliseconds(0), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TimerBed<ScaledDeltaTimeTimer> b;
    c.script(b);
    EXPECT_EQ(b.heard, c.heard);
    EXPECT_EQ(b.timer.RemainingTime(), c.remaining);
    EXPECT_EQ(b.timer.IsRunning(), c.running);
  }
}

TEST(ScaledDeltaTimeTimer, FollowsTheFrameLoopAndItsTimeScale) {
  TimerBed<ScaledDeltaTimeTimer> b;
  b.timer.Start(seconds(2), {});
  // At scale 0 the frames carry a scaled delta of zero, so a second of unscaled time takes nothing
  // off.
  b.bed.Clocks().SetTimeScale(0);
  b.bed.Advance(1.0, engine::testing::TimeKind::Unscaled);
  EXPECT_EQ(b.timer.RemainingTime(), seconds(2));
  b.bed.Clocks().SetTimeScale(1);
  // The extra tenth of a second leaves room for the rounding of each frame to whole milliseconds.
  b.bed.Advance(2.1, engine::testing::TimeKind::Scaled);
  EXPECT_EQ(b.heard, (std::vector<std::string>{"started", "ended"}));
  EXPECT_EQ(b.timer.TimerDuration(), seconds(2)) << "the last duration stays";
}

TEST(DateTimeTimer, APauseOfFiveSecondsEndsItFiveSecondsLater) {
  TimerBed<DateTimeTimer> b;
  // The event is due with 4 s left, that is after 6 s of running time.
  b.timer.Start(seconds(10), {seconds(4)});
  b.bed.Advance(3.0, engine::testing::TimeKind::Real);
  b.timer.Pause();
  b.bed.Advance(5.0, engine::testing::TimeKind::Real);
  // While paused the remainder is frozen at 10 - 3 = 7 s, although 8 s have passed since the
  // start.
  EXPECT_EQ(b.timer.RemainingTime(), seconds(7));
  b.timer.Resume();
  // Running time is now 3 + 6.5 = 9.5 s: past the event at 6 s, half a second short of the end.
  b.bed.Advance(6.5, engine::testing::TimeKind::Real);
  EXPECT_EQ(b.heard, (std::vector<std::string>{"started", "paused", "resumed", "event 4"}));
  b.bed.Advance(1.0, engine::testing::TimeKind::Real);
  EXPECT_EQ(b.heard.back(), "ended");
  EXPECT_FALSE(b.timer.IsRunning());
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::TimedEvent
