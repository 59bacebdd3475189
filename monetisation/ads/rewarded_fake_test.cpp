/*
 * Sends requests to the rewarded fake, directly through Play or by presses that RewardedRequestsOf
 * turns into Play calls, and compares the results with the expected text. RewardedBed initialises
 * the fake, records its results and spends one frame, so the first answers land on frame 2. Play
 * only queues callbacks, which is why the record stays empty until RunFrames dispatches them.
 */
#include "monetisation/ads/rewarded_fake.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/rx/scheduler.h"
#include "engine/testing/test_bed.h"
#include "monetisation/ads/rewarded_requests.h"
#include "foundations/streams/subject_stream.h"

namespace AdsPackageToTemplateWrapper {
namespace {

using Source = RewardedFakeController::Source;
using ResultType = RewardedFakeController::ResultType;

struct RewardedBed {
  engine::testing::TestBed bed;
  std::shared_ptr<RewardedFakeController> ads = std::make_shared<RewardedFakeController>(
      bed.SharedRx());
  std::vector<std::string> results;
  engine::rx::Disposable recording;

  RewardedBed() {
    ads->Initialize();
    recording = static_cast<Common::Application::IAdRewardedResultStream<Source>&>(*ads).Subscribe(
        [this](const RewardedFakeController::Result& r) {
          results.push_back(std::to_string(static_cast<int>(r.SourceInfo)) + ":" +
                            std::to_string(static_cast<int>(r.ResultType)) + "@" +
                            std::to_string(bed.Clocks().FrameCount()));
        });
    bed.RunFrames(1);
  }
  void Dispose() {
    if (!disposed) ads->Dispose();
    disposed = true;
  }
  ~RewardedBed() { Dispose(); }
  // Set by the first Dispose, so a test that disposes in its body does not dispose the fake again
  // in the destructor.
  bool disposed = false;
};

// Results are "placement:type@frame"; InGameAd is 1, EndGame 2; Completed 0, Error 1, Skipped 2.
TEST(RewardedFake, EachRequestGetsOneResultOfItsPlacementOnALaterFrame) {
  struct Case {
    const char* name;
    bool ready;
    ResultType chosen;
    bool duplicate;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"none ready: Error", false, ResultType::Completed, false, {"1:1@2", "2:1@2"}},
      {"ready: the chosen result", true, ResultType::Skipped, false, {"1:2@2", "2:2@2"}},
      {"a repeated callback is not a second result", true, ResultType::Completed, true, {"1:0@2", "2:0@2"}},
  };
  // A fresh bed for each case restarts the frame count, the request count and readiness, so the
  // cases cannot affect one another.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RewardedBed t;
    EXPECT_FALSE(t.ads->IsRewardedVideoReady().Value()) << "nothing ready at first";
    t.ads->SetRewardedReady(c.ready);
    t.ads->SetNextResult(c.chosen);
    t.ads->SetDuplicateCallbacks(c.duplicate);
    t.ads->Play(Source::InGameAd);
    // Showing an advert does not use up readiness here, so with Skipped chosen both requests end
    // in type 2: "1:2@2" and "2:2@2".
    t.ads->Play(Source::EndGame);
    EXPECT_TRUE(t.results.empty()) << "never inside the request";
    // More frames than the answers need, so a late second callback would show up as an extra
    // entry.
    t.bed.RunFrames(3);
    EXPECT_EQ(t.results, c.expected);
    EXPECT_EQ(t.ads->Requests(), 2);
  }
}

TEST(RewardedFake, NothingComesAfterDisposal) {
  RewardedBed t;
  t.ads->SetRewardedReady(true);
  t.ads->Play(Source::InGameAd);
  // The callback is already queued at this point; disposal marks the shared results closed, and
  // the callback then returns without delivering.
  t.Dispose();
  t.bed.RunFrames(3);
  EXPECT_TRUE(t.results.empty());
}

struct Press {
  bool operator==(const Press&) const = default;
};
class Presses final : public Common::SubjectStream<Press> {};

TEST(RewardedRequests, EachSignalAsksForOneAdvertOfItsPlacement) {
  RewardedBed t;
  auto presses = std::make_shared<Presses>();
  Lettora::Scripts::Runtime::Ads::RewardedRequestsOf<Press, Source::InGameAd> rule(presses, t.ads);
  rule.Initialize();
  presses->OnNext({});
  presses->OnNext({});
  t.bed.RunFrames(1);
  // Readiness was never set, so both presses end in Error. Two equal entries show that the presses
  // are separate requests, not repeats of one.
  EXPECT_EQ(t.results, (std::vector<std::string>{"1:1@2", "1:1@2"}));
  rule.Dispose();
  presses->OnNext({});
  // Play counts a request as soon as it is called, so no frame has to run before this check.
  EXPECT_EQ(t.ads->Requests(), 2) << "no request once disposed";
}

}  // namespace
}  // namespace AdsPackageToTemplateWrapper
