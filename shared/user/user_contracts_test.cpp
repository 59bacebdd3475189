/*
 * Pins two conventions of the player's data: the number behind each level status, and the date
 * pattern of the daily puzzles, checked both as text and through FormatDateTime.
 */
#include "shared/user/user_contracts.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/date_format.h"

namespace User {
namespace {

TEST(UserLevelStatus, NumberedAsStored) {
  const std::pair<UserLevelStatus, int32_t> table[] = {
      {UserLevelStatus::Win1Star, 1}, {UserLevelStatus::Win2Stars, 2}, {UserLevelStatus::Win3Stars, 3},
      {UserLevelStatus::WinPerfect, 4}, {UserLevelStatus::Lose, 5},    {UserLevelStatus::Locked, 6},
      {UserLevelStatus::Started, 7},
  };
  for (const auto& [status, value] : table) EXPECT_EQ(static_cast<int32_t>(status), value);
}

TEST(DailyGameConst, DatesReadAsYearMonthDay) {
  EXPECT_EQ(DailyGameConst::DailyGameDateFormat, "yyyy-MM-dd");
  // Month 3 and day 7 have one digit each, so the expected text also checks the zero padding.
  EXPECT_EQ(engine::core::FormatDateTime(engine::core::DateTime(2026, 3, 7), DailyGameConst::DailyGameDateFormat),
            "2026-03-07");
}

}  // namespace
}  // namespace User
