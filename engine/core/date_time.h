#pragma once
/// Calendar values in the platform's vocabulary: a date-time counted in ticks of
/// 100 ns since 0001-01-01T00:00:00 (the tick count saves and leaderboard records
/// store), a kind telling whether it is UTC, local or unspecified, and a signed
/// time span. Proleptic Gregorian calendar, years 1 to 9999.
///
/// Values that leave the range (an AddDays past 9999-12-31, a month 13) are
/// programmer errors and throw std::out_of_range; text and parts from outside
/// go through the Try... forms instead.

#include <compare>
#include <cstdint>
#include <optional>

namespace engine::core {

class Clocks;
class ITimeZone;

inline constexpr int64_t kTicksPerMillisecond = 10'000;
inline constexpr int64_t kTicksPerSecond = 10'000'000;
inline constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
inline constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
inline constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;
/// Ticks of 1970-01-01T00:00:00.
inline constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
/// Ticks of 9999-12-31T23:59:59.9999999, the last representable instant.
inline constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;

constexpr int64_t TicksFromUnixMs(int64_t unixMs) { return kUnixEpochTicks + unixMs * kTicksPerMillisecond; }
/// Whole milliseconds since 1970, rounded towards negative infinity (an instant
/// 0.5 ms before the epoch is -1, as a clock would have shown it).
constexpr int64_t UnixMsFromTicks(int64_t ticks) {
  const int64_t d = ticks - kUnixEpochTicks;
  return d >= 0 ? d / kTicksPerMillisecond : -((-d + kTicksPerMillisecond - 1) / kTicksPerMillisecond);
}

bool IsLeapYear(int year);
/// 28 to 31; throws std::out_of_range for a month outside 1..12.
int DaysInMonth(int year, int month);

/// Sunday 0 to Saturday 6, the platform's numbering.
enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

/// A signed duration in ticks. Components (Days(), Hours()...) carry the sign of
/// the span, as the platform's do: -1.5 h has Hours() -1 and Minutes() -30.
class TimeSpan {
 public:
  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
  static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }
  /// Exact whole units.
  static constexpr TimeSpan FromMillisecondsExact(int64_t ms) { return TimeSpan(ms * kTicksPerMillisecond); }
  static constexpr TimeSpan FromSecondsExact(int64_t s) { return TimeSpan(s * kTicksPerSecond); }
  /// Fractional units are rounded to the nearest millisecond (halves away from
  /// zero), as the platform did; a NaN or a value out of range throws std::out_of_range.
  static TimeSpan FromDays(double days);
  static TimeSpan FromHours(double hours);
  static TimeSpan FromMinutes(double minutes);
  static TimeSpan FromSeconds(double seconds);
  static TimeSpan FromMilliseconds(double ms);
  /// days.hours:minutes:seconds.milliseconds; components may overflow into each other.
  static TimeSpan FromParts(int64_t days, int64_t hours, int64_t minutes, int64_t seconds, int64_t ms = 0);

  constexpr int64_t Ticks() const { return ticks_; }
  constexpr int64_t Days() const { return ticks_ / kTicksPerDay; }
  constexpr int Hours() const { return static_cast<int>(ticks_ / kTicksPerHour % 24); }
  constexpr int Minutes() const { return static_cast<int>(ticks_ / kTicksPerMinute % 60); }
  constexpr int Seconds() const { return static_cast<int>(ticks_ / kTicksPerSecond % 60); }
  constexpr int Milliseconds() const { return static_cast<int>(ticks_ / kTicksPerMillisecond % 1000); }
  constexpr double TotalDays() const { return static_cast<double>(ticks_) / kTicksPerDay; }
  constexpr double TotalHours() const { return static_cast<double>(ticks_) / kTicksPerHour; }
  constexpr double TotalMinutes() const { return static_cast<double>(ticks_) / kTicksPerMinute; }
  constexpr double TotalSeconds() const { return static_cast<double>(ticks_) / kTicksPerSecond; }
  constexpr double TotalMilliseconds() const { return static_cast<double>(ticks_) / kTicksPerMillisecond; }
  /// Whole milliseconds, truncated towards zero.
  constexpr int64_t TotalMillisecondsWhole() const { return ticks_ / kTicksPerMillisecond; }

  constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }
  constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(ticks_ + o.ticks_); }
  constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(ticks_ - o.ticks_); }
  constexpr TimeSpan& operator+=(TimeSpan o) { ticks_ += o.ticks_; return *this; }
  constexpr TimeSpan& operator-=(TimeSpan o) { ticks_ -= o.ticks_; return *this; }
  constexpr auto operator<=>(const TimeSpan&) const = default;

  static constexpr TimeSpan Zero() { return TimeSpan(0); }
  static constexpr TimeSpan MinValue() { return TimeSpan(INT64_MIN); }
  static constexpr TimeSpan MaxValue() { return TimeSpan(INT64_MAX); }

 private:
  int64_t ticks_ = 0;
};

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

/// A civil date and time with its kind. The kind says how to read the ticks; it
/// takes no part in comparisons (two values with equal ticks are equal), as on
/// the platform. Local values have no zone attached: converting or writing their
/// offset needs the ITimeZone they belong to.
class DateTime {
 public:
  /// 0001-01-01T00:00:00, the platform's minimum and default value.
  constexpr DateTime() = default;
  /// Throws std::out_of_range outside 0..kMaxTicks.
  explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
  /// Throws std::out_of_range for an impossible date or time (2025-02-29, 24:00).
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
           DateTimeKind kind = DateTimeKind::Unspecified);
  /// The same, without throwing: an impossible date gives no value.
  static std::optional<DateTime> TryFromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                              int second = 0, int64_t fractionTicks = 0,
                                              DateTimeKind kind = DateTimeKind::Unspecified);

  static DateTime FromUnixMs(int64_t unixMs, DateTimeKind kind = DateTimeKind::Utc);
  /// The instant now in UTC, and in the clocks' zone as a local value.
  static DateTime UtcNow(const Clocks& clocks);
  static DateTime Now(const Clocks& clocks);
  static DateTime Today(const Clocks& clocks) { return Now(clocks).Date(); }
  static constexpr DateTime MinValue() { return DateTime(); }
  static DateTime MaxValue() { return DateTime(kMaxTicks); }

  constexpr int64_t Ticks() const { return ticks_; }
  constexpr DateTimeKind Kind() const { return kind_; }
  /// Milliseconds since 1970 of the ticks as they stand (no zone conversion).
  int64_t ToUnixMs() const { return UnixMsFromTicks(ticks_); }

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const { return static_cast<int>(ticks_ / kTicksPerHour % 24); }
  int Minute() const { return static_cast<int>(ticks_ / kTicksPerMinute % 60); }
  int Second() const { return static_cast<int>(ticks_ / kTicksPerSecond % 60); }
  int Millisecond() const { return static_cast<int>(ticks_ / kTicksPerMillisecond % 1000); }
  /// Ticks past the whole second, 0 to 9,999,999.
  int FractionTicks() const { return static_cast<int>(ticks_ % kTicksPerSecond); }
  enum DayOfWeek DayOfWeek() const { return static_cast<enum DayOfWeek>((ticks_ / kTicksPerDay + 1) % 7); }
  /// 1 to 366.
  int DayOfYear() const;
  /// Midnight of the same day, same kind.
  DateTime Date() const { return DateTime(ticks_ - ticks_ % kTicksPerDay, kind_); }
  TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % kTicksPerDay); }
  /// The same ticks under another kind.
  DateTime WithKind(DateTimeKind kind) const { return DateTime(ticks_, kind); }

  DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
  DateTime AddTicks(int64_t ticks) const;
  /// Fractional amounts are rounded to the nearest millisecond, as TimeSpan::From... do.
  DateTime AddDays(double days) const;
  DateTime AddHours(double hours) const;
  DateTime AddMinutes(double minutes) const;
  DateTime AddSeconds(double seconds) const;
  DateTime AddMilliseconds(double ms) const;
  /// Calendar months: the day is clamped to the target month (Jan 31 + 1 = Feb 28/29).
  DateTime AddMonths(int months) const;
  DateTime AddYears(int years) const;

  DateTime operator+(TimeSpan s) const { return Add(s); }
  DateTime operator-(TimeSpan s) const { return AddTicks(-s.Ticks()); }
  TimeSpan operator-(DateTime o) const { return TimeSpan(ticks_ - o.ticks_); }
  constexpr bool operator==(const DateTime& o) const { return ticks_ == o.ticks_; }
  constexpr std::strong_ordering operator<=>(const DateTime& o) const { return ticks_ <=> o.ticks_; }

 private:
  int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

/// Year, month and day of a tick count (any kind).
struct CivilDate {
  int year;
  int month;
  int day;
};
CivilDate CivilDateFromTicks(int64_t ticks);
/// Days from 0001-01-01 to the date; the date must be valid.
int64_t DaysFromCivil(int year, int month, int day);

/// Zone conversions, the platform's way: a local value passes through unchanged
/// by ToLocalTime, a UTC one by ToUniversalTime; an unspecified value is taken
/// as UTC by ToLocalTime and as local by ToUniversalTime.
DateTime ToLocalTime(DateTime value, const ITimeZone& zone);
DateTime ToUniversalTime(DateTime value, const ITimeZone& zone);
/// Offset from UTC of a value: 0 for UTC, else the zone's offset at that
/// wall-clock time (unspecified values are taken as local).
TimeSpan UtcOffsetOf(DateTime value, const ITimeZone& zone);

}  // namespace engine::core
