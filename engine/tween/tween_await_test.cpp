/*
 * Checks how a wait on a tween ends: normally when the animation completes or is killed by other
 * code, as cancelled when the token is cancelled or the linked owner expires. Tests start waits,
 * step frames by hand, then check task status, values or recorded callbacks; the number after @ is
 * the frame.
 */
#include "engine/tween/tween_await.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/tasks/cancellation.h"
#include "engine/tween/tween_test_kit.h"

namespace engine::tween {
namespace {

using tasks::CancellationTokenSource;
using tasks::TaskStatus;
using testkit::TweenTest;
using Lines = std::vector<std::string>;

class TweenAwaitTest : public TweenTest {
 protected:
  /// Awaits `tween`, then notes "after" with the value it sees.
  tasks::Task<> AwaitAndNote(TweenHandle tween, const float& value, TweenCancelBehaviour behaviour,
                             tasks::CancellationToken token = {}) {
    // Throws when the wait is cancelled, so the note appears only after a normal end.
    co_await AwaitForComplete(tween, behaviour, token);
    record.Note("after " + std::to_string(static_cast<int>(value)))();
  }
};

TEST_F(TweenAwaitTest, GoesOnInTheFrameTheTweenCompletesAfterItsCallbacks) {
  float value = 0;
  auto tween = FloatTo(value, 8, 0.5).OnComplete(record.Note("complete")).OnKill(record.Note("kill"));
  auto task = AwaitAndNote(tween, value, TweenCancelBehaviour::KillAndCancelAwait);
  loop.RunFrames(1);
  EXPECT_EQ(task.Status(), TaskStatus::Pending);
  loop.RunFrames(1);
  EXPECT_EQ(task.Status(), TaskStatus::Succeeded);
  EXPECT_EQ(record.lines, (Lines{"complete@2", "kill@2", "after 8@2"}));
}

TEST_F(TweenAwaitTest, CancellingKillsOrCompletesTheTweenAndCancelsTheWait) {
  struct Case {
    TweenCancelBehaviour behaviour;
    bool cancelBefore;
    float value;
    Lines lines;
  };
  // Linear from 0 to 8 over 1 s: one 0.25 s frame gives 2, where a kill leaves it. Cancelled
  // beforehand, no frame has run, hence 0 and @0.
  const Case cases[] = {
      {TweenCancelBehaviour::KillAndCancelAwait, false, 2, {"kill@1"}},
      {TweenCancelBehaviour::CompleteAndCancelAwait, false, 8, {"complete@1", "kill@1"}},
      {TweenCancelBehaviour::KillAndCancelAwait, true, 0, {"kill@0"}},
      {TweenCancelBehaviour::CompleteAndCancelAwait, true, 8, {"complete@0", "kill@0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.behaviour == TweenCancelBehaviour::KillAndCancelAwait ? "kill" : "complete") +
                 (c.cancelBefore ? ", cancelled before" : ""));
    // A fresh bed per case restarts the frame count that the expected lines rely on.
    testing::TestBed l(0.25);
    TweenManager& m = l.Tweens();
    testkit::Recorder r(l.Clocks());
    float value = 0;
    auto tween = m.To([&] { return value; }, [&](float v) { value = v; }, 8.0f, 1.0)
                     .SetEase(Ease::Linear)
                     .OnComplete(r.Note("complete"))
                     .OnKill(r.Note("kill"));
    CancellationTokenSource source;
    if (c.cancelBefore) source.Cancel();
    auto task = AwaitForComplete(tween, c.behaviour, source.Token());
    if (!c.cancelBefore) {
      l.RunFrames(1);
      source.Cancel();
    }
    EXPECT_EQ(task.Status(), TaskStatus::Canceled);
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(r.lines, c.lines);
    // A tween still running would pass its 1 s here and write 8, so an unchanged 2 shows it
    // stopped.
    l.RunFrames(4);
    EXPECT_EQ(value, c.value);
  }
}

TEST_F(TweenAwaitTest, EndsAtOnceOrNormallyWhenTheTweenEndsOtherwise) {
  float a = 0, b = 0;
  // A default handle has no manager, so the coroutine returns without suspending.
  auto task = AwaitForComplete(Tween{}, TweenCancelBehaviour::KillAndCancelAwait);
  EXPECT_EQ(task.Status(), TaskStatus::Succeeded);

  auto killed = FloatTo(a, 1, 1.0);
  auto killedTask = AwaitForComplete(killed);
  killed.Kill();
  EXPECT_EQ(killedTask.Status(), TaskStatus::Succeeded);

  auto owner = std::make_shared<int>(0);
  auto linked = FloatTo(b, 1, 1.0).SetLink(owner);
  auto linkedTask = AwaitForComplete(linked);
  owner.reset();
  // The expired link takes effect when the tween would next move; the wait then ends with
  // OwnerGone and throws, though no token was cancelled.
  loop.RunFrames(1);
  EXPECT_EQ(linkedTask.Status(), TaskStatus::Canceled);
}

TEST_F(TweenAwaitTest, CancellingOneWaitEndsOnlyThatOneAsCancelled) {
  float value = 0;
  auto seq = tweens.CreateSequence();
  seq.Append(FloatTo(value, 4, 0.5));
  CancellationTokenSource first;
  // Each wait adds its own end hook; this one removes its hook before killing the sequence.
  auto cancelled = AwaitForComplete(seq, TweenCancelBehaviour::KillAndCancelAwait, first.Token());
  auto second = AwaitAndNote(seq, value, TweenCancelBehaviour::KillAndCancelAwait);
  // Halfway with the default OutQuad ease: 1 - 0.5 * 0.5 = 0.75, and 4 * 0.75 = 3.
  loop.RunFrames(1);
  first.Cancel();  // kills the sequence; the second wait sees it end and goes on
  EXPECT_EQ(cancelled.Status(), TaskStatus::Canceled);
  EXPECT_EQ(second.Status(), TaskStatus::Succeeded);
  EXPECT_EQ(record.lines, (Lines{"after 3@1"}));
}

}  // namespace
}  // namespace engine::tween
