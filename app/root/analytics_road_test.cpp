// The shipped game on the road with its analytics client pointed at a
// collector on 127.0.0.1: a level played from the first launch reaches the
// collector as batches that decode whole, and nothing waits for it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/root/start_bed.h"
#include "services/testing/analytics_collector.h"
#include "telemetry/analytics/analytics_client.h"

namespace Lettora::Scripts::Runtime::Root {
namespace analytics_road_test {

using velmora::services::testing::AnalyticsCollector;

/// Points the scene's client at the collector for the life of the scope.
struct ScopedEndpoint {
  explicit ScopedEndpoint(const std::string& endpoint) { setenv("VELMORA_ANALYTICS_ENDPOINT", endpoint.c_str(), 1); }
  ~ScopedEndpoint() { unsetenv("VELMORA_ANALYTICS_ENDPOINT"); }
};

TEST(AnalyticsRoad, APlayedLevelReachesTheCollectorAsWholeBatches) {
  AnalyticsCollector collector;
  ScopedEndpoint endpoint(collector.Endpoint());
  StartBed s;
  ASSERT_TRUE(s.FirstLevelReady());
  auto client = std::dynamic_pointer_cast<Brovik::Analytics::EventLogger>(s.Scene()->Resolve<Analytics::IEventLogger>());
  ASSERT_NE(client, nullptr);
  ASSERT_TRUE(s.Player().PlayAllWords());
  ASSERT_TRUE(s.ReachesMenu("EndGameMenu"));
  ASSERT_TRUE(s.bed.RunUntil([&] { return !collector.Accepted().empty(); }, 20000));
  size_t records = 0;
  for (const auto& batch : collector.Accepted()) {
    ASSERT_TRUE(batch.decoded) << batch.target;
    EXPECT_EQ(batch.Header("Schema-Version"), "2.1.0");
    const auto* root = batch.Root();
    EXPECT_EQ(root->application_id()->str(), "com.velmora.game");
    ASSERT_NE(root->device_status(), nullptr);
    if (root->user_activities()) records += root->user_activities()->size();
    if (root->custom_events()) records += root->custom_events()->size();
    if (root->user_property_changed()) records += root->user_property_changed()->size();
  }
  EXPECT_GT(records, 0u);
  EXPECT_EQ(client->Batches().DroppedRecords(), 0u);
}

}  // namespace analytics_road_test
}  // namespace Lettora::Scripts::Runtime::Root
