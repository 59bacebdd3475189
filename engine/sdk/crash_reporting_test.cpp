#include "engine/sdk/crash_reporting.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/sdk/contract_test_kit.h"

namespace engine::sdk {
namespace {

using testing::ContractTest;
using testing::Implementation;

class CrashReportingContract : public ContractTest<ICrashReporting> {};

TEST_P(CrashReportingContract, StartsTwiceAndReportsFromAnyThread) {
  sdk->Start();
  sdk->Start();  // a scene reload obtains the SDK again
  std::vector<std::thread> workers;
  for (int t = 0; t < 4; ++t) {
    workers.emplace_back([this, t] {
      for (int i = 0; i < 50; ++i) {
        sdk->Log("worker " + std::to_string(t));
        sdk->RecordException(std::runtime_error("test exception please ignore"));
      }
    });
  }
  for (auto& worker : workers) worker.join();
}

INSTANTIATE_TEST_SUITE_P(Sdk, CrashReportingContract,
                         ::testing::Values(Implementation<ICrashReporting>{
                             "Recording",
                             [](core::FrameLoop&) { return std::make_unique<RecordingCrashReporting>(); }}),
                         testing::ImplementationName{});

TEST(RecordingCrashReporting, SendsTheBreadcrumbsLoggedSinceThePreviousReportWithEachReport) {
  RecordingCrashReporting crash;
  EXPECT_FALSE(crash.Started());
  crash.Start();
  crash.Log("menu A");
  crash.Log("menu B");
  crash.RecordException(std::runtime_error("first"));
  crash.RecordException(std::logic_error("second"));
  crash.Log("after");

  EXPECT_TRUE(crash.Started());
  const auto reports = crash.Reports();
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0], (RecordingCrashReporting::Report{"first", {"menu A", "menu B"}}));
  EXPECT_EQ(reports[1], (RecordingCrashReporting::Report{"second", {}}));
  EXPECT_EQ(crash.PendingBreadcrumbs(), (std::vector<std::string>{"after"}));
}

TEST(RecordingCrashReporting, LosesNoReportFromConcurrentThreads) {
  RecordingCrashReporting crash;
  std::vector<std::thread> workers;
  for (int t = 0; t < 4; ++t) {
    workers.emplace_back([&crash] {
      for (int i = 0; i < 100; ++i) crash.RecordException(std::runtime_error("x"));
    });
  }
  for (auto& worker : workers) worker.join();
  EXPECT_EQ(crash.Reports().size(), 400u);
}

}  // namespace
}  // namespace engine::sdk
