// The interstitial pacing over the game's built-in values, in virtual time:
// the attempt counter, the ad removal, the two 105 s delays and the step by
// the last level index.

#include "monetisation/ads/interstitial_pacing.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/io/memory_preferences.h"
#include "engine/testing/test_bed.h"
#include "foundations/streams/subject_stream.h"
#include "monetisation/ads/ads_test_kit.h"

namespace Lettora::Scripts::Runtime::Ads {
namespace interstitial_pacing_test {
namespace {

using AdsPackageToTemplateWrapper::AdInterstitialResultType;
using Common::Application::AdRewardedResult;
using Common::Application::AdRewardedResultType;



// Lets a test report how an interstitial ended without any ad being shown.
class InterstitialResults final : public Common::SubjectStream<AdInterstitialResultType>,
                                  public AdsPackageToTemplateWrapper::IAdInterstitialResultStream {};
class RewardedResults final : public Common::SubjectStream<AdRewardedResult<RewardedAdSourceType>>,
                              public Common::Application::IAdRewardedResultStream<RewardedAdSourceType> {};

// Runs the real controller over scripted results, with preferences and clocks taken from the test
// bed, so a test can read what was stored and move the time itself.
struct PacingBed {
  engine::testing::TestBed bed;
  std::shared_ptr<testkit::BuiltInAdConfig> config = std::make_shared<testkit::BuiltInAdConfig>();
  std::shared_ptr<testkit::PacingFacts> facts = std::make_shared<testkit::PacingFacts>();
  std::shared_ptr<InterstitialResults> interstitials = std::make_shared<InterstitialResults>();
  std::shared_ptr<RewardedResults> rewarded = std::make_shared<RewardedResults>();
  std::shared_ptr<InterstitialAllowedController> pacing;

  // Index 8 means 9 levels completed: the fetch gate is open and the first step, every tenth
  // opportunity, applies.
  explicit PacingBed(int32_t lastLevelIndex = 8) {
    facts->lastLevelIndex = lastLevelIndex;
    pacing = std::make_shared<InterstitialAllowedController>(config, bed.Preferences(), facts, bed.SharedClocks(),
                                                             interstitials, rewarded);
    pacing->Initialize();
  }
  ~PacingBed() { pacing->Dispose(); }
  // Reads the stored preference rather than the controller, so it checks what would outlast the
  // run.
  int32_t Attempts() { return bed.Preferences()->GetInt(InterstitialAllowedController::kAttemptKey, 0); }
  // The controller measures its delays in unscaled time, so that is the time to advance.
  void Wait(double seconds) { bed.Advance(seconds, engine::core::TimeKind::Unscaled); }
  /// The answers of `n` opportunities in a row, as "1" (may show) or "0".
  std::string Answers(int n) {
    std::string answers;
    // Every call is a real opportunity and may raise the stored attempts, so asking for answers
    // changes the ones that follow.
    for (int i = 0; i < n; ++i) answers += pacing->CanShowInterstitial() ? '1' : '0';
    return answers;
  }
};

TEST(InterstitialPacing, TheStepOfTheLastLevelIndexSetsHowManyOpportunitiesPassBeforeAnInterstitial) {
  // The length of each string is also the number of calls made. For index 6 the attempts before
  // the calls run from 0 to 8 for the nine refusals, and the tenth call reaches the step of 10.
  // The three after it stay "1" because no interstitial completes to set the count back.
  const struct {
    int32_t lastLevelIndex;
    std::string answers;
  } cases[] = {
      {0, "000000"},             // below 7 completed: loading stays closed, yet every opportunity counts
      {5, "000000"},
      {6, "0000000001111"},      // 7 completed: the gate opens; first step, every tenth
      {9, "0000000001111"},
      {10, "1111"},              // second step: every opportunity
      {28, "1111"},
      {29, "1111"},              // third step
  };
  for (const auto& c : cases) {
    // A fresh bed per case, as both the attempts and an opened gate would carry over into the next
    // one.
    PacingBed p(c.lastLevelIndex);
    EXPECT_EQ(p.Answers(static_cast<int>(c.answers.size())), c.answers) << "last level index " << c.lastLevelIndex;
    EXPECT_EQ(p.Attempts(), static_cast<int32_t>(c.answers.size())) << "a refusal still counts";
  }
}

TEST(InterstitialPacing, ACompletedAdHoldsInterstitialsFor105SecondsOfRealTimeAndACompletedOneStartsTheCountAgain) {
  // One event and the answer expected right after it: a double is a wait in seconds, the other two
  // types are ad results.
  struct Step {
    const char* what;
    std::variant<double, AdInterstitialResultType, AdRewardedResultType> event;
    bool expected;
  };
  // The rows share one controller and build on each other. The interstitial completes at 0 s and
  // the rewarded ad at 105 s, when the interstitial's own delay is already over, so the refusals
  // at 105 s and 205 s come from the rewarded ad alone and end at 210 s.
  const Step steps[] = {
      {"first opportunity of the run", 0.0, true},
      {"an interstitial completes", AdInterstitialResultType::Completed, false},
      {"104.9 s after it", 104.9, false},
      {"105 s after it: an equal gap passes", 0.1, true},
      {"a failed interstitial changes nothing", AdInterstitialResultType::Error, true},
      {"a skipped rewarded ad changes nothing", AdRewardedResultType::Skipped, true},
      {"a rewarded ad completes", AdRewardedResultType::Completed, false},
      {"100 s after the rewarded ad", 100.0, false},
      {"105 s after the rewarded ad", 5.0, true},
  };
  // Index 12 lies in the second step, where one opportunity is enough, so a refusal below can only
  // come from a delay.
  PacingBed p(12);
  for (const auto& s : steps) {
    if (const auto* seconds = std::get_if<double>(&s.event)) {
      p.Wait(*seconds);
    } else if (const auto* interstitial = std::get_if<AdInterstitialResultType>(&s.event)) {
      p.interstitials->OnNext(*interstitial);
    } else {
      // The controller reads nothing but the result type, so the other fields can stay empty.
      p.rewarded->OnNext({RewardedAdSourceType::InGameAd, {}, {}, std::get<AdRewardedResultType>(s.event)});
    }
    EXPECT_EQ(p.pacing->CanShowInterstitial(), s.expected) << s.what;
  }
}

TEST(InterstitialPacing, ACompletedInterstitialSetsTheAttemptsBackAndIsCountedForTheInstallation) {
  PacingBed p(8);
  EXPECT_EQ(p.Answers(10), "0000000001");
  p.interstitials->OnNext(AdInterstitialResultType::Completed);
  // Sent after the completed one to show that an error neither raises the display count nor
  // touches the attempts.
  p.interstitials->OnNext(AdInterstitialResultType::Error);
  EXPECT_EQ(p.Attempts(), 0);
  EXPECT_EQ(p.pacing->DisplayCount(), 1);
  // 200 s outlasts the 105 s delay. Without this wait the tenth answer below would be "0" although
  // its count reaches the step.
  p.Wait(200);
  EXPECT_EQ(p.Answers(10), "0000000001") << "the next one waits nine opportunities again";
  p.interstitials->OnNext(AdInterstitialResultType::Completed);
  // Read straight from the preferences, which shows that the total is stored there and not just
  // held by the controller.
  EXPECT_EQ(p.bed.Preferences()->GetInt(InterstitialAllowedController::kDisplayCountKey, 0), 2);
}

TEST(InterstitialPacing, AdRemovalAndASwitchedOffTransitionRefuseWithoutCounting) {
  // At index 20 a single opportunity is enough, so the switch alone makes the difference between
  // the two transitions below.
  PacingBed p(20);
  EXPECT_FALSE(p.pacing->CanShowInterstitialWithConfigKey("ad_interstitial_splash_to_ingame_enabled"));
  EXPECT_EQ(p.Attempts(), 0) << "a switch that is off counts nothing";
  EXPECT_TRUE(p.pacing->CanShowInterstitialWithConfigKey("ad_interstitial_endgame_to_ingame_next_enabled"));
  EXPECT_EQ(p.Attempts(), 1);
  // The removal is checked ahead of the counter, so the three refusals that follow leave the
  // attempts at 1.
  p.facts->removed = true;
  EXPECT_EQ(p.Answers(3), "000");
  EXPECT_FALSE(p.pacing->InterstitialFetchingIsAllowed());
  EXPECT_EQ(p.Attempts(), 1) << "after the ad removal nothing is counted";
}

TEST(InterstitialPacing, OnceOpenInARunTheFetchGateStaysOpenAndStoredCountersAtTheirTopDoNotWrap) {
  // Index 6, with 7 levels completed, is the lowest that opens the gate.
  PacingBed p(6);
  EXPECT_TRUE(p.pacing->InterstitialFetchingIsAllowed());
  // Three completed levels would not open a closed gate; the answer stays true because the earlier
  // call was remembered.
  p.facts->lastLevelIndex = 2;  // another language's progress, after a reload of the scene
  EXPECT_TRUE(p.pacing->InterstitialFetchingIsAllowed());

  (void)p.bed.Preferences()->SetInt(InterstitialAllowedController::kAttemptKey, INT32_MAX);
  (void)p.bed.Preferences()->SetInt(InterstitialAllowedController::kDisplayCountKey, INT32_MAX);
  // The opportunity number is worked out in 64 bits: 2147483647 + 1 gives 2147483648, which passes
  // the step, while the stored attempts stay at their top.
  EXPECT_TRUE(p.pacing->CanShowInterstitial());
  EXPECT_EQ(p.Attempts(), INT32_MAX);
  // The display count is already at its top, so this completion leaves it there and does not turn
  // it negative.
  p.interstitials->OnNext(AdInterstitialResultType::Completed);
  EXPECT_EQ(p.pacing->DisplayCount(), INT32_MAX);
}

}  // namespace
}  // namespace interstitial_pacing_test
}  // namespace Lettora::Scripts::Runtime::Ads

namespace Lettora::Scripts::Runtime::Ads {
namespace interstitial_pacing_test {
namespace {

// Rewarded ads load from the third level completed on, whatever the ad removal, and once
// open in a run the gate stays open.
TEST(RewardedFetchGate, OpensAtTheThirdLevelCompletedAndStaysOpenForTheRun) {
  struct Case {
    int32_t lastLevelIndex;
    bool adsRemoved;
    bool open;
  };
  // The two rows with index 3 differ only in the ad removal and expect the same answer, so the
  // removal plays no part in this gate.
  for (const Case c : {Case{1, false, false}, Case{2, false, false}, Case{3, false, true}, Case{3, true, true},
                       Case{40, false, true}}) {
    SCOPED_TRACE(std::to_string(c.lastLevelIndex) + (c.adsRemoved ? " with the ad removal" : ""));
    // Each row needs its own controller, because a gate opened by one would stay open for the
    // next.
    PacingBed p(c.lastLevelIndex);
    p.facts->removed = c.adsRemoved;
    EXPECT_EQ(p.pacing->RewardedFetchingIsAllowed(), c.open);
  }
  // One controller for the whole sequence: the refusal at index 2 is not remembered, the opening
  // at 3 is, and the fall to 1 no longer matters.
  PacingBed p(2);
  EXPECT_FALSE(p.pacing->RewardedFetchingIsAllowed());
  p.facts->lastLevelIndex = 3;
  EXPECT_TRUE(p.pacing->RewardedFetchingIsAllowed());
  p.facts->lastLevelIndex = 1;  // another language's progress, after a reload of the scene
  EXPECT_TRUE(p.pacing->RewardedFetchingIsAllowed());
}

}  // namespace
}  // namespace interstitial_pacing_test
}  // namespace Lettora::Scripts::Runtime::Ads
