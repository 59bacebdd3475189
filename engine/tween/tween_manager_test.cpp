/*
 * Drives the tween manager in virtual time and checks the values it writes, the order and frame of
 * its callbacks, and the release and reuse of its slots. A test makes tweens, runs whole frames,
 * then compares the animated variables and the recorded event@frame lines with values worked out
 * by hand. The later tests run one animation twice, unlinked and linked to a live owner, and
 * require identical writes from the two update paths. Setters and callbacks keep pointers or
 * references to test locals, so these must stay in place while frames run.
 */
#include "engine/tween/tween_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/log.h"
#include "engine/tween/tween_test_kit.h"

namespace engine::tween {
namespace {

using testing::TimeKind;
using testkit::TweenTest;
using Lines = std::vector<std::string>;

// Tests that need another frame length or a fresh clock per case build their own TestBed and use
// its Tweens(); the fixture's loop then stands still, so `record` would note frame 0 for
// everything.
class TweenManagerTest : public TweenTest {};

TEST_F(TweenManagerTest, MovesFromTheNextFrameAndCompletesOnTheExactEnd) {
  loop.RunFrames(2);  // frame 2: the tween is made after this frame's update
  float value = 10;
  // The first update is frame 3, one quarter of the way: 10 + 10 * 0.25 = 12.5. Frame 6 brings
  // elapsed time to 1.0 and writes the end itself.
  auto tween = FloatTo(value, 20, 1.0)
                   .SetEase(Ease::Linear)
                   .OnStart(record.Note("start"))
                   .OnComplete(record.Note("complete"))
                   .OnKill(record.Note("kill"));
  // Making a tween writes nothing; the value changes in an update at the earliest.
  EXPECT_EQ(value, 10);
  std::vector<float> seen;
  // One frame more than the tween needs, to show that nothing moves after the end.
  for (int i = 0; i < 5; ++i) {
    loop.RunFrames(1);
    seen.push_back(value);
  }
  EXPECT_EQ(seen, (std::vector<float>{12.5f, 15, 17.5f, 20, 20}));
  EXPECT_EQ(record.lines, (Lines{"start@3", "complete@6", "kill@6"}));
  EXPECT_FALSE(tween.IsActive());
}

// The inner tween is made from OnComplete, in the middle of frame 1's update. Were it advanced in
// that same update, value would already be 5 at the first check. It reads its start, 1, when it is
// first updated in frame 2.
TEST_F(TweenManagerTest, ATweenMadeDuringAnUpdateWaitsForTheNextFrame) {
  float value = 0;
  Tween inner;
  FloatTo(value, 1, 0.25).OnComplete([&] { inner = FloatTo(value, 5, 0.25).SetEase(Ease::Linear); });
  loop.RunFrames(1);
  EXPECT_EQ(value, 1);
  EXPECT_TRUE(inner.IsActive());
  loop.RunFrames(1);
  EXPECT_EQ(value, 5);
}

// A case passes when the tween takes the expected number of frames, or stands still yet still
// counts as playing. At scale 100 a 0.25 s frame is 25 s of scaled time, so a 1 s tween ends in
// its first frame, while the unscaled one still needs four.
TEST_F(TweenManagerTest, ScaledAndUnscaledTimeFollowTheTimeScale) {
  struct Case {
    double timeScale;
    TimeKind update;
    int framesToComplete;  // 1 s tween, 0.25 s frames; -1: never moves
  };
  const Case cases[] = {
      {1, TimeKind::Scaled, 4},   {0, TimeKind::Scaled, -1},  {0, TimeKind::Unscaled, 4},
      {100, TimeKind::Scaled, 1}, {100, TimeKind::Unscaled, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("scale " + std::to_string(c.timeScale) + (c.update == TimeKind::Scaled ? " scaled" : " unscaled"));
    testing::TestBed t(0.25);
    TweenManager& m = t.Tweens();
    t.Clocks().SetTimeScale(c.timeScale);
    float value = 0;
    auto tween = m.To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0).SetUpdate(c.update);
    int frames = 0;
    // The limit of 20 ends the case whose scaled time stands still, where the tween stays active
    // however many frames run.
    while (tween.IsActive() && frames < 20) {
      t.RunFrames(1);
      ++frames;
    }
    if (c.framesToComplete < 0) {
      EXPECT_TRUE(tween.IsPlaying());
      EXPECT_EQ(value, 0);
    } else {
      EXPECT_EQ(frames, c.framesToComplete);
      EXPECT_EQ(value, 1);
    }
  }
}

// During the delay Goto returns before the tween is started, so neither the getter nor OnStart has
// run. Frame 2 reaches 0.5 s, the end of the delay: the start is read as 4 and position 0 is
// written, which leaves 4.
TEST_F(TweenManagerTest, DelayPostponesStartAndTheReadingOfTheStartValue) {
  float value = 0;
  FloatTo(value, 10, 0.5).SetDelay(0.5).SetEase(Ease::Linear).OnStart(record.Note("start"));
  loop.RunFrames(1);
  value = 4;  // someone else moves it during the delay
  loop.RunFrames(1);
  EXPECT_EQ(value, 4);
  EXPECT_EQ(record.lines, (Lines{"start@2"}));
  loop.RunFrames(1);
  // Frame 3 is 0.25 s into a 0.5 s tween: 4 + (10 - 4) * 0.5 = 7.
  EXPECT_EQ(value, 7);  // half way from 4, read when the delay ended
  loop.RunFrames(1);
  EXPECT_EQ(value, 10);
}

// The ease is settled when the tween is made. Half way, OutQuad gives 1 - 0.5 * 0.5 = 0.75 for the
// first tween and InQuad gives 0.5 * 0.5 = 0.25 for the second.
TEST_F(TweenManagerTest, DefaultEaseIsOutQuadAndChangesOnlyLaterTweens) {
  float a = 0, b = 0;
  FloatTo(a, 1, 0.5);
  tweens.SetDefaultEase(Ease::InQuad);
  FloatTo(b, 1, 0.5);
  loop.RunFrames(1);
  EXPECT_FLOAT_EQ(a, 0.75f);
  EXPECT_FLOAT_EQ(b, 0.25f);
}

// At t = 1 the curve gives 0.9, which would leave the value at 9. The last step writes the end
// value itself, so a custom curve need not reach 1.
TEST_F(TweenManagerTest, ACustomCurveShapesTheTweenButNotItsEnd) {
  float value = 0;
  FloatTo(value, 10, 0.5).SetEase([](float t) { return 0.9f * t * t * t; });  // falls short of 1 at t = 1
  loop.RunFrames(1);
  EXPECT_FLOAT_EQ(value, 10 * 0.9f * 0.125f);
  loop.RunFrames(1);
  EXPECT_EQ(value, 10);
}

TEST_F(TweenManagerTest, KillStopsWhereItIsAndCompleteJumpsToTheEnd) {
  struct Case {
    const char* name;
    std::function<void(Tween&)> act;
    float value;
    Lines lines;
  };
  // A completing tween auto-kills, so its kill line follows its complete line. Complete(false)
  // silences the callbacks of the jump to the end, but CompleteNode then kills with callbacks on,
  // which is why the kill line remains.
  const Case cases[] = {
      {"kill", [](Tween& t) { t.Kill(); }, 0.25f, {"kill@1"}},
      {"kill completing", [](Tween& t) { t.Kill(true); }, 1, {"complete@1", "kill@1"}},
      {"complete", [](Tween& t) { t.Complete(); }, 1, {"complete@1", "kill@1"}},
      {"complete without callbacks", [](Tween& t) { t.Complete(false); }, 1, {"kill@1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TestBed t(0.25);
    TweenManager& m = t.Tweens();
    // Bound to this case's clock, so the frame numbers are those of the bed that is run.
    testkit::Recorder r(t.Clocks());
    float value = 0;
    auto tween = m.To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0)
                     .SetEase(Ease::Linear)
                     .OnComplete(r.Note("complete"))
                     .OnKill(r.Note("kill"));
    t.RunFrames(1);
    c.act(tween);
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(r.lines, c.lines);
    EXPECT_FALSE(tween.IsActive());
    // Four more frames would carry a surviving tween to its end; value and lines must stay as they
    // were right after the action.
    t.RunFrames(4);
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(r.lines, c.lines);
  }
}

// Completion goes through Goto like a normal step, so a tween that has had no frame still reads
// its start and runs OnStart before jumping. The relative end needs that reading: 3 + 9 = 12. No
// frame has run, hence start@0.
TEST_F(TweenManagerTest, CompletingATweenThatHasNotStartedReadsItsStartFirst) {
  float value = 3;
  auto tween = FloatTo(value, 9, 1.0).SetRelative().OnStart(record.Note("start"));
  tween.Complete();
  EXPECT_EQ(value, 12);
  EXPECT_EQ(record.lines, (Lines{"start@0"}));
}

TEST_F(TweenManagerTest, LoopsRestartOrYoyoAndEndAccordingly) {
  float restart = 0, yoyo = 0;
  FloatTo(restart, 1, 0.5).SetEase(Ease::Linear).SetLoops(3);
  FloatTo(yoyo, 1, 0.5).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
  std::vector<float> r, y;
  for (int i = 0; i < 7; ++i) {
    loop.RunFrames(1);
    r.push_back(restart);
    y.push_back(yoyo);
  }
  // A frame that lands on a loop's end writes twice: the end value 1, then position 0 of the next
  // loop. The samples are taken after the frame, so they show 0 there; the last loop has no
  // successor and stays at 1.
  EXPECT_EQ(r, (std::vector<float>{0.5f, 0, 0.5f, 0, 0.5f, 1, 1}));
  // The way back starts where the way out ended, so the turn shows 1, and the second loop ends at
  // 0, which is also the final value.
  EXPECT_EQ(y, (std::vector<float>{0.5f, 1, 0.5f, 0, 0, 0, 0}));
}

// Time left over after the last whole loop carries into the next one, whatever the frame's length.
// An endless tween has no end to jump to, so Complete() returns without touching it.
TEST_F(TweenManagerTest, EndlessLoopsKeepTheirPhaseAcrossFastFramesAndIgnoreComplete) {
  float value = 0;
  auto tween = FloatTo(value, 1, 1.0).SetEase(Ease::Linear).SetLoops(-1);
  loop.Clocks().SetTimeScale(100);
  loop.RunFrames(1);  // 25 s: 25 loops, landing on a loop's start
  EXPECT_EQ(tween.CompletedLoops(), 25);
  loop.Clocks().SetTimeScale(1);
  loop.RunFrames(1);
  // The 25 loops left no remainder, so one normal frame shows a quarter of a loop.
  EXPECT_FLOAT_EQ(value, 0.25f);
  tween.Complete();
  EXPECT_TRUE(tween.IsPlaying());
  tween.Kill(true);  // nothing to complete: just killed
  EXPECT_FALSE(tween.IsActive());
  EXPECT_FLOAT_EQ(value, 0.25f);
}

TEST_F(TweenManagerTest, AYoyoHeldAtTheStartOfItsWayBackKeepsTheExactEnd) {
  // 1 + (0.1 - 1) misses 0.1 by a rounding: the frames after the turn that
  // stand still must show the end exactly, as the turn itself did.
  double value = 1;
  tweens.To([&] { return value; }, [&](double v) { value = v; }, 0.1, 0.5)
      .SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Yoyo);
  loop.RunFrames(2);  // lands on the turn
  // The later checks depend on this landing, so the test stops here if it fails.
  ASSERT_EQ(value, 0.1);
  loop.Clocks().SetTimeScale(0);
  loop.RunFrames(2);
  EXPECT_EQ(value, 0.1);
  loop.Clocks().SetTimeScale(1);
  loop.RunFrames(1);
  // Half of the way back: 0.1 + (1 - 0.1) * 0.5 = 0.55, so the halted frames did not shift the
  // phase.
  EXPECT_EQ(value, 0.55);
}

// The tween completes in frame 1. Goto returns at once for a completed tween, so frame 2 changes
// nothing, and OnKill waits for the explicit kill.
TEST_F(TweenManagerTest, WithoutAutoKillACompletedTweenStaysUntilKilled) {
  float value = 0;
  auto tween = FloatTo(value, 1, 0.25).SetAutoKill(false).OnKill(record.Note("kill"));
  loop.RunFrames(2);
  EXPECT_TRUE(tween.IsActive());
  EXPECT_TRUE(tween.IsComplete());
  EXPECT_FALSE(tween.IsPlaying());
  EXPECT_TRUE(record.lines.empty());
  tween.Kill();
  EXPECT_EQ(record.lines, (Lines{"kill@2"}));
}

TEST_F(TweenManagerTest, PauseHoldsTheTweenUntilPlay) {
  float value = 0;
  auto tween = FloatTo(value, 1, 1.0).SetEase(Ease::Linear);
  loop.RunFrames(1);
  tween.Pause();
  // These 0.75 s must not count; otherwise the tween would jump to its end on Play() instead of
  // continuing from 0.25 to 0.5.
  loop.RunFrames(3);
  EXPECT_EQ(value, 0.25f);
  EXPECT_FALSE(tween.IsPlaying());
  tween.Play();
  loop.RunFrames(1);
  EXPECT_EQ(value, 0.5f);
}

// A target is just an address used as a key and need not be what the tween animates. Completed
// tweens auto-kill, so after Complete(&a) nothing is left under that target, and the returned
// counts are the tweens affected.
TEST_F(TweenManagerTest, KillAndCompleteByTargetTouchOnlyThatTarget) {
  int a = 0, b = 0;
  float x = 0, y = 0, z = 0;
  FloatTo(x, 1, 1.0).SetTarget(&a);
  FloatTo(y, 1, 1.0).SetTarget(&a);
  FloatTo(z, 1, 1.0).SetTarget(&b);
  EXPECT_TRUE(tweens.IsTweening(&a));
  EXPECT_EQ(tweens.Complete(&a), 2);
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, 1);
  EXPECT_FALSE(tweens.IsTweening(&a));
  EXPECT_TRUE(tweens.IsTweening(&b));
  EXPECT_EQ(tweens.Kill(&b), 1);
  // No frame has run and Kill does not jump to the end, so z keeps its first value.
  EXPECT_EQ(z, 0);
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

// A kill raises the slot's generation, and a handle made before it no longer matches. Calls
// through the stale handle must therefore have no effect, even though the slot now holds a live
// tween.
TEST_F(TweenManagerTest, AHandleOfAKilledTweenNeverReachesTheTweenThatReusesItsSlot) {
  float a = 0, b = 0;
  auto old = FloatTo(a, 1, 1.0);
  old.Kill();
  loop.RunFrames(1);
  auto fresh = FloatTo(b, 1, 1.0).SetEase(Ease::Linear);
  EXPECT_EQ(tweens.PoolSize(), 1);  // the same slot
  old.Kill();
  // If this reached the new tween, b would still be 0 after the four frames below.
  old.Pause();
  // Would fail the test when the new tween completes, if the callback were attached to it.
  old.OnComplete([] { FAIL(); });
  EXPECT_FALSE(old.IsActive());
  EXPECT_TRUE(fresh.IsPlaying());
  EXPECT_FALSE(old == fresh);
  loop.RunFrames(4);
  EXPECT_EQ(b, 1);
}

TEST_F(TweenManagerTest, ATweenInARecycledSlotInheritsNothingAndTheOldCallbacksAreReleased) {
  // Every cold setting of the slot's last tween, each callback holding `held`.
  float a = 0, b = 0;
  const auto owner = std::make_shared<int>(0);
  // Counts surviving callbacks: the ease, OnStart, OnComplete, OnKill and the end hook below each
  // hold a copy, so use_count() is 1 again only when all five are destroyed.
  const auto held = std::make_shared<int>(0);
  int target = 0;
  auto old = FloatTo(a, 1, 1.0)
                 .SetEase([held](float t) { return t * t; })
                 .SetRelative()
                 .From(5.0f)
                 .SetTarget(&target)
                 .SetLink(owner)
                 .OnStart([held, this] { record.Note("old start")(); })
                 .OnComplete([held, this] { record.Note("old complete")(); })
                 .OnKill([held, this] { record.Note("old kill")(); });
  tweens.WhenEnds(old, [held, this](TweenEnd) { record.Note("old end")(); });
  loop.RunFrames(2);
  old.Kill();
  EXPECT_EQ(record.lines, (Lines{"old start@1", "old kill@2", "old end@2"}));
  EXPECT_EQ(held.use_count(), 1);  // released with the slot, at the kill
  record.lines.clear();
  // Chosen so that an inherited setting shows: with the old From the tween would start at 5, and
  // with the old relative flag it would end at 2 + 4 = 6.
  b = 2;
  auto fresh = FloatTo(b, 4, 1.0).SetEase(Ease::Linear).OnComplete(record.Note("complete"));
  EXPECT_EQ(tweens.PoolSize(), 1);  // the same slot
  EXPECT_FALSE(tweens.IsTweening(&target));
  loop.RunFrames(2);
  EXPECT_EQ(b, 3);  // from the value read, absolute, linear
  loop.RunFrames(3);
  EXPECT_EQ(b, 4);
  EXPECT_EQ(record.lines, (Lines{"complete@6"}));
  EXPECT_FALSE(fresh.IsActive());
}

// Both kills happen inside the update that is stepping `first`, before `second` has had its turn.
// Goto checks that its tween is still alive after each callback and stops if not. `second` jumps
// to 2 and must not be updated or killed a second time.
TEST_F(TweenManagerTest, CallbacksMayKillTheirOwnTweenAndOthers) {
  float a = 0, b = 0;
  Tween first, second;
  // Captures the handles by reference because they are assigned after the lambda is made; that is
  // sound as callbacks first run in RunFrames.
  first = FloatTo(a, 1, 1.0).OnUpdate([&] {
    first.Kill();
    second.Kill(true);
  });
  second = FloatTo(b, 2, 1.0).OnKill(record.Note("second killed"));
  loop.RunFrames(1);
  EXPECT_FALSE(first.IsActive());
  EXPECT_FALSE(second.IsActive());
  EXPECT_EQ(b, 2);
  EXPECT_EQ(record.lines, (Lines{"second killed@1"}));
  loop.RunFrames(1);
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenManagerTest, AThrowingCallbackIsLoggedAndTheTweenGoesOn) {
  core::ScopedLogCapture capture;
  float value = 0;
  FloatTo(value, 1, 0.5).OnUpdate([] { throw std::runtime_error("boom"); }).OnComplete(record.Note("complete"));
  loop.RunFrames(2);
  EXPECT_EQ(value, 1);
  EXPECT_EQ(record.lines, (Lines{"complete@2"}));
  // OnUpdate also runs in the completing frame, just before OnComplete, so two frames log two
  // exceptions.
  EXPECT_EQ(capture->Count(core::LogLevel::Exception), 2u);
}

// The link is checked before the value is written, so the frame after the owner's end leaves the
// value where it was. Unlike Kill(), this end does not run OnKill.
TEST_F(TweenManagerTest, ALinkedTweenDiesSilentlyWithItsOwner) {
  auto owner = std::make_shared<int>(0);
  float value = 0;
  auto tween = FloatTo(value, 1, 1.0).SetLink(owner).OnKill(record.Note("kill"));
  loop.RunFrames(1);
  owner.reset();
  const float reached = value;
  loop.RunFrames(1);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_EQ(value, reached);
  EXPECT_TRUE(record.lines.empty());
}

TEST_F(TweenManagerTest, ValueTypesFromAndRelative) {
  int32_t count = 0;
  tweens.To([&] { return count; }, [&](int32_t v) { count = v; }, 5, 1.0).SetEase(Ease::Linear);
  double money = 0;
  // 1e12 has no exact float, so the exact comparisons below hold only if doubles are animated as
  // doubles throughout.
  tweens.To([&] { return money; }, [&](double v) { money = v; }, 1e12, 1.0).SetEase(Ease::Linear);
  core::Color color{0, 0, 0, 0};
  tweens.To([&] { return color; }, [&](core::Color c) { color = c; }, core::Color{1, 0.5f, 0, 1}, 1.0)
      .SetEase(Ease::Linear)
      .From(core::Color{0, 0, 1, 1});
  core::Vector2 pos{1, 1};
  tweens.To([&] { return pos; }, [&](core::Vector2 v) { pos = v; }, core::Vector2{2, -2}, 1.0).SetRelative();
  std::vector<float> steps;
  // Value() has no getter: it starts from the given 10 and reports through the setter. Its 0.5 s
  // take two frames, so the list must hold 15 and 20 and nothing from the later frames.
  tweens.Value(10.0f, 20.0f, 0.5, [&](float v) { steps.push_back(v); }).SetEase(Ease::Linear);
  loop.RunFrames(2);
  EXPECT_EQ(count, 2);  // 2.5 rounds half to even
  EXPECT_EQ(money, 5e11);
  // Half way from the From colour {0, 0, 1, 1}, not from the colour the getter returns: blue falls
  // from 1 to 0.5 and alpha stays at 1.
  EXPECT_EQ(color, (core::Color{0.5f, 0.25f, 0.5f, 1}));
  loop.RunFrames(2);
  EXPECT_EQ(count, 5);
  EXPECT_EQ(money, 1e12);
  // Relative ends add to the value read at the start: {1, 1} + {2, -2}.
  EXPECT_EQ(pos, (core::Vector2{3, -1}));
  EXPECT_EQ(steps, (std::vector<float>{15, 20}));
}

TEST_F(TweenManagerTest, EndHooksReportHowATweenEndedAfterItsCallbacks) {
  // Indexed by the numeric value of TweenEnd, so the order must match the enum's.
  const char* names[] = {"completed", "killed", "owner gone"};
  auto hook = [&](std::string name) {
    return [this, name, &names](TweenEnd end) { record.Note(name + " " + names[static_cast<int>(end)])(); };
  };
  auto owner = std::make_shared<int>(0);
  float a = 0, b = 0, c = 0, d = 0, e = 0;
  auto completes = FloatTo(a, 1, 0.25).OnComplete(record.Note("a complete")).OnKill(record.Note("a kill"));
  auto killed = FloatTo(b, 1, 1.0);
  auto quiet = FloatTo(c, 1, 1.0);
  auto linked = FloatTo(d, 1, 1.0).SetLink(owner);
  auto removed = FloatTo(e, 1, 0.25);
  tweens.WhenEnds(completes, hook("a"));
  tweens.WhenEnds(killed, hook("b"));
  tweens.WhenEnds(quiet, hook("c"));
  tweens.WhenEnds(linked, hook("d"));
  // The id returned by WhenEnds identifies the hook. This tween still completes in frame 1, but
  // leaves no line.
  tweens.RemoveEndHook(removed, tweens.WhenEnds(removed, hook("e")));
  quiet.Complete(false);  // skips user callbacks, not hooks
  loop.RunFrames(1);
  killed.Kill();
  owner.reset();
  loop.RunFrames(1);
  // Within one tween the order is OnComplete, OnKill, then the hook, since KillNode notifies after
  // OnKill. A kill that follows completion still reports completed, as it does for both c and a.
  EXPECT_EQ(record.lines, (Lines{"c completed@0", "a complete@1", "a kill@1", "a completed@1", "b killed@1",
                                 "d owner gone@2"}));
  // A tween that has already ended takes no hook, and the id 0 says so.
  EXPECT_EQ(tweens.WhenEnds(killed, hook("again")), 0u);
}

// A round uses 50 plain tweens, one sequence and one child tween, 51 tweens against a capacity of
// 50. The first round may grow the pool by that one slot; the other four must get by with recycled
// ones.
TEST_F(TweenManagerTest, RecycledTweensKeepThePoolFromGrowing) {
  tweens.SetCapacity(50, 10);
  const int pool = tweens.PoolSize();
  EXPECT_EQ(pool, 60);
  std::vector<float> values(50);
  for (int round = 0; round < 5; ++round) {
    for (auto& v : values) FloatTo(v, 1, 0.25);
    auto seq = tweens.CreateSequence();
    seq.Append(FloatTo(values[0], 2, 0.25));
    // The tweens last one frame, so the second frame starts with all of them ended.
    loop.RunFrames(2);
  }
  EXPECT_EQ(tweens.PoolSize(), pool + 1);  // the sequence's child needs one more tween slot, once
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

// The tween gains 1 a frame: 8 over 2 s in 0.25 s frames. After three frames it is at 3, and the
// table tells what the fourth makes of a change. At the half-way point linear gives 4, InQuad 8 *
// 0.25 = 2 and the constant curve 8 * 0.75 = 6.
TEST_F(TweenManagerTest, ARunningTweenHonoursChangesMadeBetweenFramesAndByEarlierTweensOfTheSameUpdate) {
  // The tween has run a few frames, so its frames take the short step; each
  // change must still count from the next frame on, whether it is made
  // between frames or by the setter of a tween updated just before it.
  struct Case {
    const char* name;
    std::function<void(Tween&)> change;
    float value;  // after the frame following the change
    bool active;
  };
  auto gone = std::make_shared<int>(0);
  // Built from an owner that is then released, so the link is already dead when it is set and the
  // next update ends the tween without a write.
  const std::weak_ptr<const void> expired = gone;
  gone.reset();
  const Case cases[] = {
      {"nothing", [](Tween&) {}, 4, true},
      {"pause", [](Tween& t) { t.Pause(); }, 3, true},
      {"ease", [](Tween& t) { t.SetEase(Ease::InQuad); }, 2, true},
      {"curve", [](Tween& t) { t.SetEase([](float) { return 0.75f; }); }, 6, true},
      {"kill", [](Tween& t) { t.Kill(); }, 3, false},
      {"complete", [](Tween& t) { t.Complete(); }, 8, false},
      {"link to a dead owner", [&](Tween& t) { t.SetLink(expired); }, 3, false},
  };
  for (bool duringUpdate : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (duringUpdate ? ", from an earlier tween" : ", between frames"));
      testing::TestBed t(0.25);
      TweenManager& m = t.Tweens();
      float driver = 0;
      bool changeNow = false;
      // Declared before the driver because the driver's setter captures it by reference; it is
      // filled in below, before `changeNow` can be set.
      Tween tween;
      // Made first, so it is updated first.
      m.To([&] { return driver; },
           [&](float v) {
             driver = v;
             // Applied while the driver is being stepped, so the tween must notice it later in the
             // same update. The flag is then cleared to make the change just once.
             if (changeNow) c.change(tween);
             changeNow = false;
           },
           1.0f, 100.0);
      float value = 0;
      tween = m.To([&] { return value; }, [&](float v) { value = v; }, 8.0f, 2.0).SetEase(Ease::Linear);
      t.RunFrames(3);
      ASSERT_EQ(value, 3);
      if (duringUpdate) {
        changeNow = true;
      } else {
        c.change(tween);
      }
      t.RunFrames(1);
      EXPECT_EQ(value, c.value);
      EXPECT_EQ(tween.IsActive(), c.active);
    }
  }
}

// A tween linked to a live owner never takes the running tweens' short step:
// beside each tween below it runs the same animation through the general
// path, and both must write the same values, bit for bit and call by call,
// loop ends (one or several in a frame), yoyo turns and frames at time scale
// 0 included.
namespace reference {

// The setters hold references to these lists, so a Pair must not be moved or copied to another
// place once its tweens are built.
struct Pair {
  Tween lean, general;
  std::vector<std::string> leanWrites, generalWrites;
};

// Hexadecimal notation shows a double exactly, so equal text means equal bits for ordinary
// numbers, and even 0 and -0 differ, which == would miss.
std::string Bits(double v) {
  // The longest finite double takes 24 characters, such as -0x1.fffffffffffffp+1023, so the text
  // is not cut short.
  char text[32];
  std::snprintf(text, sizeof text, "%a", v);
  return text;
}
// Widening a float to double is exact, so no difference is lost.
std::string Bits(float v) { return Bits(static_cast<double>(v)); }
// Without this overload an int32_t would convert equally well to double and to float, and the call
// would be ambiguous.
std::string Bits(int32_t v) { return std::to_string(v); }
std::string Bits(core::Vector3 v) { return Bits(v.x) + " " + Bits(v.y) + " " + Bits(v.z); }
std::string Bits(core::Color c) { return Bits(c.r) + " " + Bits(c.g) + " " + Bits(c.b) + " " + Bits(c.a); }

/// `make(manager, setter)` builds the animation; the pair's second one is linked.
template <class T, class Make>
void Build(TweenManager& m, Pair& pair, T start, const std::shared_ptr<int>& owner, Make make) {
  auto one = [&](std::vector<std::string>& writes) {
    // Each tween animates a value of its own, shared by its getter and setter, which keep it alive
    // after this function returns. A common value would let one tween disturb the other's reading
    // of the start.
    auto value = std::make_shared<T>(start);
    return make(
        m, [value] { return *value; },
        [value, &writes](T v) {
          *value = v;
          writes.push_back(Bits(v));
        });
  };
  pair.lean = one(pair.leanWrites);
  pair.general = one(pair.generalWrites);
  // The link is the one difference between the two. The owner has to live as long as the frames
  // run, or this tween would end early.
  pair.general.SetLink(owner);
}

}  // namespace reference

TEST_F(TweenManagerTest, TheShortStepWritesWhatTheGeneralPathWrites) {
  using core::Color;
  using core::Vector3;
  using reference::Build;
  testing::TestBed bed(1.0 / 60);
  TweenManager& m = bed.Tweens();
  const auto owner = std::make_shared<int>(0);
  // Sized up front and not extended later: growth would move the pairs and leave the setters with
  // dangling references to their lists.
  std::vector<reference::Pair> pairs(8);
  Build(m, pairs[0], 0.0f, owner, [](TweenManager& tm, auto get, auto set) {
    return tm.To(get, set, 1.0f, 0.37).SetLoops(-1);
  });
  Build(m, pairs[1], 1.0, owner, [](TweenManager& tm, auto get, auto set) {
    return tm.To(get, set, 0.1, 0.29).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
  });
  Build(m, pairs[2], Vector3{1, 2, 3}, owner, [](TweenManager& tm, auto get, auto set) {
    return tm.To(get, set, Vector3{-4, 0.5f, 9}, 0.41).SetEase(Ease::InOutBack).SetLoops(5, LoopType::Yoyo);
  });
  Build(m, pairs[3], Vector3{350, 10, -170}, owner, [](TweenManager& tm, auto get, auto set) {
    return tm.Rotate(get, set, Vector3{10, 200, 170}, 0.33).SetEase(Ease::OutBounce).SetLoops(-1);
  });
  Build(m, pairs[4], 2.0f, owner, [](TweenManager& tm, auto get, auto set) {
    return tm.To(get, set, 3.0f, 0.23).SetEase(Ease::InExpo).SetRelative().SetDelay(0.05).SetLoops(4);
  });
  Build(m, pairs[5], int32_t{0}, owner, [](TweenManager& tm, auto get, auto set) {
    return tm.To(get, set, int32_t{1000}, 0.31).SetEase(Ease::OutCubic).SetLoops(-1, LoopType::Yoyo);
  });
  Build(m, pairs[6], Color{0, 0.2f, 0.4f, 1}, owner, [](TweenManager& tm, auto get, auto set) {
    return tm.To(get, set, Color{1, 0.7f, 0.1f, 0}, 0.19).SetEase(Ease::InOutSine).SetLoops(3);
  });
  Build(m, pairs[7], 0.0f, owner, [](TweenManager& tm, auto get, auto set) {
    // An empty lambda still makes a callable std::function, so the update has a callback to invoke
    // each frame although it does nothing.
    return tm.To(get, set, 5.0f, 0.5).SetEase(Ease::OutElastic).SetLoops(-1).OnUpdate([] {});
  });
  // Frames of every length: short, several loops at once, time standing still.
  const double deltas[] = {1.0 / 60, 1.0 / 30, 0.013, 0.2, 1.0 / 60, 0.7, 0.0051, 1.0 / 60, 0.1};
  for (int frame = 0; frame < 400; ++frame) {
    // The stops recur every 37 frames and the lengths every 9. With no common factor, they meet
    // different lengths: frame 5 would have been 0.7 s and frame 42 0.0051 s.
    bed.Clocks().SetTimeScale(frame % 37 == 5 || frame % 37 == 6 ? 0 : 1);
    bed.Tick(deltas[frame % std::size(deltas)]);
  }
  for (size_t k = 0; k < pairs.size(); ++k) {
    SCOPED_TRACE("case " + std::to_string(k));
    const auto& p = pairs[k];
    // Guards against two lists that agree because hardly anything was written. The shortest
    // animation here, three loops of 0.19 s, still passes 10.
    EXPECT_GT(p.leanWrites.size(), 10u);
    EXPECT_EQ(p.leanWrites, p.generalWrites);
    EXPECT_EQ(p.lean.IsActive(), p.general.IsActive());
    EXPECT_EQ(p.lean.CompletedLoops(), p.general.CompletedLoops());
    // Compared exactly, not within a tolerance: both paths must add up time in the same way, or
    // their phases would drift apart over many frames.
    EXPECT_EQ(p.lean.Elapsed(), p.general.Elapsed());
  }
}

TEST_F(TweenManagerTest, EveryEaseAndClockWritesInTheShortStepWhatTheGeneralPathWrites) {
  // The short step picks the ease's formula without its range checks and
  // the frame's delta by the tween's clock; an ease outside the enum never
  // takes it. Restart and yoyo loops, a delay, every clock.
  using reference::Build;
  testing::TestBed bed(1.0 / 60);
  TweenManager& m = bed.Tweens();
  const auto owner = std::make_shared<int>(0);
  const TimeKind clocks[] = {TimeKind::Scaled, TimeKind::Unscaled, TimeKind::Real};
  std::vector<int> eases;
  for (int e = 0; e < kEaseCount; ++e) eases.push_back(e);
  // Lies outside the enum, so both tweens of this pair take the general path and must still agree.
  eases.push_back(200);
  std::vector<reference::Pair> pairs(eases.size());
  for (size_t k = 0; k < eases.size(); ++k) {
    const auto ease = static_cast<Ease>(eases[k]);
    Build(m, pairs[k], 0.25f, owner, [&](TweenManager& tm, auto get, auto set) {
      // Each pair gets its own duration, so loop ends fall in different frames from one ease to
      // the next.
      return tm.To(get, set, 3.0f, 0.3 + 0.01 * static_cast<double>(k))
          .SetEase(ease)
          .SetLoops(-1, k % 2 == 1 ? LoopType::Yoyo : LoopType::Restart)
          .SetDelay(k % 4 == 0 ? 0.05 : 0)
          .SetUpdate(clocks[k % 3]);
    });
  }
  const double deltas[] = {1.0 / 60, 0.013, 1.0 / 30, 0.0051, 1.0 / 60, 0.21};
  for (int frame = 0; frame < 240; ++frame) {
    // One stop and one frame at 2.5 times speed in every 29. They affect the scaled clock's
    // tweens, so a step that took its delta from the wrong clock would show in the writes.
    bed.Clocks().SetTimeScale(frame % 29 == 3 ? 0 : frame % 29 == 4 ? 2.5 : 1);
    bed.Tick(deltas[frame % std::size(deltas)]);
  }
  for (size_t k = 0; k < pairs.size(); ++k) {
    SCOPED_TRACE("ease " + std::to_string(eases[k]));
    const auto& p = pairs[k];
    // Endless loops write in every frame after the delay, even when time stands still, so 240
    // frames give well over 100 writes.
    EXPECT_GT(p.leanWrites.size(), 100u);
    EXPECT_EQ(p.leanWrites, p.generalWrites);
    EXPECT_EQ(p.lean.CompletedLoops(), p.general.CompletedLoops());
    EXPECT_EQ(p.lean.Elapsed(), p.general.Elapsed());
  }
}

// Both tweens get the same change at the same write, made by their own setter in the middle of the
// step. The step has to look at the tween again afterwards: a paused or killed one must not go on
// to the next loop's start as if nothing had happened.
TEST_F(TweenManagerTest, ASetterThatChangesItsTweenAtALoopsEndIsHonouredAsByTheGeneralPath) {
  // The setter changes its own tween when it gets a loop's end value: the
  // first of the two writes a loop's end makes in one frame, or the last
  // loop's end before the completion.
  struct Case {
    const char* name;
    std::function<void(Tween&, std::vector<std::string>&)> change;
  };
  const Case cases[] = {
      {"pause", [](Tween& t, auto&) { t.Pause(); }},
      {"kill", [](Tween& t, auto&) { t.Kill(); }},
      {"complete", [](Tween& t, auto&) { t.Complete(); }},
      {"ease", [](Tween& t, auto&) { t.SetEase(Ease::InQuad); }},
      {"on update", [](Tween& t, auto& writes) { t.OnUpdate([&writes] { writes.push_back("update"); }); }},
      {"no auto-kill", [](Tween& t, auto&) { t.SetAutoKill(false); }},
      {"more loops", [](Tween& t, auto&) { t.SetLoops(6); }},
  };
  for (const auto& c : cases) {
    // CompletedLoops() still counts the loops before the one whose end is being written, so 1
    // means the second loop and 3 the fourth, the last. Both are odd because a yoyo's odd-numbered
    // loops, counted from 0, are the ones that come back to 0.
    for (const auto& typeAndLoop : {std::pair{LoopType::Restart, 1}, std::pair{LoopType::Yoyo, 1},
                                    std::pair{LoopType::Restart, 3}, std::pair{LoopType::Yoyo, 3}}) {
      // Plain locals: the lambdas below capture them, which clang 14 refuses for bindings.
      const LoopType type = typeAndLoop.first;
      const int atLoop = typeAndLoop.second;
      SCOPED_TRACE(std::string(c.name) + (type == LoopType::Yoyo ? ", yoyo" : ", restart") + ", loop " +
                   std::to_string(atLoop));
      testing::TestBed bed(0.1);
      TweenManager& m = bed.Tweens();
      const auto owner = std::make_shared<int>(0);
      reference::Pair pair;
      // The end value of each loop: 1 on the way out, 0 back from a yoyo.
      const double turn = type == LoopType::Yoyo ? 0.0 : 1.0;
      auto build = [&](Tween& tween, std::vector<std::string>& writes) {
        // Shared, so copies of the setter see one flag. It is raised before the change is made:
        // Complete() writes the end value again from inside the setter, and at loop 3 that write
        // would meet the same condition and call Complete() without end.
        auto changed = std::make_shared<bool>(false);
        tween = m.To([] { return 0.0; },
                     [&tween, &writes, &c, changed, turn, atLoop](double v) {
                       writes.push_back(reference::Bits(v));
                       if (v == turn && !*changed && tween.CompletedLoops() == atLoop) {
                         *changed = true;
                         c.change(tween, writes);
                       }
                     },
                     1.0, 0.25)
                    .SetEase(Ease::Linear)
                    .SetLoops(4, type)
                    .OnComplete([&writes] { writes.push_back("complete"); })
                    .OnKill([&writes] { writes.push_back("kill"); });
      };
      build(pair.lean, pair.leanWrites);
      build(pair.general, pair.generalWrites);
      pair.general.SetLink(owner);
      // Enough for the longest case: six loops of 0.25 s take 1.5 s, or 15 frames.
      for (int frame = 0; frame < 20; ++frame) {
        bed.RunFrames(1);
        // Compared in each frame, so a difference stops the test where it first appears and not at
        // the end of the run.
        ASSERT_EQ(pair.lean.IsActive(), pair.general.IsActive());
        ASSERT_EQ(pair.lean.IsPlaying(), pair.general.IsPlaying());
        ASSERT_EQ(pair.lean.CompletedLoops(), pair.general.CompletedLoops());
      }
      EXPECT_EQ(pair.leanWrites, pair.generalWrites);
      // Equal lists would mean little if no end value had been written, since the change is made
      // on such a write.
      EXPECT_NE(std::find(pair.leanWrites.begin(), pair.leanWrites.end(), reference::Bits(turn)),
                pair.leanWrites.end());
    }
  }
}

TEST_F(TweenManagerTest, CallbacksThatGrowThePoolLeaveTheRunningTweenIntact) {
  // The pool grows in the middle of this tween's step, from its setter and
  // from its OnUpdate, while the update still works on its slot.
  float value = 0;
  // Has its full size from the start, because the tweens keep pointers to its elements.
  std::vector<float> others(300);
  size_t made = 0;
  const auto makeMany = [&] {
    // Up to 100 tweens a call: frame 1 makes 200, from the setter and from OnUpdate, and the
    // setter in frame 2 makes the last 100. The limit on `made` turns later calls into no-ops.
    for (int k = 0; k < 100 && made < others.size(); ++k) FloatTo(others[made++], 1, 1.0);
  };
  int steps = 0;
  auto tween = tweens
                   .To([&] { return value; },
                       [&](float v) {
                         value = v;
                         makeMany();
                       },
                       4.0f, 1.0)
                   .SetEase(Ease::Linear)
                   .OnUpdate([&] {
                     ++steps;
                     makeMany();
                   })
                   .OnComplete(record.Note("complete"));
  loop.RunFrames(4);
  EXPECT_EQ(made, others.size());
  // The 300 tweens and the running one are alive together, so the pool must have grown during the
  // update.
  EXPECT_GT(tweens.PoolSize(), 300);
  EXPECT_EQ(value, 4);
  // The completing frame counts too, so four frames give four calls.
  EXPECT_EQ(steps, 4);
  EXPECT_EQ(record.lines, (Lines{"complete@4"}));
  EXPECT_FALSE(tween.IsActive());
  // The last tweens were made in frame 2 and take four frames from frame 3 on, so they end in
  // frame 6 of the 8 run.
  loop.RunFrames(4);
  EXPECT_EQ(others, std::vector<float>(others.size(), 1.0f));
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

}  // namespace
}  // namespace engine::tween
