// The timed discounts in a window under Xvfb: a star-boost discount that
// still runs when the game starts again (its end stored in the preferences)
// puts its countdown badge on the level's bonus-words button.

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

constexpr const char* kStarBoostKey = "TimedDiscount_BonusWordStarBoost_EndTime";
/// The discount badge at the top left of the bonus-words button under the grid (design points), in the found colour.
constexpr double kBadgeX = 540 - 400 - 80 + 30, kBadgeY = 960 - 850 + 80 - 4;
constexpr uint32_t kBadgeColour = 0x3FAE6A;

class OffersRoad : public WindowRoad {
 protected:
  fs::path Data() const { return folder_ / "data"; }
  /// The stored text of an end `minutes` from now on the device's clock.
  static std::string EndInMinutes(int minutes) {
    const engine::core::Clocks clocks(std::make_shared<engine::core::RealSystemClock>(), engine::core::LoadSystemTimeZone());
    return engine::core::FormatDateTime(engine::core::DateTime::Now(clocks).AddMinutes(minutes), "MM/dd/yyyy HH:mm:ss");
  }
  /// Points of the badge's tag that show its colour (every other pixel of its upper half, above the
  /// button that overlaps it and around the countdown's figures).
  static int BadgePoints(const WindowPicture& picture) {
    const WindowPoint from = ToWindow(kBadgeX - 45, kBadgeY + 18), to = ToWindow(kBadgeX + 45, kBadgeY + 6);
    int seen = 0;
    for (int y = from.y; y <= to.y; y += 2) {
      for (int x = from.x; x <= to.x; x += 2) seen += Near(picture.At(x, y), kBadgeColour, 40) ? 1 : 0;
    }
    return seen;
  }
};

TEST_F(OffersRoad, AStarBoostStillRunningAtTheNextLaunchShowsItsCountdownBadgeOnTheLevel) {
  LaunchHeadlessOnce(Data());
  {
    auto opened = engine::io::OpenPreferences(Data() / engine::io::SqlitePreferences::kFileName);
    ASSERT_NE(opened.fallback, engine::io::PreferencesFallback::InMemory);
    ASSERT_NE(opened.fallback, engine::io::PreferencesFallback::FreshStore);
    ASSERT_TRUE(opened.store->SetString(kStarBoostKey, EndInMinutes(20)).Ok());
    ASSERT_TRUE(opened.store->Save().Ok());
  }
  ASSERT_FALSE(engine::io::OpenPreferences(Data() / engine::io::SqlitePreferences::kFileName).store->GetString(kStarBoostKey).empty());
  LaunchAtHome(Data(), {"--dump-board", (folder_ / "board.txt").string()});
  // Play, again while a busy X server drops the click.
  ASSERT_TRUE(ClickUntil(540, 960 - 500, [&] { return Has("To InGameMenu, state Done"); }, 40s)) << Log();
  ASSERT_TRUE(WaitFor([&] { return Settled(Board()) && !Lines(Board(), "word").empty(); }, 30s)) << Board() << Log();
  int seen = 0;
  EXPECT_TRUE(WaitFor([&] { return (seen = BadgePoints(Shot("offers-1-star-boost-badge"))) > 10; },
                      10s))
      << seen << "\n" << Log();
}

}  // namespace window_offers_test
