/*
 * Checks rule parsing, offsets around the yearly changes, local-to-UTC conversion, the zone file
 * footer and the choice of the machine's zone. Expected instants are built from calendar dates
 * with UtcMs. The loading tests write small zone files with Tzif into a temporary folder and point
 * a SystemTimeZoneSource at it, so the machine's own TZ and /etc/localtime play no part. They also
 * count warnings, because a fallback to UTC otherwise looks the same as a zone that is UTC.
 */
#include "engine/core/time_zone.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/date_time.h"
#include "engine/core/log.h"
#include "engine/testing/test_bed.h"

namespace engine::core {
namespace {

constexpr int64_t kHourMs = 3'600'000;

int64_t UtcMs(int y, int mo, int d, int h, int mi = 0, int s = 0) {
  return DateTime(y, mo, d, h, mi, s).ToUnixMs();
}

// A rule that does not parse is recorded as a failure and replaced by UTC0, so the test goes on
// instead of dereferencing an empty optional.
PosixTimeZone Zone(std::string_view rule) {
  auto zone = PosixTimeZone::Parse(rule);
  EXPECT_TRUE(zone) << rule;
  return zone ? *zone : *PosixTimeZone::Parse("UTC0");
}

TEST(PosixTimeZone, ParsesRulesAndRefusesMalformedOnes) {
  struct Case {
    const char* rule;
    int64_t stdOffsetMs;
    int64_t dstOffsetMs;  // equal to std when there is no daylight saving
  };
  // Signs turn round between text and offset: "EST5" is -5 hours and "<+0330>-3:30" is +3.5. The
  // LHDT row needs its explicit -11, since the default step of one hour would give 11.5. The last
  // row mixes two day forms and leaves the second time at its default.
  const Case valid[] = {
      {"UTC0", 0, 0},
      {"EST5", -5 * kHourMs, -5 * kHourMs},
      {"CET-1CEST,M3.5.0,M10.5.0/3", kHourMs, 2 * kHourMs},
      {"EST5EDT,M3.2.0,M11.1.0", -5 * kHourMs, -4 * kHourMs},
      {"EST5EDT", -5 * kHourMs, -4 * kHourMs},
      {"<+0330>-3:30", 3 * kHourMs + 30 * 60'000, 3 * kHourMs + 30 * 60'000},
      {"<-03>3<-02>,M3.5.0/-2,M10.5.0/-1", -3 * kHourMs, -2 * kHourMs},
      {"AEST-10AEDT,M10.1.0,M4.1.0/3", 10 * kHourMs, 11 * kHourMs},
      {"LHST-10:30LHDT-11,M10.1.0,M4.1.0", 10 * kHourMs + 30 * 60'000, 11 * kHourMs},
      {"XXX3YYY,J60/2,300", -3 * kHourMs, -2 * kHourMs},
  };
  for (const auto& c : valid) {
    const auto zone = PosixTimeZone::Parse(c.rule);
    ASSERT_TRUE(zone) << c.rule;
    EXPECT_EQ(zone->StandardOffsetMs(), c.stdOffsetMs) << c.rule;
    EXPECT_EQ(zone->DaylightOffsetMs(), c.dstOffsetMs) << c.rule;
    // No id was passed, so the rule text serves as the name.
    EXPECT_EQ(zone->Id(), c.rule);
  }
  // Among the reasons for refusal: "UTC" has no offset, "U0" and "<AB>1" have names under three
  // characters, "CET-1CEST,M3.5.0" lacks its second date, "CET-25" exceeds 24 hours, "CET-1:5" has
  // a one-digit minute, "CET-1 " has trailing text and "/168" passes the 167-hour limit.
  for (const char* bad : {"", "UTC", "U0", "CET-1CEST,M3.5.0", "CET-1CEST,M13.5.0,M10.5.0", "CET-1CEST,M3.6.0,M10.5.0",
                          "CET-1CEST,M3.5.7,M10.5.0", "CET-1CEST,J0,J365", "CET-25", "CET-1:5", "<AB>1", "CET-1 ",
                          "CET-1CEST,M3.5.0,M10.5.0/168"}) {
    EXPECT_FALSE(PosixTimeZone::Parse(bad)) << bad;
  }
  EXPECT_EQ(PosixTimeZone::Parse("CET-1CEST,M3.5.0,M10.5.0/3", "Europe/Paris")->Id(), "Europe/Paris");
}

TEST(PosixTimeZone, OffsetsAroundBothDaylightSavingChanges) {
  struct Case {
    const char* rule;
    int64_t utcMs;
    int64_t offsetHours;
  };
  // Pairs one second apart show that a change takes effect at its exact instant. Sydney leaves
  // daylight time at 03:00 on Sunday 5 April 2026, counted at +11 hours, which is 16:00 UTC on the
  // 4th.
  const Case cases[] = {
      // Paris: forward on the last Sunday of March at 01:00 UTC, back on the last Sunday of October at 01:00 UTC.
      {"CET-1CEST,M3.5.0,M10.5.0/3", UtcMs(2026, 3, 29, 0, 59, 59), 1},
      {"CET-1CEST,M3.5.0,M10.5.0/3", UtcMs(2026, 3, 29, 1), 2},
      {"CET-1CEST,M3.5.0,M10.5.0/3", UtcMs(2026, 10, 25, 0, 59, 59), 2},
      {"CET-1CEST,M3.5.0,M10.5.0/3", UtcMs(2026, 10, 25, 1), 1},
      {"CET-1CEST,M3.5.0,M10.5.0/3", UtcMs(2026, 1, 1, 0), 1},
      {"CET-1CEST,M3.5.0,M10.5.0/3", UtcMs(2026, 12, 31, 23), 1},
      // New York: second Sunday of March 07:00 UTC, first Sunday of November 06:00 UTC.
      {"EST5EDT,M3.2.0,M11.1.0", UtcMs(2026, 3, 8, 6, 59, 59), -5},
      {"EST5EDT,M3.2.0,M11.1.0", UtcMs(2026, 3, 8, 7), -4},
      {"EST5EDT,M3.2.0,M11.1.0", UtcMs(2026, 11, 1, 5, 59, 59), -4},
      {"EST5EDT,M3.2.0,M11.1.0", UtcMs(2026, 11, 1, 6), -5},
      // Sydney, southern: daylight time spans the new year.
      {"AEST-10AEDT,M10.1.0,M4.1.0/3", UtcMs(2026, 1, 15, 0), 11},
      {"AEST-10AEDT,M10.1.0,M4.1.0/3", UtcMs(2026, 4, 4, 15, 59, 59), 11},
      {"AEST-10AEDT,M10.1.0,M4.1.0/3", UtcMs(2026, 4, 4, 16), 10},
      {"AEST-10AEDT,M10.1.0,M4.1.0/3", UtcMs(2026, 10, 3, 15, 59, 59), 10},
      {"AEST-10AEDT,M10.1.0,M4.1.0/3", UtcMs(2026, 10, 3, 16), 11},
      // "5th week" in a month with four of that weekday: the last one (Feb 2026 has four Sundays).
      {"XXX0YYY,M2.5.0/0,M11.1.0", UtcMs(2026, 2, 21, 23), 0},
      {"XXX0YYY,M2.5.0/0,M11.1.0", UtcMs(2026, 2, 22, 0), 1},
      // Julian days: J60 is 1 March also in a leap year; plain 59 is 29 February then.
      {"XXX0YYY,J60/0,J300/0", UtcMs(2024, 2, 29, 23), 0},
      {"XXX0YYY,J60/0,J300/0", UtcMs(2024, 3, 1, 0), 1},
      {"XXX0YYY,59/0,J300/0", UtcMs(2024, 2, 29, 0), 1},
      {"XXX0YYY,59/0,J300/0", UtcMs(2024, 2, 28, 23), 0},
      // Daylight time all year.
      {"EST5EDT4,0/0,J365/25", UtcMs(2026, 1, 1, 0), -4},
      {"EST5EDT4,0/0,J365/25", UtcMs(2026, 12, 31, 23), -4},
      {"EST5EDT4,0/0,J365/25", UtcMs(2026, 7, 1, 0), -4},
      // No daylight saving.
      {"<+0330>-3:30", UtcMs(2026, 6, 1, 0), 0},
  };
  for (const auto& c : cases) {
    const auto zone = Zone(c.rule);
    // An offset of three and a half hours does not fit the whole-hour column, so this row's 0 is a
    // filler and the value is checked here.
    if (std::string_view(c.rule) == "<+0330>-3:30") {
      EXPECT_EQ(zone.UtcOffsetMs(c.utcMs), 3 * kHourMs + 30 * 60'000);
      continue;
    }
    EXPECT_EQ(zone.UtcOffsetMs(c.utcMs), c.offsetHours * kHourMs) << c.rule << " at " << c.utcMs;
  }
}

TEST(PosixTimeZone, LocalMidnightAndWeekdayAcrossTheChange) {
  const auto paris = Zone("CET-1CEST,M3.5.0,M10.5.0/3");
  // 22:30 UTC on Saturday 28 March is 23:30 local; an hour later it is Sunday, still winter time.
  const DateTime before = ToLocalTime(DateTime::FromUnixMs(UtcMs(2026, 3, 28, 22, 30)), paris);
  const DateTime after = ToLocalTime(DateTime::FromUnixMs(UtcMs(2026, 3, 28, 23, 30)), paris);
  EXPECT_EQ(before, DateTime(2026, 3, 28, 23, 30, 0));
  EXPECT_EQ(before.DayOfWeek(), DayOfWeek::Saturday);
  // The local date is already Sunday while UTC still has Saturday. The change comes at 01:00 UTC,
  // an hour and a half later, so the offset is still +1 hour.
  EXPECT_EQ(after, DateTime(2026, 3, 29, 0, 30, 0));
  EXPECT_EQ(after.DayOfWeek(), DayOfWeek::Sunday);
  // Month end in local time falls before it does in UTC east of Greenwich.
  EXPECT_EQ(ToLocalTime(DateTime::FromUnixMs(UtcMs(2026, 4, 30, 22, 30)), paris), DateTime(2026, 5, 1, 0, 30, 0));
}

TEST(UtcMsFromLocalMs, RepeatedAndSkippedHoursTakeTheStandardOffset) {
  const auto paris = Zone("CET-1CEST,M3.5.0,M10.5.0/3");
  struct Case {
    DateTime local;
    int64_t expectedUtcMs;
  };
  // The rows at 03:00 are the first wall times past each change, where a single offset fits: +2
  // hours in March, +1 in October. 01:59 on 25 October is the last minute before the repeated
  // hour, so it still takes +2 and lands on the previous UTC day.
  const Case cases[] = {
      {DateTime(2026, 7, 1, 12, 0, 0), UtcMs(2026, 7, 1, 10)},
      {DateTime(2026, 1, 1, 0, 30, 0), UtcMs(2025, 12, 31, 23, 30)},
      // 02:30 on 29 March does not exist: read with the standard offset.
      {DateTime(2026, 3, 29, 2, 30, 0), UtcMs(2026, 3, 29, 1, 30)},
      {DateTime(2026, 3, 29, 3, 0, 0), UtcMs(2026, 3, 29, 1)},
      // 02:30 on 25 October happens twice: the second, standard one.
      {DateTime(2026, 10, 25, 2, 30, 0), UtcMs(2026, 10, 25, 1, 30)},
      {DateTime(2026, 10, 25, 1, 59, 0), UtcMs(2026, 10, 24, 23, 59)},
      {DateTime(2026, 10, 25, 3, 0, 0), UtcMs(2026, 10, 25, 2)},
  };
  for (const auto& c : cases) {
    // ToUnixMs reads the wall time as if it were UTC, which is the form UtcMsFromLocalMs takes.
    EXPECT_EQ(UtcMsFromLocalMs(paris, c.local.ToUnixMs()), c.expectedUtcMs) << c.local.Ticks();
  }
}

/// A TZif version 2 file with one zone type and the given footer rule.
std::string Tzif(std::string_view rule, char version = '2') {
  // Writes a 44-byte header and its 10 bytes of data, 54 in all. With no transitions or leap
  // seconds, the wider times of the second block make no difference, so the same bytes serve for
  // both blocks.
  auto header = [&](std::string& out) {
    out += "TZif";
    out.push_back(version);
    out.append(15, '\0');
    const uint32_t counts[6] = {0, 0, 0, 0, 1, 4};  // isut, isstd, leap, time, type, char
    for (uint32_t c : counts) {
      // Counts are stored most significant byte first, as ReadBigEndian32 expects.
      for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((c >> shift) & 0xFF));
    }
    // The length is explicit because the literal starts with NUL bytes; 0x0E10 is 3600.
    out.append("\0\0\x0e\x10\0\0", 6);  // one type: +3600 s, not daylight, name at 0
    out.append("CET\0", 4);
  };
  std::string bytes;
  header(bytes);
  // Version '\0' stops after the first block. Otherwise the footer's opening newline is at byte
  // 108, after two blocks of 54.
  if (version >= '2') {
    header(bytes);
    bytes += "\n" + std::string(rule) + "\n";
  }
  return bytes;
}

// Each test gets a fresh folder and log capture, so neither files nor warnings carry over from one
// test to the next.
class SystemTimeZoneTest : public ::testing::Test {
 protected:
  // Creates the folders on the way and returns the full path, which can then serve as a link
  // target.
  std::filesystem::path Write(const std::filesystem::path& relative, const std::string& bytes) {
    const auto path = dir_.Path() / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  SystemTimeZoneSource Source(std::optional<std::string> tz) {
    SystemTimeZoneSource s;
    s.tz = std::move(tz);
    // Nothing exists at this path until a test writes or links it, which is how the case of a
    // missing localtime arises.
    s.localtime = dir_.Path() / "etc/localtime";
    s.zoneinfoDir = dir_.Path() / "zoneinfo";
    return s;
  }
  engine::testing::TempDir dir_;
  ScopedLogCapture log_;
};

TEST_F(SystemTimeZoneTest, ReadsTheRuleFromTzOrTheZoneFiles) {
  Write("zoneinfo/Europe/Paris", Tzif("CET-1CEST,M3.5.0,M10.5.0/3"));
  // Tzif stores a type of +3600 seconds whatever the rule, so the -4 hours expected below can come
  // only from the footer.
  Write("zoneinfo/America/New_York", Tzif("EST5EDT,M3.2.0,M11.1.0"));
  const auto summer = UtcMs(2026, 7, 1, 12);
  struct Case {
    std::optional<std::string> tz;
    std::string id;
    int64_t summerOffsetHours;
  };
  // The first row is parsed directly and needs no file. The colon in the third picks the file and
  // does not appear in the Id.
  const Case cases[] = {
      {"EST5EDT,M3.2.0,M11.1.0", "EST5EDT,M3.2.0,M11.1.0", -4},
      {"Europe/Paris", "Europe/Paris", 2},
      {":America/New_York", "America/New_York", -4},
      {"", "UTC", 0},
  };
  for (const auto& c : cases) {
    const auto zone = LoadSystemTimeZone(Source(c.tz));
    EXPECT_EQ(zone->Id(), c.id) << *c.tz;
    EXPECT_EQ(zone->UtcOffsetMs(summer), c.summerOffsetHours * kHourMs) << *c.tz;
  }
  // The count covers the whole table, so an empty TZ must stay quiet as well.
  EXPECT_EQ(log_.Sink().Count(LogLevel::Warning), 0u);
}

TEST_F(SystemTimeZoneTest, ReadsLocaltimeAndNamesItAfterItsLink) {
  const auto target = Write("zoneinfo/Europe/Paris", Tzif("CET-1CEST,M3.5.0,M10.5.0/3"));
  // Write made the folders of the target, not the one that will hold the link.
  std::filesystem::create_directories(dir_.Path() / "etc");
  // The name comes from the link's target, so its path has to contain "zoneinfo/".
  std::filesystem::create_symlink(target, dir_.Path() / "etc/localtime");
  const auto zone = LoadSystemTimeZone(Source(std::nullopt));
  EXPECT_EQ(zone->Id(), "Europe/Paris");
  EXPECT_EQ(zone->UtcOffsetMs(UtcMs(2026, 1, 1, 0)), kHourMs);
}

TEST_F(SystemTimeZoneTest, FallsBackToUtcWhenNothingIsUsable) {
  Write("zoneinfo/Old", Tzif("", '\0'));            // version 1: no rule
  Write("zoneinfo/Empty", Tzif(""));                // version 2 with an empty rule
  Write("secret/passwd", "root:x:0:0\n");
  struct Case {
    std::optional<std::string> tz;
    bool warns;
  };
  // "Old" and "Empty" are not rules, since no offset follows the name, so their files are read and
  // found to have no rule. The ".." makes IsZoneName refuse the fourth value before a file is
  // opened. An unset TZ with no localtime is plain UTC and does not warn.
  const Case cases[] = {
      {"Mars/Olympus", true}, {"Old", true}, {"Empty", true}, {"../secret/passwd", true}, {std::nullopt, false},
  };
  for (const auto& c : cases) {
    // Cleared for each row, so the count below belongs to that row alone.
    log_.Sink().Clear();
    const auto zone = LoadSystemTimeZone(Source(c.tz));
    EXPECT_EQ(zone->Id(), "UTC") << c.tz.value_or("(unset)");
    EXPECT_EQ(zone->UtcOffsetMs(UtcMs(2026, 7, 1, 0)), 0);
    EXPECT_EQ(log_.Sink().Count(LogLevel::Warning), c.warns ? 1u : 0u) << c.tz.value_or("(unset)");
  }
  // The file now exists but has no TZif header, which turns the quiet fallback into one with a
  // warning. The unset row before it logged nothing, so the count of 1 comes from this load.
  Write("etc/localtime", "not a zone file");
  EXPECT_EQ(LoadSystemTimeZone(Source(std::nullopt))->Id(), "UTC");
  EXPECT_EQ(log_.Sink().Count(LogLevel::Warning), 1u);
}

TEST(TzifFooterRule, TakesTheLastLineOfAVersion2FileOnly) {
  EXPECT_EQ(TzifFooterRule(Tzif("CET-1CEST,M3.5.0,M10.5.0/3")), "CET-1CEST,M3.5.0,M10.5.0/3");
  EXPECT_FALSE(TzifFooterRule(Tzif("", '\0')));
  EXPECT_FALSE(TzifFooterRule(Tzif("")));
  EXPECT_FALSE(TzifFooterRule(""));
  std::string truncated = Tzif("UTC0");
  // Cuts the closing newline and two characters, leaving "UT" after the opening newline. Without
  // its end the footer is refused rather than returned as a shortened rule.
  truncated.resize(truncated.size() - 3);
  EXPECT_FALSE(TzifFooterRule(truncated));
}

}  // namespace
}  // namespace engine::core
