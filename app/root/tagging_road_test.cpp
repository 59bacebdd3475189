// The shipped game's tags on the road: a level played from the first launch
// reaches the collector on 127.0.0.1 as the records its tags wrote, and the
// attribution stand-in hears the start and the funnel from the packaged tokens.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <variant>

#include "app/root/start_bed.h"
#include "engine/sdk/ad_mediation.h"
#include "engine/sdk/analytics.h"
#include "engine/sdk/attribution.h"
#include "services/testing/analytics_collector.h"
#include "telemetry/analytics/analytics_client.h"

namespace Lettora::Scripts::Runtime::Root {
namespace tagging_road_test {

using velmora::services::testing::AnalyticsCollector;
namespace Events = Brovik::Analytics::Data::Events;
namespace Properties = Brovik::Analytics::Data::UserProperties;

// Points the tagging endpoint at a test's collector for the length of a scope. The variable is
// overwritten if already set, and the destructor removes it instead of bringing back an earlier
// value.
struct ScopedTaggingEndpoint {
  explicit ScopedTaggingEndpoint(const std::string& endpoint) { setenv("VELMORA_ANALYTICS_ENDPOINT", endpoint.c_str(), 1); }
  ~ScopedTaggingEndpoint() { unsetenv("VELMORA_ANALYTICS_ENDPOINT"); }
};

// A string field left out of a flatbuffers record reads as null; it becomes an empty string here,
// so a missing field fails a comparison instead of crashing the test.
std::string Text(const flatbuffers::String* text) { return text ? text->str() : std::string{}; }

TEST(TaggingRoad, APlayedLevelReachesTheCollectorAsTheRecordsOfItsTags) {
  // The order of these three matters: locals are destroyed in reverse, so the game goes first,
  // then the variable, and the collector last, after its sender has gone. The variable is also set
  // before the game is built.
  AnalyticsCollector collector;
  ScopedTaggingEndpoint endpoint(collector.Endpoint());
  StartBed s;
  ASSERT_TRUE(s.FirstLevelReady());
  ASSERT_TRUE(s.Player().PlayAllWords());
  ASSERT_TRUE(s.ReachesMenu("EndGameMenu"));

  // Waits for one record of each kind, then reads every batch once.
  auto has = [&](auto member) {
    // `member` points to one of the Batch accessors. A batch may have no root or lack that kind of
    // record, so both are tested before the size is read.
    for (const auto& batch : collector.Accepted()) {
      const auto* root = batch.Root();
      if (root && (root->*member)() && (root->*member)()->size() > 0) return true;
    }
    return false;
  };
  // The four kinds may come in different batches, so each is looked for across all of them.
  // Without this wait the loops below could pass on nothing, since a batch that lacks a kind is
  // skipped.
  ASSERT_TRUE(s.bed.RunUntil(
      [&] {
        return has(&Brovik::Analytics::Data::Batch::game_starteds) && has(&Brovik::Analytics::Data::Batch::game_endeds) &&
               has(&Brovik::Analytics::Data::Batch::user_plays) && has(&Brovik::Analytics::Data::Batch::grid_generateds);
      },
      20000));

  std::set<std::string> statuses;
  bool language = false;
  for (const auto& batch : collector.Accepted()) {
    const auto* root = batch.Root();
    ASSERT_NE(root, nullptr) << batch.target;
    if (root->game_starteds()) {
      for (const auto* e : *root->game_starteds()) {
        EXPECT_EQ(Text(e->lattice_type()), "normal");
        EXPECT_FALSE(Text(e->level_id()).empty());
        EXPECT_GT(e->ts(), 0);
      }
    }
    if (root->game_endeds()) {
      for (const auto* e : *root->game_endeds()) EXPECT_EQ(Text(e->lattice_type()), "normal");
    }
    if (root->user_plays()) {
      for (const auto* e : *root->user_plays()) {
        statuses.insert(Text(e->move_status()));
        EXPECT_FALSE(Text(e->action_data()).empty());
        ASSERT_NE(e->parameters(), nullptr);
        // The size is asserted before the two positions are read. The order is part of the check:
        // the direction first as a string, then the embedded flag as a long.
        ASSERT_EQ(e->parameters()->size(), 2u);
        EXPECT_EQ(Text(e->parameters()->Get(0)->name()), "move_direction");
        EXPECT_EQ(e->parameters()->Get(0)->type(), Events::ValueType::StringType);
        EXPECT_EQ(Text(e->parameters()->Get(1)->name()), "embedded");
        EXPECT_EQ(e->parameters()->Get(1)->type(), Events::ValueType::LongType);
      }
    }
    if (root->grid_generateds()) {
      for (const auto* e : *root->grid_generateds()) {
        EXPECT_GT(e->grid_width(), 0);
        EXPECT_GT(e->grid_height(), 0);
        EXPECT_FALSE(e->real_activity()) << "the board made it, not the player";
      }
    }
    // The language may arrive in a batch's set of user properties or as a single change, so both
    // are read and either one sets `language`. Each value met must be en_US, wherever it came
    // from.
    auto read = [&](const auto* properties) {
      if (!properties) return;
      for (const auto* property : *properties) {
        if (property && property->type() == Properties::UserPropertyType::GameLanguage) {
          EXPECT_EQ(Text(property->game_language()->value()), "en_US");
          language = true;
        }
      }
    };
    read(root->user_properties());
    if (root->user_property_changed()) {
      for (const auto* change : *root->user_property_changed()) {
        const auto* property = change->user_property();
        if (property && property->type() == Properties::UserPropertyType::GameLanguage) {
          EXPECT_EQ(Text(property->game_language()->value()), "en_US");
          language = true;
        }
      }
    }
  }
  EXPECT_TRUE(language) << "the game's tagging step set the language";
  EXPECT_TRUE(statuses.count("ValidPlay")) << "every word of the level was swiped";

  // The cast gives null if the scene was composed with another implementation, so the assertion
  // stops the test before the recorded calls are read.
  auto analytics = std::dynamic_pointer_cast<engine::sdk::RecordingAnalytics>(s.Scene()->Resolve<engine::sdk::IAnalytics>());
  ASSERT_NE(analytics, nullptr);
  EXPECT_EQ(analytics->UserProperty("game_language"), "en_US");
  EXPECT_EQ(analytics->UserProperty("environment"), "prod");
  auto attribution =
      std::dynamic_pointer_cast<engine::sdk::RecordingAttribution>(s.Scene()->Resolve<engine::sdk::IAttribution>());
  ASSERT_NE(attribution, nullptr);
  ASSERT_EQ(attribution->Starts().size(), 1u);
  EXPECT_EQ(attribution->Starts()[0].appToken, "velmora-desktop");
  EXPECT_EQ(attribution->EventsWithToken("first_load").size(), 1u);
  EXPECT_EQ(attribution->EventsWithToken("ready").size(), 1u) << "the first level opened";
}

TEST(TaggingRoad, TheAdNetworksBannersAndPaidImpressionsReachTheirTags) {
  AnalyticsCollector collector;
  ScopedTaggingEndpoint endpoint(collector.Endpoint());
  StartBed s;
  ASSERT_TRUE(s.FirstLevelReady());
  auto network = std::dynamic_pointer_cast<engine::sdk::TestAdNetwork>(s.Scene()->Resolve<engine::sdk::IAdMediation>());
  ASSERT_NE(network, nullptr);
  // The banner and the paid impression below are asked for once the network reports that it is
  // initialised.
  ASSERT_TRUE(s.bed.RunUntil([&] { return network->IsInitialized(); }, 600));
  // A banner's load pays its impression too; the medium rectangle pays without a show.
  network->CreateBanner("tag-banner", engine::sdk::BannerPosition::BottomCenter);
  network->PayImpression(engine::sdk::AdFormat::MRec, "tag-mrec");
  auto attribution =
      std::dynamic_pointer_cast<engine::sdk::RecordingAttribution>(s.Scene()->Resolve<engine::sdk::IAttribution>());
  ASSERT_NE(attribution, nullptr);
  // Null means that no revenue was heard for the unit yet, so the result serves as the condition
  // of the wait. It is dereferenced after that wait has been asserted.
  auto revenueOf = [&](const std::string& unit) -> const engine::sdk::AttributionAdRevenue* {
    for (const auto& revenue : attribution->AdRevenues()) {
      if (revenue.adUnit == unit) return &revenue;
    }
    return nullptr;
  };
  ASSERT_TRUE(s.bed.RunUntil([&] { return revenueOf("tag-banner") && revenueOf("tag-mrec"); }, 600));
  EXPECT_EQ(revenueOf("tag-mrec")->revenue, 0.01);
  EXPECT_EQ(revenueOf("tag-mrec")->currency, "USD");

  auto analytics = std::dynamic_pointer_cast<engine::sdk::RecordingAnalytics>(s.Scene()->Resolve<engine::sdk::IAnalytics>());
  ASSERT_NE(analytics, nullptr);
  // A set, so repeated impressions of a format count once: banner, banner, mrec gives {banner,
  // mrec}. A third format would still break the equality below.
  std::set<std::string> formats;
  for (const auto& event : analytics->Events()) {
    if (event.name != "ad_impression") continue;
    for (const auto& parameter : event.parameters) {
      // std::get throws if the parameter holds another type, so a format that is not sent as a
      // string fails the test too.
      if (parameter.name == "ad_format") formats.insert(std::get<std::string>(parameter.value));
    }
  }
  EXPECT_EQ(formats, (std::set<std::string>{"banner", "mrec"}));

  // The game's own client writes the banner's display and both revenues.
  auto recorded = [&](auto member, auto keep) {
    for (const auto& batch : collector.Accepted()) {
      const auto* root = batch.Root();
      if (!root || !(root->*member)()) continue;
      for (const auto* e : *(root->*member)()) {
        if (keep(e)) return true;
      }
    }
    return false;
  };
  const auto bannerShown = [](const Events::AdvertisementDisplayEvent* e) {
    return e->ad_type() == Events::AdType::banner;
  };
  // Unit, format and amount must match in the same record, so the banner's revenue cannot stand in
  // for the medium rectangle's.
  const auto mrecPaid = [](const Events::AdvertisementRevenueEvent* e) {
    return Text(e->adunit_id()) == "tag-mrec" && Text(e->adunit_format()) == "mrec" && e->publisher_revenue() == 0.01;
  };
  EXPECT_TRUE(s.bed.RunUntil(
      [&] {
        return recorded(&Brovik::Analytics::Data::Batch::advertisement_displays, bannerShown) &&
               recorded(&Brovik::Analytics::Data::Batch::advertisement_revenues, mrecPaid);
      },
      20000));
}

}  // namespace tagging_road_test
}  // namespace Lettora::Scripts::Runtime::Root
