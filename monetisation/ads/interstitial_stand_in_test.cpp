#include "monetisation/ads/interstitial_stand_in.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/rx/scheduler.h"
#include "engine/testing/test_bed.h"
#include "foundations/streams/subject_stream.h"

namespace AdsPackageToTemplateWrapper {
namespace {

class Requests final : public Common::SubjectStream<engine::rx::Unit>, public IWantToShowInterstitialStream {};

struct StandInBed {
  engine::testing::TestBed bed;
  std::shared_ptr<Requests> requests = std::make_shared<Requests>();
  std::shared_ptr<InterstitialStandInController> ads = std::make_shared<InterstitialStandInController>(
      requests, bed.SharedRx());
  std::vector<std::string> results;
  engine::rx::Disposable recording;

  // Initialize subscribes the controller to the requests, so it must run before a test pushes one.
  StandInBed() {
    ads->Initialize();
    recording = static_cast<IAdInterstitialResultStream&>(*ads).Subscribe([this](AdInterstitialResultType r) {
      results.push_back(ToString(r) + "@" + std::to_string(bed.Clocks().FrameCount()));
    });
    // This frame is the first, so answers to requests made right after it are stamped 2.
    bed.RunFrames(1);
  }
  void Dispose() {
    if (!disposed) ads->Dispose();
    disposed = true;
  }
  ~StandInBed() { Dispose(); }
  // Lets a test dispose early without the destructor disposing the controller a second time.
  bool disposed = false;
};

TEST(InterstitialStandIn, AnswersEachRequestOnTheNextFrameAndReadinessIsSpentByIt) {
  StandInBed t;
  EXPECT_FALSE(t.ads->IsInterstitialReady().Value()) << "nothing ready at first";
  t.ads->SetInterstitialReady(true);
  t.requests->OnNext({});
  EXPECT_FALSE(t.ads->IsInterstitialReady().Value());
  // The first request already turned readiness false, so this one ends in Error.
  t.requests->OnNext({});
  EXPECT_TRUE(t.results.empty()) << "never inside the request";
  t.bed.RunFrames(1);
  EXPECT_EQ(t.results, (std::vector<std::string>{"Completed@2", "Error@2"}));
  EXPECT_EQ(t.ads->Requests(), 2);
  EXPECT_FALSE(t.ads->IsPlayingAd().Value());
}

TEST(InterstitialStandIn, NeverModeCountsRequestsAndAnswersNone) {
  StandInBed t;
  t.ads->SetMode(InterstitialStandInMode::Never);
  t.ads->SetInterstitialReady(true);
  t.requests->OnNext({});
  t.bed.RunFrames(10);
  EXPECT_TRUE(t.results.empty());
  EXPECT_EQ(t.ads->Requests(), 1);
  EXPECT_FALSE(t.ads->IsInterstitialReady().Value());
}

TEST(InterstitialStandIn, AnAnswerStillQueuedWhenDisposedIsNotDelivered) {
  StandInBed t;
  t.requests->OnNext({});
  t.Dispose();
  t.bed.RunFrames(2);
  EXPECT_TRUE(t.results.empty());
}

}  // namespace
}  // namespace AdsPackageToTemplateWrapper
