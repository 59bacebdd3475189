// The game's side of the ad network over the test-ad network: nothing loads
// before consent, each show request gets one result, a reward only for a
// watched ad, and the rewarded retry waits.

#include "monetisation/ads/ads_wrapper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/rx/scheduler.h"
#include "engine/sdk/ad_mediation.h"
#include "engine/testing/test_bed.h"
#include "foundations/streams/subject_stream.h"
#include "shared/startup/startup_test_kit.h"

namespace AdsPackageToTemplateWrapper {
namespace ads_wrapper_test {
namespace {

using engine::sdk::AdFormat;
using engine::sdk::AdLoadOutcome;
using engine::sdk::AdShowOutcome;
using Lettora::Scripts::Runtime::Ads::RewardedAdSourceType;
using ResultType = AdsWrapper::ResultType;

// Both streams are pushed by hand with OnNext, so a test decides when the start-up chain asks for
// ads and when the game asks for an interstitial.
class StartRequests final : public Common::SubjectStream<Startup::WantToInitializeAdInfo> {};
class InterstitialRequests final : public Common::SubjectStream<engine::rx::Unit>, public IWantToShowInterstitialStream {};
// The two answers are independent plain flags with no change notification. A test that flips one
// must then let time pass, so that the wrapper asks again.
class Gate final : public Lettora::Scripts::Runtime::Ads::IInterstitialFetchGate {
 public:
  bool InterstitialFetchingIsAllowed() override { return open; }
  bool RewardedFetchingIsAllowed() override { return rewardedOpen; }
  bool open = true;
  bool rewardedOpen = true;
};

// Wraps an object that already exists, and the captured pointer keeps it alive as long as the
// reference's resolver. The calls below name an interface as T, so the fake is converted to that
// interface before its type is erased to void. Erasing the fake's own type instead could give a
// wrong address when the pointer is cast back.
template <class T>
engine::di::LazyRef<T> LazyOf(const std::shared_ptr<T>& object) {
  return engine::di::LazyRef<T>([object] { return std::static_pointer_cast<void>(object); });
}

// Builds the wrapper over fakes and records what it emits on three of its streams. The
// subscriptions capture this, so a bed has to stay where it was constructed. Nothing starts by
// itself: a test gives both the consent and the start request, in either order.
struct WrapperBed {
  engine::testing::TestBed bed;
  std::shared_ptr<engine::sdk::TestAdNetwork> network;
  std::shared_ptr<StartRequests> start = std::make_shared<StartRequests>();
  std::shared_ptr<Startup::testkit::FakeUser> user = std::make_shared<Startup::testkit::FakeUser>();
  std::shared_ptr<InterstitialRequests> interstitials = std::make_shared<InterstitialRequests>();
  std::shared_ptr<Gate> gate = std::make_shared<Gate>();
  std::shared_ptr<AdsWrapper> ads;
  std::vector<std::string> rewarded;
  std::vector<std::string> shown;
  int stepAnswers = 0;
  engine::rx::CompositeDisposable subs;

  explicit WrapperBed(engine::sdk::TestAdSettings settings = {}) {
    network = std::make_shared<engine::sdk::TestAdNetwork>(bed.Loop(), settings);
    ads = std::make_shared<AdsWrapper>(network, start, LazyOf<User::IUserAccountAndPreferencesController>(user),
                                       interstitials, LazyOf<AdsWrapper::FetchGate>(gate), bed.SharedRx());
    ads->Initialize();
    // The wrapper is several streams at once, so each cast picks which one is subscribed to.
    subs.Add(static_cast<Common::Application::IAdRewardedResultStream<RewardedAdSourceType>&>(*ads).Subscribe(
        [this](const AdsWrapper::Result& r) {
          // The enum value is the index here, so the names must stay in the order of ResultType. A
          // result reads as type, source number and, when there is one, the error message:
          // "Skipped:2" or "Error:1:AdDisplayFailed".
          const char* names[] = {"Completed", "Error", "Skipped"};
          rewarded.push_back(std::string(names[static_cast<int>(r.ResultType)]) + ":" +
                             std::to_string(static_cast<int>(r.SourceInfo)) +
                             (r.ErrorMessage.empty() ? "" : ":" + r.ErrorMessage));
        }));
    subs.Add(static_cast<IAdInterstitialResultStream&>(*ads).Subscribe(
        [this](AdInterstitialResultType r) { shown.push_back(ToString(r)); }));
    subs.Add(static_cast<Common::IObservable<Startup::AdInitializedInfo>&>(*ads).Subscribe(
        [this](const Startup::AdInitializedInfo&) { ++stepAnswers; }));
  }
  ~WrapperBed() {
    // Unsubscribing first keeps anything emitted while the wrapper is disposed out of the recorded
    // vectors.
    subs.Dispose();
    ads->Dispose();
  }
  void Consent(User::ConsentType consent) { user->GdprConsentType().SetValue({consent}); }
  void Wait(double seconds) { bed.Advance(seconds, engine::core::TimeKind::Unscaled); }
  /// Asked by the start-up chain with the consent answered, and run until a rewarded ad is ready.
  void StartReady() {
    Consent(User::ConsentType::Yes);
    start->OnNext({});
    Wait(1);
    // ASSERT_TRUE needs a function returning void, and a failure here returns from this helper
    // only.
    ASSERT_TRUE(ads->IsRewardedVideoReady().Value());
  }
};

TEST(AdsWrapper, NothingLoadsBeforeTheConsentIsAnsweredAndTheStartUpStepIsNotHeldMeanwhile) {
  WrapperBed w;
  w.start->OnNext({});
  w.Wait(3);
  EXPECT_EQ(w.stepAnswers, 1) << "the chain goes on without ads";
  EXPECT_TRUE(w.network->InitializeCalls().empty());
  EXPECT_TRUE(w.network->Loads(AdFormat::Rewarded).empty());
  EXPECT_FALSE(w.ads->IsRewardedVideoReady().Value());

  // A refusal still starts the network: the answer is passed on as false, and both formats load
  // afterwards.
  w.Consent(User::ConsentType::No);
  w.Wait(1);
  EXPECT_EQ(w.network->ConsentCalls(), (std::vector<bool>{false}));
  EXPECT_TRUE(w.ads->Started());
  EXPECT_TRUE(w.ads->IsRewardedVideoReady().Value());
  EXPECT_TRUE(w.ads->IsInterstitialReady().Value());
  EXPECT_EQ(w.stepAnswers, 1) << "answered once";
}

TEST(AdsWrapper, ARewardedAdPaysOnlyWhenWatchedToTheEndAndOnlyOnce) {
  const struct {
    const char* what;
    AdShowOutcome outcome;
    std::string expected;
  } cases[] = {
      {"watched to the end", AdShowOutcome::Completes, "Completed:1"},
      {"closed early", AdShowOutcome::Skipped, "Skipped:1"},
      {"failed to display", AdShowOutcome::DisplayFails, "Error:1:AdDisplayFailed"},
      {"never reported back", AdShowOutcome::NeverAnswers, "Error:1:TimeoutBeforeLostFocus"},
  };
  for (const auto& c : cases) {
    // A new bed for each case keeps one case's outcome, results and loaded ad from reaching the
    // next.
    WrapperBed w;
    w.StartReady();
    w.network->SetShowOutcome(AdFormat::Rewarded, c.outcome);
    w.ads->Play(RewardedAdSourceType::InGameAd);
    // The checks up to the wait run with no time passed since Play, so the playing and ready flags
    // must change inside the call while the result must come later.
    EXPECT_TRUE(w.rewarded.empty()) << "answered inside the request";
    EXPECT_TRUE(w.ads->IsPlayingAd().Value());
    EXPECT_FALSE(w.ads->IsRewardedVideoReady().Value());
    // Long enough for the slowest case, where the network never answers and the wrapper's own
    // timeout has to produce the error.
    w.Wait(20);
    EXPECT_EQ(w.rewarded, (std::vector<std::string>{c.expected})) << c.what;
    EXPECT_FALSE(w.ads->IsPlayingAd().Value()) << c.what;
  }
}

TEST(AdsWrapper, ARewardedCardClosedByThePlayerPaysAfterItsCountdownOnly) {
  // One time on each side of the countdown: closing after 2 s gives "Skipped:2", closing after 6 s
  // gives "Completed:2".
  for (const double watched : {2.0, 6.0}) {
    WrapperBed w;
    w.network->SetPlayerCloses(true);
    w.StartReady();
    w.ads->Play(RewardedAdSourceType::EndGame);
    w.Wait(watched);
    w.network->CloseCard();
    w.Wait(3);
    EXPECT_EQ(w.rewarded, (std::vector<std::string>{watched > 5 ? "Completed:2" : "Skipped:2"})) << watched;
    // The extra time would reveal a late second result, such as a timeout firing although the card
    // was already closed.
    w.Wait(10);
    EXPECT_EQ(w.rewarded.size(), 1u) << "one result per request";
  }
}

TEST(AdsWrapper, AFailedRewardedLoadIsRetriedAfterDoublingWaitsUpTo64Seconds) {
  engine::sdk::TestAdSettings settings;
  settings.load[static_cast<size_t>(AdFormat::Rewarded)] = AdLoadOutcome::NoFill;
  // With no load delay, the gap between two failures is the retry wait alone.
  settings.loadDelaySeconds = 0;
  WrapperBed w(settings);
  std::vector<double> failures;
  auto failed = w.network->LoadFailed(AdFormat::Rewarded).Subscribe([&](const engine::sdk::AdLoadFailure&) {
    failures.push_back(w.bed.Clocks().UnscaledTime());
  });
  // Gives the waits between consecutive failures, one fewer than the failures, and none when there
  // are fewer than two. Rounding to whole seconds absorbs the small offsets of the frames on which
  // the retries run.
  auto gaps = [&] {
    std::vector<long> seconds;
    for (size_t i = 1; i < failures.size(); ++i) seconds.push_back(std::lround(failures[i] - failures[i - 1]));
    return seconds;
  };
  w.Consent(User::ConsentType::Yes);
  w.start->OnNext({});
  // The waits add up to 191 s, which gives nine failures and so eight gaps. The extra half second
  // lets the last one land, well before the next retry at 255 s.
  w.Wait(1 + 2 + 4 + 8 + 16 + 32 + 64 + 64 + 0.5);
  EXPECT_EQ(gaps(), (std::vector<long>{1, 2, 4, 8, 16, 32, 64, 64}));
  EXPECT_FALSE(w.ads->IsRewardedVideoReady().Value());

  w.network->SetLoadOutcome(AdFormat::Rewarded, AdLoadOutcome::Fills);
  // The pending retry is due 64 s after the last failure and half a second of that has passed, so
  // this wait reaches it.
  w.Wait(64);
  ASSERT_TRUE(w.ads->IsRewardedVideoReady().Value()) << "the next retry fills";
  EXPECT_EQ(w.ads->RewardedRetries(), 0);

  // The ad shown, its closing loads again at once; that load fails and the waits start again from 1 s.
  w.network->SetLoadOutcome(AdFormat::Rewarded, AdLoadOutcome::NoFill);
  // Without this, the first gap would span the whole time since the last failure of the earlier
  // run.
  failures.clear();
  w.ads->Play(RewardedAdSourceType::InGameAd);
  // The first 5 s let the ad run to its closing, where the first new failure falls. The retries
  // after 1 s and 2 s add two more, and the following 4 s wait ends beyond this window.
  w.Wait(5 + 1 + 2 + 0.5);
  EXPECT_EQ(gaps(), (std::vector<long>{1, 2}));
}

TEST(AdsWrapper, ARewardedAdLoadsOnlyOnceItsGateOpens) {
  WrapperBed w;
  w.gate->rewardedOpen = false;
  w.Consent(User::ConsentType::Yes);
  w.start->OnNext({});
  w.Wait(5);
  EXPECT_TRUE(w.network->Loads(AdFormat::Rewarded).empty()) << "before the player's progress opens it";
  EXPECT_FALSE(w.ads->IsRewardedVideoReady().Value());
  w.gate->rewardedOpen = true;
  // Nothing announces the opened gate, so the wait has to cover both the wrapper's next check and
  // the load itself.
  w.Wait(3);
  EXPECT_TRUE(w.ads->IsRewardedVideoReady().Value()) << "asked at the next check";
}

TEST(AdsWrapper, AnInterstitialLoadsOnlyThroughTheGateAndEndsCompletedWhenClosedErrorWhenNothingShowed) {
  WrapperBed w;
  w.gate->open = false;
  w.Consent(User::ConsentType::Yes);
  w.start->OnNext({});
  w.Wait(5);
  EXPECT_TRUE(w.network->Loads(AdFormat::Interstitial).empty()) << "the pacing keeps loading closed";
  // With the gate shut nothing was loaded, so this request must still be answered, by an error.
  w.interstitials->OnNext({});
  w.Wait(10);
  EXPECT_EQ(w.shown, (std::vector<std::string>{"Error"})) << "nothing ready: an error, never a completed one";

  w.gate->open = true;
  w.Wait(3);
  ASSERT_TRUE(w.ads->IsInterstitialReady().Value());
  int onScreen = 0;
  auto counted = static_cast<Common::Application::IAdInterstitialShownStream&>(*w.ads).Subscribe(
      [&](const Common::Application::AdInterstitialInfo&) { ++onScreen; });
  // The flags are read straight after the request with no time passed, so the loaded ad is taken
  // and marked as playing inside OnNext.
  w.interstitials->OnNext({});
  EXPECT_TRUE(w.ads->IsPlayingAd().Value());
  EXPECT_FALSE(w.ads->IsInterstitialReady().Value());
  w.Wait(2);
  // The card is still up after 2 s and its result is in after 4 s, so the two waits look at the ad
  // during and after its display.
  EXPECT_TRUE(w.network->Card().has_value());
  w.Wait(2);
  EXPECT_EQ(w.shown, (std::vector<std::string>{"Error", "Completed"}));
  EXPECT_EQ(onScreen, 1) << "the full-screen ad counter hears the one that showed";
  EXPECT_FALSE(w.ads->IsPlayingAd().Value());
  w.Wait(1);
  EXPECT_TRUE(w.ads->IsInterstitialReady().Value()) << "the next one is loaded after the closing";
}

}  // namespace
}  // namespace ads_wrapper_test
}  // namespace AdsPackageToTemplateWrapper
