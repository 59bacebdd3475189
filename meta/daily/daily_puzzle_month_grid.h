#pragma once
/// The daily puzzle calendar's month grid: the look of every date of one
/// month, seven columns from Monday, and which date the calendar selects when
/// it opens. The calendar view draws what this gives; it holds no rule.

#include <array>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "platform/localisation/localization_manager.h"

namespace Lettora::Scripts::Runtime::DailyPuzzle {

class IDailyPuzzleSaveUnlockService;

enum class DayState : int {
  PastLocked = 0,
  PastUnlocked = 1,
  Current = 2,
  Future = 3,
  Complete = 4,
  Invisible = 5,
  Blocked = 6,
};

enum class PlayButtonState : int { None = 0, Inactive = 1, Active = 2 };

/// Whether a cell in this state can be pressed.
bool IsPressable(DayState state);

struct DayCell {
  DayState State = DayState::Invisible;
  /// The cell's date; the month on display for an invisible cell.
  engine::core::DateTime Date;
  bool operator==(const DayCell&) const = default;
};

struct MonthGridInput {
  /// Any date of the month to lay out.
  engine::core::DateTime Month;
  /// The device's local date.
  engine::core::DateTime Today;
  /// The "yyyy-MM-dd" keys of the finished daily levels.
  std::set<std::string> DoneDates;
  /// The date of the level the calendar was opened for, if any.
  std::optional<engine::core::DateTime> LevelToShow;
  /// The calendar opens after that level ended: its date is shown as not yet done, to be validated.
  bool Validating = false;
  bool TimedMode = false;
};

struct MonthGrid {
  /// Only the rows that hold a day of the month (four to six), Monday first.
  std::vector<std::array<DayCell, 7>> Weeks;
  /// Row and column of the selected cell.
  std::optional<std::pair<int, int>> Selected;
  bool operator==(const MonthGrid&) const = default;
};

MonthGrid LayOutMonth(const MonthGridInput& input, const IDailyPuzzleSaveUnlockService& unlocks);

/// Column of a weekday: Monday 0 ... Sunday 6.
int DayOfWeekColumn(engine::core::DayOfWeek day);
/// "Month_January" ... "Month_December"; std::out_of_range (on "monthIndex") outside 1..12.
std::string MonthKey(int monthIndex);
/// "DayOfWeek_Sunday" ... "DayOfWeek_Saturday"; std::out_of_range (on "dayOfWeek") outside the week.
std::string DayOfWeekKey(engine::core::DayOfWeek dayOfWeek);
/// The calendar's title, "{0} {1}" of the localised month and the year: "March 2027".
std::string MonthTitle(const ::Localization::ILocalizationManager& localization, const engine::core::DateTime& month);
/// The seven column headers, Monday first: each the initial of the localised weekday ("M T W T F S S").
std::array<std::string, 7> ColumnHeaders(const ::Localization::ILocalizationManager& localization);
/// The first character of a localised weekday name, upper-cased (UTF-8 aware for Latin letters).
std::string ColumnInitial(const std::string& dayName);

}  // namespace Lettora::Scripts::Runtime::DailyPuzzle
