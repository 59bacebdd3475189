/*
 * Converts calendar dates to tick counts and back, and builds range-checked arithmetic, rounded
 * spans and zone conversion on that. Validated parts become ticks through DaysFromCivil; the
 * calendar getters and AddMonths go the other way through CivilDateFromTicks, and both directions
 * share one cumulative month table. Fractional amounts are first rounded to a TimeSpan, then meet
 * in AddTicks, which guards the range. Bad input throws std::out_of_range, except that
 * TryFromParts returns no value and the zone conversions clamp their result.
 */
#include "engine/core/date_time.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/core/clocks.h"
#include "engine/core/time_zone.h"

namespace engine::core {
namespace {

// Row 1 is for leap years. Entry m - 1 holds the days before month m, and the thirteenth entry
// holds the year's length, so December needs no special case when a length is taken or a month is
// searched for.
constexpr int kDaysBeforeMonth[2][13] = {
    {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
    {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366},
};
// The cycle lengths include their leap days: 400 * 365 + 97, 100 * 365 + 24 and 4 * 365 + 1.
constexpr int64_t kDaysPer400Years = 146'097;
constexpr int64_t kDaysPer100Years = 36'524;
constexpr int64_t kDaysPer4Years = 1'461;

int64_t CheckedTicks(int64_t ticks) {
  if (ticks < 0 || ticks > kMaxTicks) throw std::out_of_range("ticks: date-time out of range");
  return ticks;
}

/// Rounds an amount of a unit to whole milliseconds, halves away from zero.
int64_t RoundedTicks(double value, double ticksPerUnit, const char* what) {
  const double ms = value * (ticksPerUnit / kTicksPerMillisecond);
  // NaN would pass both limit comparisons below and reach the integer cast, which is undefined for
  // it.
  if (std::isnan(ms)) throw std::out_of_range(std::string(what) + ": not a number");
  const double rounded = ms >= 0 ? std::floor(ms + 0.5) : std::ceil(ms - 0.5);
  // The limit is in milliseconds, so the final multiplication by kTicksPerMillisecond cannot
  // overflow. Infinities are caught by it too.
  constexpr double kLimit = static_cast<double>(std::numeric_limits<int64_t>::max() / kTicksPerMillisecond);
  if (rounded > kLimit || rounded < -kLimit) throw std::out_of_range(std::string(what) + ": time span too long");
  return static_cast<int64_t>(rounded) * kTicksPerMillisecond;
}

}  // namespace

bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DaysInMonth(int year, int month) {
  if (month < 1 || month > 12) throw std::out_of_range("month: must be 1 to 12");
  const auto& table = kDaysBeforeMonth[IsLeapYear(year) ? 1 : 0];
  return table[month] - table[month - 1];
}

int64_t DaysFromCivil(int year, int month, int day) {
  // Only the whole years before this one add leap days here; the table row accounts for the
  // current year's. For 1970-01-01, y is 1969 and the sum is 718685 + 492 - 19 + 4 = 719162 days,
  // which times kTicksPerDay is kUnixEpochTicks.
  const int64_t y = year - 1;
  return y * 365 + y / 4 - y / 100 + y / 400 + kDaysBeforeMonth[IsLeapYear(year) ? 1 : 0][month - 1] + day - 1;
}

CivilDate CivilDateFromTicks(int64_t ticks) {
  int64_t n = ticks / kTicksPerDay;
  const int64_t y400 = n / kDaysPer400Years;
  n -= y400 * kDaysPer400Years;
  int64_t y100 = n / kDaysPer100Years;
  // A 400-year cycle has one day more than four 100-year cycles, so its day 146,096 divides to 4.
  // Without the cap that day would be counted into the next cycle's first year.
  if (y100 == 4) y100 = 3;  // the last day of a 400-year cycle
  n -= y100 * kDaysPer100Years;
  const int64_t y4 = n / kDaysPer4Years;
  n -= y4 * kDaysPer4Years;
  int64_t y1 = n / 365;
  // Day 1,460 of a four-year cycle also divides to 4. Holding y1 at 3 leaves n = 365, which the
  // leap row resolves to December 31.
  if (y1 == 4) y1 = 3;  // the last day of a leap year
  n -= y1 * 365;
  const int year = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
  const auto& table = kDaysBeforeMonth[IsLeapYear(year) ? 1 : 0];
  // n is below the year's length in table[12], so the search ends at December at the latest.
  int month = 1;
  while (n >= table[month]) ++month;
  return {year, month, static_cast<int>(n - table[month - 1] + 1)};
}

TimeSpan TimeSpan::FromDays(double days) { return TimeSpan(RoundedTicks(days, kTicksPerDay, "days")); }
TimeSpan TimeSpan::FromHours(double hours) { return TimeSpan(RoundedTicks(hours, kTicksPerHour, "hours")); }
TimeSpan TimeSpan::FromMinutes(double minutes) { return TimeSpan(RoundedTicks(minutes, kTicksPerMinute, "minutes")); }
TimeSpan TimeSpan::FromSeconds(double seconds) { return TimeSpan(RoundedTicks(seconds, kTicksPerSecond, "seconds")); }
TimeSpan TimeSpan::FromMilliseconds(double ms) { return TimeSpan(RoundedTicks(ms, kTicksPerMillisecond, "ms")); }

TimeSpan TimeSpan::FromParts(int64_t days, int64_t hours, int64_t minutes, int64_t seconds, int64_t ms) {
  return TimeSpan(days * kTicksPerDay + hours * kTicksPerHour + minutes * kTicksPerMinute + seconds * kTicksPerSecond +
                  ms * kTicksPerMillisecond);
}

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks_(CheckedTicks(ticks)), kind_(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind) {
  if (millisecond < 0 || millisecond > 999) throw std::out_of_range("millisecond: must be 0 to 999");
  auto value = TryFromParts(year, month, day, hour, minute, second, int64_t{millisecond} * kTicksPerMillisecond, kind);
  if (!value) throw std::out_of_range("date-time parts out of range");
  *this = *value;
}

std::optional<DateTime> DateTime::TryFromParts(int year, int month, int day, int hour, int minute, int second,
                                               int64_t fractionTicks, DateTimeKind kind) {
  // Year and month are tested before DaysInMonth is called, because that function throws on a bad
  // month and this one must answer with an empty result.
  if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
  if (day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
  if (fractionTicks < 0 || fractionTicks >= kTicksPerSecond) return std::nullopt;
  const int64_t ticks = DaysFromCivil(year, month, day) * kTicksPerDay + hour * kTicksPerHour +
                        minute * kTicksPerMinute + second * kTicksPerSecond + fractionTicks;
  return DateTime(ticks, kind);
}

DateTime DateTime::FromUnixMs(int64_t unixMs, DateTimeKind kind) {
  constexpr int64_t kMinMs = -kUnixEpochTicks / kTicksPerMillisecond;
  constexpr int64_t kMaxMs = (kMaxTicks - kUnixEpochTicks) / kTicksPerMillisecond;
  // Checked in milliseconds before the conversion, since the multiplication in TicksFromUnixMs
  // could overflow on a large input.
  if (unixMs < kMinMs || unixMs > kMaxMs) throw std::out_of_range("unixMs: date-time out of range");
  return DateTime(TicksFromUnixMs(unixMs), kind);
}

DateTime DateTime::UtcNow(const Clocks& clocks) { return FromUnixMs(clocks.UtcNowMs(), DateTimeKind::Utc); }
DateTime DateTime::Now(const Clocks& clocks) { return FromUnixMs(clocks.LocalNowMs(), DateTimeKind::Local); }

int DateTime::Year() const { return CivilDateFromTicks(ticks_).year; }
int DateTime::Month() const { return CivilDateFromTicks(ticks_).month; }
int DateTime::Day() const { return CivilDateFromTicks(ticks_).day; }

int DateTime::DayOfYear() const {
  const CivilDate d = CivilDateFromTicks(ticks_);
  return kDaysBeforeMonth[IsLeapYear(d.year) ? 1 : 0][d.month - 1] + d.day;
}

DateTime DateTime::AddTicks(int64_t ticks) const {
  // Compares with the room left on either side instead of adding first, so an extreme argument
  // cannot overflow the sum.
  if (ticks > kMaxTicks - ticks_ || ticks < -ticks_) throw std::out_of_range("value: date-time out of range");
  return DateTime(ticks_ + ticks, kind_);
}

DateTime DateTime::AddDays(double days) const { return Add(TimeSpan::FromDays(days)); }
DateTime DateTime::AddHours(double hours) const { return Add(TimeSpan::FromHours(hours)); }
DateTime DateTime::AddMinutes(double minutes) const { return Add(TimeSpan::FromMinutes(minutes)); }
DateTime DateTime::AddSeconds(double seconds) const { return Add(TimeSpan::FromSeconds(seconds)); }
DateTime DateTime::AddMilliseconds(double ms) const { return Add(TimeSpan::FromMilliseconds(ms)); }

DateTime DateTime::AddMonths(int months) const {
  if (months < -120'000 || months > 120'000) throw std::out_of_range("months: must be within ±120000");
  const CivilDate d = CivilDateFromTicks(ticks_);
  // Counting months from year 0 lets one division carry across years: 2026-01 less 13 months is
  // 24312 - 13 = 24299, which gives year 2024 and remainder 11, so December.
  const int64_t index = int64_t{d.year} * 12 + (d.month - 1) + months;
  const int64_t year = index / 12;
  const int month = static_cast<int>(index % 12) + 1;
  // Must come before DaysInMonth, because a negative index can leave month below 1.
  if (year < 1 || year > 9999) throw std::out_of_range("months: date-time out of range");
  const int day = std::min(d.day, DaysInMonth(static_cast<int>(year), month));
  return DateTime(DaysFromCivil(static_cast<int>(year), month, day) * kTicksPerDay + ticks_ % kTicksPerDay, kind_);
}

DateTime DateTime::AddYears(int years) const {
  // The bound keeps years * 12 within what AddMonths accepts. February 29 becomes February 28 in a
  // common year through the day clamp there.
  if (years < -10'000 || years > 10'000) throw std::out_of_range("years: must be within ±10000");
  return AddMonths(years * 12);
}

DateTime ToLocalTime(DateTime value, const ITimeZone& zone) {
  if (value.Kind() == DateTimeKind::Local) return value;
  const int64_t utcMs = value.ToUnixMs();
  // The offset is looked up by millisecond but added to the full tick count, so a fraction below a
  // millisecond survives the conversion.
  const int64_t offsetTicks = zone.UtcOffsetMs(utcMs) * kTicksPerMillisecond;
  // Near the ends of the range the platform clamps instead of failing.
  const int64_t ticks = std::clamp(value.Ticks() + offsetTicks, int64_t{0}, kMaxTicks);
  return DateTime(ticks, DateTimeKind::Local);
}

DateTime ToUniversalTime(DateTime value, const ITimeZone& zone) {
  if (value.Kind() == DateTimeKind::Utc) return value;
  const int64_t offsetTicks = UtcOffsetOf(value, zone).Ticks();
  const int64_t ticks = std::clamp(value.Ticks() - offsetTicks, int64_t{0}, kMaxTicks);
  return DateTime(ticks, DateTimeKind::Utc);
}

TimeSpan UtcOffsetOf(DateTime value, const ITimeZone& zone) {
  if (value.Kind() == DateTimeKind::Utc) return TimeSpan::Zero();
  const int64_t localMs = value.ToUnixMs();
  // Both terms start from the same rounded milliseconds, so the difference is the offset alone:
  // local 12:00 that maps to 10:00 UTC gives two hours.
  return TimeSpan::FromMillisecondsExact(localMs - UtcMsFromLocalMs(zone, localMs));
}

}  // namespace engine::core
