/*
 * Checks how sequences place children in time, loop, nest, complete and get killed. Most tests
 * build a sequence, run the fixture's loop at 0.25 s a frame, then compare the values reached and
 * the recorder's lines, which tie each callback to its frame number and so fix both order and
 * timing. A sequence has to be built in full before its first frame, because later additions are
 * refused as misuse. One longer test runs pairs of identical sequences through two update paths
 * and demands equal logs.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tween_test_kit.h"

namespace engine::tween {
namespace {

using testkit::TweenTest;
using Lines = std::vector<std::string>;

class SequenceTest : public TweenTest {
 protected:
  /// A linear tween of `value` that notes its start and completion as "<name>+" and "<name>.".
  Tween Child(float& value, float end, double seconds, const std::string& name) {
    // The recorder adds the frame number to each note, so the child "a" completing in frame 2
    // leaves the line "a.@2".
    return FloatTo(value, end, seconds).SetEase(Ease::Linear).OnStart(record.Note(name + "+")).OnComplete(record.Note(name + "."));
  }
};

TEST_F(SequenceTest, AppendJoinInsertIntervalAndCallbacksPlaceChildrenInTime) {
  float a = 0, b = 0, c = 0, d = 0;
  auto seq = tweens.CreateSequence();
  seq.Append(Child(a, 1, 0.5, "a"))       // 0.0 .. 0.5
      .Join(Child(b, 1, 0.25, "b"))       // 0.0 .. 0.25
      .Append(Child(c, 1, 0.25, "c"))     // 0.5 .. 0.75
      .Insert(0.25, Child(d, 1, 0.25, "d"))  // 0.25 .. 0.5
      .AppendInterval(0.5)                // 0.75 .. 1.25
      .AppendCallback(record.Note("callback"))
      .OnStart(record.Note("seq+"))
      .OnComplete(record.Note("seq."));
  EXPECT_DOUBLE_EQ(seq.Duration(), 1.25);
  // Six frames are 1.5 s, one frame more than the 1.25 s sequence needs, which shows that nothing
  // more is recorded after the end.
  loop.RunFrames(6);
  // A child starts on the frame whose position reaches its start time.
  EXPECT_EQ(record.lines, (Lines{"seq+@1", "a+@1", "b+@1", "b.@1", "d+@1",  // 0.25
                                 "a.@2", "d.@2", "c+@2",                    // 0.5
                                 "c.@3",                                    // 0.75
                                 "callback@5", "seq.@5"}));                 // 1.25
  EXPECT_EQ((std::vector<float>{a, b, c, d}), (std::vector<float>{1, 1, 1, 1}));
  // A finished sequence is killed by default, which leaves its handle inactive.
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, AChildsDelayAndLoopsCountInTheTimeItTakes) {
  float a = 0, b = 0;
  auto seq = tweens.CreateSequence();
  seq.Append(Child(a, 1, 0.25, "a").SetDelay(0.25).SetLoops(2)).Append(Child(b, 1, 0.25, "b"));
  // The first child takes 0.25 delay + 2 * 0.25 = 0.75 s, and the second adds 0.25 s.
  EXPECT_DOUBLE_EQ(seq.Duration(), 1.0);
  std::vector<float> seen;
  for (int i = 0; i < 4; ++i) {
    loop.RunFrames(1);
    seen.push_back(a);
  }
  EXPECT_EQ(seen, (std::vector<float>{0, 0, 1, 1}));  // the second loop restarts at 0.5
  // The child's start is noted when its delay has run out, at 0.25 s, and its completion once,
  // after the last of its own loops, not after each.
  EXPECT_EQ(record.lines, (Lines{"a+@1", "a.@3", "b+@3", "b.@4"}));
}

TEST_F(SequenceTest, ChildrenReadTheirStartWhenReachedSoACallbackCanSetIt) {
  float alpha = 0.5f;
  auto seq = tweens.CreateSequence();
  seq.AppendCallback([&] { alpha = 0; }).Append(FloatTo(alpha, 1, 0.5).SetEase(Ease::Linear));
  loop.RunFrames(1);
  // The frame covers 0.25 s of the 0.5 s tween, so starting from 0 gives 0.5. Had the start been
  // read when the tween was created, the value here would be 0.75.
  EXPECT_EQ(alpha, 0.5f);  // from the 0 the callback set, not from 0.5
}

TEST_F(SequenceTest, ASequenceMadeInFrameNStartsInNPlusOneAndAnEmptyOneCompletesThen) {
  loop.RunFrames(1);
  tweens.CreateSequence().OnComplete(record.Note("empty."));
  // The sequence starts counting in frame 2, so its 0.5 s delay ends in frame 3 and the callback
  // at position 0 runs there.
  tweens.CreateSequence().AppendCallback(record.Note("callback")).SetDelay(0.5);
  loop.RunFrames(1);
  EXPECT_EQ(record.lines, (Lines{"empty.@2"}));
  loop.RunFrames(1);
  EXPECT_EQ(record.lines, (Lines{"empty.@2", "callback@3"}));
}

TEST_F(SequenceTest, LoopsRewindChildrenToTheirStartAndStartFiresOnce) {
  float x = 0;
  auto seq = tweens.CreateSequence();
  seq.AppendInterval(0.25)
      .Append(Child(x, 1, 0.25, "x"))
      .SetLoops(2)
      .OnStart(record.Note("seq+"))
      .OnComplete(record.Note("seq."));
  std::vector<float> seen;
  for (int i = 0; i < 4; ++i) {
    loop.RunFrames(1);
    seen.push_back(x);
  }
  // Frame 2 ends loop 1 (x reaches 1) and begins loop 2, whose leading
  // interval shows x at its start again.
  EXPECT_EQ(seen, (std::vector<float>{0, 0, 0, 1}));
  // The child's completion comes once per loop of the sequence, in frames 2 and 4, but its start
  // is noted in the first loop only. The sequence's own completion waits for the last loop.
  EXPECT_EQ(record.lines, (Lines{"seq+@1", "x+@1", "x.@2", "x.@4", "seq.@4"}));
}

TEST_F(SequenceTest, EveryLoopPlaysEachCallbackAndChildAgainInOrder) {
  float a = 0, b = 0;
  auto seq = tweens.CreateSequence();
  seq.AppendCallback(record.Note("cb"))
      .Append(FloatTo(a, 1, 0.5).SetEase(Ease::Linear))
      .Append(FloatTo(b, 1, 0.5).SetEase(Ease::Linear))
      .SetLoops(2);
  std::vector<std::pair<float, float>> seen;
  for (int i = 0; i < 8; ++i) {
    loop.RunFrames(1);
    seen.emplace_back(a, b);
  }
  // Frame 4 ends loop 1 (both children go back to their start) and begins
  // loop 2 at its callback and first child.
  const std::vector<std::pair<float, float>> expected = {{0.5f, 0}, {1, 0}, {1, 0.5f}, {0, 0},
                                                         {0.5f, 0}, {1, 0}, {1, 0.5f}, {1, 1}};
  // A loop boundary belongs to the next loop: frame 4 lands exactly on 1.0 s and already shows
  // loop 2's beginning. The last loop has no successor, so frame 8 keeps both end values.
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(record.lines, (Lines{"cb@1", "cb@4"}));
}

TEST_F(SequenceTest, AnEndlessShakeAtTimeScaleHundredKeepsItsPhase) {
  // Six linear steps of 0.1 s to -5, 0, 5, 0, -5, 0 degrees, looping without end.
  float angle = 0;
  auto seq = tweens.CreateSequence();
  for (float to : {-5.0f, 0.0f, 5.0f, 0.0f, -5.0f, 0.0f}) seq.Append(FloatTo(angle, to, 0.1).SetEase(Ease::Linear));
  seq.SetLoops(-1).OnKill(record.Note("kill"));
  loop.Clocks().SetTimeScale(100);
  loop.RunFrames(1);  // 25 s = 41 loops and 0.4 s: the fourth step's end
  EXPECT_EQ(seq.CompletedLoops(), 41);
  // Steps of 0.1 s have no exact binary form and 41 loops lie behind this position, so the angle
  // is compared with a tolerance.
  EXPECT_NEAR(angle, 0, 1e-4);
  loop.Clocks().SetTimeScale(0.2);
  loop.RunFrames(1);  // + 0.05 s: half way to -5
  EXPECT_NEAR(angle, -2.5f, 1e-4);
  seq.Kill(true);  // endless: killed where it is
  EXPECT_EQ(record.lines, (Lines{"kill@2"}));
  EXPECT_NEAR(angle, -2.5f, 1e-4);
}

TEST_F(SequenceTest, KillingASequenceKillsItsChildrenWhereTheyAre) {
  float a = 0, b = 0;
  auto first = Child(a, 1, 0.5, "a").OnKill(record.Note("a killed"));
  auto seq = tweens.CreateSequence();
  seq.Append(first).Append(Child(b, 1, 0.5, "b")).OnKill(record.Note("seq killed"));
  loop.RunFrames(1);
  EXPECT_TRUE(first.IsNested());
  seq.Kill();
  EXPECT_FALSE(first.IsActive());
  EXPECT_EQ(a, 0.5f);
  EXPECT_EQ(b, 0);
  // Children are killed before the sequence reports its own end. The first child was half way and
  // stays at 0.5; the second had not started, so it leaves no start line.
  EXPECT_EQ(record.lines, (Lines{"a+@1", "a killed@1", "seq killed@1"}));
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(SequenceTest, CompleteRunsTheRestInOrderOrSkipsInnerCallbacks) {
  for (bool withCallbacks : {true, false}) {
    SCOPED_TRACE(withCallbacks ? "with callbacks" : "without");
    record.lines.clear();
    float a = 0, b = 0;
    auto seq = tweens.CreateSequence();
    seq.Append(Child(a, 1, 0.5, "a"))
        .AppendCallback(record.Note("callback"))
        .Append(Child(b, 2, 0.5, "b"))
        .SetLoops(3)
        .OnComplete(record.Note("seq."));
    loop.RunFrames(1);
    // Drops the "a+" line of the frame just run, so that what follows holds only what Complete
    // itself causes.
    record.lines.clear();
    seq.Complete(withCallbacks);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    const std::string now = "@" + std::to_string(loop.Clocks().FrameCount());
    // Completing plays out the current pass once and does not replay the callbacks of the two
    // remaining loops. Without callbacks even the sequence's own OnComplete stays silent. The
    // frame number is read from the clock because both passes share one loop.
    EXPECT_EQ(record.lines, withCallbacks ? (Lines{"a." + now, "callback" + now, "b+" + now, "b." + now, "seq." + now})
                                          : Lines{});
    EXPECT_FALSE(seq.IsActive());
  }
}

TEST_F(SequenceTest, NestedSequencesStartWhenReachedAndEndWithTheirParent) {
  float a = 0, b = 0;
  auto inner = tweens.CreateSequence();
  inner.Append(Child(b, 1, 0.25, "b")).OnStart(record.Note("inner+")).OnComplete(record.Note("inner."));
  auto outer = tweens.CreateSequence();
  outer.Append(Child(a, 1, 0.5, "a")).Append(inner).OnComplete(record.Note("outer."));
  loop.RunFrames(4);
  // The inner sequence is reached at 0.5 s and announces itself before its first child. At 0.75 s
  // completion travels outwards: child, inner, outer.
  EXPECT_EQ(record.lines, (Lines{"a+@1", "a.@2", "inner+@2", "b+@2", "b.@3", "inner.@3", "outer.@3"}));
}

TEST_F(SequenceTest, AWholeSequenceRunsInOneFrameAtTimeScaleHundred) {
  float a = 0, b = 0;
  auto seq = tweens.CreateSequence();
  seq.Append(Child(a, 1, 1, "a")).AppendCallback(record.Note("callback")).Append(Child(b, 1, 1, "b"));
  loop.Clocks().SetTimeScale(100);
  // The frame covers 25 s, far more than the 2 s sequence. The items must still run one after
  // another, so the callback sees a finished and b not yet started.
  loop.RunFrames(1);
  EXPECT_EQ(record.lines, (Lines{"a+@1", "a.@1", "callback@1", "b+@1", "b.@1"}));
  EXPECT_FALSE(seq.IsActive());
}

// Misuse is a programming error: it throws at the call and changes nothing.
TEST_F(SequenceTest, MisuseThrowsAndChangesNothing) {
  float a = 0, b = 0;
  auto child = FloatTo(a, 1, 1.0);
  auto seq = tweens.CreateSequence();
  seq.Append(child);
  EXPECT_THROW(child.Kill(), std::logic_error);       // the sequence owns it
  EXPECT_THROW(child.SetDelay(1), std::logic_error);  // would shift the sequence's timing
  auto endless = FloatTo(b, 1, 1.0).SetLoops(-1);
  EXPECT_THROW(seq.Append(endless), std::logic_error);  // would never end
  auto other = tweens.CreateSequence();
  EXPECT_THROW(other.Append(child), std::logic_error);  // already in a sequence
  EXPECT_THROW(seq.Append(seq), std::logic_error);
  loop.RunFrames(1);
  EXPECT_THROW(seq.Append(FloatTo(b, 1, 1.0)), std::logic_error);  // after the start
  EXPECT_TRUE(child.IsActive());
  // The refused calls must leave the length at the one child's 1 s; a refusal that came after part
  // of the work would show here.
  EXPECT_DOUBLE_EQ(seq.Duration(), 1.0);
  EXPECT_FALSE(endless.IsNested());
}

std::string HexOf(double v) {
  // The %a format writes the exact binary value in hex, so two strings match only if the numbers
  // do, where rounded decimals could hide a small difference. The longest finite double needs 24
  // characters, which fits in 32.
  char text[32];
  std::snprintf(text, sizeof text, "%a", v);
  return text;
}

// A sequence linked to a live owner never takes the started sequences' short
// step: beside each sequence below its twin runs through the general path,
// and both must write the same values and call the same callbacks in the
// same order, also when a child's setter changes the sequence in mid-step.
TEST_F(SequenceTest, AStartedSequenceStepsAsTheGeneralPathDoes) {
  struct Case {
    const char* name;
    std::function<void(Sequence&)> change;
  };
  const Case cases[] = {
      {"nothing", [](Sequence&) {}},
      {"pause", [](Sequence& s) { s.Pause(); }},
      {"kill", [](Sequence& s) { s.Kill(); }},
      {"complete", [](Sequence& s) { s.Complete(); }},
      {"no auto-kill, complete", [](Sequence& s) { s.SetAutoKill(false).Complete(); }},
  };
  struct Twin {
    Sequence seq;
    Lines log;
  };
  // The uneven steps make frames land at varying places inside the items. The 0.21 s step is
  // longer than the first child's 0.2 s, so a single frame can cross from one item into the next.
  const double deltas[] = {1.0 / 60, 0.013, 1.0 / 30, 0.0051, 0.21};
  for (const auto& c : cases) {
    for (const TimeKind clock : {TimeKind::Scaled, TimeKind::Unscaled}) {
      SCOPED_TRACE(std::string(c.name) + (clock == TimeKind::Scaled ? ", scaled" : ", unscaled"));
      testing::TestBed bed(1.0 / 60);
      TweenManager& m = bed.Tweens();
      const auto owner = std::make_shared<int>(0);
      // The callbacks below hold references to each twin and its log. A fixed array never moves
      // its elements, so those references stay valid through all frames.
      Twin twins[2];
      for (Twin& twin : twins) {
        Lines& log = twin.log;
        auto a = std::make_shared<float>(0.0f);
        auto b = std::make_shared<core::Vector3>(core::Vector3{1, 2, 3});
        // The lambdas share ownership of these values, which therefore outlive this pass of the
        // loop for as long as the tweens hold the lambdas.
        auto writes = std::make_shared<int>(0);
        auto first = m.To([a] { return *a; },
                          [a, writes, &log, &twin, &c](float v) {
                            *a = v;
                            log.push_back(HexOf(v));
                            // Comparing with exactly 30 lets the change run at most once, from
                            // inside the setter, while the sequence is in the middle of its step.
                            if (++*writes == 30) c.change(twin.seq);
                          },
                          1.0f, 0.2);
        auto second = m.To([b] { return *b; },
                           [b, &log](core::Vector3 v) {
                             *b = v;
                             log.push_back(HexOf(v.x) + " " + HexOf(v.y) + " " + HexOf(v.z));
                           },
                           core::Vector3{-4, 0.5f, 9}, 0.15)
                          .SetEase(Ease::InOutSine)
                          .SetLoops(2, LoopType::Yoyo);
        twin.seq = m.CreateSequence();
        twin.seq.Append(first)
            .AppendCallback([&log] { log.push_back("callback"); })
            .Append(second)
            .SetLoops(4)
            .SetDelay(0.02)
            .SetUpdate(clock)
            .OnUpdate([&log] { log.push_back("update"); })
            .OnComplete([&log] { log.push_back("complete"); })
            .OnKill([&log] { log.push_back("kill"); });
      }
      // The owner stays alive to the end of the pass, so the link never ends the twin; it only
      // decides which path the twin takes. This is the sole difference between the two.
      twins[1].seq.SetLink(owner);
      for (int frame = 0; frame < 200; ++frame) {
        // Sets the time scale to 0 in frames 7, 30, 53 and so on, so that the comparison includes
        // frames in which scaled time stands still.
        bed.Clocks().SetTimeScale(frame % 23 == 7 ? 0 : 1);
        bed.Tick(deltas[frame % std::size(deltas)]);
        // Comparing in each frame stops at the first one where the two lifetimes part, rather than
        // only showing different logs at the end.
        ASSERT_EQ(twins[0].seq.IsActive(), twins[1].seq.IsActive());
      }
      // Two empty logs would also be equal, so this makes sure there was something to compare.
      EXPECT_GT(twins[0].log.size(), 30u);
      EXPECT_EQ(twins[0].log, twins[1].log);
      EXPECT_EQ(twins[0].seq.CompletedLoops(), twins[1].seq.CompletedLoops());
      EXPECT_EQ(twins[0].seq.Elapsed(), twins[1].seq.Elapsed());
    }
  }
}

// Inside the loop's callbacks the same misuse is logged and the animation goes on.
TEST_F(SequenceTest, MisuseInACallbackIsLoggedAndTheSequenceGoesOn) {
  core::ScopedLogCapture capture;
  float a = 0;
  auto seq = tweens.CreateSequence();
  seq.Append(FloatTo(a, 1, 1.0)).OnStart([&] { seq.AppendInterval(1); });
  loop.Advance(1.0);
  EXPECT_EQ(capture->Count(core::LogLevel::Exception), 1u);
  EXPECT_FLOAT_EQ(a, 1);
  // Had the interval been added, the sequence would last 2 s and still be active after this 1 s
  // advance.
  EXPECT_FALSE(seq.IsActive());
}

}  // namespace
}  // namespace engine::tween
