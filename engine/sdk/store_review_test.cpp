#include "engine/sdk/store_review.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/sdk/contract_test_kit.h"
#include "engine/core/log.h"
#include "engine/sdk/share_sheet.h"

namespace engine::sdk {
namespace {

using testing::ContractTest;
using testing::Implementation;

class StoreReviewContract : public ContractTest<IStoreReview> {};

TEST_P(StoreReviewContract, BothStepsAnswerOnceLaterAndASuccessfulRequestCarriesItsInformation) {
  std::optional<ReviewFlowRequest> request;
  testing::ExpectOneLaterAnswer(bed, [&](auto answered) {
    sdk->RequestReviewFlow([&request, answered](const ReviewFlowRequest& r) {
      request = r;
      answered();
    });
  });
  ASSERT_TRUE(request.has_value());
  // Holds both ways: a success must carry information and a failure must not.
  EXPECT_EQ(request->info.has_value(), request->error == ReviewError::None);
  // An implementation whose request fails has nothing to launch with, so its test ends here
  // without a failure.
  if (!request->info) return;
  testing::ExpectOneLaterAnswer(
      bed, [&](auto answered) { sdk->LaunchReviewFlow(*request->info, [answered](ReviewError) { answered(); }); });
}

TEST_P(StoreReviewContract, ARequestOfADestroyedClientNeverAnswers) {
  testing::ExpectNoAnswerAfterDestruction<IStoreReview>(bed, sdk, [](IStoreReview& review, auto answered) {
    review.RequestReviewFlow([answered](const ReviewFlowRequest&) { answered(); });
  });
}

INSTANTIATE_TEST_SUITE_P(Sdk, StoreReviewContract,
                         ::testing::Values(Implementation<IStoreReview>{
                             "Recording",
                             [](core::FrameLoop& frames) { return std::make_unique<RecordingStoreReview>(frames); }}),
                         testing::ImplementationName{});

TEST(RecordingStoreReview, AnswersEachStepAsSet) {
  engine::testing::TestBed bed;
  RecordingStoreReview review(bed.Loop());
  review.SetRequestAnswer(ReviewError::StoreNotFound);
  std::optional<ReviewFlowRequest> failed;
  review.RequestReviewFlow([&](const ReviewFlowRequest& r) { failed = r; });
  // The first request took its answer when it was made, so this changes only the next one, though
  // neither has been delivered yet.
  review.SetRequestAnswer(ReviewError::None);
  review.SetLaunchAnswer(ReviewError::InternalError);
  std::optional<ReviewFlowRequest> ok;
  review.RequestReviewFlow([&](const ReviewFlowRequest& r) { ok = r; });
  bed.RunFrames(1);
  // Guards the dereferences of `failed`, `ok` and `ok->info` below.
  ASSERT_TRUE(failed && ok && ok->info);
  EXPECT_EQ(failed->error, ReviewError::StoreNotFound);
  EXPECT_FALSE(failed->info.has_value());

  std::optional<ReviewError> launched;
  review.LaunchReviewFlow(*ok->info, [&](ReviewError e) { launched = e; });
  // The launch above already holds InternalError, so only the next one goes unanswered.
  review.SetLaunchAnswer(std::nullopt);
  bool silentAnswered = false;
  review.LaunchReviewFlow(*ok->info, [&](ReviewError) { silentAnswered = true; });
  bed.RunFrames(10);
  EXPECT_EQ(launched, ReviewError::InternalError);
  EXPECT_FALSE(silentAnswered);
  // Both launches are listed, the unanswered one included. Their token is "review-2", since the
  // failed request took number 1.
  EXPECT_EQ(review.Launches(), (std::vector<ReviewInfo>{*ok->info, *ok->info}));
}

TEST(RecordingShareSheet, KeepsCopiesOfEveryRequestInOrder) {
  RecordingShareSheet sheet;
  {
    // `text` and the temporary request are gone before the checks, so these read the sheet's own
    // copy.
    std::string text = "Join me on Velmora, my new favorite game!\nhttps://example.test/share";
    sheet.Share({"Let's play Velmora !", text});
  }
  // An empty request is kept like any other and not skipped.
  sheet.Share({"", ""});
  ASSERT_EQ(sheet.Requests().size(), 2u);
  EXPECT_EQ(sheet.Requests()[0].text, "Join me on Velmora, my new favorite game!\nhttps://example.test/share");
  EXPECT_EQ(sheet.Requests()[1], (ShareRequest{"", ""}));
}

// Stands for a platform that refuses the text, a case MemoryClipboard can't produce because its
// SetText returns true for any text.
class RefusingClipboard final : public IClipboard {
 public:
  bool SetText(const std::string&) override { return false; }
  std::string GetText() const override { return {}; }
};

TEST(ClipboardShareSheet, CopiesTheTextWithOneLineOrSaysTheCopyFailed) {
  auto clipboard = std::make_shared<MemoryClipboard>();
  ClipboardShareSheet sheet(clipboard);
  {
    // The capture must start before Share, which logs during the call.
    core::ScopedLogCapture log;
    sheet.Share({"Let's play Velmora !", "Join me!\nhttps://example.test/share?a=1&b=\"2\""});
    // Comparing the whole list shows there was exactly one Info line and that the shared text
    // isn't in it.
    EXPECT_EQ(log->Messages(core::LogLevel::Info), (std::vector<std::string>{"Copied the share text to the clipboard"}));
  }
  EXPECT_EQ(clipboard->GetText(), "Join me!\nhttps://example.test/share?a=1&b=\"2\"");
  core::ScopedLogCapture log;
  ClipboardShareSheet(std::make_shared<RefusingClipboard>()).Share({"s", "t"});
  EXPECT_EQ(log->Messages(core::LogLevel::Warning),
            (std::vector<std::string>{"Could not copy the share text to the clipboard"}));
}

}  // namespace
}  // namespace engine::sdk
