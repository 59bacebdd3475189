/*
 * Tests the update check from the parsing of the version file up to the loop at load. The fixture
 * runs the real controller against a recording store and a local HTTP server, so thresholds travel
 * through a real request while offers and flow results are scripted. The load controller is tested
 * apart, with scripted check results, because only its timing, repetition and logging matter
 * there.
 */
#include "telemetry/update/app_update.h"

#include <gtest/gtest.h>

#include "engine/io/web_transport.h"
#include "engine/sdk/app_update.h"
#include "engine/testing/test_bed.h"
#include "platform/net/http_service.h"
#include "platform/net/test_server.h"
#include "telemetry/update/app_update_installer.h"

namespace Brovik::AppUpdate {
namespace app_update_test {

using engine::sdk::AppUpdateFlowResult;
using engine::sdk::AppUpdateInfo;
using engine::sdk::AppUpdateInfoAnswer;
using engine::sdk::UpdateAvailability;
using engine::sdk::UpdateKind;

// Covers both line orders, an ignored third line, blanks with a carriage return, signs, and the
// single line that leaves the minimum at 0. One bad line voids the whole file: "100\n12x" gives
// nothing, although its first line is a number.
TEST(AppUpdateVersionFile, TheSmallerCodeIsTheMinimumAndABadLineIsNoFile) {
  struct Case {
    const char* body;
    std::optional<VersionCodes> codes;
  };
  const std::vector<Case> cases = {
      {"100\n120", VersionCodes{100, 120}}, {"120\n100\nignored", VersionCodes{100, 120}},
      {" 120 \r\n", VersionCodes{0, 120}},  {"120", VersionCodes{0, 120}},
      {"-5\n+7", VersionCodes{-5, 7}},      {"abc", std::nullopt},
      {"100\n12x", std::nullopt},           {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(AppUpdateHelper::ParseVersionFile(c.body), c.codes) << c.body;
}

struct UpdateFixture : ::testing::Test {
  // Declared first and so destroyed last: the transport and the store below are built on its loop.
  engine::testing::TestBed bed;
  platform_net_testing::TestServer server;
  std::shared_ptr<engine::io::WebTransport> transport = std::make_shared<engine::io::WebTransport>(bed.Loop());
  std::shared_ptr<Common::Net::Http::Services::HttpService> http =
      std::make_shared<Common::Net::Http::Services::HttpService>(transport);
  std::shared_ptr<engine::sdk::RecordingAppUpdate> store = std::make_shared<engine::sdk::RecordingAppUpdate>(bed.Loop());

  // The controller lives only for this call, so the loop is run until the task completes and the
  // result is read before both are destroyed.
  UpdateResponse Check(const std::string& url) {
    AppUpdateController controller(store, http, url);
    auto task = controller.AppUpdateCheck();
    EXPECT_TRUE(bed.RunUntil([&] { return task.IsCompleted(); }, 3000));
    return task.Result();
  }
  // An offer with store code 0, which is what lets AppUpdateCheck go on to TryUpdate. The two
  // flags say which flows the store permits.
  static AppUpdateInfoAnswer Offer(int available, bool immediate = true, bool flexible = true) {
    return {0, AppUpdateInfo{UpdateAvailability::Available, available, immediate, flexible}};
  }
};

// Each row fixes the file, the installed version and the offer, then expects both the response and
// the flows that were started. The second part matters where a response alone would not show which
// flow ran: the fallback row expects 8 | 32 = 40 from a flexible flow.
TEST_F(UpdateFixture, TheVersionFileAndTheOfferChooseTheFlow) {
  const int M = UpdateType::MinimumUpdateAvailable, T = UpdateType::TargetUpdateAvailable, E = UpdateType::Error;
  struct Case {
    const char* name;
    const char* file;
    int installed;
    AppUpdateInfoAnswer offer;
    UpdateResponse expected;
    std::vector<UpdateKind> started;
  };
  // In the row with the single line "120" the minimum is 0, so installed 110 is only below the
  // target and the update is recommended. In the row with "abc" the thresholds become (0, 0), so
  // installed 90 counts as up to date.
  const std::vector<Case> cases = {
      {"recommended", "100\n120", 110, Offer(125), {T | UpdateType::DownloadComplete, AppUpdateError::NoError},
       {UpdateKind::Flexible}},
      {"the lines in either order", "120\n100", 110, Offer(125), {T | UpdateType::DownloadComplete, AppUpdateError::NoError},
       {UpdateKind::Flexible}},
      {"one line is only a target", "120", 110, Offer(125), {T | UpdateType::DownloadComplete, AppUpdateError::NoError},
       {UpdateKind::Flexible}},
      {"mandatory, cancelled", "100\n120", 90, Offer(125), {M | E, AppUpdateError::ErrorUserCanceled}, {UpdateKind::Immediate}},
      {"mandatory falls back to the flexible flow", "100\n120", 90, Offer(125, false, true),
       {M | UpdateType::DownloadComplete, AppUpdateError::NoError}, {UpdateKind::Flexible}},
      {"neither flow allowed", "100\n120", 90, Offer(125, false, false), {M | E, AppUpdateError::NoErrorPartiallyAllowed}, {}},
      {"up to date", "100\n120", 120, Offer(125), {UpdateType::NoUpdateAvailable, AppUpdateError::NoError}, {}},
      {"the offer is below the minimum", "100\n120", 90, Offer(95), {UpdateType::NoUpdateAvailable, AppUpdateError::NoError}, {}},
      {"a bad file proposes nothing", "abc", 90, Offer(125), {UpdateType::NoUpdateAvailable, AppUpdateError::NoError}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.Respond("/com.velmora.game", platform_net_testing::Answer{200, c.file, "text/plain"});
    // A new store for each row sets the installed version and starts with an empty list of started
    // updates.
    store = std::make_shared<engine::sdk::RecordingAppUpdate>(bed.Loop(), c.installed);
    store->SetInfoAnswers({c.offer});
    // The immediate flow is scripted as cancelled, code 10, and the flexible one as done, so the
    // response also tells which of them answered.
    store->SetFlowAnswer(UpdateKind::Immediate, AppUpdateFlowResult{false, 10});
    store->SetFlowAnswer(UpdateKind::Flexible, AppUpdateFlowResult{true, 0});
    EXPECT_EQ(Check(server.Url("/com.velmora.game")), c.expected);
    std::vector<UpdateKind> started;
    for (const auto& options : store->StartedUpdates()) started.push_back(options.kind);
    EXPECT_EQ(started, c.started);
  }
}

// The first two checks use a valid address and still must not request the file, since
// AppUpdateCheck returns before that step when the store has no update or no info.
TEST_F(UpdateFixture, WithoutAnOfferOrAHostTheVersionFileIsNotAsked) {
  store->SetInfoAnswers({AppUpdateInfoAnswer{0, AppUpdateInfo{UpdateAvailability::NotAvailable, 0, false, false}}});
  EXPECT_EQ(Check(server.Url("/com.velmora.game")), (UpdateResponse{UpdateType::NoUpdateAvailable, AppUpdateError::NoError}));
  store->SetInfoAnswers({AppUpdateInfoAnswer{3, std::nullopt}});
  EXPECT_EQ(Check(server.Url("/com.velmora.game")), (UpdateResponse{UpdateType::Error, AppUpdateError::ErrorApiNotAvailable}));
  // Counted before the later checks, which pass an empty address and so could not reach the server
  // in any case.
  EXPECT_EQ(server.Count("/com.velmora.game"), 0u);
  store->SetInfoAnswers({Offer(125)});
  EXPECT_EQ(Check(""), (UpdateResponse{UpdateType::NoUpdateAvailable, AppUpdateError::NoError})) << "no host: (0, 0)";
  // Code 99 comes with a valid offer, so it is converted only after the priority is known; the
  // exception from Convert then becomes Error with ErrorUnknown.
  store->SetInfoAnswers({AppUpdateInfoAnswer{99, AppUpdateInfo{UpdateAvailability::Available, 125, true, true}}});
  EXPECT_EQ(Check(""), (UpdateResponse{UpdateType::Error, AppUpdateError::ErrorUnknown})) << "an unknown store code";
}

/// Answers each check from a list, the last repeated.
struct ScriptedChecks final : IAppUpdateController {
  // Must hold at least one answer, because the index below is limited to size() - 1.
  std::vector<UpdateResponse> answers;
  size_t checks = 0;
  engine::tasks::Task<UpdateResponse> AppUpdateCheck() override {
    // The counter goes on rising past the end of the list, so a test can tell how often it was
    // asked even when the last answer repeats.
    const size_t i = std::min(checks++, answers.size() - 1);
    co_return answers[i];
  }
  void Dispose() override {}
};

// Two cancelled mandatory updates must each be asked for again, and the cancelled recommended one
// must end the loop. That gives three checks, two looping messages and one ordinary error.
TEST(AppUpdateAtLoad, AskesAgainForACancelledMandatoryUpdateAndLogsOtherErrors) {
  engine::testing::TestBed bed;
  auto checks = std::make_shared<ScriptedChecks>();
  const int M = UpdateType::MinimumUpdateAvailable, E = UpdateType::Error;
  checks->answers = {{M | E, AppUpdateError::ErrorUserCanceled},
                     {M | E, AppUpdateError::ErrorUserCanceled},
                     {UpdateType::TargetUpdateAvailable | E, AppUpdateError::ErrorUserCanceled}};
  Lettora::Scripts::Runtime::Update::AppUpdateAtLoadController controller(checks);
  auto& log = bed.Log();
  controller.Initialize();
  // Stops just short of the 0.2 s delay; the next step brings the total to 0.24 s and passes it.
  bed.Advance(0.19);
  EXPECT_EQ(checks->checks, 0u) << "the check waits 0.2 s";
  bed.Advance(0.05);
  // The scripted checks finish without waiting, so the three passes of the loop run within the
  // same advance.
  EXPECT_EQ(checks->checks, 3u);
  const auto errors = log.Messages(engine::core::LogLevel::Error);
  EXPECT_EQ(std::count(errors.begin(), errors.end(), "Cannot cancel a mandatory update, looping"), 2);
  EXPECT_EQ(std::count(errors.begin(), errors.end(), "AppUpdateCheck error ErrorUserCanceled"), 1);
  controller.Dispose();
}

}  // namespace app_update_test
}  // namespace Brovik::AppUpdate
