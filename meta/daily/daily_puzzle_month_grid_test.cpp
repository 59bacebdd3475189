/*
 * Checks the month grid through small text pictures, and the calendar's texts against the
 * localisation table in the source assets. The Unlocks fake answers for the unlock service from
 * sets of date keys, and Picture turns a grid into letters so that states and selection are
 * compared in one string. Dates are fixed, so no result depends on the day the tests run. The
 * fake's timed flag and the grid input's TimedMode are separate, and a timed case has to set both.
 */
#include "meta/daily/daily_puzzle_month_grid.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/io/data_paths.h"
#include "engine/testing/test_bed.h"
#include "platform/localisation/localisation_test_kit.h"

#include "meta/daily/daily_puzzle_save_unlock_controller.h"
#include "meta/daily/daily_puzzle_unlock_save.h"

namespace Lettora::Scripts::Runtime::DailyPuzzle {
namespace daily_puzzle_month_grid_test {

using engine::core::DateTime;

/// Paid and blocked dates by key; today is free.
class Unlocks final : public IDailyPuzzleSaveUnlockService {
 public:
  explicit Unlocks(DateTime today) : today(today) {}
  bool IsUnlocked(const DateTime& date) const override { return paid.count(DailyPuzzleDateKey(date)) && !IsBlocked(date); }
  // The blocked set counts only while timed is on, so a test can fill it first and compare both
  // modes with the same data.
  bool IsBlocked(const DateTime& date) const override { return timed && blocked.count(DailyPuzzleDateKey(date)); }
  // True for any date in timed mode, even a blocked one. A grid without PastUnlocked cells there
  // therefore comes from LayOutMonth's own TimedMode check, not from this answer.
  bool IsUnlock(const DateTime& date) const override { return date.Date() == today.Date() || timed || IsUnlocked(date); }
  DateTime today;
  std::set<std::string> paid, blocked;
  bool timed = false;
};

/// The grid as text, one row a line: the state's letter per cell (L locked, U paid, C current, F future,
/// D done, . invisible, B blocked), the selected cell in brackets.
std::string Picture(const MonthGrid& grid) {
  // Indexed by the number of the DayState, so the letters must stay in the enum's order and a new
  // state needs a letter here.
  static constexpr char kLetters[] = {'L', 'U', 'C', 'F', 'D', '.', 'B'};
  std::string text;
  for (size_t week = 0; week < grid.Weeks.size(); ++week) {
    for (int column = 0; column < 7; ++column) {
      const bool selected = grid.Selected && grid.Selected->first == static_cast<int>(week) && grid.Selected->second == column;
      const char letter = kLetters[static_cast<int>(grid.Weeks[week][column].State)];
      text += selected ? std::string("[") + letter + "]" : std::string(1, letter);
    }
    text += "\n";
  }
  return text;
}

// Builds keys with the same DailyPuzzleDateKey that LayOutMonth uses for its lookup, so the sets
// match whatever dates are listed.
std::set<std::string> DaysOf(int year, int month, std::initializer_list<int> days) {
  std::set<std::string> keys;
  for (const int day : days) keys.insert(DailyPuzzleDateKey(DateTime(year, month, day)));
  return keys;
}

TEST(DailyPuzzleMonthGridTest, LaysOutMonthsMondayFirstInFourToSixRows) {
  struct Case {
    DateTime month;
    size_t rows;
    int firstColumn;
    int days;
  };
  // The expected rows are the first column plus the days, divided by 7 and rounded up: 0 + 28
  // gives 4, 6 + 31 gives 6, 5 + 31 gives 6, and 3 + 29 gives 5.
  for (const Case& c : {Case{DateTime(2027, 2, 1), 4, 0, 28},     // a common February from a Monday
                        Case{DateTime(2026, 3, 1), 6, 6, 31},     // 31 days from a Sunday
                        Case{DateTime(2027, 5, 1), 6, 5, 31},     // 31 days from a Saturday
                        Case{DateTime(2024, 2, 29), 5, 3, 29}}) {  // a leap February from a Thursday
    // Today lies years after each of the months, so no cell is in the future and only the layout
    // is under test.
    const Unlocks unlocks(DateTime(2030, 1, 1));
    const MonthGrid grid = LayOutMonth({c.month, DateTime(2030, 1, 1), {}, {}, false, false}, unlocks);
    ASSERT_EQ(grid.Weeks.size(), c.rows) << DailyPuzzleDateKey(c.month);
    int placed = 0;
    for (size_t week = 0; week < grid.Weeks.size(); ++week) {
      for (int column = 0; column < 7; ++column) {
        const DayCell& cell = grid.Weeks[week][column];
        if (cell.State == DayState::Invisible) continue;
        ++placed;
        // Comparing the day with a running count proves that the dates follow each other without a
        // gap or a repeat across the rows.
        EXPECT_EQ(cell.Date.Day(), placed);
        EXPECT_EQ(DayOfWeekColumn(cell.Date.DayOfWeek()), column);
        if (placed == 1) {
          EXPECT_EQ(column, c.firstColumn);
        }
      }
    }
    EXPECT_EQ(placed, c.days) << DailyPuzzleDateKey(c.month);
  }
}

// Today carries a time of 18:30 here, which must not matter: the grid compares dates alone, so the
// 10th is still Current and not past.
TEST(DailyPuzzleMonthGridTest, EachDateTakesItsStateAndTheSelectionFallsBackToTheEarliestOpenDate) {
  // February 2027: Monday the 1st to Sunday the 28th, today the 10th (a Wednesday).
  const DateTime today(2027, 2, 10, 18, 30, 0);
  struct Case {
    const char* name;
    std::set<std::string> done;
    std::set<std::string> paid;
    std::optional<DateTime> levelToShow;
    bool validating;
    const char* picture;
  };
  // In a picture the first row is the 1st to the 7th, so "DLULLLL" means the 1st is done and the
  // 3rd is paid. The two validating cases differ only in the 5th, D without the flag and L with
  // it; both select the 1st, because a date in the done set is passed over either way.
  const Case cases[] = {
      {"today open", DaysOf(2027, 2, {1}), DaysOf(2027, 2, {3}), {}, false,
       "DLULLLL\nLL[C]FFFF\nFFFFFFF\nFFFFFFF\n"},
      {"today done: the earliest open past date", DaysOf(2027, 2, {1, 10}), {}, {}, false,
       "D[L]LLLLL\nLLDFFFF\nFFFFFFF\nFFFFFFF\n"},
      {"everything done up to today", DaysOf(2027, 2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), {}, {}, false,
       "DDDDDDD\nDDDFFFF\nFFFFFFF\nFFFFFFF\n"},
      {"opened for an older level", {}, {}, DateTime(2027, 2, 5), false, "LLLL[L]LL\nLLCFFFF\nFFFFFFF\nFFFFFFF\n"},
      {"a finished level being validated", DaysOf(2027, 2, {5}), {}, DateTime(2027, 2, 5), false,
       "[L]LLLDLL\nLLCFFFF\nFFFFFFF\nFFFFFFF\n"},
      {"the same, as the calendar validates it", DaysOf(2027, 2, {5}), {}, DateTime(2027, 2, 5), true,
       "[L]LLLLLL\nLLCFFFF\nFFFFFFF\nFFFFFFF\n"},
      {"a future level is never selected", {}, {}, DateTime(2027, 2, 20), false,
       "[L]LLLLLL\nLLCFFFF\nFFFFFFF\nFFFFFFF\n"},
  };
  for (const Case& c : cases) {
    Unlocks unlocks(today);
    unlocks.paid = c.paid;
    // The month is given as its 14th on purpose: a date in the middle must lay out the same grid
    // as the first.
    const MonthGrid grid = LayOutMonth({DateTime(2027, 2, 14), today, c.done, c.levelToShow, c.validating, false}, unlocks);
    EXPECT_EQ(Picture(grid), c.picture) << c.name;
  }
}

// On the 1st no past date exists in the month, so with today done the fallback has nothing to
// offer and the selection must be empty rather than some future cell.
TEST(DailyPuzzleMonthGridTest, OnTheFirstOfTheMonthWithTodayDoneNothingIsSelected) {
  const DateTime today(2027, 3, 1);
  const Unlocks unlocks(today);
  const MonthGrid grid = LayOutMonth({today, today, DaysOf(2027, 3, {1}), {}, false, false}, unlocks);
  EXPECT_FALSE(grid.Selected);
  EXPECT_EQ(grid.Weeks[0][0].State, DayState::Complete);
}

// Runs the same paid and blocked dates with the timed mode off and then on. Off, the 2nd shows as
// paid; on, it turns into L like other past dates, and the 1st and today turn into B.
TEST(DailyPuzzleMonthGridTest, TheTimedModeBlocksLostDatesAndNeverMarksOnePaid) {
  const DateTime today(2027, 2, 10);
  Unlocks unlocks(today);
  unlocks.paid = DaysOf(2027, 2, {2});
  unlocks.blocked = DaysOf(2027, 2, {1, 10});
  EXPECT_EQ(Picture(LayOutMonth({today, today, {}, {}, false, false}, unlocks)),
            "LULLLLL\nLL[C]FFFF\nFFFFFFF\nFFFFFFF\n");  // off: blocked dates are ignored
  unlocks.timed = true;
  // A blocked today keeps the selection: only done and future dates are refused, so the bracket
  // stays on the 10th.
  EXPECT_EQ(Picture(LayOutMonth({today, today, {}, {}, false, true}, unlocks)),
            "BLLLLLL\nLL[B]FFFF\nFFFFFFF\nFFFFFFF\n");
  // Today is both blocked and done here, and done wins, giving D. The selection then moves to the
  // 2nd, since the 1st is blocked.
  EXPECT_EQ(Picture(LayOutMonth({today, today, DaysOf(2027, 2, {10}), {}, false, true}, unlocks)),
            "B[L]LLLLL\nLLDFFFF\nFFFFFFF\nFFFFFFF\n");  // the fallback skips a blocked date
}

TEST(DailyPuzzleMonthGridTest, OnlyOpenDatesCanBePressed) {
  for (const auto& [state, pressable] : std::initializer_list<std::pair<DayState, bool>>{
           {DayState::PastLocked, true}, {DayState::PastUnlocked, true}, {DayState::Current, true}, {DayState::Blocked, true},
           {DayState::Future, false}, {DayState::Complete, false}, {DayState::Invisible, false}}) {
    EXPECT_EQ(IsPressable(state), pressable) << static_cast<int>(state);
  }
}

TEST(DailyPuzzleMonthGridTest, KeysAndInitials) {
  EXPECT_EQ(MonthKey(1), "Month_January");
  EXPECT_EQ(MonthKey(12), "Month_December");
  EXPECT_THROW(MonthKey(0), std::out_of_range);
  EXPECT_THROW(MonthKey(13), std::out_of_range);
  EXPECT_EQ(DayOfWeekKey(engine::core::DayOfWeek::Sunday), "DayOfWeek_Sunday");
  EXPECT_EQ(DayOfWeekKey(engine::core::DayOfWeek::Saturday), "DayOfWeek_Saturday");
  // The cast makes a value one past Saturday, which the enum's type lets through, so the range
  // check has to catch it.
  EXPECT_THROW(DayOfWeekKey(static_cast<engine::core::DayOfWeek>(7)), std::out_of_range);
  EXPECT_EQ(ColumnInitial("lundi"), "L");
  // The first letter takes two bytes; both must come back, upper-cased as one character.
  EXPECT_EQ(ColumnInitial("\xc3\xa9t\xc3\xa9"), "\xc3\x89");
  EXPECT_EQ(ColumnInitial(""), "");
}

// Reads the table once as text and loads it anew for each language, so the titles and headers are
// checked against the real translations. An edit to a month or weekday name in that file can make
// this test fail.
TEST(DailyPuzzleMonthGridTest, TitlesAndHeadersInTheFourLanguages) {
  std::ifstream file(engine::io::SourceAssetsFolder() / "localisation" / "Localization.csv");
  std::ostringstream table;
  table << file.rdbuf();
  engine::testing::TestBed bed;
  ::Localization::LocalizationManager localization(std::make_shared<::Localization::test_kit::RecordingLanguageService>(),
                                                   std::make_shared<::Localization::test_kit::GameLanguages>(),
                                                   bed.SharedClocks());
  struct Case {
    const char* language;
    const char* march;
    const char* august;
    std::array<std::string, 7> headers;
  };
  for (const Case& c : {Case{"en_US", "March 2027", "August 2027", {"M", "T", "W", "T", "F", "S", "S"}},
                        Case{"fr_FR", "mars 2027", "ao\xc3\xbbt 2027", {"L", "M", "M", "J", "V", "S", "D"}},
                        Case{"de_DE", "M\xc3\xa4rz 2027", "August 2027", {"M", "D", "M", "D", "F", "S", "S"}},
                        Case{"it_IT", "marzo 2027", "agosto 2027", {"L", "M", "M", "G", "V", "S", "D"}}}) {
    localization.LoadFromString(c.language, table.str());
    // The 14th is passed to show that the title depends on the month and year and not on the day.
    EXPECT_EQ(MonthTitle(localization, DateTime(2027, 3, 14)), c.march) << c.language;
    EXPECT_EQ(MonthTitle(localization, DateTime(2027, 8, 1)), c.august) << c.language;
    EXPECT_EQ(ColumnHeaders(localization), c.headers) << c.language;
    for (int month = 1; month <= 12; ++month) {
      // Covers all twelve month keys, as the titles above spell out only March and August.
      EXPECT_NE(localization.Get(MonthKey(month), ""), "") << c.language << " " << month;
    }
  }
}

}  // namespace daily_puzzle_month_grid_test
}  // namespace Lettora::Scripts::Runtime::DailyPuzzle
