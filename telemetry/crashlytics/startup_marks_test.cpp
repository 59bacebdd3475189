// The start-up marks of the performance SDK and the crash reporter's tester,
// each carried by a scene.

#include <gtest/gtest.h>

#include "engine/scene/game_object.h"
#include "engine/scene/scene_builder.h"
#include "engine/testing/test_bed.h"
#include "telemetry/crashlytics/startup_marks.h"

namespace Crashlytics {
namespace {

// Both components get the same recorder from the container. The marks are checked before the test
// runs a frame, so they have to come from waking and not from an update.
TEST(StartupMarks, TheStartAndEndComponentsTellThePerformanceSdkWhenTheyWake) {
  engine::testing::TestBed bed;
  auto performance = std::make_shared<engine::sdk::RecordingPerformanceMonitoring>();
  bed.Load(
      [](engine::scene::SceneBuilder& b) {
        auto& canvas = b.AddCanvas("Marks");
        b.Ui("Start", canvas.GetGameObject()).AddComponent<Lettora::Scripts::Runtime::BrovikEmbrace::BrovikEmbraceSDKStartScript>();
        b.Ui("End", canvas.GetGameObject())
            .AddComponent<Lettora::Scripts::Runtime::BrovikEmbrace::BrovikEmbraceSDKEndAppStartupScript>();
      },
      [&](engine::di::Container& c) { c.Bind<engine::sdk::IPerformanceMonitoring>().FromInstance(performance); });
  EXPECT_EQ(performance->Starts(), std::vector<bool>{false}) << "integration testing off";
  // The outer list holds one empty map, which stands for one end mark without properties. An empty
  // outer list would mean that the end was never reported.
  EXPECT_EQ(performance->AppStartupEnds(), (std::vector<std::map<std::string, std::string>>{{}}));
  bed.RunFrames(3);
  EXPECT_EQ(performance->Starts().size(), 1u) << "once, on wake-up";
}

TEST(CrashlyticsTester, ReportsOnItsFirstFrameAndThenEverySixtyFirst) {
  engine::testing::TestBed bed;
  auto crash = std::make_shared<engine::sdk::RecordingCrashReporting>();
  bed.Load(
      [](engine::scene::SceneBuilder& b) {
        b.Ui("Tester", b.AddCanvas("Tests").GetGameObject()).AddComponent<CrashlyticsTester>();
      },
      [&](engine::di::Container& c) { c.Bind<engine::sdk::ICrashReporting>().FromInstance(crash); });
  // Each pair is the frames to run and the reports expected in total after them. Frame 1 finds the
  // counter at 0, reports and sets it to 60. The next 60 frames count it down to 0 in silence, so
  // frame 62 reports again, and then frame 123.
  for (auto [frames, reports] : std::vector<std::pair<int, size_t>>{{1, 1}, {60, 1}, {1, 2}, {60, 2}, {1, 3}}) {
    bed.RunFrames(frames);
    EXPECT_EQ(crash->Reports().size(), reports);
  }
  EXPECT_EQ(crash->Reports().back().message, "test exception please ignore");
}

}  // namespace
}  // namespace Crashlytics
