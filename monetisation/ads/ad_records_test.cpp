// The ad network's events as the ad layer's records: the waterfall's summary,
// the load and display errors with their code names, and the text forms.

#include "monetisation/ads/ad_records.h"

#include <gtest/gtest.h>

#include "engine/sdk/ad_mediation.h"

namespace Ad::Services::Common {
namespace {

using engine::sdk::AdNetworkResponse;
using engine::sdk::AdWaterfall;
using engine::sdk::NetworkLoadState;

// Compares whole records, so a wrong value in one field fails its case. The second case has a
// latency of 7 while its responses all say 0, which shows that the waterfall's own figure is
// taken.
TEST(AdRecords, TheWaterfallCountsTheNetworksAskedAndLeavesTheDefaultNamesEmpty) {
  const struct {
    const char* name;
    AdWaterfall waterfall;
    // Listed in the record's field order: HasValue, Name, TestName, LatencyMillis, Length,
    // FoundAd.
    WaterfallInfo expected;
  } cases[] = {
      {"not attempted, failed, loaded",
       {"Default Waterfall", "Control", 120,
        {{"a", NetworkLoadState::NotAttempted, 0}, {"b", NetworkLoadState::FailedToLoad, 40}, {"c", NetworkLoadState::Loaded, 80}}},
       {true, "", "", 120, 2, true}},
      {"two failures, other names", {"Fast", "B", 7, {{"a", NetworkLoadState::FailedToLoad, 0}, {"b", NetworkLoadState::FailedToLoad, 0}}},
       {true, "Fast", "B", 7, 2, false}},
      {"nothing asked", {"", "", 0, {}}, {true, "", "", 0, 0, false}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CreateWaterfallInfo(c.waterfall), c.expected) << c.name;
  }
  // No waterfall differs from an empty one: the "nothing asked" case above has HasValue true, this
  // one false.
  EXPECT_EQ(CreateWaterfallInfo(std::nullopt), WaterfallInfo{});
  EXPECT_EQ(ToString(WaterfallInfo{}), "HasValue: False");
  EXPECT_EQ(ToString(AdInfo{}), "HasValue: False");
  // Reads the first case by index, so that case must stay first in the table.
  EXPECT_EQ(ToString(cases[0].expected), "Name: , TestName: , FoundAd: True, LatencyMillis: 120, Length: 2");
}

// The ad's unit and the unit passed for the load differ on purpose, so a mix-up of the two sources
// would show.
TEST(AdRecords, ALoadErrorCarriesItsAdUnitAndNoAdADisplayErrorTheAdThatFailed) {
  engine::sdk::AdInfo ad;
  ad.adUnit = "unit-of-the-ad";
  ad.networkName = "TestNetwork";
  ad.networkPlacement = "np";
  ad.placement = "p";
  ad.creativeIdentifier = "c1";
  // Without a waterfall, the summary inside both errors reads "HasValue: False".
  engine::sdk::AdError error{engine::sdk::ad_error_code::kNoFill, "No fill", "none of the networks filled", std::nullopt};

  const AdFormatError load = CreateLoadError("X", error);
  EXPECT_EQ(load.Info.AdUnit, "X");
  EXPECT_FALSE(load.Info.Ad.HasValue);
  EXPECT_EQ(load.CodeString, "NoFill");
  // Pins the full nested text, including the outer AdInfo label around the format record.
  EXPECT_EQ(ToString(load),
            "AdInfo: AdUnit: X, WaterfallInfo: HasValue: False, AdInfo: HasValue: False, Error: No fill, "
            "ErrorInfo: none of the networks filled, Code: 204, CodeString: NoFill");

  const AdFormatError display = CreateDisplayError(ad, {engine::sdk::ad_error_code::kAdDisplayFailed, "failed", "", std::nullopt});
  EXPECT_EQ(display.Info.AdUnit, "unit-of-the-ad") << "the served ad's unit";
  EXPECT_EQ(display.Info.Ad.AdNetwork, "TestNetwork");
  EXPECT_EQ(ToString(display.Info.Ad), "AdNetwork: TestNetwork, NetworkPlacement: np, Placement: p, CreativeIdentifier: c1");
  EXPECT_EQ(display.CodeString, "AdDisplayFailed");
}

// The codes are written as numbers rather than through the SDK's constants, so a changed constant
// fails here. The smallest int32_t is spelled as a subtraction because 2147483648 does not fit in
// an int; it checks the decimal fallback at the edge of the range.
TEST(AdRecords, EveryNamedCodeHasItsNameAndAnyOtherItsDecimalText) {
  const struct {
    int32_t code;
    const char* name;
  } cases[] = {{-1, "Unspecified"},           {204, "NoFill"},
               {-5001, "AdLoadFailed"},       {-4205, "AdDisplayFailed"},
               {-1000, "NetworkError"},       {-1001, "NetworkTimeout"},
               {-1009, "NoNetwork"},          {-23, "FullscreenAdAlreadyShowing"},
               {-24, "FullscreenAdNotReady"}, {-5601, "NoActivity"},
               {-5602, "DontKeepActivitiesEnabled"}, {42, "42"},
               {-2147483647 - 1, "-2147483648"}};
  for (const auto& c : cases) EXPECT_EQ(CodeStringOf(c.code), c.name) << c.code;
}

}  // namespace
}  // namespace Ad::Services::Common
