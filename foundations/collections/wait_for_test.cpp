/*
 * These tests check that the wait objects are shared and reusable. The first compares addresses to
 * show that equal durations give the same object; the others run small coroutines on a test world
 * and record the time or frame at which each await ends.
 */
#include "foundations/collections/wait_for.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/tasks/task.h"
#include "engine/tasks/test_support.h"

namespace Common {
namespace {

using engine::testing::TestBed;

TEST(WaitFor, SecondsReturnsOneObjectPerDuration) {
  const TimedWait& half = WaitFor::Seconds(0.5f);
  EXPECT_EQ(&WaitFor::Seconds(0.5f), &half);
  EXPECT_NE(&WaitFor::Seconds(0.25f), &half);
  EXPECT_EQ(&WaitFor::Seconds(0.1f), &WaitFor::Seconds(static_cast<float>(0.1)));  // equal as 32-bit floats
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // NaN differs from itself under ==, so this passes only because the cache's equality and hash
  // treat all NaNs as one key.
  EXPECT_EQ(&WaitFor::Seconds(nan), &WaitFor::Seconds(nan));
  EXPECT_EQ(half.Seconds(), 0.5f);

  for (int i = 0; i < 500; ++i) (void)WaitFor::Seconds(1000.0f + static_cast<float>(i));  // past the first capacity
  // `half` was obtained before 500 more durations went in; map elements keep their address when
  // the table grows, so the reference still matches.
  EXPECT_EQ(&WaitFor::Seconds(0.5f), &half);
  EXPECT_EQ(&WaitFor::EndOfFrame(), &WaitFor::EndOfFrame());
  EXPECT_EQ(&WaitFor::FixedStep(), &WaitFor::FixedStep());
}

// The parameters are references kept by the suspended coroutine, so the vector and the clocks must
// outlive the task.
engine::tasks::Task<> WaitTwice(const TimedWait& wait, std::vector<double>& endedAt, const engine::core::Clocks& clocks) {
  co_await wait;
  endedAt.push_back(clocks.Time());
  co_await wait;
  endedAt.push_back(clocks.Time());
}

TEST(WaitFor, OneCachedObjectServesManyWaitsOnScaledTime) {
  TestBed world;
  std::vector<double> a, b;
  auto first = WaitTwice(WaitFor::Seconds(0.5f), a, world.Clocks());
  auto second = WaitTwice(WaitFor::Seconds(0.5f), b, world.Clocks());
  world.Advance(0.5);
  world.RunFrames(1);
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(b.size(), 1u);
  world.Clocks().SetTimeScale(0);
  world.Advance(1.0, engine::testing::TimeKind::Unscaled);
  EXPECT_EQ(a.size(), 1u);  // scaled time stands still
  world.Clocks().SetTimeScale(1);
  // The second wait needs another 0.5 of scaled time. The unscaled second added none at scale 0,
  // so this 0.6 is what ends it.
  world.Advance(0.6);
  EXPECT_EQ(a.size(), 2u);
  EXPECT_EQ(b.size(), 2u);
  EXPECT_TRUE(first.IsCompleted());
  EXPECT_TRUE(second.IsCompleted());
}

template <class Wait>
engine::tasks::Task<> AwaitTwice(const Wait& wait, std::vector<int64_t>& frames, const engine::core::Clocks& clocks) {
  co_await wait;
  frames.push_back(clocks.FrameCount());
  co_await wait;
  frames.push_back(clocks.FrameCount());
}

TEST(WaitFor, EndOfFrameAndFixedStepStartAFreshWaitAtEachAwait) {
  TestBed world;
  std::vector<int64_t> endOfFrame, fixedStep;
  auto a = AwaitTwice(WaitFor::EndOfFrame(), endOfFrame, world.Clocks());
  auto b = AwaitTwice(WaitFor::FixedStep(), fixedStep, world.Clocks());
  // Each task has only two awaits, so the third frame adds no entry.
  world.RunFrames(3);
  EXPECT_EQ(endOfFrame, (std::vector<int64_t>{1, 2}));  // begun in EndOfFrame: the next one
  EXPECT_EQ(fixedStep, (std::vector<int64_t>{1, 2}));   // begun in Update: the next frame's
}

}  // namespace
}  // namespace Common
