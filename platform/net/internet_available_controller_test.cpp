/*
 * Drives the controller frame by frame with a fake reachability, recording each value it notifies,
 * and checks the reachability helper and the system's own reader separately. A change to the fake
 * is seen at the next frame that runs, so tests set it first and then run frames.
 */
#include "platform/net/internet_available_controller.h"

#include <gtest/gtest.h>

#include "engine/core/clocks.h"
#include "engine/rx/scheduler.h"
#include "engine/rx/test_kit.h"
#include "engine/testing/test_bed.h"
#include "platform/net/network_reachability.h"

namespace Common::Web {
namespace {

class FakeReachability final : public INetworkReachability {
 public:
  NetworkReachability Reachability() const override {
    // Counts calls so that a test can tell whether the refresh still runs; `reads` is mutable
    // because this method is const.
    ++reads;
    return value;
  }
  NetworkReachability value = NetworkReachability::ReachableViaCarrierDataNetwork;
  mutable int reads = 0;
};

class InternetAvailableControllerTest : public ::testing::Test {
 protected:
  engine::testing::TestBed loop_;
  // Built on the same loop the tests advance, so RunFrames drives the controller's updates.
  std::shared_ptr<engine::rx::MainThreadScheduler> scheduler_ =
      std::make_shared<engine::rx::MainThreadScheduler>(loop_.Loop());
  std::shared_ptr<FakeReachability> reachability_ = std::make_shared<FakeReachability>();
  InternetAvailableController controller_{reachability_, scheduler_};
};

TEST_F(InternetAvailableControllerTest, FalseUntilTheFirstFrameThenOnlyChanges) {
  controller_.Initialize();
  // The recorder notes the current value on subscribing, which accounts for the leading false in
  // the lists below.
  engine::rx::testing::Recorder<bool> values(controller_.InternetAvailable());
  EXPECT_FALSE(controller_.InternetAvailable().Value()) << "even on a connected device";
  EXPECT_EQ(values.Values(), std::vector<bool>{false});
  loop_.RunFrames(1);
  EXPECT_EQ(values.Values(), (std::vector<bool>{false, true}));

  reachability_->value = NetworkReachability::ReachableViaLocalAreaNetwork;
  loop_.RunFrames(3);
  EXPECT_EQ(values.Count(), 2u) << "carrier data to local network is no change";

  reachability_->value = NetworkReachability::NotReachable;
  // The frame between the two assignments is needed: without it the controller would never sample
  // NotReachable, and neither change would be recorded.
  loop_.RunFrames(1);
  reachability_->value = NetworkReachability::ReachableViaLocalAreaNetwork;
  loop_.RunFrames(1);
  EXPECT_EQ(values.Values(), (std::vector<bool>{false, true, false, true}));
}

TEST_F(InternetAvailableControllerTest, DisposeEndsTheRefresh) {
  controller_.Initialize();
  loop_.RunFrames(2);
  // Taken after two live frames; an equal count five frames after Dispose() shows that polling has
  // stopped.
  const int reads = reachability_->reads;
  controller_.Dispose();
  loop_.RunFrames(5);
  EXPECT_EQ(reachability_->reads, reads);
}

TEST(InternetReachableHelper, CarrierDataIsInternetButNotWifi) {
  FakeReachability reachability;
  // Columns: the reachability, whether it counts as internet, whether it counts as wifi.
  const std::tuple<NetworkReachability, bool, bool> cases[] = {
      {NetworkReachability::NotReachable, false, false},
      {NetworkReachability::ReachableViaCarrierDataNetwork, true, false},
      {NetworkReachability::ReachableViaLocalAreaNetwork, true, true},
  };
  for (const auto& [value, internet, wifi] : cases) {
    reachability.value = value;
    EXPECT_EQ(InternetReachableHelper::IsInternetConnected(reachability), internet);
    EXPECT_EQ(InternetReachableHelper::IsWifiConnected(reachability), wifi);
  }
}

TEST(SystemNetworkReachability, AsksTheSystemAtMostOncePerSecond) {
  auto clock = std::make_shared<engine::core::FakeSystemClock>();
  SystemNetworkReachability reachability(clock);
  const NetworkReachability first = reachability.Reachability();
  // The fake clock has not moved, so this second read falls within the same second and must repeat
  // the first value.
  EXPECT_EQ(reachability.Reachability(), first);
  clock->AdvanceMs(1000);
  const NetworkReachability later = reachability.Reachability();
  // The result depends on the machine running the test, so it is only required to be one of the
  // three known values.
  EXPECT_TRUE(later == NetworkReachability::NotReachable || later == NetworkReachability::ReachableViaLocalAreaNetwork ||
              later == NetworkReachability::ReachableViaCarrierDataNetwork);
}

}  // namespace
}  // namespace Common::Web
