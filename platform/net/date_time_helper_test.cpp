/*
 * Checks the helper against fixed dates and a test clock set by hand, so no result depends on the
 * real time.
 */
#include "platform/net/date_time_helper.h"

#include <gtest/gtest.h>

#include "engine/core/culture.h"
#include "engine/core/format_exception.h"
#include "engine/testing/test_bed.h"

namespace Common::Date {
namespace {

using engine::core::DateTime;

TEST(DateTimeHelper, HumanReadableDurations) {
  // The values sit on both sides of each change of form: 59 and 60, 3599 and 3600, then 90000 for
  // the day part.
  const std::pair<int64_t, std::string> cases[] = {
      {-5, "-5s"},    {0, "0s"},         {59, "59s"},          {60, "1:0"},           {65, "1:5"},
      {3599, "59:59"}, {3600, "01:00:00"}, {86399, "23:59:59"}, {90000, "1.01:00:00"},
  };
  for (const auto& [seconds, text] : cases) EXPECT_EQ(DateTimeHelper::GetHumanReadableDuration(seconds), text) << seconds;
}

TEST(DateTimeHelper, UnixTimestampsAndTheDelayTest) {
  engine::testing::TestBed loop;
  // The 999 milliseconds prove that the fraction is dropped, not rounded up.
  loop.SystemClock().SetUtcNowMs(1767225600999);  // 2026-01-01T00:00:00.999Z
  EXPECT_EQ(DateTimeHelper::GetUnixTimestamp(loop.Clocks()), 1767225600);
  EXPECT_EQ(DateTimeHelper::ToUnixTimestamp(DateTime(2026, 1, 1, 0, 0, 1, 500)), 1767225601);
  EXPECT_EQ(DateTimeHelper::ToUnixTimestamp(DateTime(1969, 12, 31, 23, 59, 59, 500)), 0) << "cut towards zero";
  // 1767225590 + 10 equals the current second and the comparison is strict, so the delay has not
  // passed until the clock moves one second on.
  EXPECT_FALSE(DateTimeHelper::IsDelayPassed(1767225590, 10, loop.Clocks()));
  loop.SystemClock().AdvanceMs(1000);
  EXPECT_TRUE(DateTimeHelper::IsDelayPassed(1767225590, 10, loop.Clocks()));
}

TEST(DateTimeHelper, TheFixedTextFormReadsAndWritesBack) {
  const DateTime date = DateTimeHelper::ToDateTime("05/03/2024 7:09");
  EXPECT_EQ(date, DateTime(2024, 3, 5, 7, 9));
  EXPECT_EQ(DateTimeHelper::ToString(date), "05/03/2024 7:09");
  EXPECT_EQ(DateTimeHelper::ToUnixTimestamp("01/01/1970 0:01"), 60);
  EXPECT_THROW(DateTimeHelper::ToDateTime("2024-03-05 07:09"), engine::core::FormatException);
  {
    // German dates use dots, while the colon and the unpadded hour stay.
    engine::core::ScopedCurrentCulture german(*engine::core::Culture::Find("de-DE"));
    EXPECT_EQ(DateTimeHelper::ToString(DateTime(2026, 12, 20, 9, 5)), "20.12.2026 9:05");
  }
}

}  // namespace
}  // namespace Common::Date
