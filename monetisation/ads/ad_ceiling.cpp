/*
 * Keeps a revenue history and a display count per ad unit, derives the ceiling text from them, and
 * stores them in a compact byte form. RecordImpression builds the entries that DecideCeiling
 * reads, and the decision itself changes nothing. SerializeCeilings and DeserializeCeilings must
 * agree on the order and width of the fields, and CeilingCacheFile joins them to the disk.
 * Revenues are doubles in memory but whole hundred-thousandths in the file, so a reload can lose
 * digits.
 */
#include "monetisation/ads/ad_ceiling.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/log.h"
#include "engine/io/files.h"

namespace AdsPackageToTemplateWrapper {

namespace {

constexpr std::string_view kCeilingTag = "AdCeiling";

template <class T>
void PutLittle(std::vector<uint8_t>& out, T value) {
  // Shifting writes the lowest byte first whatever the host's byte order: a 16-bit 0x0102 becomes
  // 02 01.
  for (size_t i = 0; i < sizeof(T); ++i) out.push_back(static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * i)));
}

/// Revenue as the file keeps it; a value past the 32-bit range keeps its end of the range, and NaN is 0.
int32_t ToFixed(double revenue) {
  // A value read from the file (n / 100000) gives n back, not n - 1 from the product's rounding.
  const double product = revenue * kCeilingPrecision;
  const double nearest = std::round(product);
  // Only a product within a millionth of a whole number is rounded; 0.0123456 gives 1234.56 and is
  // cut to 1234.
  const double scaled = std::abs(product - nearest) < 1e-6 ? nearest : std::trunc(product);
  // NaN passes both range checks below, and converting it to an integer is undefined, so it is
  // caught here.
  if (std::isnan(scaled)) return 0;
  if (scaled >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (scaled <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(scaled);
}

// A cursor over bytes it does not own. A failed take moves nothing and leaves its target as it
// was; at_ never passes the end, so the subtractions in the length checks cannot wrap.
class Reader {
 public:
  explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  bool AtEnd() const { return at_ == bytes_.size(); }
  template <class T>
  bool Take(T& value) {
    if (bytes_.size() - at_ < sizeof(T)) return false;
    uint64_t v = 0;
    for (size_t i = 0; i < sizeof(T); ++i) v |= static_cast<uint64_t>(bytes_[at_ + i]) << (8 * i);
    at_ += sizeof(T);
    value = static_cast<T>(v);
    return true;
  }
  bool TakeText(size_t length, std::string& text) {
    if (bytes_.size() - at_ < length) return false;
    text.assign(reinterpret_cast<const char*>(bytes_.data() + at_), length);
    at_ += length;
    return true;
  }

 private:
  std::span<const uint8_t> bytes_;
  size_t at_ = 0;
};

}  // namespace

std::optional<std::string> DecideCeiling(const CeilingData& data, const CeilingSettings& settings) {
  if (!settings.HasValue) return std::nullopt;
  if (data.AdType != CeilingAdType::Interstitial && data.AdType != CeilingAdType::Rewarded) return std::nullopt;
  // With the default of 10, displays 1 to 9 give no text and the tenth gives the first.
  if (data.DisplayCount < settings.AccApplyCount) return std::nullopt;
  // A setting of 0 would divide by zero: every display is then one of at least 1.
  const uint64_t every = std::max<uint64_t>(1, settings.NoCeilingEvery);
  // Tested before the revenues, so display 50 or 100 lifts the ceiling however high the history
  // is.
  if (data.DisplayCount % every == 0) return std::string(kNoCeiling);
  // Starting from 0 with a plain comparison leaves out negative and NaN revenues.
  double highest = 0;
  for (const double revenue : data.BidHistory) {
    if (revenue > highest) highest = revenue;
  }
  // A highest revenue of 0.02 with the default margin gives 0.02 × 1.4 × 1000 = 28.
  double value = highest * settings.Margin * 1000;
  // Written as a negation so that a NaN value falls back to the minimum too.
  if (!(value >= settings.Min)) value = settings.Min;
  char text[40];
  std::snprintf(text, sizeof text, "%.15g", value);
  return std::string(text);
}

bool RecordImpression(Ceilings& ceilings, std::string_view adUnit, CeilingAdType type, double revenue,
                      const CeilingSettings& settings) {
  if (type != CeilingAdType::Interstitial && type != CeilingAdType::Rewarded) return false;
  auto it = ceilings.find(adUnit);
  // The type is stored with the first impression only; a later call with another type does not
  // change it.
  if (it == ceilings.end()) it = ceilings.emplace(std::string(adUnit), CeilingData{type, {}, 0}).first;
  auto& history = it->second.BidHistory;
  // Without the lower bound, a negative setting would turn into a huge size and the history would
  // never be trimmed.
  const size_t keep = static_cast<size_t>(std::max<int32_t>(1, settings.AccHistoryCount));
  while (history.size() >= keep) history.erase(history.begin());
  history.push_back(revenue);
  // Stops at the largest value, since wrapping to 0 would put the unit back below the apply count.
  if (it->second.DisplayCount < std::numeric_limits<uint64_t>::max()) ++it->second.DisplayCount;
  return true;
}

std::optional<std::vector<uint8_t>> SerializeCeilings(const Ceilings& ceilings) {
  std::vector<uint8_t> out;
  out.reserve(512);
  out.push_back(kCeilingFileVersion);
  for (const auto& [unit, data] : ceilings) {
    // A size cut to its field's width would make the reader misplace the fields after it, so the
    // whole result is refused.
    if (unit.size() > std::numeric_limits<uint16_t>::max() || data.BidHistory.size() > 255) return std::nullopt;
    out.push_back(static_cast<uint8_t>(data.AdType));
    PutLittle<uint16_t>(out, static_cast<uint16_t>(unit.size()));
    out.insert(out.end(), unit.begin(), unit.end());
    PutLittle<uint64_t>(out, data.DisplayCount);
    out.push_back(static_cast<uint8_t>(data.BidHistory.size()));
    for (const double revenue : data.BidHistory) PutLittle<uint32_t>(out, static_cast<uint32_t>(ToFixed(revenue)));
  }
  return out;
}

Ceilings DeserializeCeilings(std::span<const uint8_t> bytes, std::string* fault) {
  Ceilings ceilings;
  auto fail = [&](std::string what) {
    if (fault) *fault = std::move(what);
    return ceilings;
  };
  if (fault) fault->clear();
  // No bytes at all count as an empty set, not as a fault.
  if (bytes.empty()) return ceilings;
  if (bytes[0] != kCeilingFileVersion) return fail("version " + std::to_string(bytes[0]));
  Reader reader(bytes.subspan(1));
  while (!reader.AtEnd()) {
    uint8_t type = 0;
    uint16_t length = 0;
    std::string unit;
    CeilingData data;
    uint8_t count = 0;
    if (!reader.Take(type) || !reader.Take(length) || !reader.TakeText(length, unit) || !reader.Take(data.DisplayCount) ||
        !reader.Take(count)) {
      return fail("the data end inside an entry");
    }
    data.AdType = static_cast<CeilingAdType>(type);
    for (uint8_t i = 0; i < count; ++i) {
      uint32_t fixed = 0;
      if (!reader.Take(fixed)) return fail("the data end inside an entry");
      // The cast to signed comes before the division: the bits 0xFFFF3CB0 are -50000 and give
      // -0.5.
      data.BidHistory.push_back(static_cast<int32_t>(fixed) / kCeilingPrecision);
    }
    // emplace does not replace, so the first entry of a repeated unit stays in the result.
    if (!ceilings.emplace(unit, std::move(data)).second) return fail("ad unit " + unit + " twice");
  }
  return ceilings;
}

Ceilings CeilingCacheFile::Read() const {
  auto bytes = engine::io::ReadWholeFile(path_);
  if (!bytes.Ok()) return {};
  std::string fault;
  Ceilings ceilings = DeserializeCeilings(bytes.Value(), &fault);
  if (!fault.empty()) {
    auto aside = path_;
    // Appends to the whole name, so c.bin becomes c.bin.bak.
    aside += ".bak";
    (void)engine::io::CopyFile(path_, aside, true);
    engine::core::Log::Warning("The ad ceiling cache " + path_.string() + " is damaged (" + fault + "); kept aside as " +
                                   aside.filename().string() + ", " + std::to_string(ceilings.size()) +
                                   " entries read before it",
                               kCeilingTag);
  }
  return ceilings;
}

bool CeilingCacheFile::Write(const Ceilings& ceilings) const {
  const auto bytes = SerializeCeilings(ceilings);
  // Returns before touching the disk, so data that cannot be serialized leave the existing file as
  // it is.
  if (!bytes || bytes->empty()) return false;
  if (!engine::io::CreateFolders(path_.parent_path()).Ok() || !engine::io::WriteFileAtomically(path_, *bytes).Ok()) {
    (void)engine::io::DeleteFile(path_);
    return false;
  }
  return true;
}

}  // namespace AdsPackageToTemplateWrapper
