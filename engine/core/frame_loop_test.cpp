/*
 * Checks the frame loop and its clocks by running whole frames on a TestBed and comparing what the
 * callbacks recorded. The loop tests append strings or frame counts to a local vector, so order
 * and frame number show in one comparison. A callback stays registered only while its handle
 * lives, which is why handles that are not read again are still kept in named locals. The clock
 * tests drive the same kind of bed and compare scaled, unscaled and wall time.
 */
#include "engine/core/frame_loop.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/testing/test_bed.h"

namespace engine::core {
namespace {

using engine::testing::TestBed;
using engine::testing::TimeKind;

TEST(FrameLoop, RunsPhasesInOrderWithClocksStepBeforeDispatch) {
  TestBed t;
  auto& loop = t.Loop();
  std::vector<std::string> order;
  // Input runs before the clocks step and so still sees frame 0, while the dispatched work of the
  // same frame sees 1.
  auto in = loop.Add(Phase::Input, [&] { order.push_back("input@" + std::to_string(t.Clocks().FrameCount())); });
  auto up = loop.Add(Phase::Update, [&] { order.push_back("update"); });
  auto late = loop.Add(Phase::LateUpdate, [&] { order.push_back("late"); });
  auto end = loop.Add(Phase::EndOfFrame, [&] { order.push_back("end"); });
  auto draw = loop.Add(Phase::Draw, [&] { order.push_back("draw"); });
  loop.Post([&] { order.push_back("dispatch@" + std::to_string(t.Clocks().FrameCount())); });
  t.RunFrames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"input@0", "dispatch@1", "update", "late", "end", "draw"}));
}

TEST(FrameLoop, WorkPostedDuringDispatchOrUpdateRunsAtTheNextDispatch) {
  TestBed t;
  auto& loop = t.Loop();
  std::vector<int64_t> ranAt;
  // Runs in frame 1; the work it posts has to wait for frame 2 rather than extend the current
  // dispatch.
  loop.Post([&] {
    ranAt.push_back(t.Clocks().FrameCount());
    loop.Post([&] { ranAt.push_back(t.Clocks().FrameCount()); });
  });
  bool posted = false;
  auto up = loop.Add(Phase::Update, [&] {
    if (posted) return;
    posted = true;
    // The 100 marks entries from Update: posted in frame 1 after dispatch, this runs in frame 2
    // behind the nested post and records 102.
    loop.Post([&] { ranAt.push_back(100 + t.Clocks().FrameCount()); });
  });
  t.RunFrames(3);
  EXPECT_EQ(ranAt, (std::vector<int64_t>{1, 2, 102}));
}

TEST(FrameLoop, AddedCallbacksStartNextPassAndRemovedOnesStopAtOnce) {
  TestBed t;
  auto& loop = t.Loop();
  // The final count is taken relative to this, so callbacks the bed itself registers do not
  // matter.
  const size_t hostCallbacks = loop.CallbackCount(Phase::Update);
  std::vector<std::string> calls;
  FrameCallbackHandle second, added;
  auto first = loop.Add(Phase::Update, [&] {
    calls.push_back("first");
    second.Reset();  // removed before its turn in this pass
    if (!added.Active()) added = loop.Add(Phase::Update, [&] { calls.push_back("added"); });
  });
  second = loop.Add(Phase::Update, [&] { calls.push_back("second"); });
  t.RunFrames(2);
  // Pass 1 calls only first, since second is gone and added has to wait; pass 2 calls first and
  // added.
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "added"}));
  EXPECT_EQ(loop.CallbackCount(Phase::Update), hostCallbacks + 2);
}

TEST(FrameLoop, RunsLastUntilALaterCallbackOfItsPhaseIsAdded) {
  TestBed t;
  auto& loop = t.Loop();
  FrameCallbackHandle none;
  EXPECT_FALSE(loop.RunsLast(Phase::EndOfFrame, none));
  auto pass = loop.Add(Phase::EndOfFrame, [] {});
  auto other = loop.Add(Phase::Update, [] {});
  EXPECT_TRUE(loop.RunsLast(Phase::EndOfFrame, pass)) << "a callback of another phase does not count";
  EXPECT_FALSE(loop.RunsLast(Phase::Update, pass));
  auto later = loop.Add(Phase::EndOfFrame, [] {});
  EXPECT_FALSE(loop.RunsLast(Phase::EndOfFrame, pass));
  later.Reset();
  EXPECT_TRUE(loop.RunsLast(Phase::EndOfFrame, pass)) << "a removed later callback no longer counts";
  pass.Reset();
  EXPECT_FALSE(loop.RunsLast(Phase::EndOfFrame, pass));
}

TEST(FrameLoop, CallbackMayRemoveItself) {
  TestBed t;
  int runs = 0;
  FrameCallbackHandle self;
  self = t.Loop().Add(Phase::Update, [&] {
    ++runs;
    // Drops the registration while its own function is still executing, so three frames give one
    // run.
    self.Reset();
  });
  t.RunFrames(3);
  EXPECT_EQ(runs, 1);
}

TEST(FrameLoop, ExceptionIsLoggedAndTheLoopGoesOn) {
  // Constructed before the bed, so it covers the bed's whole life, destruction included.
  ScopedLogCapture capture;
  TestBed t;
  int after = 0;
  auto bad = t.Loop().Add(Phase::Update, [] { throw std::runtime_error("boom"); });
  auto good = t.Loop().Add(Phase::Update, [&] { ++after; });
  t.Loop().Post([] { throw std::out_of_range("posted"); });
  t.RunFrames(2);
  EXPECT_EQ(after, 2);
  // Dispatch comes before Update, so the posted exception is entry 0, followed by one boom for
  // each of the two frames.
  auto entries = capture->Entries();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].level, LogLevel::Exception);
  EXPECT_EQ(entries[0].message, "posted");
  EXPECT_EQ(entries[0].exceptionType, "std::out_of_range");
  EXPECT_EQ(entries[1].message, "boom");
}

TEST(FrameLoop, HandleOutlivingTheLoopIsHarmless) {
  // Lives outside the inner block, so the bed and its loop are destroyed first.
  FrameCallbackHandle handle;
  {
    TestBed t;
    handle = t.Loop().Add(Phase::Update, [] {});
    EXPECT_TRUE(handle.Active());
  }
  EXPECT_FALSE(handle.Active());
  handle.Reset();
}

// One row of the time-scale table; expectedScaled is timeScale times advanceUnscaled, as in 100 *
// 0.5 = 50.
struct ClockCase {
  double timeScale;
  double advanceUnscaled;
  double expectedScaled;
};

class ClocksTimeScale : public ::testing::TestWithParam<ClockCase> {};

TEST_P(ClocksTimeScale, ScaledTimeFollowsTheScaleUnscaledDoesNot) {
  const auto c = GetParam();
  TestBed t;
  t.Clocks().SetTimeScale(c.timeScale);
  const int64_t wallBefore = t.Clocks().UtcNowMs();
  t.Advance(c.advanceUnscaled, TimeKind::Unscaled);
  EXPECT_NEAR(t.Clocks().UnscaledTime(), c.advanceUnscaled, 1e-9);
  EXPECT_NEAR(t.Clocks().Time(), c.expectedScaled, 1e-6);
  EXPECT_NEAR(t.Clocks().DeltaTime(), t.Clocks().UnscaledDeltaTime() * c.timeScale, 1e-12);
  // Wall time is in whole milliseconds, hence the tolerance of 1.
  EXPECT_NEAR(static_cast<double>(t.Clocks().UtcNowMs() - wallBefore), c.advanceUnscaled * 1000, 1.0);
}

INSTANTIATE_TEST_SUITE_P(Scales, ClocksTimeScale,
                         ::testing::Values(ClockCase{1, 2.5, 2.5}, ClockCase{0, 3, 0}, ClockCase{100, 0.5, 50},
                                           ClockCase{0.5, 1, 0.5}),
                         [](const ::testing::TestParamInfo<ClockCase>& info) {
                           std::string name = "scale_" + std::to_string(info.param.timeScale);
                           // Test names may hold only letters, digits and underscores; the third
                           // case becomes scale_100_000000_2, and the index keeps names distinct.
                           for (char& c : name)
                             if (c == '.') c = '_';
                           return name + "_" + std::to_string(info.index);
                         });

TEST(Clocks, AdvanceScaledLandsExactlyAndRefusesScaleZero) {
  TestBed t;
  t.Clocks().SetTimeScale(100);
  t.Advance(10);
  EXPECT_NEAR(t.Clocks().Time(), 10, 1e-9);
  EXPECT_NEAR(t.Clocks().UnscaledTime(), 0.1, 1e-9);
  t.Clocks().SetTimeScale(0);
  // At scale 0 scaled time stands still, so the target is unreachable and the request must be
  // refused.
  EXPECT_THROW(t.Advance(1), std::logic_error);
}

TEST(Clocks, FrameCountAndLocalTimeFollowTheZone) {
  TestBed t;
  t.RunFrames(5);
  EXPECT_EQ(t.Clocks().FrameCount(), 5);
  t.Clocks().SetTimeZone(std::make_shared<FixedTimeZone>(2 * 3600 * 1000, "UTC+02:00"));
  // Two hours are 7,200,000 ms; the zone shifts local time only.
  EXPECT_EQ(t.Clocks().LocalNowMs() - t.Clocks().UtcNowMs(), 2 * 3600 * 1000);
}

}  // namespace
}  // namespace engine::core
