#pragma once
/// Time zones from POSIX TZ rule strings ("CET-1CEST,M3.5.0,M10.5.0/3") and the
/// machine's own zone (the TZ variable, else the rule at the end of
/// /etc/localtime), plus the local-to-UTC conversion every zone shares.
///
/// A rule describes the zone's current practice only; instants before the last
/// rule change use today's rule too. The game reads "now" and dates near it, for
/// which that is exact.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/clocks.h"

namespace engine::core {

/// One POSIX TZ rule: a standard offset and, optionally, a daylight offset with
/// the yearly change dates. Offsets here are east-positive milliseconds (the
/// string itself counts west-positive: "EST5" is UTC-5).
class PosixTimeZone final : public ITimeZone {
 public:
  /// A change date: "Mm.w.d" (weekday d of week w of month m, w 5 = last),
  /// "Jn" (day n of 1..365, Feb 29 never counted) or "n" (day n of 0..365).
  struct ChangeDay {
    enum class Form { MonthWeekDay, JulianNoLeap, ZeroBasedDay } form = Form::MonthWeekDay;
    int month = 0;
    int week = 0;
    int weekday = 0;
    int day = 0;
    /// Local wall time of the change, seconds after midnight (may be negative or past 24 h).
    int32_t timeSeconds = 7200;
  };

  /// Parses a rule; no value when the text is not a valid rule. `id` names the
  /// zone in Id() (defaults to the rule text).
  static std::optional<PosixTimeZone> Parse(std::string_view rule, std::string id = {});

  int64_t UtcOffsetMs(int64_t utcMs) const override;
  std::string Id() const override { return id_; }

  const std::string& Rule() const { return rule_; }
  const std::string& StandardName() const { return stdName_; }
  const std::string& DaylightName() const { return dstName_; }
  int64_t StandardOffsetMs() const { return stdOffsetMs_; }
  int64_t DaylightOffsetMs() const { return dstOffsetMs_; }
  bool HasDaylightSaving() const { return !dstName_.empty(); }
  /// True while daylight saving is in effect at the UTC instant.
  bool IsDaylightSaving(int64_t utcMs) const;

 private:
  PosixTimeZone() = default;
  int64_t ChangeUtcMs(const ChangeDay& change, int year, int64_t offsetBeforeMs) const;

  std::string rule_, id_, stdName_, dstName_;
  int64_t stdOffsetMs_ = 0;
  int64_t dstOffsetMs_ = 0;
  ChangeDay start_, end_;
};

/// Where the machine's zone comes from; the defaults are the real ones and
/// tests point them at fixtures.
struct SystemTimeZoneSource {
  /// The TZ environment variable; no value when unset.
  std::optional<std::string> tz;
  std::filesystem::path localtime = "/etc/localtime";
  std::filesystem::path zoneinfoDir = "/usr/share/zoneinfo";

  /// TZ read from the environment, the standard paths.
  static SystemTimeZoneSource FromEnvironment();
};

/// The machine's zone: a TZ rule string, or a TZ zone name (":Europe/Paris",
/// "Europe/Paris") read from the zone folder, or /etc/localtime when TZ is
/// unset. Anything unreadable falls back to UTC with a warning in the log
/// (an empty TZ means UTC, as for the C library).
std::shared_ptr<ITimeZone> LoadSystemTimeZone(const SystemTimeZoneSource& source = SystemTimeZoneSource::FromEnvironment());

/// The rule string at the end of a TZif file (version 2 and later); no value
/// when the bytes are not such a file or the file carries no rule.
std::optional<std::string> TzifFooterRule(std::string_view bytes);

/// UTC instant of a local wall-clock time in the zone. A time that occurs twice
/// (the hour repeated when clocks go back) and a time skipped when clocks go
/// forward both take the smaller of the two offsets around them, that is the
/// standard offset, as the platform does.
int64_t UtcMsFromLocalMs(const ITimeZone& zone, int64_t localMs);

}  // namespace engine::core
