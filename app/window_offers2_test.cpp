// Flash sales in a window under Xvfb: flash sales that still run when the game
// starts again (their end stored in the preferences) show the shop's coin
// rows at their discount prices, with the normal price struck as the old one
// and the time left; a screenshot of the list.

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

namespace window_offers2_test {

using namespace WindowTesting;
using namespace std::chrono_literals;

/// The shop icon's middle (design points).
constexpr double kShopIconX = 1080 - 24 - 150, kShopIconY = 1920 - 40 - 45;

class FlashSalesRoad : public WindowRoad {
 protected:
  fs::path Data() const { return folder_ / "data"; }
  /// Writes the flash sales' end, `hours` ahead on the device's clock, into the stored preferences.
  void StoreFlashSalesEnd(int hours) {
    const engine::core::Clocks device(std::make_shared<engine::core::RealSystemClock>(), engine::core::LoadSystemTimeZone());
    const std::string end =
        engine::core::FormatDateTime(engine::core::DateTime::Now(device).AddHours(hours), "MM/dd/yyyy HH:mm:ss");
    auto opened = engine::io::OpenPreferences(Data() / engine::io::SqlitePreferences::kFileName);
    ASSERT_NE(opened.fallback, engine::io::PreferencesFallback::FreshStore);
    ASSERT_TRUE(opened.store->SetString("ShopFlashSales_EndTime", end).Ok());
    ASSERT_TRUE(opened.store->Save().Ok());
  }
};

TEST_F(FlashSalesRoad, FlashSalesStillRunningAtTheNextLaunchPriceTheShopsCoinRowsAtTheirDiscount) {
  ASSERT_NO_FATAL_FAILURE(LaunchHeadlessOnce(Data()));
  ASSERT_NO_FATAL_FAILURE(StoreFlashSalesEnd(3));
  ASSERT_NO_FATAL_FAILURE(LaunchAtHome(Data()));
  const size_t since = Log().size();
  ASSERT_TRUE(ClickUntil(kShopIconX, kShopIconY,
                         [&] { return Log().find("To ShopMenu, state Done", since) != std::string::npos; }, 40s))
      << Log();
  std::this_thread::sleep_for(1500ms);  // the list, and a tick of the countdown
  Shot("offers2-1-flash-sales-shop");
}

}  // namespace window_offers2_test
