// The crash reporter's step on the real chain: started or not, the chain goes on.

#include <gtest/gtest.h>

#include "shared/startup/startup_test_kit.h"
#include "engine/sdk/analytics.h"
#include "engine/sdk/crash_reporting.h"
#include "telemetry/crashlytics/firebase_crashlytics_controller.h"

namespace Crashlytics {
namespace {

// Pairs a dependency status with the expected outcome, which serves both as the answer's Success
// and as whether the reporter started.
struct Row {
  engine::sdk::DependencyStatus status;
  bool success;
};

class FirebaseCrashlyticsTest : public ::testing::TestWithParam<Row> {};

TEST_P(FirebaseCrashlyticsTest, AnswersWhetherTheReporterStartedAndTheChainGoesOn) {
  std::shared_ptr<engine::sdk::RecordingAnalytics> analytics;
  auto crash = std::make_shared<engine::sdk::RecordingCrashReporting>();
  Startup::testkit::StartupBed s(
      [&](engine::di::Container& c, engine::testing::TestBed& bed) {
        // Created in here because it needs the bed's loop. The outer pointer lets the checks below
        // reach it.
        analytics = std::make_shared<engine::sdk::RecordingAnalytics>(bed.Loop());
        analytics->SetDependencyStatus(GetParam().status);
        c.Bind<engine::sdk::IAnalytics>().FromInstance(analytics);
        c.Bind<engine::sdk::ICrashReporting>().FromInstance(crash);
        Common::BindingExtensions::BindController<Startup::testkit::TrackingStandIn>(c);
        c.Install<FirebaseCrashlyticsInstaller>();
      },
      false);
  std::vector<bool> answers;
  // Subscribed before loading is reported done, so the answer is recorded as the chain runs.
  auto recording = s.container->Resolve<Common::IObservable<Startup::FirebaseCrashlyticsInitializedInfo>>()->Subscribe(
      [&](const Startup::FirebaseCrashlyticsInitializedInfo& info) { answers.push_back(info.Success); });
  s.menuStates->LoadingDone();
  // This is the check that the chain goes on: with Missing it must still complete within the
  // limit.
  ASSERT_TRUE(s.bed.RunUntil([&] { return s.Complete(); }, 300));
  // Comparing whole vectors also proves that there was exactly one answer.
  EXPECT_EQ(answers, std::vector<bool>{GetParam().success});
  EXPECT_EQ(crash->Started(), GetParam().success);
  EXPECT_EQ(analytics->DependencyChecks(), 1u);
  const auto errors = s.bed.Log().Messages(engine::core::LogLevel::Error);
  if (GetParam().success) {
    EXPECT_TRUE(errors.empty());
  } else {
    // A missing dependency is a status, not an exception, so just the plain message is logged,
    // without a "[Startup]" line.
    EXPECT_EQ(errors, std::vector<std::string>{"Firebase not initialize correctly"});
  }
}

// Names come from success alone, so another row with the same outcome would produce a duplicate
// test name.
INSTANTIATE_TEST_SUITE_P(Status, FirebaseCrashlyticsTest,
                         ::testing::Values(Row{engine::sdk::DependencyStatus::Available, true},
                                           Row{engine::sdk::DependencyStatus::Missing, false}),
                         [](const auto& info) { return info.param.success ? "Available" : "Missing"; });

}  // namespace
}  // namespace Crashlytics
