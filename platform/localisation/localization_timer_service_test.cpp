// The compact timer strings: which parts the minimum and the maximum choose,
// digits and letters per language, the refused format, the end-date form.

#include "platform/localisation/localization_timer_service.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/clocks.h"
#include "engine/core/log.h"
#include "platform/localisation/localisation_test_kit.h"

namespace Localization {
namespace {

using engine::core::TimeSpan;

// Wires the service to a real localisation manager. The default table holds a header row and no
// keys, so letters come out as the fallbacks unless a test passes its own table.
struct TimerBed {
  explicit TimerBed(const std::string& language = "en_US", const std::string& table = "Key,en_US\n")
      : clocks(std::make_shared<engine::core::Clocks>(std::make_shared<engine::core::FakeSystemClock>())),
        manager(std::make_shared<LocalizationManager>(std::make_shared<test_kit::RecordingLanguageService>(),
                                                      std::make_shared<test_kit::GameLanguages>(), clocks)),
        timers(manager, clocks) {
    manager->LoadFromString(language, table);
  }
  // Members are initialised in declaration order: the manager is built from the clocks and the
  // service from both, so these three must stay in this order.
  std::shared_ptr<engine::core::Clocks> clocks;
  std::shared_ptr<LocalizationManager> manager;
  LocalizationTimerService timers;
};

struct TimerRow {
  const char* name;
  TimeSpan span;
  bool letters;
  bool twoDigits;
  int32_t min;
  int32_t max;
  std::string shown;
};

class LocalizationTimerServiceTest : public ::testing::TestWithParam<TimerRow> {};

// Each row runs on a fresh bed, so no table or clock state carries over between rows.
TEST_P(LocalizationTimerServiceTest, ChoosesThePartsFromTheFirstUnitUpToTheMaximum) {
  const auto& row = GetParam();
  TimerBed b;  // no letter texts: the fallbacks
  EXPECT_EQ(b.timers.GetTimer(row.span, row.letters, row.twoDigits, row.min, row.max), row.shown);
}

const TimeSpan kHourTwoMinutes = TimeSpan::FromParts(0, 1, 2, 0);

// The less obvious rows: in LetterFallbacks the zero minutes appear because two parts are already
// written. In ZeroSpanMinimumZeroIsEmpty no unit is above zero and none is forced, so the string
// stays empty. In NegativeKeepsItsSigns, 75 seconds below zero split into -1 minute and -15
// seconds; minimum 2 forces both, and "-1" already has two characters, so no zero is added.
INSTANTIATE_TEST_SUITE_P(
    Parts, LocalizationTimerServiceTest,
    ::testing::Values(
        TimerRow{"EveryFollowingUnit", kHourTwoMinutes, false, true, 1, 4, "010200"},
        TimerRow{"CutAtTheMaximum", kHourTwoMinutes, false, true, 1, 2, "0102"},
        TimerRow{"MinimumForcesTheSmallUnits", TimeSpan::FromSecondsExact(45), false, true, 3, 4, "000045"},
        TimerRow{"MinimumFourForcesTheDays", TimeSpan::FromSecondsExact(45), false, false, 4, 4, "00045"},
        TimerRow{"DaysOpenAndFillTheMaximum", TimeSpan::FromParts(2, 0, 5, 9), false, false, 1, 3, "205"},
        TimerRow{"ZeroSpanMinimumZeroIsEmpty", TimeSpan::Zero(), true, true, 0, 4, ""},
        TimerRow{"InvalidWhenMaximumBelowMinimum", kHourTwoMinutes, true, true, 3, 2, "INVALID TIMER FORMAT"},
        TimerRow{"LetterFallbacks", TimeSpan::FromParts(1, 3, 0, 7), true, false, 1, 4, "*1d**3h**0m**7s*"},
        TimerRow{"NegativeKeepsItsSigns", -TimeSpan::FromSecondsExact(75), false, true, 2, 4, "-1-15"}),
    [](const auto& info) { return std::string(info.param.name); });

// The span has a different number in each unit, so a swapped unit would show in the result.
TEST(LocalizationTimerService, WritesEachPartInTheUnitLetterOfTheLanguage) {
  const TimeSpan span = TimeSpan::FromParts(3, 4, 5, 6);
  for (auto [language, shown] : std::vector<std::pair<std::string, std::string>>{
           {"en_US", "03d04h05m06s"}, {"fr_FR", "03j04h05m06s"}, {"de_DE", "03T04h05m06s"}, {"it_IT", "03g04h05m06s"}}) {
    // A new bed for each language loads the game's own table, where the day letter differs: d, j,
    // T or g.
    TimerBed b(language, test_kit::ReadGameTable());
    EXPECT_EQ(b.timers.GetTimer(span, true, true, 1, 4), shown) << language;
  }
}

TEST(LocalizationTimerService, WarnsOfAMaximumBelowTheMinimum) {
  TimerBed b;
  // The capture must exist before the call, since the warning is logged inside GetTimer.
  engine::core::ScopedLogCapture log;
  b.timers.GetTimer(TimeSpan::Zero(), false, false, 2, 1);
  EXPECT_EQ(log->Messages(engine::core::LogLevel::Warning),
            std::vector<std::string>{"minimumNumberOfData > maximumNumberOfData !!"});
}

TEST(LocalizationTimerService, MeasuresAnEndDateFromTheCurrentLocalTime) {
  TimerBed b;
  // The exact "0230" relies on the clock standing still between this reading and the one GetTimer
  // takes itself. Days and hours are zero and not forced by minimum 1, so the string opens with
  // the minutes.
  const auto end = engine::core::DateTime::Now(*b.clocks) + TimeSpan::FromParts(0, 0, 2, 30);
  EXPECT_EQ(b.timers.GetTimer(end, false, true, 1, 4), "0230");
}

}  // namespace
}  // namespace Localization
