#include "engine/sdk/ad_mediation.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/rx/disposable.h"
#include "engine/sdk/bidding_partner.h"
#include "engine/sdk/contract_test_kit.h"

namespace engine::sdk {
namespace {

using testing::ContractTest;
using testing::Implementation;

/// Every event of one format as "Event@frame" (frames counted from the
/// recorder's creation), with the error code of failures.
class FormatLog {
 public:
  // The handlers capture this and clocks_ is a reference, so a log must stay where it was built
  // and must not outlive its clocks. Events raised before construction are missing, which tests
  // use to leave out the load and start at the show.
  FormatLog(const IAdMediation& sdk, AdFormat format, const core::Clocks& clocks)
      : clocks_(clocks), start_(clocks.FrameCount()) {
    // Frames are relative to start_: if the log was created at frame 7 and a load is answered at
    // frame 8, the entry reads "Loaded@1".
    auto add = [this](std::string what) { entries.push_back(what + "@" + std::to_string(clocks_.FrameCount() - start_)); };
    subs_.Add(sdk.Loaded(format).Subscribe([add](const AdInfo&) { add("Loaded"); }));
    subs_.Add(sdk.LoadFailed(format).Subscribe(
        [add](const AdLoadFailure& f) { add("LoadFailed:" + std::to_string(f.error.code)); }));
    subs_.Add(sdk.Displayed(format).Subscribe([add](const AdInfo&) { add("Displayed"); }));
    subs_.Add(sdk.DisplayFailed(format).Subscribe(
        [add](const AdDisplayFailure& f) { add("DisplayFailed:" + std::to_string(f.error.code)); }));
    subs_.Add(sdk.Hidden(format).Subscribe([add](const AdInfo&) { add("Hidden"); }));
    subs_.Add(sdk.Clicked(format).Subscribe([add](const AdInfo&) { add("Clicked"); }));
    subs_.Add(sdk.RevenuePaid(format).Subscribe([add](const AdInfo&) { add("RevenuePaid"); }));
    // RewardReceived takes no format, so subscribing for another format would mix rewards of
    // rewarded ads into that format's log.
    if (format == AdFormat::Rewarded) {
      subs_.Add(sdk.RewardReceived().Subscribe([add](const AdRewardReceived&) { add("Reward"); }));
    }
  }
  std::vector<std::string> entries;

 private:
  const core::Clocks& clocks_;
  int64_t start_;
  // Declared last and so destroyed first, while entries and the other members its handlers use
  // still exist.
  rx::CompositeDisposable subs_;
};

// --- Contract ---

class AdMediationContract : public ContractTest<IAdMediation> {
 protected:
  // Three frames leave an implementation some room to answer. A failed ASSERT returns from this
  // helper only, so the calling test carries on after it.
  void InitializeNow() {
    sdk->Initialize({"inter", "rewarded", "banner"});
    bed.RunFrames(3);
    ASSERT_TRUE(sdk->IsInitialized());
  }
};

TEST_P(AdMediationContract, InitialisesOnceAtALaterDispatch) {
  // Held outside the lambda so that the subscription is still alive when the answer arrives, after
  // the lambda has returned.
  rx::Disposable first;
  testing::ExpectOneLaterAnswer(bed, [&](auto answered) {
    first = sdk->Initialized().Subscribe([answered](rx::Unit) { answered(); });
    sdk->Initialize({"inter"});
    EXPECT_FALSE(sdk->IsInitialized());
  });
  EXPECT_TRUE(sdk->IsInitialized());
  int again = 0;
  // Subscribed after the first answer, so a count of 0 shows two things: the earlier answer is not
  // replayed to a late subscriber, and the second Initialize raises no new one.
  auto later = sdk->Initialized().Subscribe([&](rx::Unit) { ++again; });
  sdk->Initialize({"inter", "banner"});
  bed.RunFrames(3);
  EXPECT_EQ(again, 0) << "a second Initialize starts nothing";
}

// Banners have their own create, show and hide calls, so these three must refuse both banner
// formats. The throw comes before initialisation and does not depend on it.
TEST_P(AdMediationContract, LoadsAndShowsOnlyFullScreenFormatsByAdUnit) {
  for (AdFormat format : {AdFormat::Banner, AdFormat::MRec}) {
    EXPECT_THROW(sdk->Load(format, "u"), std::invalid_argument) << ToString(format);
    EXPECT_THROW((void)sdk->IsReady(format, "u"), std::invalid_argument) << ToString(format);
    EXPECT_THROW(sdk->Show(format, "u"), std::invalid_argument) << ToString(format);
  }
}

TEST_P(AdMediationContract, AnswersEachLoadWithOneEventForItsAdUnitLater) {
  InitializeNow();
  for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded}) {
    // Loaded and LoadFailed feed the same list because the contract does not fix which one comes.
    // Exactly one entry passes, and both events or a repeated one would make the list too long.
    std::vector<std::string> units;
    rx::CompositeDisposable subs;
    subs.Add(sdk->Loaded(format).Subscribe([&](const AdInfo& ad) { units.push_back(ad.adUnit); }));
    subs.Add(sdk->LoadFailed(format).Subscribe([&](const AdLoadFailure& f) { units.push_back(f.adUnit); }));
    sdk->Load(format, "unit-a");
    EXPECT_TRUE(units.empty()) << "answered inside the call";
    // One unscaled second is longer than the half second the test network takes to fill by
    // default, so the answer has arrived by the comparison.
    bed.Advance(1, core::TimeKind::Unscaled);
    EXPECT_EQ(units, (std::vector<std::string>{"unit-a"})) << ToString(format);
  }
}

TEST_P(AdMediationContract, ShowingAnAdThatIsNotReadyFailsToDisplayLater) {
  InitializeNow();
  for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded}) {
    EXPECT_FALSE(sdk->IsReady(format, "never-loaded"));
    FormatLog log(*sdk, format, bed.Clocks());
    sdk->Show(format, "never-loaded");
    EXPECT_TRUE(log.entries.empty());
    bed.RunFrames(5);
    ASSERT_EQ(log.entries.size(), 1u) << ToString(format);
    // rfind with position 0 matches only at the start of the text, which makes this a prefix test.
    // The error code and the frame stay open, since the contract leaves them to the
    // implementation.
    EXPECT_EQ(log.entries[0].rfind("DisplayFailed", 0), 0u) << log.entries[0];
  }
}

// The whole contract suite runs once per Implementation listed here. The factory receives the
// bed's frame loop, so the answers come through the frames the tests run.
INSTANTIATE_TEST_SUITE_P(Sdk, AdMediationContract,
                         ::testing::Values(Implementation<IAdMediation>{
                             "TestAds",
                             [](core::FrameLoop& frames) { return std::make_unique<TestAdNetwork>(frames); }}),
                         testing::ImplementationName{});

// --- Test-ad network ---

/// Answers at the next dispatch and cards that end as soon as they are displayed, to read the events frame by frame.
TestAdSettings InstantTestAds() {
  TestAdSettings settings;
  settings.loadDelaySeconds = 0;
  settings.interstitialSeconds = 0;
  settings.rewardedSeconds = 0;
  return settings;
}

class TestAdNetworkTest : public ::testing::Test {
 protected:
  // One frame is enough for the answer to Initialize. Without it the loads in the tests would fail
  // with code -1.
  TestAdNetworkTest() {
    ads.Initialize({"inter", "rewarded"});
    bed.RunFrames(1);
  }
  /// Loads one ad of the format and runs to its answer.
  void LoadReady(AdFormat format, const std::string& unit) {
    // The outcome remains set for the format after this returns, so a test that wants another one
    // has to set it afterwards.
    ads.SetLoadOutcome(format, AdLoadOutcome::Fills);
    ads.Load(format, unit);
    bed.RunFrames(1);
    ASSERT_TRUE(ads.IsReady(format, unit));
  }
  // Declared before ads, which is built from its loop, so the bed is constructed first and
  // destroyed last.
  engine::testing::TestBed bed;
  TestAdNetwork ads{bed.Loop(), InstantTestAds()};
};

// Each row gives the full event list of one show. Revenue is paid as soon as the ad is displayed,
// so a skipped or still open rewarded ad has paid too; only the Reward entry depends on
// completion. With a card length of zero all the events share frame 1.
TEST_F(TestAdNetworkTest, PlaysEachShowOutcomeOverTheFramesItsHeaderGives) {
  const struct {
    AdFormat format;
    AdShowOutcome outcome;
    std::vector<std::string> expected;
  } cases[] = {
      {AdFormat::Interstitial, AdShowOutcome::Completes, {"Displayed@1", "RevenuePaid@1", "Hidden@1"}},
      {AdFormat::Rewarded, AdShowOutcome::Completes, {"Displayed@1", "RevenuePaid@1", "Reward@1", "Hidden@1"}},
      {AdFormat::Rewarded, AdShowOutcome::Skipped, {"Displayed@1", "RevenuePaid@1", "Hidden@1"}},
      {AdFormat::Rewarded, AdShowOutcome::StaysOpen, {"Displayed@1", "RevenuePaid@1"}},
      {AdFormat::Interstitial, AdShowOutcome::DisplayFails, {"DisplayFailed:-4205@1"}},
      {AdFormat::Rewarded, AdShowOutcome::NeverAnswers, {}},
  };
  for (const auto& c : cases) {
    // A new bed and network for each case, because the ad of the StaysOpen case is never closed
    // and would block the shows of later cases.
    engine::testing::TestBed caseBed;
    TestAdNetwork sdk(caseBed.Loop(), InstantTestAds());
    sdk.Initialize({});
    caseBed.RunFrames(1);
    sdk.SetLoadOutcome(c.format, AdLoadOutcome::Fills);
    sdk.SetShowOutcome(c.format, c.outcome);
    sdk.Load(c.format, "u");
    caseBed.RunFrames(1);
    // Created after the load was answered, so Loaded is not in the list and frame 1 is the first
    // frame after Show.
    FormatLog log(sdk, c.format, caseBed.Clocks());
    sdk.Show(c.format, "u");
    // Ten frames although everything is due in the first: a late or repeated event would show up,
    // and the NeverAnswers case proves its silence.
    caseBed.RunFrames(10);
    EXPECT_EQ(log.entries, c.expected) << ToString(c.format) << " outcome " << static_cast<int>(c.outcome);
    // Holds for the rows that fail to display or never answer as well: the ad is spent by the Show
    // call, not by being seen.
    EXPECT_FALSE(sdk.IsReady(c.format, "u")) << "a shown ad is used up";
  }
}

// Frames count from the two logs. The rewarded show at frame 0 is displayed at 1, the interstitial
// show at frame 3 is refused at 4 with code -23, and the close at frame 4 is answered at 5.
TEST_F(TestAdNetworkTest, AnAdLeftOpenClosesWhenTheTestSaysAndBlocksOtherShowsMeanwhile) {
  LoadReady(AdFormat::Rewarded, "rewarded");
  LoadReady(AdFormat::Interstitial, "inter");
  ads.SetShowOutcome(AdFormat::Rewarded, AdShowOutcome::StaysOpen);
  FormatLog rewarded(ads, AdFormat::Rewarded, bed.Clocks());
  FormatLog interstitial(ads, AdFormat::Interstitial, bed.Clocks());
  ads.Show(AdFormat::Rewarded, "rewarded");
  bed.RunFrames(3);
  ads.Show(AdFormat::Interstitial, "inter");
  bed.RunFrames(1);
  EXPECT_EQ(interstitial.entries, (std::vector<std::string>{"DisplayFailed:-23@4"}));
  EXPECT_TRUE(ads.IsReady(AdFormat::Interstitial, "inter")) << "a refused show keeps the ad";

  // The argument decides whether the reward is given, here as Reward followed by Hidden.
  ads.Close(true);
  EXPECT_EQ(rewarded.entries.size(), 2u) << "closing answers later";
  bed.RunFrames(1);
  EXPECT_EQ(rewarded.entries,
            (std::vector<std::string>{"Displayed@1", "RevenuePaid@1", "Reward@5", "Hidden@5"}));
  // The ad is already closed, so there is nothing left to close and the call throws instead of
  // being ignored.
  EXPECT_THROW(ads.Close(false), std::logic_error);
}

TEST_F(TestAdNetworkTest, AnswersLoadsWithTheOutcomeOfTheirFormat) {
  const struct {
    AdLoadOutcome outcome;
    std::vector<std::string> expected;
    bool ready;
  } cases[] = {
      {AdLoadOutcome::Fills, {"Loaded@1"}, true},
      {AdLoadOutcome::NoFill, {"LoadFailed:204@1"}, false},
      {AdLoadOutcome::NetworkError, {"LoadFailed:-1000@1"}, false},
      {AdLoadOutcome::NeverAnswers, {}, false},
  };
  for (const auto& c : cases) {
    ads.SetLoadOutcome(AdFormat::Interstitial, c.outcome);
    FormatLog log(ads, AdFormat::Interstitial, bed.Clocks());
    // Readiness is kept per ad unit. With one shared name, the ad filled in the first case would
    // still be ready in the failing cases and break their check.
    const std::string unit = "inter-" + std::to_string(static_cast<int>(c.outcome));
    ads.Load(AdFormat::Interstitial, unit);
    bed.RunFrames(3);
    EXPECT_EQ(log.entries, c.expected);
    EXPECT_EQ(ads.IsReady(AdFormat::Interstitial, unit), c.ready);
  }
  // Requests are counted, not fills: the two failures and the unanswered load are among the four.
  EXPECT_EQ(ads.Loads(AdFormat::Interstitial).size(), 4u);
  EXPECT_TRUE(ads.Loads(AdFormat::Rewarded).empty());
}

// Code -24 means the ad was not ready, as opposed to -23 for a show refused while another ad is
// open.
TEST_F(TestAdNetworkTest, AnExpiredAdIsNotReadyAndFailsToDisplay) {
  LoadReady(AdFormat::Interstitial, "inter");
  ads.SetReady(AdFormat::Interstitial, "inter", false);
  EXPECT_FALSE(ads.IsReady(AdFormat::Interstitial, "inter"));
  FormatLog log(ads, AdFormat::Interstitial, bed.Clocks());
  ads.Show(AdFormat::Interstitial, "inter");
  bed.RunFrames(1);
  EXPECT_EQ(log.entries, (std::vector<std::string>{"DisplayFailed:-24@1"}));

  // No load of this unit was made, so SetReady can also make an ad ready by itself.
  ads.SetReady(AdFormat::Rewarded, "rewarded", true);
  EXPECT_TRUE(ads.IsReady(AdFormat::Rewarded, "rewarded"));
}

TEST(TestAdNetwork, FailsLoadsAndBannersBeforeInitialisationAndInitialisesOnce) {
  engine::testing::TestBed bed;
  TestAdNetwork ads(bed.Loop(), InstantTestAds());
  ads.SetLoadOutcome(AdFormat::Rewarded, AdLoadOutcome::Fills);
  ads.SetLoadOutcome(AdFormat::Banner, AdLoadOutcome::Fills);
  FormatLog rewarded(ads, AdFormat::Rewarded, bed.Clocks());
  FormatLog banner(ads, AdFormat::Banner, bed.Clocks());
  // Both requests are made before Initialize. Calling it later in the same frame does not rescue
  // them: each fails with -1 at the next dispatch although its outcome is set to Fills.
  ads.Load(AdFormat::Rewarded, "r");
  ads.CreateBanner("b", BannerPosition::BottomCenter);
  int initialised = 0;
  auto subscription = ads.Initialized().Subscribe([&](rx::Unit) { ++initialised; });
  ads.Initialize({"r"});
  ads.Initialize({"r", "b"});
  bed.RunFrames(2);
  EXPECT_EQ(rewarded.entries, (std::vector<std::string>{"LoadFailed:-1@1"}));
  EXPECT_EQ(banner.entries, (std::vector<std::string>{"LoadFailed:-1@1"}));
  EXPECT_EQ(initialised, 1);
  // Both calls are recorded, while Initialized was raised once.
  EXPECT_EQ(ads.InitializeCalls().size(), 2u);
}

TEST(TestAdNetwork, AnInitialisationSetNeverToAnswerLeavesTheSdkUninitialised) {
  engine::testing::TestBed bed;
  TestAdNetwork ads(bed.Loop());
  ads.SetInitializeAnswers(false);
  ads.Initialize({"u"});
  bed.RunFrames(50);
  EXPECT_FALSE(ads.IsInitialized());
}

// All writes happen before the banner's load is answered. The state shows the last value of each,
// and hiding the banner in the meantime stops neither Loaded nor the revenue event.
TEST_F(TestAdNetworkTest, KeepsTheBannerStateAndCountsItsWrites) {
  ads.SetLoadOutcome(AdFormat::Banner, AdLoadOutcome::Fills);
  FormatLog log(ads, AdFormat::Banner, bed.Clocks());
  ads.CreateBanner("banner", BannerPosition::BottomCenter);
  ads.SetBannerWidth("banner", 768);
  ads.SetBannerBackgroundColor("banner", {1, 0, 0, 1});
  ads.ShowBanner("banner");
  ads.UpdateBannerPosition("banner", BannerPosition::TopCenter);
  ads.StopBannerAutoRefresh("banner");
  ads.HideBanner("banner");
  bed.RunFrames(1);

  const auto banner = ads.Banner("banner");
  ASSERT_TRUE(banner.has_value());
  EXPECT_EQ(banner->position, BannerPosition::TopCenter);
  EXPECT_EQ(banner->width, 768.0f);
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(banner->backgroundColor, (core::Color{1, 0, 0, 1}));
  EXPECT_FALSE(banner->visible);
  EXPECT_FALSE(banner->autoRefresh);
  EXPECT_EQ(banner->creations, 1);
  EXPECT_EQ(banner->colorWrites, 1);
  // The position given at creation is not a move; only UpdateBannerPosition counts.
  EXPECT_EQ(banner->moves, 1);
  EXPECT_EQ(log.entries, (std::vector<std::string>{"Loaded@1", "RevenuePaid@1"}));
  EXPECT_FALSE(ads.Banner("other").has_value());
}

// Two kinds of bookkeeping: consent keeps every call in order, whereas an extra parameter keeps
// its last value per ad unit and key, so "1200" is replaced by "100000" and the rewarded unit has
// none.
TEST_F(TestAdNetworkTest, KeepsSetUpFlagsParametersAndTheRevenueOfImpressions) {
  ads.SetSdkKey("key");
  ads.SetIsAgeRestrictedUser(false);
  ads.SetDoNotSell(true);
  ads.SetHasUserConsent(true);
  ads.SetHasUserConsent(false);
  ads.SetExtraParameter("inter", "mCv4b", "1200");
  ads.SetExtraParameter("inter", "mCv4b", "100000");
  ads.SetLocalExtraParameter("inter", "partner_response", "bid:slot");
  ads.SetImpressionRevenue(0.0012, "estimated");
  std::vector<AdInfo> paid;
  auto subscription = ads.RevenuePaid(AdFormat::MRec).Subscribe([&](const AdInfo& ad) { paid.push_back(ad); });
  ads.PayImpression(AdFormat::MRec, "mrec");
  bed.RunFrames(1);

  EXPECT_EQ(ads.SdkKey(), "key");
  EXPECT_EQ(ads.AgeRestricted(), false);
  EXPECT_EQ(ads.DoNotSell(), true);
  // Never set in this test, so it is empty, which is distinct from having been set to false.
  EXPECT_FALSE(ads.VerboseLogging().has_value());
  EXPECT_EQ(ads.ConsentCalls(), (std::vector<bool>{true, false}));
  EXPECT_EQ(ads.ExtraParameter("inter", "mCv4b"), "100000");
  EXPECT_EQ(ads.LocalExtraParameter("inter", "partner_response"), "bid:slot");
  EXPECT_FALSE(ads.ExtraParameter("rewarded", "mCv4b").has_value());
  ASSERT_EQ(paid.size(), 1u);
  EXPECT_EQ(paid[0].adUnit, "mrec");
  EXPECT_EQ(paid[0].format, AdFormat::MRec);
  EXPECT_EQ(paid[0].revenue, 0.0012);
  EXPECT_EQ(paid[0].revenuePrecision, "estimated");
}

// Runs with the default times. The load is still open at 0.45 s and filled at 0.55 s; the 5 s card
// has about 0.5 s left after 4.5 s and is gone after 5.1 s.
TEST(TestAdNetworkTimes, LoadsAfterTheDelayAndEndsACardByItselfAfterItsCountdownWithTheReward) {
  engine::testing::TestBed bed;
  TestAdNetwork ads(bed.Loop());
  ads.Initialize({"r"});
  bed.RunFrames(1);
  FormatLog log(ads, AdFormat::Rewarded, bed.Clocks());
  ads.Load(AdFormat::Rewarded, "r");
  bed.Advance(0.45, core::TimeKind::Unscaled);
  EXPECT_FALSE(ads.IsReady(AdFormat::Rewarded, "r")) << "a test ad fills after half a second";
  bed.Advance(0.1, core::TimeKind::Unscaled);
  ASSERT_TRUE(ads.IsReady(AdFormat::Rewarded, "r"));

  ads.Show(AdFormat::Rewarded, "r");
  ASSERT_TRUE(ads.Card().has_value()) << "the card is on screen from the show";
  EXPECT_EQ(ads.Card()->format, AdFormat::Rewarded);
  EXPECT_EQ(ads.Card()->duration, 5.0);
  bed.Advance(4.5, core::TimeKind::Unscaled);
  ASSERT_TRUE(ads.Card().has_value());
  EXPECT_NEAR(ads.Card()->secondsLeft, 0.5, 0.05);
  bed.Advance(0.6, core::TimeKind::Unscaled);
  EXPECT_FALSE(ads.Card().has_value());
  // The log was made before the load, so entry 0 is Loaded, followed by Displayed and RevenuePaid;
  // that puts Reward at index 3 and Hidden at 4.
  ASSERT_EQ(log.entries.size(), 5u);
  EXPECT_EQ(log.entries[3].rfind("Reward@", 0), 0u);
  EXPECT_EQ(log.entries[4].rfind("Hidden@", 0), 0u);
}

// With SetPlayerCloses(true) the countdown no longer ends the card, it only decides the reward. Of
// a 5 s rewarded card, 2 s watched pays nothing, while 5.1 s and 30 s pay once; an interstitial
// never pays a reward.
TEST(TestAdNetworkTimes, APlayerClosesTheCardAndARewardedOneClosedBeforeItsCountdownPaysNothing) {
  const struct {
    AdFormat format;
    double watchedSeconds;
    bool rewarded;
  } cases[] = {
      {AdFormat::Rewarded, 2, false},
      {AdFormat::Rewarded, 5.1, true},
      {AdFormat::Rewarded, 30, true},
      {AdFormat::Interstitial, 1, false},
  };
  for (const auto& c : cases) {
    engine::testing::TestBed bed;
    TestAdNetwork ads(bed.Loop());
    ads.SetPlayerCloses(true);
    ads.Initialize({"u"});
    bed.RunFrames(1);
    ads.Load(c.format, "u");
    bed.Advance(0.6, core::TimeKind::Unscaled);
    int rewards = 0;
    int hidden = 0;
    auto r = ads.RewardReceived().Subscribe([&](const AdRewardReceived&) { ++rewards; });
    auto h = ads.Hidden(c.format).Subscribe([&](const AdInfo&) { ++hidden; });
    ads.Show(c.format, "u");
    bed.Advance(c.watchedSeconds, core::TimeKind::Unscaled);
    EXPECT_TRUE(ads.Card().has_value()) << "the window's card waits for its close";
    ads.CloseCard();
    // The card leaves the screen inside the call, but Hidden and the reward wait for the next
    // dispatch.
    EXPECT_FALSE(ads.Card().has_value());
    EXPECT_EQ(hidden, 0) << "the close is answered later";
    bed.RunFrames(1);
    EXPECT_EQ(hidden, 1) << c.watchedSeconds;
    EXPECT_EQ(rewards, c.rewarded ? 1 : 0) << c.watchedSeconds;
  }
}

TEST(TestAdSettingsFile, ReadsModesAndTimesAndLeavesOutLinesThatDoNotRead) {
  // Has to exist before the settings are read, or the warnings would not be captured.
  core::ScopedLogCapture capture;
  const TestAdSettings settings = ReadTestAdSettings(
      "# the test network\n"
      "rewarded = nofill\n"
      "interstitial=error  # a comment after a value\r\n"
      "banner = sometimes\n"
      "load_delay_seconds = 2.5\n"
      "rewarded_seconds = -1\n"
      "revenue = 1e999\n"
      "no equals sign\n"
      "\n");
  // Starts from the defaults, so equality also proves that the rejected lines changed nothing.
  TestAdSettings expected;
  expected.load[static_cast<size_t>(AdFormat::Rewarded)] = AdLoadOutcome::NoFill;
  expected.load[static_cast<size_t>(AdFormat::Interstitial)] = AdLoadOutcome::NetworkError;
  expected.loadDelaySeconds = 2.5;
  EXPECT_EQ(settings, expected);
  const auto warnings = capture->Messages(core::LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 4u);
  EXPECT_EQ(warnings[0], "Test ads: line 4 left out: banner = sometimes");
  EXPECT_EQ(ReadTestAdSettings(""), TestAdSettings{});
}

TEST(TestAdSettingsFile, AMissingFileGivesTheDefaultsAndAFileSetsTheNetworkItLoads) {
  engine::testing::TestBed bed;
  EXPECT_EQ(LoadTestAdSettings(bed.DataFolder() / "absent.txt"), TestAdSettings{});
  const auto path = bed.DataFolder() / std::string(kTestAdSettingsFile);
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is read below.
  std::ofstream(path) << "interstitial = nofill\nload_delay_seconds = 0\n";
  TestAdNetwork ads(bed.Loop(), LoadTestAdSettings(path));
  ads.Initialize({"i"});
  bed.RunFrames(1);
  FormatLog log(ads, AdFormat::Interstitial, bed.Clocks());
  ads.Load(AdFormat::Interstitial, "i");
  bed.RunFrames(1);
  // Proves both settings at once: 204 is the no-fill code, and frame 1 shows that the half-second
  // default delay was replaced by zero.
  EXPECT_EQ(log.entries, (std::vector<std::string>{"LoadFailed:204@1"}));
}

TEST(RecordingAdvertiserTracking, KeepsEveryValueAndTheLastOne) {
  RecordingAdvertiserTracking tracking;
  EXPECT_FALSE(tracking.Enabled().has_value());
  tracking.SetAdvertiserTrackingEnabled(true);
  tracking.SetAdvertiserTrackingEnabled(false);
  EXPECT_EQ(tracking.Calls(), (std::vector<bool>{true, false}));
  // An optional compares equal to false only when it holds false, so an empty one would fail here.
  EXPECT_EQ(tracking.Enabled(), false);
}

// --- Bidding partner ---

class BiddingPartnerContract : public ContractTest<IBiddingPartner> {};

TEST_P(BiddingPartnerContract, AnswersEachBidOnceLaterUnlessCancelledOrDestroyed) {
  testing::ExpectOneLaterAnswer(bed, [&](auto answered) {
    (void)sdk->RequestBid({PartnerBidKind::VideoInterstitial, "slot", 320, 480},
                          [answered](const PartnerBidResult&) { answered(); });
  });
  bool cancelledAnswered = false;
  const int id = sdk->RequestBid({PartnerBidKind::Banner, "slot", 320, 50},
                                 [&](const PartnerBidResult&) { cancelledAnswered = true; });
  // Cancelled before any frame has run, while the answer is still pending.
  sdk->CancelBid(id);
  sdk->CancelBid(id + 1000);  // unknown: nothing
  bed.RunFrames(5);
  EXPECT_FALSE(cancelledAnswered);
  // Comes last because it is about destroying the partner, which the steps above need alive.
  testing::ExpectNoAnswerAfterDestruction<IBiddingPartner>(bed, sdk, [](IBiddingPartner& partner, auto answered) {
    (void)partner.RequestBid({PartnerBidKind::RewardedVideo, "slot", 320, 480},
                             [answered](const PartnerBidResult&) { answered(); });
  });
}

INSTANTIATE_TEST_SUITE_P(Sdk, BiddingPartnerContract,
                         ::testing::Values(Implementation<IBiddingPartner>{
                             "Recording",
                             [](core::FrameLoop& frames) { return std::make_unique<RecordingBiddingPartner>(frames); }}),
                         testing::ImplementationName{});

// No frame runs until all three requests are made, so the differing results show that the outcome
// is fixed when a bid is requested, not when it is answered. The first uses the default, which
// fails; the third stays pending.
TEST(RecordingBiddingPartner, AnswersTheOutcomeSetAndKeepsTheRequests) {
  engine::testing::TestBed bed;
  RecordingBiddingPartner partner(bed.Loop());
  std::vector<PartnerBidResult> results;
  auto keep = [&](const PartnerBidResult& r) { results.push_back(r); };
  (void)partner.RequestBid({PartnerBidKind::Interstitial, "a", 0, 0}, keep);
  partner.SetOutcome(RecordingBiddingPartner::Outcome::Bids);
  (void)partner.RequestBid({PartnerBidKind::Interstitial, "b", 0, 0}, keep);
  partner.SetOutcome(RecordingBiddingPartner::Outcome::NeverAnswers);
  (void)partner.RequestBid({PartnerBidKind::Interstitial, "c", 0, 0}, keep);
  bed.RunFrames(3);
  ASSERT_EQ(results.size(), 2u);
  EXPECT_FALSE(results[0].succeeded);
  EXPECT_TRUE(results[1].succeeded);
  EXPECT_EQ(partner.Requests().size(), 3u);
  EXPECT_EQ(partner.PendingRequests(), 1u);
}

}  // namespace
}  // namespace engine::sdk
