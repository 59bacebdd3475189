/*
 * Checks the text forms of dates and spans in both directions, mostly through tables whose rows
 * pair a text with a pattern, a culture or a value. Formatting tests fix the exact output; parsing
 * tests compare ticks and kind, and keep lists of texts that must give no value. Malformed
 * patterns are expected to throw in either direction, while text that does not match throws just
 * from the non-Try form. A few write-then-read checks tie the two halves together. The cases share
 * one zone with summer time, so that offsets depend on the date.
 */
#include "engine/core/date_format.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string_view>

#include "engine/core/culture_test_kit.h"
#include "engine/core/format_exception.h"
#include "engine/core/time_zone.h"

namespace engine::core {
namespace {

using testkit::C;

// Built on first use and kept for the whole run, so tests can pass its address. In the POSIX rule
// the sign is reversed: "CET-1" is one hour ahead of UTC. Summer time runs from the last Sunday of
// March to the last Sunday of October, ending at 03:00. The result of Parse is dereferenced
// unchecked, so the rule has to stay a valid one.
const PosixTimeZone& Paris() {
  static const PosixTimeZone zone = *PosixTimeZone::Parse("CET-1CEST,M3.5.0,M10.5.0/3", "Europe/Paris");
  return zone;
}

TEST(FormatDateTime, CustomPatternsUnderCultures) {
  // A day above 12 cannot be mistaken for a month, and an hour, minute and second below ten show
  // the difference between "H" and "HH". The last digit of .123 is not zero, so "FFF" has nothing
  // to drop.
  const DateTime dt(2026, 12, 20, 9, 5, 7, 123);
  const DateTime utcDt = dt.WithKind(DateTimeKind::Utc);
  struct Case {
    const char* format;
    const char* culture;
    const char* expected;
  };
  // "%d" and "%M" carry the percent sign because a lone letter is taken as a standard format: "d"
  // would write the whole short date instead of 20. The two de-DE rows with slashes differ just in
  // the quotes, which keep the slash from turning into a dot.
  const Case cases[] = {
      {"yyyy-MM-dd", "", "2026-12-20"},
      {"yyyy-MM-dd HH:mm:ss", "", "2026-12-20 09:05:07"},
      {"yyyy-MM-dd HH:mm:ss.fff", "", "2026-12-20 09:05:07.123"},
      {"dd/MM/yyyy", "", "20/12/2026"},
      {"dd-MM-yyyy", "", "20-12-2026"},
      {"yyyyMMdd", "", "20261220"},
      {"dd/MM/yyyy H:mm", "", "20/12/2026 9:05"},
      {"MM/dd/yyyy HH:mm:ss", "", "12/20/2026 09:05:07"},
      // The slash and colon are the culture's separators.
      {"dd/MM/yyyy H:mm", "de-DE", "20.12.2026 9:05"},
      {"dd/MM/yyyy", "nl-NL", "20-12-2026"},
      {"dd'/'MM'/'yyyy", "de-DE", "20/12/2026"},
      {"dddd d MMMM yyyy", "fr-FR", "dimanche 20 décembre 2026"},
      {"ddd d MMM", "de-DE", "So. 20 Dez."},
      {"dddd, MMMM d", "en-US", "Sunday, December 20"},
      {"dddd", "tr-TR", "Pazar"},
      {"MMMM", "pt-BR", "dezembro"},
      {"h:mm tt", "en-US", "9:05 AM"},
      {"hh t", "", "09 A"},
      {"y yy yyy yyyyy", "", "26 26 2026 02026"},
      {"M/d", "", "12/20"},
      {"%d", "", "20"},
      {"%M", "", "12"},
      {"f ff FFF F", "", "1 12 123 1"},
      {"\\y\\e\\a\\r yyyy", "", "year 2026"},
      {"'T'HH\"h\"", "", "T09h"},
      {"HH:mm:ss.FFFFFFF", "", "09:05:07.123"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatDateTime(dt, c.format, C(c.culture)), c.expected) << c.format << " / " << c.culture;
  }
  // Trailing-zero fractions vanish together with their point.
  EXPECT_EQ(FormatDateTime(DateTime(2026, 1, 1, 10, 0, 0), "HH:mm:ss.FFF"), "10:00:00");
  // The 12-hour clock has no hour zero: 13 is written as 1 PM and midnight as 12 AM.
  EXPECT_EQ(FormatDateTime(DateTime(2026, 1, 1, 13, 0, 0), "h tt", C("en-US")), "1 PM");
  EXPECT_EQ(FormatDateTime(DateTime(2026, 1, 1, 0, 0, 0), "h tt", C("en-US")), "12 AM");
  // "T" is no specifier, so it is copied as it stands, and "K" writes "Z" because the value is
  // UTC.
  EXPECT_EQ(FormatDateTime(utcDt, "yyyy-MM-ddTHH:mm:ssK"), "2026-12-20T09:05:07Z");
  // For an unspecified value "K" writes nothing and so needs no zone, unlike "zzz", which throws
  // for such a value.
  EXPECT_EQ(FormatDateTime(dt, "HH:mmK"), "09:05");
}

TEST(FormatDateTime, StandardFormats) {
  // An afternoon hour shows which cultures use a 12-hour clock, and the one-digit day and month
  // show which ones pad: 3/7/2025, 07/03/2025 and 7.03.2025 all come from this date.
  const DateTime dt(2025, 3, 7, 16, 45, 9);
  struct Case {
    const char* format;
    const char* culture;
    const char* expected;
  };
  // An empty format gives the same text as "G". "r" keeps its English names even under fr-FR, and
  // "u" adds "Z" to an unspecified value without shifting the time.
  const Case cases[] = {
      {"G", "", "03/07/2025 16:45:09"},
      {"", "", "03/07/2025 16:45:09"},
      {"d", "", "03/07/2025"},
      {"D", "", "Friday, 07 March 2025"},
      {"F", "", "Friday, 07 March 2025 16:45:09"},
      {"g", "", "03/07/2025 16:45"},
      {"t", "", "16:45"},
      {"T", "", "16:45:09"},
      {"M", "", "March 07"},
      {"Y", "", "2025 March"},
      {"s", "", "2025-03-07T16:45:09"},
      {"u", "", "2025-03-07 16:45:09Z"},
      {"r", "fr-FR", "Fri, 07 Mar 2025 16:45:09 GMT"},
      {"G", "en-US", "3/7/2025 4:45:09 PM"},
      {"G", "fr-FR", "07/03/2025 16:45:09"},
      {"G", "de-DE", "07.03.2025 16:45:09"},
      {"G", "es-ES", "7/3/2025 16:45:09"},
      {"G", "tr-TR", "7.03.2025 16:45:09"},
      {"D", "de-DE", "Freitag, 7. März 2025"},
      {"D", "es-ES", "viernes, 7 de marzo de 2025"},
      {"d", "nl-NL", "07-03-2025"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatDateTime(dt, c.format, C(c.culture)), c.expected) << c.format << " / " << c.culture;
  }
  // The year is padded to four digits even for year 1. The invariant reader's table takes this
  // same text back to the smallest value.
  EXPECT_EQ(FormatDateTime(DateTime::MinValue(), "G"), "01/01/0001 00:00:00");
}

TEST(FormatDateTime, RoundTripWritesTheKindAndTheZoneOffset) {
  EXPECT_EQ(ToRoundTripString(DateTime(2026, 3, 1, 12, 0, 0, 0, DateTimeKind::Utc)), "2026-03-01T12:00:00.0000000Z");
  EXPECT_EQ(ToRoundTripString(DateTime(2026, 3, 1, 12, 0, 0)), "2026-03-01T12:00:00.0000000");
  // The offset is looked up for the date of the value: Paris gives +01:00 in March before the
  // change and +02:00 in July.
  EXPECT_EQ(ToRoundTripString(DateTime(2026, 3, 1, 13, 0, 0, 0, DateTimeKind::Local), &Paris()),
            "2026-03-01T13:00:00.0000000+01:00");
  EXPECT_EQ(ToRoundTripString(DateTime(2026, 7, 1, 13, 0, 0, 0, DateTimeKind::Local).AddTicks(1234567), &Paris()),
            "2026-07-01T13:00:00.1234567+02:00");
  // The offset is given in milliseconds and is negative west of UTC: 3 h 30 min is 12,600,000 ms.
  const FixedTimeZone westOfUtc(-(3 * 3600'000 + 30 * 60'000), "UTC-03:30");
  const DateTime local(2026, 1, 1, 0, 0, 0, 0, DateTimeKind::Local);
  // "z" and "zz" write whole hours, without and with padding, and leave out the 30 minutes; "zzz"
  // adds them.
  EXPECT_EQ(FormatDateTime(local, "z zz zzz", Culture::Invariant(), &westOfUtc), "-3 -03 -03:30");
  // The JSON writer's form: fraction digits only when present.
  EXPECT_EQ(FormatDateTime(local, "yyyy'-'MM'-'dd'T'HH':'mm':'ss.FFFFFFFK", Culture::Invariant(), &Paris()),
            "2026-01-01T00:00:00+01:00");
  // A UTC value has the offset zero by definition, so no zone has to be passed.
  EXPECT_EQ(FormatDateTime(local.WithKind(DateTimeKind::Utc), "zzz"), "+00:00");
  // No zone for a local offset: refused rather than guessed.
  EXPECT_THROW(ToRoundTripString(local), std::invalid_argument);
  // An unspecified value is refused like a local one, since its kind does not say which offset
  // applies.
  EXPECT_THROW(FormatDateTime(DateTime(2026, 1, 1), "zzz"), std::invalid_argument);
}

TEST(FormatDateTime, MalformedPatternsThrow) {
  const DateTime dt(2026, 1, 1);
  // In order: a single letter that is no standard format, a quote left open, eight fraction digits
  // where a tick allows seven, a backslash with nothing to escape, and a percent sign followed by
  // no specifier or by another percent sign.
  for (const char* bad : {"Q", "'open", "ffffffff", "HH\\", "%", "%%"}) {
    EXPECT_THROW(FormatDateTime(dt, bad), FormatException) << bad;
  }
}

TEST(ParseDateTimeExact, ReadsWhatTheSamePatternWrites) {
  struct Case {
    const char* text;
    const char* format;
    const char* culture;
    DateTime expected;
  };
  // "H" takes both 7 and 07. Two-digit years split after 29, so 24 is 2024 and 99 is 1999. Rows
  // without a date expect 0001-01-01, and 12:10 AM must become hour 0.
  const Case cases[] = {
      {"2024-03-05", "yyyy-MM-dd", "", DateTime(2024, 3, 5)},
      {"05/03/2024 7:09", "dd/MM/yyyy H:mm", "", DateTime(2024, 3, 5, 7, 9, 0)},
      {"05/03/2024 07:09", "dd/MM/yyyy H:mm", "", DateTime(2024, 3, 5, 7, 9, 0)},
      {"20.12.2026 9:05", "dd/MM/yyyy H:mm", "de-DE", DateTime(2026, 12, 20, 9, 5, 0)},
      {"5/3/24", "d/M/yy", "", DateTime(2024, 3, 5)},
      {"5/3/99", "d/M/yy", "", DateTime(1999, 3, 5)},
      {"2026-12-20 09:05:07.123", "yyyy-MM-dd HH:mm:ss.fff", "", DateTime(2026, 12, 20, 9, 5, 7, 123)},
      {"dimanche 20 DÉCEMBRE 2026", "dddd d MMMM yyyy", "fr-FR", DateTime(2026, 12, 20)},
      {"4:45 pm", "h:mm tt", "en-US", DateTime(1, 1, 1, 16, 45, 0)},
      {"12:10 AM", "h:mm tt", "en-US", DateTime(1, 1, 1, 0, 10, 0)},
      {"2026-03-01T12:00:00", "yyyy-MM-dd'T'HH:mm:ss", "", DateTime(2026, 3, 1, 12, 0, 0)},
      {"10:00:00.5", "HH:mm:ss.FFF", "", DateTime(1, 1, 1, 10, 0, 0, 500)},
  };
  for (const auto& c : cases) {
    const auto value = TryParseDateTimeExact(c.text, c.format, C(c.culture));
    ASSERT_TRUE(value) << c.text << " / " << c.format;
    // Ticks and kind are checked apart, because equality of two values says nothing about the
    // kind.
    EXPECT_EQ(value->Ticks(), c.expected.Ticks()) << c.text;
    EXPECT_EQ(value->Kind(), DateTimeKind::Unspecified);
  }
  const DateTime written(2026, 12, 20, 9, 5, 0);
  EXPECT_EQ(ParseDateTimeExact(FormatDateTime(written, "dd/MM/yyyy H:mm"), "dd/MM/yyyy H:mm"), written);
}

TEST(ParseDateTimeExact, RefusesTextThatDoesNotMatch) {
  struct Case {
    const char* text;
    const char* format;
  };
  // "MM" needs two digits and "yyyy" four, a trailing space is left over and so refuses the text,
  // and the dots fail against the invariant slash. 2025 has no 29 February. 20 December 2026 is a
  // Sunday, so "lundi" contradicts the date, and "h" stops at 12.
  const Case cases[] = {
      {"2024-3-05", "yyyy-MM-dd"},     {"2024-03-05 ", "yyyy-MM-dd"},  {"24-03-05", "yyyy-MM-dd"},
      {"2025-02-29", "yyyy-MM-dd"},    {"2024-13-01", "yyyy-MM-dd"},   {"05.03.2024 7:09", "dd/MM/yyyy H:mm"},
      {"05/03/2024 24:00", "dd/MM/yyyy H:mm"}, {"", "yyyy-MM-dd"},    {"lundi 20 décembre 2026", "dddd d MMMM yyyy"},
      {"13:10 PM", "h:mm tt"},
  };
  for (const auto& c : cases) {
    // Only the row that begins with a day name needs French; the others run under the culture
    // named "".
    EXPECT_FALSE(TryParseDateTimeExact(c.text, c.format, C(std::string_view(c.format).find("dddd") == 0 ? "fr-FR" : "")))
        << c.text << " / " << c.format;
  }
  EXPECT_THROW(ParseDateTimeExact("2024/03/05", "yyyy-MM-dd"), FormatException);
  // A bad pattern throws from the Try form too. The text satisfies "yyyy", so matching gets as far
  // as the "K" that raises the exception.
  EXPECT_THROW(TryParseDateTimeExact("2024", "yyyyK"), FormatException);
}

TEST(ParseDateTimeExact, TheEndOfTheTextMatchesNoPatternCharacter) {
  using namespace std::string_view_literals;
  // A NUL in the pattern once matched the end of the text, and the pattern
  // characters after it then read beyond the text.
  struct Case {
    // Views made by the sv literals carry their length; a const char pointer would end each
    // pattern at its first NUL.
    std::string_view text;
    std::string_view format;
  };
  // In each row the text is used up when the pattern reaches its NUL. That step has to fail at
  // once, so the separator, quote, name or digits after it are not tried. One row reaches the NUL
  // through a backslash, which takes the same read.
  const Case cases[] = {
      {""sv, "\0:"sv},        {""sv, "\0/"sv},     {""sv, "\0'x'"sv},      {""sv, "\0MMM"sv},
      {""sv, "\0tt"sv},       {""sv, "\0\0"sv},    {"2024"sv, "yyyy\0:"sv}, {"2024"sv, "yyyy\\\0"sv},
      {"2024-03"sv, "yyyy-MM\0dd"sv},
  };
  for (const auto& c : cases) {
    std::optional<DateTime> value;
    EXPECT_NO_THROW(value = TryParseDateTimeExact(c.text, c.format)) << ::testing::PrintToString(c.format);
    EXPECT_FALSE(value) << ::testing::PrintToString(c.format);
  }
  const auto withNul = TryParseDateTimeExact("2024\0"sv, "yyyy\0"sv);
  ASSERT_TRUE(withNul) << "a NUL of the text still matches a NUL of the pattern";
  // Month and day were not in the pattern, so they keep their starting value 1.
  EXPECT_EQ(*withNul, DateTime(2024, 1, 1));
}

TEST(ParseDateTimeExact, AYearTooLongForItsFieldIsNoMatch) {
  // A run of "y" takes as many digits as it is long; the value once overflowed
  // (twenty digits) or was cut to 32 bits (4294969322 read as 2026).
  struct Case {
    std::string_view text;
    std::string_view format;
    std::optional<DateTime> expected;
  };
  // Length alone is no reason to refuse: 24 digits that are mostly leading zeros still give 2026.
  // 4294969322 fits 64 bits but not an int, while twenty nines already exceed 64 bits.
  const Case cases[] = {
      {"000000000000000000002026", "yyyyyyyyyyyyyyyyyyyyyyyy", DateTime(2026, 1, 1)},
      {"4294969322", "yyyyyyyyyy", std::nullopt},
      {"99999999999999999999", "yyyyyyyyyyyyyyyyyyyy", std::nullopt},
      {"2020000000000000000000-01", "yyyyyyyyyyyyyyyyyyyyyy-MM", std::nullopt},
  };
  for (const auto& c : cases) {
    std::optional<DateTime> value;
    EXPECT_NO_THROW(value = TryParseDateTimeExact(c.text, c.format)) << c.text;
    // Comparing the optionals covers both outcomes, since two empty ones are equal.
    EXPECT_EQ(value, c.expected) << c.text;
  }
}

TEST(TryParseRoundTrip, RestoresKindAndInstant) {
  const auto utc = TryParseRoundTrip("2026-03-01T12:00:00.0000000Z");
  ASSERT_TRUE(utc);
  // The expected value is unspecified and the value read is UTC, so this equality rests on ticks
  // alone and the kind gets its own check.
  EXPECT_EQ(*utc, DateTime(2026, 3, 1, 12, 0, 0));
  EXPECT_EQ(utc->Kind(), DateTimeKind::Utc);

  const auto plain = TryParseRoundTrip("2026-03-01T12:00:00.1234567");
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->Kind(), DateTimeKind::Unspecified);
  EXPECT_EQ(plain->FractionTicks(), 1234567);

  // An offset names an instant; it comes back as local time of the given zone.
  const auto local = TryParseRoundTrip("2026-07-01T09:00:00.0000000-02:00", &Paris());
  ASSERT_TRUE(local);
  // 09:00 at -02:00 is 11:00 UTC, and Paris is two hours ahead in July, hence 13:00.
  EXPECT_EQ(*local, DateTime(2026, 7, 1, 13, 0, 0));
  EXPECT_EQ(local->Kind(), DateTimeKind::Local);
  const auto asUtc = TryParseRoundTrip("2026-07-01T09:00:00-02:00");
  ASSERT_TRUE(asUtc);
  EXPECT_EQ(*asUtc, DateTime(2026, 7, 1, 11, 0, 0));
  EXPECT_EQ(asUtc->Kind(), DateTimeKind::Utc);

  // This clock time occurs twice in Paris, because clocks go back from 03:00 to 02:00 that night.
  // Whichever offset is written, reading it must give the same local ticks. The 7 extra ticks
  // check that the last fraction digit survives.
  const DateTime written = DateTime(2026, 10, 25, 2, 30, 0, 0, DateTimeKind::Local).AddTicks(7);
  EXPECT_EQ(TryParseRoundTrip(ToRoundTripString(written, &Paris()), &Paris())->Ticks(), written.Ticks());

  // The form demands a time with seconds, a "T", a digit after the point and at most seven of
  // them, and a colon in the offset. The last text is well formed, but its instant lies an hour
  // before the smallest date.
  for (const char* bad : {"2026-03-01", "2026-03-01T12:00", "2026-03-01T12:00:00.Z", "2026-03-01T12:00:00.12345678Z",
                          "2026-03-01T12:00:00+0100", "2026-02-30T12:00:00Z", "2026-03-01 12:00:00Z",
                          "0001-01-01T00:00:00+01:00"}) {
    EXPECT_FALSE(TryParseRoundTrip(bad)) << bad;
  }
}

TEST(TryParseDateTimeInvariant, ReadsTheStoredForms) {
  struct Case {
    const char* text;
    DateTime expected;
    DateTimeKind kind;
  };
  // Compared with the round-trip reader, this one also takes missing seconds, a space for the "T"
  // and an offset without a colon. 12:00 at +0100 becomes 11:00 UTC, as no zone is given.
  const Case cases[] = {
      {"03/07/2025 16:45:09", DateTime(2025, 3, 7, 16, 45, 9), DateTimeKind::Unspecified},
      {"01/01/0001 00:00:00", DateTime::MinValue(), DateTimeKind::Unspecified},
      {"3/7/2025 4:45 PM", DateTime(2025, 3, 7, 16, 45, 0), DateTimeKind::Unspecified},
      {" 3/7/2025 ", DateTime(2025, 3, 7), DateTimeKind::Unspecified},
      {"2026-03-01", DateTime(2026, 3, 1), DateTimeKind::Unspecified},
      {"2026-03-01T12:00:00.0000000Z", DateTime(2026, 3, 1, 12, 0, 0), DateTimeKind::Utc},
      {"2026-03-01 12:00", DateTime(2026, 3, 1, 12, 0, 0), DateTimeKind::Unspecified},
      {"2026-03-01T12:00:00+0100", DateTime(2026, 3, 1, 11, 0, 0), DateTimeKind::Utc},
  };
  for (const auto& c : cases) {
    const auto value = TryParseDateTimeInvariant(c.text);
    ASSERT_TRUE(value) << c.text;
    EXPECT_EQ(value->Ticks(), c.expected.Ticks()) << c.text;
    EXPECT_EQ(value->Kind(), c.kind) << c.text;
  }
  // The month comes first, so 13 is out of range there. The year needs four digits, PM cannot
  // follow hour 13, and a "T" has to be followed by a time.
  for (const char* bad : {"", "garbage", "13/01/2025 00:00:00", "02/30/2025", "03/07/2025 25:00:00", "03/07/25",
                          "3/7/2025 13:00 PM", "2026-03-01T"}) {
    EXPECT_FALSE(TryParseDateTimeInvariant(bad)) << bad;
  }
}

TEST(TimeSpanText, FormatsAndParsesTheConstantForm) {
  struct Case {
    TimeSpan span;
    const char* text;
  };
  // 90,000 seconds are one day of 86,400 plus one hour. The sign stands once, before the whole
  // text, and a fraction is written with all seven digits. The two extreme spans are the limits of
  // a 64-bit tick count and differ by one tick in size.
  const Case cases[] = {
      {TimeSpan::Zero(), "00:00:00"},
      {TimeSpan::FromSecondsExact(10), "00:00:10"},
      {TimeSpan::FromSecondsExact(3600), "01:00:00"},
      {TimeSpan::FromSecondsExact(90'000), "1.01:00:00"},
      {TimeSpan::FromParts(12, 23, 59, 59) + TimeSpan(1), "12.23:59:59.0000001"},
      {-TimeSpan::FromMillisecondsExact(500), "-00:00:00.5000000"},
      {-TimeSpan::FromParts(3, 4, 5, 6), "-3.04:05:06"},
      {TimeSpan::MaxValue(), "10675199.02:48:05.4775807"},
      {TimeSpan::MinValue(), "-10675199.02:48:05.4775808"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatTimeSpan(c.span), c.text);
    // The smallest span is checked in writing alone: the reader adds up a positive size before
    // applying the sign, and this size is one more than the largest int64_t.
    if (c.span != TimeSpan::MinValue()) {
      const auto parsed = TryParseTimeSpan(c.text);
      ASSERT_TRUE(parsed) << c.text;
      EXPECT_EQ(parsed->Ticks(), c.span.Ticks()) << c.text;
    }
  }
  // A number alone counts days, two parts are hours and minutes, and four parts joined by colons
  // start with days.
  EXPECT_EQ(TryParseTimeSpan("5")->Ticks(), 5 * kTicksPerDay);
  EXPECT_EQ(TryParseTimeSpan(" 1:2 ")->Ticks(), TimeSpan::FromParts(0, 1, 2, 0).Ticks());
  EXPECT_EQ(TryParseTimeSpan("1:02:03:04")->Ticks(), TimeSpan::FromParts(1, 2, 3, 4).Ticks());
  EXPECT_EQ(TryParseTimeSpan("00:00:00.5")->Ticks(), 5'000'000);
  // Hours stop at 23 and minutes and seconds at 59. "1.5" has a day but no minutes, a day set off
  // by a point leaves room for three more parts, and 99999999 days exceed the limit of 10675199.
  for (const char* bad : {"", "-", "24:00", "1:60", "1:00:60", "1.5", "1.02:03:04:05", "00:00:00.12345678", "x",
                          "99999999.00:00:00"}) {
    EXPECT_FALSE(TryParseTimeSpan(bad)) << bad;
  }
  EXPECT_THROW(FormatTimeSpan(TimeSpan::Zero(), "hh"), FormatException);
}

}  // namespace
}  // namespace engine::core
