/*
 * Tests analytics in two layers. The contract tests go through IAnalytics alone and run for each
 * implementation listed at the instantiation, so they check just what a caller may rely on. The
 * fixture tests use RecordingAnalytics directly, to steer its answers and read back what it kept.
 * In both, dependency answers arrive only while the test bed runs frames, so a test asks first,
 * runs frames, then looks. The last test covers RecordingMessaging, which needs no bed.
 */
#include "engine/sdk/analytics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sdk/contract_test_kit.h"

namespace engine::sdk {
namespace {

using testing::ContractTest;
using testing::Implementation;

class AnalyticsContract : public ContractTest<IAnalytics> {};

TEST_P(AnalyticsContract, BothDependencyChecksAnswerOnceOnALaterDispatch) {
  testing::ExpectOneLaterAnswer(bed, [&](auto answered) {
    sdk->CheckAndFixDependencies([answered](DependencyStatus) { answered(); });
  });
  testing::ExpectOneLaterAnswer(bed, [&](auto answered) {
    sdk->CheckDependencies([answered](DependencyStatus) { answered(); });
  });
}

// The check is asked while the SDK is alive and the SDK is then destroyed, so an answer still
// queued for it must be dropped rather than run.
TEST_P(AnalyticsContract, ADependencyCheckOfADestroyedSdkNeverAnswers) {
  testing::ExpectNoAnswerAfterDestruction<IAnalytics>(bed, sdk, [](IAnalytics& analytics, auto answered) {
    analytics.CheckAndFixDependencies([answered](DependencyStatus) { answered(); });
  });
}

TEST_P(AnalyticsContract, TakesCallsBeforeTheDependencyCheckAndTextsOfAnyLength) {
  // Tags may be sent before the check ends; the SDK keeps what it needs of
  // the caller's buffers, which are gone when the call returns.
  {
    // The inner scope frees the name and the parameters before the frame below runs, so an
    // implementation that kept a pointer to them for deferred work would read freed memory there.
    std::string name(300, 'e');
    // Covers a number, a text, and an entry whose name and value are both empty.
    std::vector<AnalyticsParameter> parameters{{"value", 0.0012}, {"currency", std::string("USD")}, {"", std::string()}};
    sdk->LogEvent(name, parameters);
    sdk->LogEvent("no_parameters", {});
    sdk->SetUserProperty(std::string("game_language"), std::string("fr_FR"));
    sdk->SetUserProperty("empty", "");
    sdk->SetUserId(std::string("user-\xC3\xA9"));
  }
  bed.RunFrames(1);
}

// Another implementation comes under the same contract by adding a value here.
INSTANTIATE_TEST_SUITE_P(Sdk, AnalyticsContract,
                         ::testing::Values(Implementation<IAnalytics>{
                             "Recording",
                             [](core::FrameLoop& frames) { return std::make_unique<RecordingAnalytics>(frames); }}),
                         testing::ImplementationName{});

class RecordingAnalyticsTest : public ::testing::Test {
 protected:
  engine::testing::TestBed bed;
  RecordingAnalytics analytics{bed.Loop()};
};

TEST_F(RecordingAnalyticsTest, KeepsEventsAndTheirParametersInOrder) {
  {
    std::vector<AnalyticsParameter> impression{{"ad_platform", std::string("Recording")},
                                               {"value", 0.0012},
                                               {"currency", std::string("USD")}};
    analytics.LogEvent(std::string("ad_impression"), impression);
  }
  analytics.LogEvent("game_started_10", {});
  analytics.LogEvent("ad_impression", {});

  ASSERT_EQ(analytics.Events().size(), 3u);
  EXPECT_EQ(analytics.Events()[1].name, "game_started_10");
  // Picks the first and third of the three events, still in call order, so the event logged
  // between them must not appear.
  const auto impressions = analytics.EventsNamed("ad_impression");
  ASSERT_EQ(impressions.size(), 2u);
  EXPECT_EQ(impressions[0].parameters,
            (std::vector<AnalyticsParameter>{
                {"ad_platform", std::string("Recording")}, {"value", 0.0012}, {"currency", std::string("USD")}}));
  EXPECT_TRUE(impressions[1].parameters.empty());
}

TEST_F(RecordingAnalyticsTest, KeepsTheLatestUserPropertyAndEveryWrite) {
  analytics.SetUserProperty("stop_pub", "None");
  analytics.SetUserProperty("gdpr", "Yes");
  analytics.SetUserProperty("stop_pub", "Buy");
  EXPECT_EQ(analytics.UserProperty("stop_pub"), "Buy");
  EXPECT_EQ(analytics.UserProperty("gdpr"), "Yes");
  // A property never written gives no value, which differs from one written as an empty text.
  EXPECT_FALSE(analytics.UserProperty("experiment").has_value());
  using Write = std::pair<std::string, std::string>;
  EXPECT_EQ(analytics.UserPropertyCalls(),
            (std::vector<Write>{{"stop_pub", "None"}, {"gdpr", "Yes"}, {"stop_pub", "Buy"}}));
  analytics.SetUserId("a");
  analytics.SetUserId("b");
  EXPECT_EQ(analytics.UserIds(), (std::vector<std::string>{"a", "b"}));
}

// The bounds leave room for trimming in batches: after 20000 calls each list may hold 512 to 1023
// entries. The newest call must survive any trim, and a property's latest value must not depend on
// its write still being in the list.
TEST_F(RecordingAnalyticsTest, ALongRunKeepsOnlyTheNewestCallsAndEveryPropertysLatestValue) {
  for (int level = 0; level < 20000; ++level) {
    const std::string n = std::to_string(level);
    analytics.LogEvent("level_end", std::vector<AnalyticsParameter>{{"level", static_cast<double>(level)}});
    analytics.SetUserProperty("level", n);
    analytics.SetUserId("player-" + n);
  }
  for (const size_t kept : {analytics.Events().size(), analytics.UserPropertyCalls().size(), analytics.UserIds().size()}) {
    EXPECT_GE(kept, 512u);
    EXPECT_LT(kept, 1024u);
  }
  EXPECT_EQ(analytics.Events().back().parameters, (std::vector<AnalyticsParameter>{{"level", 19999.0}}));
  EXPECT_EQ(analytics.UserProperty("level"), "19999");
  EXPECT_EQ(analytics.UserIds().back(), "player-19999");
}

// Both checks are pending when the status changes, and one frame delivers both. Reading the status
// at delivery would give Available twice; the expected Missing, Available shows it is fixed when
// the check is asked.
TEST_F(RecordingAnalyticsTest, AnswersTheStatusSetWhenTheCheckWasAsked) {
  std::vector<DependencyStatus> seen;
  analytics.SetDependencyStatus(DependencyStatus::Missing);
  analytics.CheckDependencies([&](DependencyStatus s) { seen.push_back(s); });
  analytics.SetDependencyStatus(DependencyStatus::Available);
  analytics.CheckAndFixDependencies([&](DependencyStatus s) { seen.push_back(s); });
  bed.RunFrames(1);
  EXPECT_EQ(seen, (std::vector<DependencyStatus>{DependencyStatus::Missing, DependencyStatus::Available}));
  EXPECT_EQ(ToString(DependencyStatus::Missing), "Missing");
}

TEST_F(RecordingAnalyticsTest, ACheckSetNeverToAnswerStaysUnanswered) {
  analytics.SetNeverAnswers(true);
  bool answered = false;
  analytics.CheckAndFixDependencies([&](DependencyStatus) { answered = true; });
  bed.RunFrames(100);
  EXPECT_FALSE(answered);
  // The check is counted when asked, even though no answer follows.
  EXPECT_EQ(analytics.DependencyChecks(), 1u);
}

TEST(RecordingMessaging, GivesEachTokenToTheSubscribersOfThatMoment) {
  RecordingMessaging messaging;
  // Nobody is subscribed yet, so this token is lost: it is not replayed to the later subscriber.
  messaging.ReceiveToken("before");
  std::vector<std::string> tokens;
  auto subscription = messaging.TokenReceived().Subscribe([&](const std::string& t) { tokens.push_back(t); });
  messaging.ReceiveToken("t1");
  messaging.ReceiveToken("t2");
  EXPECT_EQ(tokens, (std::vector<std::string>{"t1", "t2"}));
}

}  // namespace
}  // namespace engine::sdk
