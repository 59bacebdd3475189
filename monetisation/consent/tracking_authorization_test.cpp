// The tracking step on this platform: Unavailable at once, answered once.

#include <gtest/gtest.h>

#include "shared/startup/startup_test_kit.h"
#include "foundations/streams/subject_stream.h"
#include "foundations/result/argument_errors.h"
#include "monetisation/consent/tracking_authorization.h"

namespace Common::iOSATTPopup::Runtime {
namespace {

// Runs the step inside a whole startup. The controller's result and its answer event are watched
// separately, because they treat a late subscriber differently: the result hands over its current
// value, the event does not repeat.
TEST(iOSATTPopupController, AnswersUnavailableOnceAndIgnoresASecondRequest) {
  Startup::testkit::StartupBed s(
      [](engine::di::Container& c, engine::testing::TestBed&) {
        Common::BindingExtensions::BindController<Startup::testkit::CrashlyticsStandIn>(c);
        c.Install<iOSATTPopupInstaller>();
      },
      false);
  auto controller = s.container->Resolve<iOSATTPopupController>();
  int answers = 0;
  auto recording = s.container->Resolve<Common::IObservable<Startup::iOSATTPopupInitializedInfo>>()->Subscribe(
      [&](const Startup::iOSATTPopupInitializedInfo&) { ++answers; });
  // Read before LoadingDone, since finishing the startup replaces this value.
  EXPECT_EQ(controller->Result().Value(), iOSATTResult::NotInitialized);

  s.menuStates->LoadingDone();
  // An assertion that stops the test, because the checks below only mean something once the
  // startup has completed.
  ASSERT_TRUE(s.bed.RunUntil([&] { return s.Complete(); }, 300));
  EXPECT_EQ(answers, 1);
  std::vector<iOSATTResult> late;
  auto lateResult = controller->Result().Subscribe([&](iOSATTResult r) { late.push_back(r); });
  // No frame runs between subscribing and this check, so the value has to arrive during Subscribe
  // itself.
  EXPECT_EQ(late, std::vector<iOSATTResult>{iOSATTResult::Unavailable}) << "a late reader gets it at once";
  int lateAnswers = 0;
  auto lateInitialized = controller->Subscribe([&](const Startup::iOSATTPopupInitializedInfo&) { ++lateAnswers; });
  // Frames are run first so that an answer delivered through the scheduler would have time to
  // arrive and be counted.
  s.bed.RunFrames(2);
  EXPECT_EQ(lateAnswers, 0) << "the answer is not replayed";
}

// Stands in for the startup's request stream, so that a test can send as many requests as it likes
// by hand.
class Requests final : public Common::SubjectStream<Startup::WantToInitializeiOSATTPopupInfo> {};

TEST(iOSATTPopupController, ASecondRequestChangesAndEmitsNothing) {
  engine::testing::TestBed bed;
  auto requests = std::make_shared<Requests>();
  auto controller = std::make_shared<iOSATTPopupController>(
      requests, bed.SharedRx());
  // The controller is made here without a container, so the test itself calls Initialize before
  // the first request and Dispose at the end.
  controller->Initialize();
  int answers = 0;
  std::vector<iOSATTResult> results;
  auto a = controller->Subscribe([&](const Startup::iOSATTPopupInitializedInfo&) { ++answers; });
  auto r = controller->Result().Subscribe([&](iOSATTResult v) { results.push_back(v); });
  // Both requests go out before a frame runs. The expected list has two entries: NotInitialized
  // from the subscription and Unavailable from the first request. A repeated Unavailable would
  // make it three, and a repeated answer would raise the count to 2.
  requests->OnNext({});
  requests->OnNext({});
  bed.RunFrames(2);
  EXPECT_EQ(answers, 1);
  EXPECT_EQ(results, (std::vector<iOSATTResult>{iOSATTResult::NotInitialized, iOSATTResult::Unavailable}));
  controller->Dispose();
}

TEST(iOSATTPopupController, TagTextsOfEveryResult) {
  const std::pair<iOSATTResult, std::string_view> rows[] = {
      {iOSATTResult::NotDetermined, "notDetermined"}, {iOSATTResult::Restricted, "restricted"},
      {iOSATTResult::Denied, "denied"},               {iOSATTResult::Authorized, "authorized"},
      {iOSATTResult::Unavailable, "unavailable"},     {iOSATTResult::NotInitialized, "notInitialized"}};
  for (const auto& [result, text] : rows) EXPECT_EQ(GetAnalyticsTagValue(result), text);
  // The cast makes a value that no row above names. FAIL sits inside the try so that a call that
  // returns normally fails the test too.
  try {
    (void)GetAnalyticsTagValue(static_cast<iOSATTResult>(7));
    FAIL() << "no error";
  } catch (const Brovik::Common::ArgumentOutOfRangeException& e) {
    EXPECT_EQ(e.ParamName(), "source");
    EXPECT_STREQ(e.what(), "Unsupported iOSATTResultExtensions (Parameter 'source')");
  }
}

}  // namespace
}  // namespace Common::iOSATTPopup::Runtime
