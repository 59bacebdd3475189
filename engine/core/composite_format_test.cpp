/*
 * Checks formatting from pattern to finished text, expecting invariant output wherever no culture
 * is given or set, so a test that left another culture current would break these.
 */
#include "engine/core/composite_format.h"

#include <gtest/gtest.h>

#include "engine/core/format_exception.h"

namespace engine::core {
namespace {

TEST(Format, PlaceholdersWithFormatsAndAlignment) {
  const DateTime t(2026, 3, 1, 12, 5, 9, 42, DateTimeKind::Utc);
  EXPECT_EQ(Format("{0}: {1}, {2}: {3} ({4:yyyy-MM-dd HH:mm:ss.fff}), {5}: {6}", "IncrementalUniqueId", 3,
                   "InsertTimestamp", int64_t{1772366709042}, t, "Value", "abc"),
            "IncrementalUniqueId: 3, InsertTimestamp: 1772366709042 (2026-03-01 12:05:09.042), Value: abc");
  EXPECT_EQ(Format("{0}_{1:00}", "Default", 3), "Default_03");
  EXPECT_EQ(Format("{0}_{1:00}", "Birds", 100), "Birds_100");
  EXPECT_EQ(Format("{0:D2}:{1:D2}:{2:D2}", 1, 2, 3), "01:02:03");
  EXPECT_EQ(Format("{0:00} H", 1), "01 H");
  // A width of 5 pads 42 on the left and ab on the right, while a width of 2 adds nothing.
  EXPECT_EQ(Format("[{0,5}|{1,-5}|{0,2}]", 42, "ab"), "[   42|ab   |42]");
  // The first closing brace ends the placeholder, and the two after it make one literal brace.
  EXPECT_EQ(Format("{{{0}}} {{}}", 7), "{7} {}");
  // Null leaves two spaces side by side, and 0.1f prints as 0.1 because it is kept as a float, not
  // widened to double.
  EXPECT_EQ(Format("{0} {1} {2} {3}", true, nullptr, 2.5, 0.1f), "True  2.5 0.1");
  EXPECT_EQ(Format("{0}", TimeSpan::FromSecondsExact(10)), "00:00:10");
  EXPECT_EQ(Format("{1}{0}", "a", "b"), "ba");
  // Alignment counts characters, not bytes.
  EXPECT_EQ(Format("[{0,4}]", "été"), "[ été]");
}

TEST(Format, CultureGovernsNumbersAndDates) {
  const Culture& de = *Culture::Find("de-DE");
  EXPECT_EQ(Format(de, "{0:N2} {1:dd/MM/yyyy H:mm}", 1234.5, DateTime(2026, 12, 20, 9, 5, 0)),
            "1.234,50 20.12.2026 9:05");
  EXPECT_EQ(Format("{0}", 1.5), "1.5");
  ScopedCurrentCulture scope(de);
  EXPECT_EQ(Format("{0}", 1.5), "1,5");
}

TEST(Format, MalformedPatternsThrow) {
  for (const char* bad : {"{", "}", "{0", "{a}", "{0,}", "{0:{x}}", "x {1}", "{0} }"}) {
    EXPECT_THROW(Format(bad, 1), FormatException) << bad;
  }
  // With no arguments even index 0 is out of range.
  EXPECT_THROW(Format("{0}"), FormatException);
  EXPECT_THROW(Format("{0:Q}", 1.5), FormatException);
}

}  // namespace
}  // namespace engine::core
