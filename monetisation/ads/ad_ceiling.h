#pragma once
/// The price ceiling of the interstitial and rewarded ad units: from the
/// revenue of each unit's last paid impressions, the text of the ad unit
/// parameter "mCv4b", and the cache file that keeps the data between runs.
///
/// The file (little-endian, no padding): one version byte (1), then entries
/// up to the end: type (1 byte: 1 interstitial, 2 rewarded), id length (u16),
/// id (UTF-8), display count (u64), history length N (u8), N revenues (i32,
/// each the revenue × 100000 truncated toward zero).

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace AdsPackageToTemplateWrapper {

enum class CeilingAdType : uint8_t { Banner = 0, Interstitial = 1, Rewarded = 2, MRec = 3 };

struct CeilingSettings {
  int32_t AccHistoryCount = 50;
  uint64_t AccApplyCount = 10;
  uint64_t NoCeilingEvery = 50;
  double Margin = 1.4;
  double Min = 10.0;
  bool HasValue = true;
};

struct CeilingData {
  CeilingAdType AdType = CeilingAdType::Interstitial;
  /// Revenue of each paid impression, oldest first.
  std::vector<double> BidHistory;
  uint64_t DisplayCount = 0;
  bool operator==(const CeilingData&) const = default;
};

using Ceilings = std::map<std::string, CeilingData, std::less<>>;

inline constexpr std::string_view kCeilingKey = "mCv4b";
/// The text that lifts a ceiling.
inline constexpr std::string_view kNoCeiling = "100000";
inline constexpr uint8_t kCeilingFileVersion = 1;
inline constexpr double kCeilingPrecision = 100000.0;
/// The cache file under the persistent data path.
inline constexpr std::string_view kCeilingFile = "brovik-cache/ads/c.bin";

/// The ceiling text for the unit's data: none when nothing is to be set.
std::optional<std::string> DecideCeiling(const CeilingData& data, const CeilingSettings& settings);
/// One paid impression of an interstitial or rewarded unit; other types are left out. False when left out.
bool RecordImpression(Ceilings& ceilings, std::string_view adUnit, CeilingAdType type, double revenue,
                      const CeilingSettings& settings);

/// None when an entry cannot be written (an id over 65,535 bytes, a history over 255 values).
std::optional<std::vector<uint8_t>> SerializeCeilings(const Ceilings& ceilings);
/// The entries up to the first fault; `fault` (when given) names it, empty when there is none.
Ceilings DeserializeCeilings(std::span<const uint8_t> bytes, std::string* fault = nullptr);

/// The cache file: a missing one reads empty; a damaged one gives the entries
/// before its fault and is kept aside as "<name>.bak" with one warning; a write
/// replaces the file atomically (a failed one leaves no partial file).
class CeilingCacheFile {
 public:
  explicit CeilingCacheFile(std::filesystem::path path) : path_(std::move(path)) {}
  Ceilings Read() const;
  bool Write(const Ceilings& ceilings) const;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace AdsPackageToTemplateWrapper
