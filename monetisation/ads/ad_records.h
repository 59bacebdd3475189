#pragma once
/// The ad network's events as the ad layer's records: the summary of the
/// networks a load tried, the served ad, each format's info and error
/// records, and their text forms (the ad texts that results and tags carry).
///
/// Text forms: each field as "Name: value", joined by ", ", in the order below;
/// a summary or ad info with nothing known is "HasValue: False".
/// | record            | fields                                                  |
/// |-------------------|---------------------------------------------------------|
/// | AdInfo            | AdNetwork, NetworkPlacement, Placement, CreativeIdentifier |
/// | WaterfallInfo     | Name, TestName, FoundAd, LatencyMillis, Length          |
/// | AdFormatInfo      | AdUnit, WaterfallInfo, AdInfo                           |
/// | AdFormatError     | AdInfo, Error, ErrorInfo, Code, CodeString              |

#include <cstdint>
#include <optional>
#include <string>

namespace engine::sdk {
struct AdInfo;
struct AdError;
struct AdWaterfall;
}  // namespace engine::sdk

namespace Ad::Services::Common {

struct WaterfallInfo {
  bool HasValue = false;
  std::string Name;
  std::string TestName;
  int64_t LatencyMillis = 0;
  /// The networks that were asked (loaded or failed).
  int64_t Length = 0;
  bool FoundAd = false;
  bool operator==(const WaterfallInfo&) const = default;
};

struct AdInfo {
  bool HasValue = false;
  std::string AdNetwork;
  std::string NetworkPlacement;
  std::string Placement;
  std::string CreativeIdentifier;
  bool operator==(const AdInfo&) const = default;
};

/// An interstitial's or a rewarded ad's info record.
struct AdFormatInfo {
  std::string AdUnit;
  WaterfallInfo Waterfall;
  AdInfo Ad;
  bool operator==(const AdFormatInfo&) const = default;
};

struct AdFormatError {
  AdFormatInfo Info;
  std::string Error;
  std::string ErrorInfo;
  int32_t Code = 0;
  std::string CodeString;
  bool operator==(const AdFormatError&) const = default;
};

std::string ToString(const WaterfallInfo& info);
std::string ToString(const AdInfo& info);
std::string ToString(const AdFormatInfo& info);
std::string ToString(const AdFormatError& error);

/// The name of an error code, or the code in decimal when it has none.
std::string CodeStringOf(int32_t code);

/// No waterfall: an empty summary. "Default Waterfall" and the test name
/// "Control" are left empty.
WaterfallInfo CreateWaterfallInfo(const std::optional<engine::sdk::AdWaterfall>& waterfall);
AdInfo CreateAdInfo(const engine::sdk::AdInfo& ad);
/// The ad unit is the one the served ad carries.
AdFormatInfo CreateFormatInfo(const engine::sdk::AdInfo& ad);
/// A failed load: the callback's ad unit, no ad, the error's waterfall.
AdFormatError CreateLoadError(const std::string& adUnit, const engine::sdk::AdError& error);
/// A failed display: the full info of the ad that failed.
AdFormatError CreateDisplayError(const engine::sdk::AdInfo& ad, const engine::sdk::AdError& error);

}  // namespace Ad::Services::Common
