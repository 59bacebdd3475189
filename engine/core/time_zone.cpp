/*
 * Turns POSIX TZ rule text into offsets for UTC instants and finds the rule the machine uses.
 * Parse reads the text through a cursor into a zone, and UtcOffsetMs works out the yearly changes
 * around an instant on each call, caching nothing. LoadSystemTimeZone takes the text from the TZ
 * value or from the footer of a zone file and ends in UTC when neither yields a rule.
 * UtcMsFromLocalMs asks a zone for nothing but offsets, so it works with any ITimeZone.
 */
#include "engine/core/time_zone.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/core/log.h"

namespace engine::core {
namespace {

constexpr std::string_view kLogTag = "TimeZone";
constexpr int64_t kMsPerDay = 86'400'000;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

/// Reads the pieces of a TZ rule left to right; every reader leaves the
/// position unchanged and answers false when the text does not fit.
class RuleReader {
 public:
  explicit RuleReader(std::string_view text) : text_(text) {}
  bool AtEnd() const { return pos_ == text_.size(); }
  // The NUL returned at the end matches no digit, sign or separator, so the readers can look ahead
  // without a bounds check of their own.
  char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
  bool Take(char c) {
    if (Peek() != c) return false;
    ++pos_;
    return true;
  }

  /// An abbreviation: three or more letters, or "<...>" holding letters, digits and signs.
  bool Name(std::string& out) {
    size_t p = pos_;
    if (Peek() == '<') {
      ++p;
      const size_t begin = p;
      while (p < text_.size() && (IsAlpha(text_[p]) || IsDigit(text_[p]) || text_[p] == '+' || text_[p] == '-')) ++p;
      if (p >= text_.size() || text_[p] != '>' || p - begin < 3) return false;
      out.assign(text_.substr(begin, p - begin));
      pos_ = p + 1;
      return true;
    }
    while (p < text_.size() && IsAlpha(text_[p])) ++p;
    if (p - pos_ < 3) return false;
    out.assign(text_.substr(pos_, p - pos_));
    pos_ = p;
    return true;
  }

  /// [+-]hh[:mm[:ss]] in seconds; hours up to maxHours.
  bool Duration(int32_t& seconds, int maxHours) {
    const size_t start = pos_;
    int sign = 1;
    if (Take('-')) sign = -1;
    else Take('+');
    int parts[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
      if (i > 0 && !Take(':')) break;
      int value = 0, digits = 0;
      while (IsDigit(Peek()) && digits < 3) value = value * 10 + (text_[pos_++] - '0'), ++digits;
      // Minutes and seconds need exactly two digits up to 59: "1:5" is refused, "3:30" gives
      // 12600. Reading up to three digits lets "168" be judged whole against the 167 hours a
      // change time allows.
      if (digits == 0 || (i > 0 && (digits != 2 || value > 59)) || (i == 0 && value > maxHours)) {
        pos_ = start;
        return false;
      }
      parts[i] = value;
    }
    seconds = sign * (parts[0] * 3600 + parts[1] * 60 + parts[2]);
    return true;
  }

  // Accepts up to four digits within [min, max]; on refusal both out and the position are as they
  // were.
  bool Number(int& out, int min, int max) {
    const size_t start = pos_;
    int value = 0, digits = 0;
    while (IsDigit(Peek()) && digits < 4) value = value * 10 + (text_[pos_++] - '0'), ++digits;
    if (digits == 0 || value < min || value > max) {
      pos_ = start;
      return false;
    }
    out = value;
    return true;
  }

  // "M10.5.0/3" becomes month 10, week 5, weekday 0 (Sunday) and 10800 seconds; without "/3" the
  // default of 7200, 02:00, stays. The result is built in a local, so out changes only when the
  // whole date fits.
  bool Change(PosixTimeZone::ChangeDay& out) {
    using Form = PosixTimeZone::ChangeDay::Form;
    PosixTimeZone::ChangeDay c;
    if (Take('M')) {
      c.form = Form::MonthWeekDay;
      if (!Number(c.month, 1, 12) || !Take('.') || !Number(c.week, 1, 5) || !Take('.') || !Number(c.weekday, 0, 6))
        return false;
    } else if (Take('J')) {
      c.form = Form::JulianNoLeap;
      if (!Number(c.day, 1, 365)) return false;
    } else {
      c.form = Form::ZeroBasedDay;
      if (!Number(c.day, 0, 365)) return false;
    }
    if (Take('/') && !Duration(c.timeSeconds, 167)) return false;
    out = c;
    return true;
  }

 private:
  std::string_view text_;
  size_t pos_ = 0;
};

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

uint32_t ReadBigEndian32(std::string_view bytes, size_t at) {
  uint32_t v = 0;
  // The cast keeps bytes of 0x80 and above from being sign-extended over the higher ones. The
  // caller must have checked that four bytes follow the position.
  for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
  return v;
}

/// A zone name from TZ becomes a path under the zone folder only in its usual
/// form ("Europe/Paris", "Etc/GMT+2"): no parent steps, no odd characters.
bool IsZoneName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find("..") != std::string_view::npos) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return IsAlpha(c) || IsDigit(c) || c == '/' || c == '_' || c == '-' || c == '+' || c == '.';
  });
}

std::shared_ptr<ITimeZone> Utc() { return std::make_shared<FixedTimeZone>(0, "UTC"); }

// Answers null when the file cannot be read, has no footer rule or holds one that does not parse,
// leaving the fallback to the caller. An empty id makes the rule text the zone's name.
std::shared_ptr<ITimeZone> FromTzifFile(const std::filesystem::path& path, const std::string& id) {
  const auto bytes = ReadFile(path);
  if (!bytes) return nullptr;
  const auto rule = TzifFooterRule(*bytes);
  if (!rule) return nullptr;
  auto zone = PosixTimeZone::Parse(*rule, id.empty() ? *rule : id);
  return zone ? std::make_shared<PosixTimeZone>(std::move(*zone)) : nullptr;
}

/// The zone name a /etc/localtime link points at ("…/zoneinfo/Europe/Paris" → "Europe/Paris").
std::string LinkedZoneName(const std::filesystem::path& localtime) {
  std::error_code ec;
  const auto target = std::filesystem::read_symlink(localtime, ec);
  // A plain file in place of a link also ends here, as an error code rather than an exception.
  if (ec) return {};
  const std::string text = target.generic_string();
  const auto at = text.rfind("zoneinfo/");
  // 9 is the length of "zoneinfo/".
  return at == std::string::npos ? std::string{} : text.substr(at + 9);
}

}  // namespace

// Reads a name and offset, then optionally a daylight name, its offset and two change dates;
// leftover text refuses the whole rule. For "CET-1CEST,M3.5.0,M10.5.0/3" stdWest is -3600, so the
// standard offset is +3600000 ms.
std::optional<PosixTimeZone> PosixTimeZone::Parse(std::string_view rule, std::string id) {
  PosixTimeZone zone;
  RuleReader r(rule);
  int32_t stdWest = 0;
  if (!r.Name(zone.stdName_) || !r.Duration(stdWest, 24)) return std::nullopt;
  zone.stdOffsetMs_ = -int64_t{stdWest} * 1000;
  zone.dstOffsetMs_ = zone.stdOffsetMs_;
  if (!r.AtEnd()) {
    if (!r.Name(zone.dstName_)) return std::nullopt;
    // An omitted daylight offset means one hour east of standard: "EST5EDT" gives 18000 - 3600 =
    // 14400 seconds west, that is UTC-4.
    int32_t dstWest = stdWest - 3600;
    if (r.Peek() != ',' && !r.AtEnd() && !r.Duration(dstWest, 24)) return std::nullopt;
    zone.dstOffsetMs_ = -int64_t{dstWest} * 1000;
    if (r.AtEnd()) {
      // No change dates: the C library's default, the United States' rule.
      zone.start_ = {ChangeDay::Form::MonthWeekDay, 3, 2, 0, 0, 7200};
      zone.end_ = {ChangeDay::Form::MonthWeekDay, 11, 1, 0, 0, 7200};
    } else if (!r.Take(',') || !r.Change(zone.start_) || !r.Take(',') || !r.Change(zone.end_) || !r.AtEnd()) {
      return std::nullopt;
    }
  }
  // Set before id_, which copies it when no id was given.
  zone.rule_.assign(rule);
  zone.id_ = id.empty() ? zone.rule_ : std::move(id);
  return zone;
}

// The rule gives wall time as clocks show it just before the change, so offsetBeforeMs must be the
// standard offset for the start of daylight time and the daylight offset for its end.
int64_t PosixTimeZone::ChangeUtcMs(const ChangeDay& c, int year, int64_t offsetBeforeMs) const {
  int64_t days = DaysFromCivil(year, 1, 1);
  switch (c.form) {
    case ChangeDay::Form::MonthWeekDay: {
      const int64_t first = DaysFromCivil(year, c.month, 1);
      // Day 0 of the count is a Monday, so adding 1 makes 0 mean Sunday, as in the rule.
      const int firstWeekday = static_cast<int>((first + 1) % 7);
      // Takes the first such weekday and adds whole weeks; the loop below steps back when the
      // month is too short. For M10.5.0 in 2026, 1 October is a Thursday: 1 + 3 + 28 = 32, then
      // 25.
      int day = 1 + (c.weekday - firstWeekday + 7) % 7 + 7 * (c.week - 1);
      while (day > DaysInMonth(year, c.month)) day -= 7;
      days = first + day - 1;
      break;
    }
    case ChangeDay::Form::JulianNoLeap:
      // J60 is 1 March in any year, so from day 60 on a leap year adds the skipped 29 February: in
      // 2024 it lies 60 days after 1 January, in 2023 59.
      days += c.day - 1 + (IsLeapYear(year) && c.day >= 60 ? 1 : 0);
      break;
    case ChangeDay::Form::ZeroBasedDay:
      days += c.day;
      break;
  }
  const int64_t localMidnightMs = (days * kTicksPerDay - kUnixEpochTicks) / kTicksPerMillisecond;
  return localMidnightMs + int64_t{c.timeSeconds} * 1000 - offsetBeforeMs;
}

// The latest change at or before the instant decides. In a southern zone an instant in January
// therefore finds the start of the previous October.
bool PosixTimeZone::IsDaylightSaving(int64_t utcMs) const {
  if (!HasDaylightSaving()) return false;
  constexpr int64_t kFirstMs = -kUnixEpochTicks / kTicksPerMillisecond;
  constexpr int64_t kLastMs = (kMaxTicks - kUnixEpochTicks) / kTicksPerMillisecond;
  // Clamping before the multiplication keeps an extreme instant from overflowing the ticks; the
  // second clamp absorbs the offset at either end of the calendar. The result serves just to pick
  // the year, and the standard offset is close enough for that because the neighbouring years are
  // included.
  const int64_t localMs = std::clamp(utcMs, kFirstMs, kLastMs) + stdOffsetMs_;
  const int64_t localTicks = std::clamp(kUnixEpochTicks + localMs * kTicksPerMillisecond, int64_t{0}, kMaxTicks);
  const int year = CivilDateFromTicks(localTicks).year;
  // The changes of the year around the instant and of its neighbours: a change
  // written past 24:00 or before 00:00 may fall into the next or previous year.
  struct Change {
    int64_t atMs;
    bool startsDaylight;
  };
  std::array<Change, 6> changes{};
  size_t n = 0;
  // At years 1 and 9999 one neighbour is missing, so n may be 4 rather than 6 and the rest of the
  // array must stay out of the sort and scan.
  for (int y = std::max(1, year - 1); y <= std::min(9999, year + 1); ++y) {
    changes[n++] = {ChangeUtcMs(start_, y, stdOffsetMs_), true};
    changes[n++] = {ChangeUtcMs(end_, y, dstOffsetMs_), false};
  }
  // At a tie the start wins: "0/0,J365/25" keeps daylight time all year.
  std::sort(changes.begin(), changes.begin() + n, [](const Change& a, const Change& b) {
    // The end sorts first, so the scan finishes on the start. With "EST5EDT4,0/0,J365/25" both
    // fall at 05:00 UTC on 1 January.
    return a.atMs != b.atMs ? a.atMs < b.atMs : (!a.startsDaylight && b.startsDaylight);
  });
  bool daylight = false;
  for (size_t i = 0; i < n && changes[i].atMs <= utcMs; ++i) daylight = changes[i].startsDaylight;
  return daylight;
}

int64_t PosixTimeZone::UtcOffsetMs(int64_t utcMs) const {
  return IsDaylightSaving(utcMs) ? dstOffsetMs_ : stdOffsetMs_;
}

SystemTimeZoneSource SystemTimeZoneSource::FromEnvironment() {
  SystemTimeZoneSource source;
  if (const char* tz = std::getenv("TZ")) source.tz = tz;
  return source;
}

std::shared_ptr<ITimeZone> LoadSystemTimeZone(const SystemTimeZoneSource& source) {
  if (source.tz) {
    std::string_view value = *source.tz;
    if (value.empty()) return Utc();
    const bool fileOnly = value.front() == ':';
    if (fileOnly) value.remove_prefix(1);
    // A rule is tried before a file name. "Europe/Paris" fails as a rule, since no offset follows
    // "Europe", and goes on to the zone folder; a leading colon skips this attempt.
    if (!fileOnly) {
      if (auto zone = PosixTimeZone::Parse(value)) return std::make_shared<PosixTimeZone>(std::move(*zone));
    }
    std::shared_ptr<ITimeZone> zone;
    if (!value.empty() && value.front() == '/') {
      zone = FromTzifFile(std::filesystem::path(value), std::string(value));
    } else if (IsZoneName(value)) {
      zone = FromTzifFile(source.zoneinfoDir / std::string(value), std::string(value));
    }
    if (zone) return zone;
    Log::Warning("TZ=\"" + *source.tz + "\" names no usable time zone; using UTC", kLogTag);
    return Utc();
  }
  std::error_code ec;
  // A missing file means UTC without a warning; the warning below is for a file that exists but
  // yields no rule.
  if (!std::filesystem::exists(source.localtime, ec)) return Utc();
  if (auto zone = FromTzifFile(source.localtime, LinkedZoneName(source.localtime))) return zone;
  Log::Warning(source.localtime.string() + " holds no usable time zone rule; using UTC", kLogTag);
  return Utc();
}

std::optional<std::string> TzifFooterRule(std::string_view bytes) {
  constexpr size_t kHeader = 44;
  // Size of the data after the header at a position, or no value when the header does not fit or
  // lacks its magic. Each transition takes its time plus a one-byte type index. The sum is 64-bit
  // because the 32-bit counts come from the file and could wrap a narrower one.
  auto blockSize = [&](size_t at, uint64_t timeSize, uint64_t leapSize) -> std::optional<uint64_t> {
    if (bytes.size() < at + kHeader || bytes.substr(at, 4) != "TZif") return std::nullopt;
    const uint64_t isut = ReadBigEndian32(bytes, at + 20), isstd = ReadBigEndian32(bytes, at + 24);
    const uint64_t leap = ReadBigEndian32(bytes, at + 28), time = ReadBigEndian32(bytes, at + 32);
    const uint64_t type = ReadBigEndian32(bytes, at + 36), chars = ReadBigEndian32(bytes, at + 40);
    return time * (timeSize + 1) + type * 6 + chars + leap * leapSize + isstd + isut;
  };
  const auto v1 = blockSize(0, 4, 8);
  // Reading the version byte relies on blockSize having found a full header first.
  if (!v1 || bytes[4] < '2') return std::nullopt;
  const uint64_t second = kHeader + *v1;
  // Bounds the position before it is narrowed to size_t.
  if (second > bytes.size()) return std::nullopt;
  const auto v2 = blockSize(static_cast<size_t>(second), 8, 12);
  if (!v2) return std::nullopt;
  const uint64_t footer = second + kHeader + *v2;
  if (footer >= bytes.size() || bytes[footer] != '\n') return std::nullopt;
  const size_t end = bytes.find('\n', static_cast<size_t>(footer) + 1);
  // Two newlines in a row are a footer without a rule, which counts as no value.
  if (end == std::string_view::npos || end == footer + 1) return std::nullopt;
  return std::string(bytes.substr(static_cast<size_t>(footer) + 1, end - footer - 1));
}

int64_t UtcMsFromLocalMs(const ITimeZone& zone, int64_t localMs) {
  // The offsets a day either side bracket any one change; each gives a
  // candidate instant that is right when the zone agrees with it there.
  const int64_t before = zone.UtcOffsetMs(localMs - kMsPerDay);
  const int64_t after = zone.UtcOffsetMs(localMs + kMsPerDay);
  const bool beforeFits = zone.UtcOffsetMs(localMs - before) == before;
  const bool afterFits = zone.UtcOffsetMs(localMs - after) == after;
  // One fit settles it: for 03:00 in Paris on 29 March 2026 only +2 hours agrees with the zone,
  // giving 01:00 UTC.
  if (beforeFits && !afterFits) return localMs - before;
  if (afterFits && !beforeFits) return localMs - after;
  // Both fit in a repeated hour, or far from a change where they are equal; neither fits in a
  // skipped hour. Paris at 02:30 on 29 March 2026 tries 01:30 UTC, where the zone says +2, and
  // 00:30 UTC, where it says +1, then settles on +1 and 01:30 UTC.
  return localMs - std::min(before, after);
}

}  // namespace engine::core
