/*
 * Checks, through the bed's clocks, that overlapping named holds do not cancel one another.
 */
#include "board/state/time_scale_service.h"

#include <gtest/gtest.h>

#include "engine/testing/test_bed.h"

namespace Lettora::Scripts::Runtime::Proto {
namespace {

TEST(TimeScaleService, FastWhileAnyHolderHoldsAndNormalOnceTheLastReleases) {
  engine::testing::TestBed bed;
  // An empty owner makes this a non-owning pointer: the loop belongs to the bed, which is declared
  // first and so outlives the service.
  TimeScaleService service(std::shared_ptr<engine::core::FrameLoop>(std::shared_ptr<void>{}, &bed.Loop()));
  auto scale = [&] { return bed.Clocks().TimeScale(); };
  service.Hold("enter");
  service.Hold("skip");
  service.Hold("enter");  // holding twice is one hold
  EXPECT_EQ(scale(), 100.0);
  // The name was taken twice but is stored once, so a single release drops it and only skip
  // remains.
  service.Release("enter");
  EXPECT_EQ(scale(), 100.0) << "the other feature still holds";
  EXPECT_TRUE(service.IsHeld("skip"));
  service.Release("skip");
  EXPECT_EQ(scale(), 1.0);
  service.Release("skip");  // a second release changes nothing
  service.Release("never held");
  EXPECT_EQ(scale(), 1.0);
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Proto
