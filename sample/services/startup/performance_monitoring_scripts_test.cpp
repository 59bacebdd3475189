// The two start-up marks of the performance SDK, woken in a scene.

#include "sample/services/startup/performance_monitoring_scripts.h"

#include <gtest/gtest.h>

#include "engine/scene/scene_builder.h"
#include "engine/testing/test_bed.h"

namespace SampleGame::Scripts::Startup {
namespace {

TEST(PerformanceMonitoringScripts, StartTheSdkAndEndTheApplicationStartupWhenTheyWake) {
  engine::testing::TestBed bed;
  auto performance = std::make_shared<engine::sdk::RecordingPerformanceMonitoring>();
  // Both components take their SDK from the binding made here. No frame is run before the first
  // checks, so both marks must be made during the load itself.
  bed.Load(
      [](engine::scene::SceneBuilder& b) {
        b.Object("PerformanceStart").AddComponent<PerformanceMonitoringStartScript>();
        b.Object("StartupEnd").AddComponent<PerformanceMonitoringEndAppStartupScript>();
      },
      [&](engine::di::Container& c) { c.Bind<engine::sdk::IPerformanceMonitoring>().FromInstance(performance); });
  EXPECT_EQ(performance->Starts(), std::vector<bool>{false}) << "integration testing off";
  // The expected value is a list holding one empty map, meaning one end without properties, not an
  // empty list.
  EXPECT_EQ(performance->AppStartupEnds(), (std::vector<std::map<std::string, std::string>>{{}}))
      << "once, without properties";
  // Further frames must not start the SDK again.
  bed.RunFrames(3);
  EXPECT_EQ(performance->Starts().size(), 1u);
}

}  // namespace
}  // namespace SampleGame::Scripts::Startup
