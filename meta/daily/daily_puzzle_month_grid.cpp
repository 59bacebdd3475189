/*
 * Turns a month, today's date, the finished dates and the unlock service's answers into rows of
 * seven cells, with at most one cell selected. LayOutMonth does this in one pass over the dates,
 * settling each cell's state first and then using that state to decide the selection. The text
 * functions are independent of the grid: they build localisation keys for months and weekdays,
 * look them up, and cut a weekday name down to its initial. Nothing is kept between calls, so
 * equal inputs and equal service answers give equal grids.
 */
#include "meta/daily/daily_puzzle_month_grid.h"

#include <stdexcept>

#include "engine/core/text.h"
#include "meta/daily/daily_puzzle_save_unlock_controller.h"
#include "meta/daily/daily_puzzle_unlock_save.h"

namespace Lettora::Scripts::Runtime::DailyPuzzle {

namespace {
// Six rows hold the longest case: 6 empty cells before a Sunday the 1st plus 31 days make 37 cells
// out of 42.
constexpr int kMaxWeeks = 6;

bool SameDay(const engine::core::DateTime& a, const engine::core::DateTime& b) { return a.Date() == b.Date(); }

// The distance between two firsts of the month covers leap years and the turn of the year without
// a table: from 2024-02-01 to 2024-03-01 is 29 days.
int DaysInMonth(int year, int month) {
  const engine::core::DateTime first(year, month, 1);
  return static_cast<int>((first.AddMonths(1) - first).Days());
}
}  // namespace

bool IsPressable(DayState state) {
  return state == DayState::PastLocked || state == DayState::PastUnlocked || state == DayState::Current ||
         state == DayState::Blocked;
}

// Adding 6 modulo 7 steps one day back without going negative: Sunday 0 becomes 6, Monday 1
// becomes 0, Saturday 6 becomes 5.
int DayOfWeekColumn(engine::core::DayOfWeek day) { return (static_cast<int>(day) + 6) % 7; }

MonthGrid LayOutMonth(const MonthGridInput& input, const IDailyPuzzleSaveUnlockService& unlocks) {
  using engine::core::DateTime;
  const int year = input.Month.Year();
  const int month = input.Month.Month();
  const int daysInMonth = DaysInMonth(year, month);
  const DateTime today = input.Today.Date();
  int firstColumn = DayOfWeekColumn(DateTime(year, month, 1).DayOfWeek());

  MonthGrid grid;
  // Holds the first past date that is neither done nor blocked. Dates are visited in ascending
  // order, so once set it is the earliest and is not replaced.
  std::optional<std::pair<int, int>> fallback;
  int placed = 0;
  for (int week = 0; week < kMaxWeeks && placed < daysInMonth; ++week) {
    auto& row = grid.Weeks.emplace_back();
    for (int column = 0; column < 7; ++column) {
      DayCell& cell = row[column];
      if (column < firstColumn || placed >= daysInMonth) {
        cell = DayCell{DayState::Invisible, input.Month};
        continue;
      }
      const DateTime date(year, month, ++placed);
      const bool isToday = SameDay(date, today);
      const bool done = input.DoneDates.count(DailyPuzzleDateKey(date)) > 0;
      const bool isLevelToShow = input.LevelToShow && SameDay(*input.LevelToShow, date);
      // Validating changes only how the date looks. The selection below still tests done itself,
      // so a finished level under validation is drawn as open but not selected.
      const bool validating = isLevelToShow && input.Validating;
      const bool blocked = unlocks.IsBlocked(date);
      cell.Date = date;
      // Tested before today and the future, so a blocked today shows as Blocked, while a finished
      // or validating date goes on to the branches below.
      if (blocked && !validating && !done) {
        cell.State = DayState::Blocked;
      } else if (isToday) {
        cell.State = done && !validating ? DayState::Complete : DayState::Current;
      } else if (date > today) {
        cell.State = DayState::Future;
      } else if (done && !validating) {
        cell.State = DayState::Complete;
        continue;
      } else {
        cell.State = !input.TimedMode && unlocks.IsUnlock(date) ? DayState::PastUnlocked : DayState::PastLocked;
        if (!done && !blocked && !fallback) fallback = std::make_pair(week, column);
      }
      // A future date is never selected, even for the level the calendar opened for: a clock moved back unlocks nothing.
      const bool selected = cell.State != DayState::Future && !done &&
                            (input.LevelToShow ? isLevelToShow : isToday);
      if (selected) grid.Selected = std::make_pair(week, column);
    }
    // Only the first row has empty cells before the 1st; later rows start at column 0.
    firstColumn = 0;
  }
  // Used when the wanted date is done, in the future or outside this month. If no open past date
  // exists either, Selected stays empty.
  if (!grid.Selected) grid.Selected = fallback;
  return grid;
}

std::string MonthKey(int monthIndex) {
  static constexpr const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                            "July",    "August",   "September", "October", "November", "December"};
  if (monthIndex < 1 || monthIndex > 12) throw std::out_of_range("monthIndex");
  return std::string("Month_") + kMonths[monthIndex - 1];
}

std::string DayOfWeekKey(engine::core::DayOfWeek dayOfWeek) {
  static constexpr const char* kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  const int index = static_cast<int>(dayOfWeek);
  if (index < 0 || index > 6) throw std::out_of_range("dayOfWeek");
  return std::string("DayOfWeek_") + kDays[index];
}

std::string MonthTitle(const ::Localization::ILocalizationManager& localization, const engine::core::DateTime& month) {
  return localization.Get(MonthKey(month.Month())) + " " + std::to_string(month.Year());
}

std::array<std::string, 7> ColumnHeaders(const ::Localization::ILocalizationManager& localization) {
  std::array<std::string, 7> headers;
  for (int column = 0; column < 7; ++column) {
    // The inverse of DayOfWeekColumn: column 0 asks for weekday 1, Monday, and column 6 wraps to
    // 0, Sunday.
    headers[column] = ColumnInitial(localization.Get(DayOfWeekKey(static_cast<engine::core::DayOfWeek>((column + 1) % 7))));
  }
  return headers;
}

std::string ColumnInitial(const std::string& dayName) {
  if (dayName.empty()) return {};
  // Bytes of the form 10xxxxxx continue a UTF-8 character, so the length grows over them and a
  // multi-byte first letter is not cut in half.
  size_t length = 1;
  while (length < dayName.size() && (static_cast<unsigned char>(dayName[length]) & 0xC0) == 0x80) ++length;
  return engine::core::ToUpperInvariant(std::string_view(dayName).substr(0, length));
}

}  // namespace Lettora::Scripts::Runtime::DailyPuzzle
