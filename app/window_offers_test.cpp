// The timed discounts in a window under Xvfb: a letter-hint discount that
// still runs when the game starts again (its end stored in the preferences)
// puts its countdown badge and its halved price on the level's letter hint,
// and a press pays that price in coins; a screenshot of each step.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/core/clocks.h"
#include "engine/core/date_format.h"
#include "engine/core/date_time.h"
#include "engine/core/time_zone.h"
#include "engine/io/preferences_recovery.h"
#include "engine/io/sqlite_preferences.h"
// Last: the kit brings Xlib, whose macros (None, Status) clash with names of the headers above.
#include "boot/program/window_test_kit.h"

namespace window_offers_test {

using namespace WindowTesting;
using namespace std::chrono_literals;

constexpr const char* kCoinsKey = "currency_1";
constexpr const char* kLetterHintsKey = "currency_3";
constexpr const char* kLetterDiscountKey = "TimedDiscount_RevealLetter_EndTime";
/// The letter hint's button under the grid (design points).
constexpr double kLetterHintX = 540 + 110, kLetterHintY = 960 - 850;

class OffersRoad : public WindowRoad {
 protected:
  fs::path Data() const { return folder_ / "data"; }
  engine::io::OpenedPreferences Preferences() const {
    return engine::io::OpenPreferences(Data() / engine::io::SqlitePreferences::kFileName);
  }
  /// The stored text of an end `minutes` from now on the device's clock.
  static std::string EndInMinutes(int minutes) {
    const engine::core::Clocks clocks(std::make_shared<engine::core::RealSystemClock>(), engine::core::LoadSystemTimeZone());
    return engine::core::FormatDateTime(engine::core::DateTime::Now(clocks).AddMinutes(minutes), "MM/dd/yyyy HH:mm:ss");
  }
};

TEST_F(OffersRoad, ARunningLetterDiscountShowsItsBadgeAndSellsTheHintAtItsPrice) {
  LaunchHeadlessOnce(Data());
  {
    auto opened = Preferences();
    opened.store->SetString(kLetterDiscountKey, EndInMinutes(20));
    opened.store->SetInt(kCoinsKey, 500);
    opened.store->SetInt(kLetterHintsKey, 0);
    ASSERT_TRUE(opened.store->Save().Ok());
  }
  LaunchAtHome(Data(), {"--dump-board", (folder_ / "board.txt").string()});
  ASSERT_TRUE(WaitFor(
      [&] {
        if (Has("To InGameMenu, state Done")) return true;
        Click(ToWindow(540, 960 - 500));  // Play
        return WaitFor([&] { return Has("To InGameMenu, state Done"); }, 5s);
      },
      40s))
      << Log();
  ASSERT_TRUE(WaitFor([&] { return Settled(Board()) && !Lines(Board(), "word").empty(); }, 30s)) << Board() << Log();
  std::this_thread::sleep_for(1s);
  Shot("offers-1-letter-hint-discount-badge");

  ASSERT_TRUE(ClickUntil(kLetterHintX, kLetterHintY, [&] { return Preferences().store->GetInt(kCoinsKey) != 500; }, 30s))
      << Log();
  EXPECT_EQ(Preferences().store->GetInt(kCoinsKey), 465) << "the discounted price, 35 coins";
  std::this_thread::sleep_for(1s);
  Shot("offers-2-letter-hint-bought-at-its-discount");
}

}  // namespace window_offers_test
