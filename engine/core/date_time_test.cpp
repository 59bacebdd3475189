/*
 * Checks the calendar arithmetic against known tick counts, a day-by-day walk across nine years,
 * and the edges where dates roll over or get refused. Most tests build an expected DateTime from
 * parts and compare it with a computed one. Since equality looks at ticks alone, the kind is
 * asserted separately where it matters. Clock and zone behaviour runs on a fake clock and explicit
 * zones, so results do not depend on the machine.
 */
#include "engine/core/date_time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "engine/core/clocks.h"
#include "engine/core/time_zone.h"

namespace engine::core {
namespace {

TEST(Calendar, LeapYearsAndMonthLengths) {
  struct Case {
    int year, month, days;
  };
  const Case cases[] = {
      {2024, 2, 29}, {2026, 2, 28}, {1900, 2, 28}, {2000, 2, 29}, {2026, 1, 31},
      {2026, 4, 30}, {2026, 12, 31}, {1, 1, 31},   {9999, 12, 31},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DaysInMonth(c.year, c.month), c.days) << c.year << "-" << c.month;
    // Leap years must appear here with February: a row such as {2024, 1, 31} would fail although
    // both functions answer correctly.
    EXPECT_EQ(IsLeapYear(c.year), c.month == 2 && c.days == 29) << c.year;
  }
  EXPECT_THROW(DaysInMonth(2026, 13), std::out_of_range);
  EXPECT_THROW(DaysInMonth(2026, 0), std::out_of_range);
}

TEST(DateTime, TicksMatchThePlatformsForKnownDates) {
  struct Case {
    int y, m, d;
    int64_t ticks;
    DayOfWeek weekday;
  };
  // Every row is a midnight, so the last one lies a day less one tick below kMaxTicks. Day 0 is a
  // Monday, hence the + 1 in DayOfWeek(): 1970-01-01 is day 719162, and 719163 % 7 = 4, Thursday.
  const Case cases[] = {
      {1, 1, 1, 0, DayOfWeek::Monday},
      {1970, 1, 1, kUnixEpochTicks, DayOfWeek::Thursday},
      {2000, 1, 1, 630822816000000000, DayOfWeek::Saturday},
      {2024, 2, 29, 638447616000000000, DayOfWeek::Thursday},
      {2026, 3, 1, 639079200000000000, DayOfWeek::Sunday},
      {9999, 12, 31, 3155378112000000000, DayOfWeek::Friday},
  };
  for (const auto& c : cases) {
    const DateTime dt(c.y, c.m, c.d);
    EXPECT_EQ(dt.Ticks(), c.ticks) << c.y << "-" << c.m << "-" << c.d;
    EXPECT_EQ(dt.DayOfWeek(), c.weekday) << c.y << "-" << c.m << "-" << c.d;
    EXPECT_EQ(dt.Year(), c.y);
    EXPECT_EQ(dt.Month(), c.m);
    EXPECT_EQ(dt.Day(), c.d);
  }
}

TEST(DateTime, CivilPartsRoundTripThroughEveryDayOfALeapCycle) {
  // Walks 2096-01-01 .. 2104-12-31: a century year that is not leap sits in the middle.
  int64_t days = DaysFromCivil(2096, 1, 1);
  for (int year = 2096; year <= 2104; ++year) {
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= DaysInMonth(year, month); ++day, ++days) {
        // Uses the last tick of the day, so the time of day must not spill into the next date. The
        // day number only counts up and is not recomputed, so a skipped or repeated date shows as
        // a mismatch.
        const CivilDate d = CivilDateFromTicks(days * kTicksPerDay + kTicksPerDay - 1);
        ASSERT_EQ(d.year, year);
        ASSERT_EQ(d.month, month);
        ASSERT_EQ(d.day, day);
      }
    }
  }
  // 2100 is divisible by 100 but not by 400, so it has no February 29.
  EXPECT_EQ(DateTime(2100, 12, 31).DayOfYear(), 365);
  EXPECT_EQ(DateTime(2104, 12, 31).DayOfYear(), 366);
}

TEST(DateTime, TimeOfDayPartsAndUnixMilliseconds) {
  const DateTime dt(2026, 3, 1, 12, 34, 56, 789, DateTimeKind::Utc);
  EXPECT_EQ(dt.Hour(), 12);
  EXPECT_EQ(dt.Minute(), 34);
  EXPECT_EQ(dt.Second(), 56);
  EXPECT_EQ(dt.Millisecond(), 789);
  EXPECT_EQ(dt.FractionTicks(), 7'890'000);
  EXPECT_EQ(dt.ToUnixMs(), 1772368496789);
  EXPECT_EQ(DateTime::FromUnixMs(1772368496789), dt);
  // The left side is Utc and the right side Unspecified; they are equal because only ticks are
  // compared.
  EXPECT_EQ(dt.Date(), DateTime(2026, 3, 1));
  EXPECT_EQ(dt.TimeOfDay(), TimeSpan::FromParts(0, 12, 34, 56, 789));
  // Before the epoch milliseconds round down, as a clock shows them.
  EXPECT_EQ(UnixMsFromTicks(kUnixEpochTicks - 1), -1);
  // Exactly 10,000 ticks before the epoch is still -1, since (10,000 + 9,999) / 10,000 gives 1.
  // One tick more makes the sum 20,000 and the result -2.
  EXPECT_EQ(UnixMsFromTicks(kUnixEpochTicks - kTicksPerMillisecond), -1);
  EXPECT_EQ(UnixMsFromTicks(kUnixEpochTicks - kTicksPerMillisecond - 1), -2);
}

TEST(DateTime, ImpossiblePartsAreRefused) {
  EXPECT_FALSE(DateTime::TryFromParts(2025, 2, 29));
  EXPECT_FALSE(DateTime::TryFromParts(2026, 4, 31));
  EXPECT_FALSE(DateTime::TryFromParts(2026, 1, 1, 24));
  EXPECT_FALSE(DateTime::TryFromParts(0, 1, 1));
  EXPECT_FALSE(DateTime::TryFromParts(10000, 1, 1));
  // One tick short of a full second is the largest fraction accepted. The throwing constructor
  // takes whole milliseconds and cannot express it.
  EXPECT_TRUE(DateTime::TryFromParts(2024, 2, 29, 23, 59, 59, kTicksPerSecond - 1));
  EXPECT_THROW(DateTime(2025, 2, 29), std::out_of_range);
  // A single argument selects the tick constructor, because the calendar one needs at least a
  // year, month and day.
  EXPECT_THROW(DateTime(-1), std::out_of_range);
  EXPECT_THROW(DateTime(kMaxTicks + 1), std::out_of_range);
}

TEST(DateTime, AddingCrossesMidnightMonthAndYearEnds) {
  struct Case {
    DateTime from;
    DateTime (*add)(const DateTime&);
    DateTime expected;
  };
  // The month rows cover the day clamp and the carry over a year end in both directions. In the
  // last two rows 0.0004 s is 0.4 ms and rounds to 0, while 0.0005 s is 0.5 ms and rounds up to 1.
  const Case cases[] = {
      {DateTime(2026, 3, 1, 23, 30), [](const DateTime& d) { return d.AddMinutes(45); }, DateTime(2026, 3, 2, 0, 15)},
      {DateTime(2026, 2, 28), [](const DateTime& d) { return d.AddDays(1); }, DateTime(2026, 3, 1)},
      {DateTime(2024, 2, 28), [](const DateTime& d) { return d.AddDays(1); }, DateTime(2024, 2, 29)},
      {DateTime(2026, 12, 31, 12), [](const DateTime& d) { return d.AddDays(0.5); }, DateTime(2027, 1, 1)},
      {DateTime(2026, 3, 1), [](const DateTime& d) { return d.AddDays(-1); }, DateTime(2026, 2, 28)},
      {DateTime(2026, 1, 31), [](const DateTime& d) { return d.AddMonths(1); }, DateTime(2026, 2, 28)},
      {DateTime(2024, 1, 31), [](const DateTime& d) { return d.AddMonths(1); }, DateTime(2024, 2, 29)},
      {DateTime(2026, 3, 31), [](const DateTime& d) { return d.AddMonths(-1); }, DateTime(2026, 2, 28)},
      {DateTime(2026, 11, 15, 8), [](const DateTime& d) { return d.AddMonths(3); }, DateTime(2027, 2, 15, 8)},
      {DateTime(2026, 1, 15), [](const DateTime& d) { return d.AddMonths(-13); }, DateTime(2024, 12, 15)},
      {DateTime(2024, 2, 29), [](const DateTime& d) { return d.AddYears(1); }, DateTime(2025, 2, 28)},
      // Fractions round to the millisecond, as the platform's did.
      {DateTime(2026, 1, 1), [](const DateTime& d) { return d.AddSeconds(0.0004); }, DateTime(2026, 1, 1)},
      {DateTime(2026, 1, 1), [](const DateTime& d) { return d.AddSeconds(0.0005); }, DateTime(2026, 1, 1, 0, 0, 0, 1)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.add(c.from).Ticks(), c.expected.Ticks()) << c.from.Ticks();
  }
  const DateTime local(2026, 1, 31, 0, 0, 0, 0, DateTimeKind::Local);
  // The table above compares ticks only, so keeping the kind needs its own check.
  EXPECT_EQ(local.AddMonths(1).Kind(), DateTimeKind::Local);
  EXPECT_THROW(DateTime::MaxValue().AddTicks(1), std::out_of_range);
  EXPECT_THROW(DateTime::MinValue().AddDays(-1), std::out_of_range);
  // The month index becomes 9999 * 12 + 11 + 1 = 120,000, which is year 10000.
  EXPECT_THROW(DateTime(9999, 12, 1).AddMonths(1), std::out_of_range);
}

TEST(DateTime, EqualityIgnoresKindAndDifferenceIsASpan) {
  const DateTime utc(2026, 3, 1, 12, 0, 0, 0, DateTimeKind::Utc);
  const DateTime local(2026, 3, 1, 12, 0, 0, 0, DateTimeKind::Local);
  EXPECT_EQ(utc, local);
  EXPECT_LT(utc, utc.AddTicks(1));
  EXPECT_EQ(DateTime(2026, 3, 2) - DateTime(2026, 3, 1, 12), TimeSpan::FromParts(0, 12, 0, 0));
}

TEST(DateTime, NowComesFromTheClocksInTheirZone) {
  // Five hours behind UTC this instant is still 19:00 on March 1, so Today() would return a
  // different date if it read the UTC clock.
  auto system = std::make_shared<FakeSystemClock>(1772409600000);  // 2026-03-02T00:00:00Z
  Clocks clocks(system, std::make_shared<FixedTimeZone>(-5 * 3600'000, "UTC-05:00"));
  EXPECT_EQ(DateTime::UtcNow(clocks), DateTime(2026, 3, 2));
  EXPECT_EQ(DateTime::UtcNow(clocks).Kind(), DateTimeKind::Utc);
  EXPECT_EQ(DateTime::Now(clocks), DateTime(2026, 3, 1, 19, 0, 0));
  EXPECT_EQ(DateTime::Now(clocks).Kind(), DateTimeKind::Local);
  EXPECT_EQ(DateTime::Today(clocks), DateTime(2026, 3, 1));
}

TEST(DateTime, ZoneConversionsFollowTheKind) {
  // POSIX offsets count westwards, so CET-1 is one hour ahead of UTC. Summer time, from the last
  // Sunday of March to the last Sunday of October, makes it two.
  const auto paris = *PosixTimeZone::Parse("CET-1CEST,M3.5.0,M10.5.0/3");
  const DateTime summerUtc(2026, 7, 1, 10, 0, 0, 0, DateTimeKind::Utc);
  EXPECT_EQ(ToLocalTime(summerUtc, paris), DateTime(2026, 7, 1, 12, 0, 0));
  EXPECT_EQ(ToLocalTime(summerUtc, paris).Kind(), DateTimeKind::Local);
  // Unspecified reads as UTC going local and as local going UTC.
  const DateTime plain(2026, 1, 10, 10, 0, 0);
  EXPECT_EQ(ToLocalTime(plain, paris), DateTime(2026, 1, 10, 11, 0, 0));
  EXPECT_EQ(ToUniversalTime(plain, paris), DateTime(2026, 1, 10, 9, 0, 0));
  // A value already of the target kind passes through.
  const DateTime local(2026, 1, 10, 10, 0, 0, 0, DateTimeKind::Local);
  EXPECT_EQ(ToLocalTime(local, paris), local);
  EXPECT_EQ(ToUniversalTime(summerUtc, paris), summerUtc);
  // Local midnight on July 1 is 22:00 UTC on June 30, and that two-hour difference is the offset.
  EXPECT_EQ(UtcOffsetOf(DateTime(2026, 7, 1, 0, 0, 0, 0, DateTimeKind::Local), paris), TimeSpan::FromParts(0, 2, 0, 0));
  EXPECT_EQ(UtcOffsetOf(summerUtc, paris), TimeSpan::Zero());
}

TEST(TimeSpan, ComponentsCarryTheSign) {
  // Integer division truncates towards zero and the remainder takes the dividend's sign, so every
  // component is negative. Flooring would make Days() -2 instead.
  const TimeSpan span = -TimeSpan::FromParts(1, 2, 3, 4, 5);
  EXPECT_EQ(span.Days(), -1);
  EXPECT_EQ(span.Hours(), -2);
  EXPECT_EQ(span.Minutes(), -3);
  EXPECT_EQ(span.Seconds(), -4);
  EXPECT_EQ(span.Milliseconds(), -5);
  EXPECT_DOUBLE_EQ(TimeSpan::FromParts(0, 1, 30, 0).TotalHours(), 1.5);
  EXPECT_EQ(TimeSpan::FromSeconds(5400).Hours(), 1);
  EXPECT_EQ(TimeSpan::FromSeconds(5400).Minutes(), 30);
  EXPECT_EQ(TimeSpan::FromSeconds(2.0004).Ticks(), 2 * kTicksPerSecond);
  // This is -1.5 ms, which goes away from zero to -2; rounding halves upwards would give -1.
  EXPECT_EQ(TimeSpan::FromSeconds(-0.0015).Ticks(), -2 * kTicksPerMillisecond);
  EXPECT_THROW(TimeSpan::FromSeconds(std::nan("")), std::out_of_range);
  EXPECT_THROW(TimeSpan::FromDays(1e20), std::out_of_range);
}

}  // namespace
}  // namespace engine::core
