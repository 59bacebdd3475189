/*
 * Checks performance monitoring through the interface and then the recording implementation's own
 * bookkeeping. The contract tests mostly show that calls are accepted in awkward orders and from
 * several threads, as the interface has no getters for what was recorded. The recording tests read
 * the history back to check how ends are matched to starts, that no entry is lost between threads,
 * and that long runs stay bounded.
 */
#include "engine/sdk/performance_monitoring.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/sdk/contract_test_kit.h"

namespace engine::sdk {
namespace {

using testing::ContractTest;
using testing::Implementation;

class PerformanceMonitoringContract : public ContractTest<IPerformanceMonitoring> {};

// There is nothing to compare through the interface, so the test passes when none of these calls
// fails, including a second end of the start-up.
TEST_P(PerformanceMonitoringContract, EndingAMomentThatIsNotRunningIsHarmless) {
  sdk->Start(false);
  sdk->EndMoment("Init_Crashlytics");  // never started
  sdk->StartMoment("Init_Adjust");
  sdk->EndMoment("Init_Adjust");
  sdk->EndMoment("Init_Adjust");  // ended already
  sdk->EndAppStartup();
  sdk->EndAppStartup({{"a", "b"}});
}

TEST_P(PerformanceMonitoringContract, TakesBreadcrumbsAndMessagesFromWorkerThreads) {
  std::vector<std::thread> workers;
  for (int t = 0; t < 4; ++t) {
    workers.emplace_back([this, t] {
      for (int i = 0; i < 100; ++i) {
        // Each worker has its own hundred numbers, so the texts do not repeat: worker 2 at step 50
        // leaves 250.
        sdk->AddBreadcrumb("[Q] - Deleted " + std::to_string(t * 100 + i));
        // True at steps 0 and 50, which makes two messages per worker and eight in all.
        if (i % 50 == 0) sdk->LogMessage("[Q] Cannot create folder", MonitoringSeverity::Error);
      }
    });
  }
  // The workers use the fixture's sdk, so they must finish before the test ends; destroying a
  // thread that was not joined would also terminate the program.
  for (auto& worker : workers) worker.join();
}

TEST_P(PerformanceMonitoringContract, KeepsOneDeviceIdForTheRun) {
  const std::string id = sdk->DeviceId();
  sdk->Start(false);
  bed.RunFrames(2);
  EXPECT_EQ(sdk->DeviceId(), id);
  EXPECT_FALSE(id.empty());
}

INSTANTIATE_TEST_SUITE_P(Sdk, PerformanceMonitoringContract,
                         ::testing::Values(Implementation<IPerformanceMonitoring>{
                             "Recording",
                             [](core::FrameLoop&) { return std::make_unique<RecordingPerformanceMonitoring>(); }}),
                         testing::ImplementationName{});

TEST(RecordingPerformanceMonitoring, MatchesEachEndToTheOldestRunningMomentOfItsName) {
  RecordingPerformanceMonitoring monitoring;
  monitoring.StartMoment("GamePlay_Setup_01");
  monitoring.StartMoment("Ads_InitAds");
  monitoring.StartMoment("GamePlay_Setup_01");
  monitoring.EndMoment("GamePlay_Setup_01");
  monitoring.EndMoment("Unknown");

  using Moment = RecordingPerformanceMonitoring::Moment;
  // The single end closes the first GamePlay_Setup_01 and leaves the third entry running, and the
  // unknown name changes nothing.
  EXPECT_EQ(monitoring.Moments(), (std::vector<Moment>{
                                      {"GamePlay_Setup_01", true}, {"Ads_InitAds", false}, {"GamePlay_Setup_01", false}}));
  EXPECT_EQ(monitoring.RunningMoments(), (std::vector<std::string>{"Ads_InitAds", "GamePlay_Setup_01"}));
}

TEST(RecordingPerformanceMonitoring, KeepsBreadcrumbsFromEveryThreadAndMessagesWithTheirSeverity) {
  RecordingPerformanceMonitoring monitoring;
  std::vector<std::thread> workers;
  for (int t = 0; t < 4; ++t) {
    workers.emplace_back([&monitoring] {
      for (int i = 0; i < 100; ++i) monitoring.AddBreadcrumb("crumb");
    });
  }
  for (auto& worker : workers) worker.join();
  monitoring.LogMessage("[Q] Cannot create folder", MonitoringSeverity::Error);

  // Four workers leave 100 each. The total stays below the 512 entries that are kept at least, so
  // a smaller count would mean a lost breadcrumb and not a trimmed one.
  EXPECT_EQ(monitoring.Breadcrumbs().size(), 400u);
  EXPECT_EQ(monitoring.Messages(), (std::vector<RecordingPerformanceMonitoring::Message>{
                                       {"[Q] Cannot create folder", MonitoringSeverity::Error}}));
}

TEST(RecordingPerformanceMonitoring, ALongRunKeepsOnlyTheNewestCalls) {
  RecordingPerformanceMonitoring monitoring;
  for (int level = 0; level < 20000; ++level) {
    const std::string n = std::to_string(level);
    monitoring.StartMoment("GamePlay_Setup_01");
    monitoring.EndMoment("GamePlay_Setup_01");
    monitoring.AddBreadcrumb("level " + n);
    monitoring.LogMessage("message " + n, MonitoringSeverity::Info);
    monitoring.SetSessionProperty("level", n, false);
  }
  // Each history received 20000 entries. The range leaves room for trimming in batches instead of
  // at each addition.
  for (const size_t kept : {monitoring.Moments().size(), monitoring.Breadcrumbs().size(),
                            monitoring.Messages().size(), monitoring.PropertyCalls().size()}) {
    EXPECT_GE(kept, 512u);
    EXPECT_LT(kept, 1024u);
  }
  EXPECT_EQ(monitoring.Breadcrumbs().back(), "level 19999");
  EXPECT_EQ(monitoring.Messages().back().text, "message 19999");
  // Each moment ended before the next began, so no running one is left over.
  EXPECT_TRUE(monitoring.RunningMoments().empty());
  // The current value does not depend on the trimmed call history: each pass overwrote the one
  // entry for this name.
  EXPECT_EQ(monitoring.SessionProperty("level")->value, "19999");
}

TEST(RecordingPerformanceMonitoring, RecordsStartsStartupEndsAndThePayerMark) {
  RecordingPerformanceMonitoring monitoring("device-7");
  monitoring.Start(false);
  monitoring.EndAppStartup();
  EXPECT_FALSE(monitoring.UserIsPayer());
  monitoring.SetUserAsPayer();
  EXPECT_TRUE(monitoring.UserIsPayer());
  EXPECT_EQ(monitoring.Starts(), (std::vector<bool>{false}));
  ASSERT_EQ(monitoring.AppStartupEnds().size(), 1u);
  // Ending the start-up without properties is still recorded, as an empty map.
  EXPECT_TRUE(monitoring.AppStartupEnds()[0].empty());
  EXPECT_EQ(monitoring.DeviceId(), "device-7");
}

}  // namespace
}  // namespace engine::sdk
