// The ad units' price ceilings: the decision over a unit's impressions, the
// cache file's bytes, and the service over the test-ad network and consent.

#include "monetisation/ads/ad_ceiling.h"
#include "monetisation/ads/ad_ceiling_service.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/data_paths.h"
#include "engine/io/files.h"
#include "engine/sdk/ad_mediation.h"
#include "engine/testing/test_bed.h"
#include "shared/startup/startup_test_kit.h"

namespace AdsPackageToTemplateWrapper {
namespace ad_ceiling_test {
namespace {

/// The text set after each of `revenues` as impressions of one interstitial unit ("-" for nothing).
std::vector<std::string> CeilingsAfter(const std::vector<double>& revenues) {
  Ceilings ceilings;
  std::vector<std::string> texts;
  for (const double revenue : revenues) {
    RecordImpression(ceilings, "inter", CeilingAdType::Interstitial, revenue, {});
    // Decided after each recording, so the text at index i belongs to display i + 1.
    texts.push_back(DecideCeiling(ceilings.at("inter"), {}).value_or("-"));
  }
  return texts;
}

// Runs one unit past each limit of the default settings: 10 displays before the first ceiling, 50
// values kept, and a lifted ceiling on the 50th display.
TEST(AdCeiling, TheCeilingFollowsTheHighestRecentRevenueFromTheTenthDisplayAndIsLiftedEveryFiftieth) {
  std::vector<double> revenues(51, 0.002);
  // The peak comes first so that it is also the first value to leave: the history is full after 50
  // impressions, and the 51st pushes it out.
  revenues[0] = 0.0875;  // 122.49999999999999 as a double product
  const auto texts = CeilingsAfter(revenues);
  EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + 9), std::vector<std::string>(9, "-"));
  EXPECT_EQ(texts[9], "122.5") << "15 significant digits";
  // Display 49 still has the peak in its history, so the 48 lower revenues after it change
  // nothing: 0.0875 × 1400 = 122.5.
  EXPECT_EQ(texts[48], "122.5");
  EXPECT_EQ(texts[49], "100000") << "the 50th display has no ceiling";
  EXPECT_EQ(texts[50], "10") << "the 0.0875 has left the last 50; 0.002 x 1400 is below the minimum";

  // The minimum of 10 shows up for three reasons: 0.005 gives only 7, an empty history gives 0,
  // and NaN never counts as the highest. A NoCeilingEvery of 0 is treated as 1, and 11 % 1 is 0,
  // so that case is lifted.
  const struct {
    CeilingData data;
    CeilingSettings settings;
    std::optional<std::string> expected;
  } cases[] = {
      {{CeilingAdType::Rewarded, {0.005}, 10}, {}, "10"},
      {{CeilingAdType::Rewarded, {}, 11}, {}, "10"},
      {{CeilingAdType::Banner, {1.0}, 11}, {}, std::nullopt},
      {{CeilingAdType::Rewarded, {1.0}, 11}, {.HasValue = false}, std::nullopt},
      {{CeilingAdType::Rewarded, {0.1}, 11}, {.NoCeilingEvery = 0}, "100000"},
      {{CeilingAdType::Rewarded, {std::numeric_limits<double>::quiet_NaN()}, 11}, {}, "10"},
  };
  for (const auto& c : cases) EXPECT_EQ(DecideCeiling(c.data, c.settings), c.expected) << c.data.DisplayCount;
}

TEST(AdCeiling, BannerImpressionsMakeNoEntryAndTheHistoryKeepsItsLastFifty) {
  Ceilings ceilings;
  EXPECT_FALSE(RecordImpression(ceilings, "banner", CeilingAdType::Banner, 1, {}));
  EXPECT_TRUE(ceilings.empty());
  // The loop index serves as the revenue, so a front value of 1 shows that exactly the oldest one,
  // 0, was dropped.
  for (int i = 0; i < 51; ++i) RecordImpression(ceilings, "r", CeilingAdType::Rewarded, i, {});
  ASSERT_EQ(ceilings.at("r").BidHistory.size(), 50u);
  EXPECT_EQ(ceilings.at("r").BidHistory.front(), 1.0);
  // The count goes on after the history is full; the decision depends on it, not on the history's
  // length.
  EXPECT_EQ(ceilings.at("r").DisplayCount, 51u);
}

TEST(AdCeilingFile, EntriesRoundTripAtTheFilesPrecisionAndExtremes) {
  // The second entry fills its fields to the limit: the longest id a 16-bit length can give, 255
  // values for the one-byte count, and the largest display count. The third has an empty id and no
  // history.
  const Ceilings ceilings{
      {"inter", {CeilingAdType::Interstitial, {0.0123456, 0, -0.5}, 7}},
      {std::string(65535, 'u'), {CeilingAdType::Rewarded, std::vector<double>(255, 20000.0), UINT64_MAX}},
      {"", {CeilingAdType::Rewarded, {}, 0}},
  };
  const auto bytes = SerializeCeilings(ceilings);
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ((*bytes)[0], 1);
  std::string fault;
  const Ceilings again = DeserializeCeilings(*bytes, &fault);
  EXPECT_EQ(fault, "");
  ASSERT_EQ(again.size(), 3u);
  EXPECT_EQ(again.at("inter").BidHistory, (std::vector<double>{0.01234, 0, -0.5})) << "truncated to 1234";
  EXPECT_EQ(again.at(std::string(65535, 'u')), ceilings.at(std::string(65535, 'u')));
  // Compares bytes because the first write already cut 0.0123456. From then on nothing more may be
  // lost: a stored 1234 has to be written as 1234 again, or revenues would shrink with each save.
  EXPECT_EQ(SerializeCeilings(again), bytes) << "values read write the same bytes again";

  EXPECT_FALSE(SerializeCeilings({{std::string(65536, 'u'), {}}}).has_value()) << "an id past 16 bits";
  EXPECT_FALSE(SerializeCeilings({{"u", {CeilingAdType::Rewarded, std::vector<double>(256, 1), 1}}}).has_value());
  // Both revenues are far outside 32 bits once scaled, so they end at 2147483647 and -2147483648
  // hundred-thousandths.
  const auto huge = DeserializeCeilings(*SerializeCeilings({{"u", {CeilingAdType::Rewarded, {1e300, -1e300}, 1}}}));
  EXPECT_EQ(huge.at("u").BidHistory, (std::vector<double>{21474.83647, -21474.83648})) << "kept at the ends of the range";
}

TEST(AdCeilingFile, ADamagedFileGivesTheEntriesBeforeItsFaultAndIsKeptAsideWithOneWarning) {
  // One-letter ids and one revenue each make the three entries equally long, which the slicing
  // below relies on.
  const Ceilings three{{"a", {CeilingAdType::Interstitial, {0.1}, 1}},
                       {"b", {CeilingAdType::Rewarded, {0.2}, 2}},
                       {"c", {CeilingAdType::Rewarded, {0.3}, 3}}};
  const auto bytes = *SerializeCeilings(three);
  std::vector<uint8_t> foreign = bytes;
  foreign[0] = 2;
  std::vector<uint8_t> twice = bytes;
  // Each entry takes 17 bytes: 1 for the type, 2 for the id length, 1 for the id, 8 for the
  // display count, 1 for the history length and 4 for the revenue. With the version byte that is
  // 52, and (52 - 1) / 3 = 17 picks out the first entry.
  const auto firstEntry = std::vector<uint8_t>(bytes.begin() + 1, bytes.begin() + 1 + (bytes.size() - 1) / 3);
  twice.insert(twice.end(), firstEntry.begin(), firstEntry.end());
  // Cutting 3 bytes leaves one byte of the last revenue, so two entries survive. The repeated unit
  // comes fourth, after three good entries. A foreign version stops the read before any entry.
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    size_t entries;
  } cases[] = {
      {"cut inside the third entry", std::vector<uint8_t>(bytes.begin(), bytes.end() - 3), 2},
      {"version byte 2", foreign, 0},
      {"a repeated ad unit", twice, 3},
  };
  for (const auto& c : cases) {
    // The bed and the log capture are made anew for each case, so the warnings of one case do not
    // count in the next.
    engine::testing::TestBed bed;
    engine::core::ScopedLogCapture capture;
    const CeilingCacheFile file(bed.DataFolder() / "ads" / "c.bin");
    ASSERT_TRUE(engine::io::CreateFolders(file.Path().parent_path()).Ok());
    ASSERT_TRUE(engine::io::WriteFileAtomically(file.Path(), c.bytes).Ok());
    EXPECT_EQ(file.Read().size(), c.entries) << c.what;
    EXPECT_EQ(capture->Count(engine::core::LogLevel::Warning), 1u) << c.what;
    auto aside = file.Path();
    aside += ".bak";
    EXPECT_TRUE(engine::io::FileExists(aside)) << c.what;
  }
  engine::testing::TestBed bed;
  engine::core::ScopedLogCapture capture;
  const CeilingCacheFile file(bed.DataFolder() / "brovik-cache" / "ads" / "c.bin");
  // A missing file is the normal first start, so it must not raise the warning that damage does;
  // the count at the end checks this.
  EXPECT_TRUE(file.Read().empty()) << "no file yet";
  ASSERT_TRUE(file.Write(three)) << "the folder is made";
  // 0.1, 0.2 and 0.3 are whole hundred-thousandths, so they come back equal to the last bit.
  EXPECT_EQ(file.Read(), three);
  EXPECT_EQ(capture->Count(engine::core::LogLevel::Warning), 0u);
}

// The service on a test network and a fake user, with its cache in the bed's own folder. The bed
// is declared first because the network is built from its loop.
struct CeilingBed {
  engine::testing::TestBed bed;
  std::shared_ptr<engine::sdk::TestAdNetwork> network = std::make_shared<engine::sdk::TestAdNetwork>(bed.Loop());
  std::shared_ptr<Startup::testkit::FakeUser> user = std::make_shared<Startup::testkit::FakeUser>();
  std::shared_ptr<engine::io::DataPaths> paths = std::make_shared<engine::io::DataPaths>();
  std::shared_ptr<ApplovinCeilingOptimizationService> service;
  CeilingBed() {
    // Has to be set before the service is made, whose constructor builds the cache path from it.
    paths->persistentDataPath = bed.DataFolder();
    service = std::make_shared<ApplovinCeilingOptimizationService>(network, user, paths, bed.SharedRx());
    // The service subscribes before the network initialises, so it does not miss that event.
    service->Initialize();
    network->Initialize({"inter"});
  }
  // Ends the service's subscriptions while the network, the user and the bed still exist.
  ~CeilingBed() { service->Dispose(); }
  void Pay(int n) {
    for (int i = 0; i < n; ++i) network->PayImpression(engine::sdk::AdFormat::Interstitial, "inter");
    bed.RunFrames(1);
  }
  std::optional<std::string> Ceiling() { return network->ExtraParameter("inter", "mCv4b"); }
};

TEST(AdCeilingService, SetsCeilingsOnlyWithConsentLiftsThemWhenItIsWithdrawnAndKeepsTheDataInItsFile) {
  CeilingBed b;
  b.network->SetImpressionRevenue(0.02);
  // Goes past the 2 s read delay; until then impressions are dropped whatever the consent.
  b.bed.Advance(2.5, engine::core::TimeKind::Unscaled);
  // Twice the apply count, so a missing ceiling can only come from the missing consent.
  b.Pay(20);
  EXPECT_FALSE(b.Ceiling().has_value()) << "no consent: nothing set, nothing counted";
  EXPECT_TRUE(b.service->Data().empty());

  b.user->GdprConsentType().SetValue({User::ConsentType::Yes});
  // Reaches display 50 only if the 20 earlier impressions were not counted.
  b.Pay(50);
  EXPECT_EQ(b.Ceiling(), "100000") << "the 50th display";
  b.Pay(1);
  // Display 51 sets a ceiling again: 0.02 × 1.4 × 1000 = 28.
  EXPECT_EQ(b.Ceiling(), "28");
  // One full save interval, so a save falls after the last impression.
  b.bed.Advance(20, engine::core::TimeKind::Unscaled);
  // A second cache object reads the file itself, so the check does not rest on the service's
  // memory.
  const auto stored = CeilingCacheFile(b.bed.DataFolder() / "brovik-cache/ads/c.bin").Read();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored.at("inter").DisplayCount, 51u);

  // The text was 28 just before, so 100000 now can only come from the lifting.
  b.user->GdprConsentType().SetValue({User::ConsentType::No});
  b.bed.RunFrames(1);
  EXPECT_EQ(b.Ceiling(), "100000") << "a withdrawn consent lifts the ceiling of a unit with 50 values";
  b.Pay(5);
  // Still 51: the five impressions after the refusal were not recorded.
  EXPECT_EQ(b.service->Data().at("inter").DisplayCount, 51u);
}

}  // namespace
}  // namespace ad_ceiling_test
}  // namespace AdsPackageToTemplateWrapper
