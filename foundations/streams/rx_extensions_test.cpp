/*
 * Pushes values by hand through subjects into the extension operators and compares what the
 * recorders collected. The timed cases share a fixture whose test loop moves the clocks, so a case
 * sets each interval itself through Advance. Recorders are built before the first push, because a
 * subject gives a later subscriber nothing it has already sent.
 */
#include "foundations/streams/rx_extensions.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "engine/rx/scheduler.h"
#include "engine/rx/subject.h"
#include "engine/rx/test_kit.h"
#include "engine/testing/test_bed.h"

namespace Common {
namespace {

using namespace std::chrono_literals;
using engine::rx::Unit;
using engine::rx::testing::Recorder;
using engine::testing::TestBed;
using engine::testing::TimeKind;

TEST(RxExtensions, WhereTrueAndWhereFalseSplitAFlagStream) {
  engine::rx::Subject<bool> flags;
  Recorder<bool> trues(RxExtensions::WhereTrue(flags));
  Recorder<bool> falses(RxExtensions::WhereFalse(flags));
  for (bool v : {true, false, true, false}) flags.OnNext(v);
  EXPECT_EQ(trues.Values(), (std::vector<bool>{true, true}));
  EXPECT_EQ(falses.Values(), (std::vector<bool>{false, false}));
}

/// The extensions that read a clock, on a test loop.
struct RxExtensionsTimed : ::testing::Test {
  // Declared before the scheduler, whose reference is initialised from it; members are built in
  // this order.
  TestBed loop;
  engine::rx::MainThreadScheduler& scheduler = loop.Rx();
  engine::rx::Subject<int> source;
};

TEST_F(RxExtensionsTimed, UnscaledOperatorsIgnoreTheTimeScale) {
  Recorder<int> delayed(RxExtensions::DelayUnscaled(source, 1s, scheduler));
  Recorder<int> throttled(RxExtensions::ThrottleUnscaled(source, 1s, scheduler));
  Recorder<int> first(RxExtensions::ThrottleFirstUnscaled(source, 1s, scheduler));
  // Scaled time now stands still, so whatever arrives during the unscaled advance below was timed
  // on the unscaled clock.
  loop.Clocks().SetTimeScale(0);
  loop.RunFrames(1);
  source.OnNext(1);
  source.OnNext(2);
  loop.Advance(1.1, TimeKind::Unscaled);
  // The advance of 1.1 s passes the 1 s span. Delay hands on both values, the throttle keeps the
  // last of the burst, 2, and the throttle-first keeps its opening value, 1.
  EXPECT_EQ(delayed.Values(), (std::vector<int>{1, 2}));
  EXPECT_EQ(throttled.Values(), (std::vector<int>{2}));
  EXPECT_EQ(first.Values(), (std::vector<int>{1}));
}

TEST_F(RxExtensionsTimed, QuickChainEmitsAtEveryValueOfALongEnoughChain) {
  Recorder<Unit> chains(RxExtensions::AsQuickChainObservable(source, 3, 0.5s, scheduler.Scaled()));
  auto at = [&](double seconds, int value) {
    loop.Advance(seconds);
    source.OnNext(value);
    return chains.Count();
  };
  EXPECT_EQ(at(0.1, 1), 0u);  // the first value counts 1
  EXPECT_EQ(at(0.4, 2), 0u);
  // The interval equals the span, which still counts as within it, so the count goes from 2 to 3.
  EXPECT_EQ(at(0.5, 3), 1u);  // third within the span: one unit
  EXPECT_EQ(at(0.2, 4), 2u);  // a fourth: another
  // 0.6 exceeds 0.5, so the count falls back to 1; the next two values raise it to 2 and 3, and
  // the unit comes with value 7.
  EXPECT_EQ(at(0.6, 5), 2u);  // a pause starts again at 1
  EXPECT_EQ(at(0.1, 6), 2u);
  EXPECT_EQ(at(0.1, 7), 3u);
}

TEST_F(RxExtensionsTimed, QuickChainCountsTheFirstValueAsOneAfterALongWait) {
  Recorder<Unit> chains(RxExtensions::AsQuickChainObservable(source, 2, 0.5s, scheduler.Scaled()));
  // The wait from subscription to the first value is longer than the span, so that value sets the
  // count to 1 through the restart branch. The second, 0.1 s later, reaches the chain length of 2.
  loop.Advance(2.0);
  source.OnNext(1);
  loop.Advance(0.1);
  source.OnNext(2);
  EXPECT_EQ(chains.Count(), 1u);
}

}  // namespace
}  // namespace Common
