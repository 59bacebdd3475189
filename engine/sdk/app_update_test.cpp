/*
 * Tests the in-app update in two parts: a contract that holds for any IAppUpdate, and the preset
 * answers of RecordingAppUpdate. Callbacks store what they receive in locals of the test, and the
 * assertions follow once frames have run.
 */
#include "engine/sdk/app_update.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/sdk/contract_test_kit.h"

namespace engine::sdk {
namespace {

using testing::ContractTest;
using testing::Implementation;

class AppUpdateContract : public ContractTest<IAppUpdate> {};

TEST_P(AppUpdateContract, TheInfoRequestAnswersOnceLaterWithInformationOrAnError) {
  std::optional<AppUpdateInfoAnswer> answer;
  testing::ExpectOneLaterAnswer(bed, [&](auto answered) {
    sdk->RequestUpdateInfo([&answer, answered](const AppUpdateInfoAnswer& a) {
      answer = a;
      answered();
    });
  });
  ASSERT_TRUE(answer.has_value());
  // Absent information is acceptable only with an error code; an answer with neither would leave
  // the caller nothing to act on.
  EXPECT_TRUE(answer->info.has_value() || answer->errorCode != app_update_error::kNoError);
  EXPECT_GT(sdk->InstalledVersionCode(), 0);
}

TEST_P(AppUpdateContract, NoUpdateIsAllowedWithoutAnAvailableOne) {
  for (UpdateAvailability availability :
       {UpdateAvailability::Undetermined, UpdateAvailability::NotAvailable, UpdateAvailability::InProgressStartedByApp}) {
    // Both kinds are flagged as allowed, so only the availability can cause the refusal.
    const AppUpdateInfo info{availability, 200, true, true};
    EXPECT_FALSE(sdk->IsUpdateAllowed(info, {UpdateKind::Immediate, false}));
    EXPECT_FALSE(sdk->IsUpdateAllowed(info, {UpdateKind::Flexible, false}));
  }
}

INSTANTIATE_TEST_SUITE_P(Sdk, AppUpdateContract,
                         ::testing::Values(Implementation<IAppUpdate>{
                             "Recording",
                             [](core::FrameLoop& frames) { return std::make_unique<RecordingAppUpdate>(frames, 110); }}),
                         testing::ImplementationName{});

TEST(RecordingAppUpdate, AnswersInfoRequestsInTurnAndRepeatsTheLast) {
  engine::testing::TestBed bed;
  RecordingAppUpdate update(bed.Loop(), 110);
  const AppUpdateInfoAnswer inProgress{app_update_error::kNoError,
                                       AppUpdateInfo{UpdateAvailability::InProgressStartedByApp, 125, false, false}};
  const AppUpdateInfoAnswer available{app_update_error::kNoError,
                                      AppUpdateInfo{UpdateAvailability::Available, 125, true, true}};
  update.SetInfoAnswers({inProgress, available});
  std::vector<AppUpdateInfoAnswer> answers;
  // Three requests meet two answers: indices 0 and 1 take them in turn, and index 2 is held at the
  // last, which gives available again.
  for (int i = 0; i < 3; ++i) update.RequestUpdateInfo([&](const AppUpdateInfoAnswer& a) { answers.push_back(a); });
  bed.RunFrames(1);
  EXPECT_EQ(answers, (std::vector<AppUpdateInfoAnswer>{inProgress, available, available}));

  // An empty entry means the request is never answered, so ten frames pass in silence. It still
  // counts, which makes four requests in all.
  update.SetInfoAnswers({std::nullopt});
  bool answered = false;
  update.RequestUpdateInfo([&](const AppUpdateInfoAnswer&) { answered = true; });
  bed.RunFrames(10);
  EXPECT_FALSE(answered);
  EXPECT_EQ(update.InfoRequests(), 4u);
}

// The offer allows only a flexible update. The immediate start is therefore refused with
// kErrorUpdateNotAllowed, whatever its preset answer, while the flexible one gets the cancelled
// result set here in place of its default success.
TEST(RecordingAppUpdate, StartsOnlyAnAllowedUpdateAndAnswersItsKindsResult) {
  engine::testing::TestBed bed;
  RecordingAppUpdate update(bed.Loop(), 90);
  const AppUpdateInfo onlyFlexible{UpdateAvailability::Available, 125, false, true};
  update.SetFlowAnswer(UpdateKind::Flexible, AppUpdateFlowResult{false, app_update_error::kErrorUserCanceled});
  std::vector<AppUpdateFlowResult> results;
  auto keep = [&](const AppUpdateFlowResult& r) { results.push_back(r); };
  update.StartUpdate(onlyFlexible, {UpdateKind::Immediate, false}, keep);
  update.StartUpdate(onlyFlexible, {UpdateKind::Flexible, false}, keep);
  bed.RunFrames(1);
  // Both answers come in the same frame, in the order the updates were started.
  EXPECT_EQ(results, (std::vector<AppUpdateFlowResult>{{false, app_update_error::kErrorUpdateNotAllowed},
                                                       {false, app_update_error::kErrorUserCanceled}}));
  // The refused start is recorded as well, so two entries do not mean that two updates were
  // allowed.
  EXPECT_EQ(update.StartedUpdates().size(), 2u);
  EXPECT_EQ(update.InstalledVersionCode(), 90);
}

}  // namespace
}  // namespace engine::sdk
