/*
 * Tests the attribution SDK first as a contract on IAttribution, then through the lists
 * RecordingAttribution keeps. The contract can check little beyond calls being accepted and a
 * stable device id, since the interface returns nothing else. The recording tests check order,
 * copying and the limit on each list.
 */
#include "engine/sdk/attribution.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sdk/contract_test_kit.h"

namespace engine::sdk {
namespace {

using testing::ContractTest;
using testing::Implementation;

class AttributionContract : public ContractTest<IAttribution> {};

TEST_P(AttributionContract, TakesEveryCallBeforeAndAfterTheStart) {
  // The pause, token and parameter controllers may act before the start
  // step has run; nothing may fail for it.
  sdk->OnPause();
  sdk->OnResume();
  // Removing an unknown name must do nothing, since a caller need not know whether it was added.
  sdk->RemoveReportParameter("uid");  // never added
  sdk->TrackEvent({"tok", std::nullopt, std::nullopt});
  AttributionConfig config;
  config.appToken = "app-token";
  config.appSecret = AttributionAppSecret{1, {2, 3, 4, 5}};
  sdk->Start(config);
  sdk->Start(config);  // a language change reloads the scenes and starts it again
  sdk->AddReportParameter("uid", "local-1");
  sdk->TrackEvent({"revenue-token", AttributionEvent::Revenue{4.99, "EUR"}, std::string("tx-1")});
  sdk->TrackAdRevenue({"mediation", 0.0012, "USD", "Network", "unit", "placement"});
  sdk->SetPartnerSharing(PartnerSharing::On);
  sdk->SetPushToken("");
  bed.RunFrames(1);
}

TEST_P(AttributionContract, HasNoDeviceIdOrTheSameOneEachTime) {
  const std::string first = sdk->DeviceId();
  bed.RunFrames(3);
  const std::string later = sdk->DeviceId();
  // An empty first id proves nothing, as the SDK may receive one later; once there is an id, it
  // must not change.
  if (!first.empty()) {
    EXPECT_EQ(later, first);
  }
}

// The factory ignores the frame loop because RecordingAttribution answers directly and posts
// nothing.
INSTANTIATE_TEST_SUITE_P(Sdk, AttributionContract,
                         ::testing::Values(Implementation<IAttribution>{
                             "Recording", [](core::FrameLoop&) { return std::make_unique<RecordingAttribution>(); }}),
                         testing::ImplementationName{});

// Each tracked event holds its own copy of the parameters, so later changes do not reach back: the
// three events see none, "old" and "new".
TEST(RecordingAttribution, TagsEachEventWithTheReportParametersAttachedAtThatMoment) {
  RecordingAttribution attribution;
  attribution.TrackEvent({"first_load", std::nullopt, std::nullopt});
  attribution.AddReportParameter("uid", "old");
  attribution.AddReportParameter("uid", "ignored");  // attached already: the first value stays
  attribution.TrackEvent({"game_started_10", std::nullopt, std::nullopt});
  // Without this removal the next add would be ignored too, and the third event would still carry
  // "old".
  attribution.RemoveReportParameter("uid");
  attribution.AddReportParameter("uid", "new");
  attribution.TrackEvent({"revenue", AttributionEvent::Revenue{4.99, "EUR"}, std::string("tx")});

  const auto& events = attribution.Events();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_TRUE(events[0].parameters.empty());
  EXPECT_EQ(events[1].parameters.at("uid"), "old");
  EXPECT_EQ(events[2].parameters.at("uid"), "new");
  EXPECT_EQ(events[2].event.revenue, (AttributionEvent::Revenue{4.99, "EUR"}));
  EXPECT_EQ(attribution.EventsWithToken("revenue").size(), 1u);
}

TEST(RecordingAttribution, KeepsStartsSharingTokensAndPausesInOrder) {
  RecordingAttribution attribution;
  AttributionConfig config;
  config.appToken = "a";
  attribution.Start(config);
  // The same object is changed and passed again, so the two recorded starts differ only if each
  // was copied at the call.
  config.appToken = "b";
  attribution.Start(config);
  attribution.SetPartnerSharing(PartnerSharing::On);
  attribution.SetPartnerSharing(PartnerSharing::Off);
  attribution.SetPushToken("push-1");
  attribution.OnPause();
  attribution.OnResume();
  attribution.OnPause();

  ASSERT_EQ(attribution.Starts().size(), 2u);
  EXPECT_EQ(attribution.Starts()[1].appToken, "b");
  EXPECT_EQ(attribution.PartnerSharingCalls(), (std::vector<PartnerSharing>{PartnerSharing::On, PartnerSharing::Off}));
  EXPECT_EQ(attribution.PushTokens(), (std::vector<std::string>{"push-1"}));
  EXPECT_EQ(attribution.PauseAndResumeCalls(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(attribution.DeviceId(), "");
  attribution.SetDeviceId("adid-1");
  EXPECT_EQ(attribution.DeviceId(), "adid-1");
}

TEST(RecordingAttribution, KeepsOnlyTheLatestCallsOfALongSession) {
  RecordingAttribution attribution;
  // That is 256 * 40 = 10240 rounds, so the events left are ad_9984 to ad_10239.
  const size_t calls = RecordingAttribution::kLimit * 40;
  for (size_t i = 0; i < calls; ++i) {
    attribution.TrackEvent({"ad_" + std::to_string(i), std::nullopt, std::nullopt});
    attribution.TrackAdRevenue({"mediation", 0.001, "USD", "Network", "unit", "placement"});
    attribution.OnPause();
    attribution.OnResume();
  }
  ASSERT_EQ(attribution.Events().size(), RecordingAttribution::kLimit);
  EXPECT_EQ(attribution.Events().back().event.token, "ad_" + std::to_string(calls - 1));
  EXPECT_EQ(attribution.Events().front().event.token, "ad_" + std::to_string(calls - RecordingAttribution::kLimit));
  EXPECT_EQ(attribution.AdRevenues().size(), RecordingAttribution::kLimit);
  // Pauses and resumes share one list and one limit: 20480 calls leave 256 entries, which is the
  // last 128 pairs, ending in a resume.
  EXPECT_EQ(attribution.PauseAndResumeCalls().size(), RecordingAttribution::kLimit);
  EXPECT_TRUE(attribution.PauseAndResumeCalls().back()) << "the newest call is kept";
}

}  // namespace
}  // namespace engine::sdk
