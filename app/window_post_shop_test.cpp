// The post-shop popup in a window under Xvfb: a player past the rewarded ads'
// level leaves the shop without buying while the test-ad network has an ad
// ready, and the popup offers its free coins. A screenshot of it.

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

// Before the window kit, whose X11 macros (Success, Status) would rename its names.
#include "engine/io/sqlite_preferences.h"

#include "boot/program/window_test_kit.h"

namespace window_post_shop_test {

using namespace WindowTesting;
using namespace std::chrono_literals;

/// The shop icon's middle (design points).
constexpr double kIconX = 1080 - 24 - 150, kIconY = 1920 - 40 - 45;

class PostShopRoad : public WindowRoad {
 protected:
  bool UntilMenu(const std::function<void()>& act, const std::string& menu) {
    const size_t since = Log().size();
    return WaitFor(
        [&] {
          if (ReachedSince(since, menu)) return true;
          act();
          return WaitFor([&] { return ReachedSince(since, menu); }, 3s);
        },
        40s);
  }
};

TEST_F(PostShopRoad, LeavingTheShopWithAnAdReadyOffersItsFreeCoins) {
  const fs::path data = folder_ / "data";
  fs::create_directories(data);
  LaunchHeadlessOnce(data);
  if (HasFatalFailure()) return;
  // Past the level from which rewarded ads are fetched; the daily reward taken just now.
  std::ofstream(data / "userSaveData-en_US.json", std::ios::trunc)
      << R"({"LastCompletedLevelId":"","MaxLevelIndexCompleted":3,"LevelSaveData":{}})";
  {
    char now[32];
    const std::time_t seconds = std::time(nullptr);
    std::strftime(now, sizeof now, "%m/%d/%Y %H:%M:%S", std::gmtime(&seconds));
    auto preferences = engine::io::SqlitePreferences::Open(data / engine::io::SqlitePreferences::kFileName);
    ASSERT_TRUE(preferences) << "the first launch wrote its preferences";
    ASSERT_TRUE(preferences.Value()->SetString("DailyReward_LastConsumedDateTime", now));
    ASSERT_TRUE(preferences.Value()->Save());
  }
  LaunchAtHome(data, {"--dump-board", (folder_ / "board.txt").string()});
  if (HasFatalFailure()) return;
  TakeTheWheelIfOffered();
  if (HasFatalFailure()) return;
  CloseTips();
  if (HasFatalFailure()) return;
  // The test network fills its rewarded ad a moment after the home screen.
  std::this_thread::sleep_for(3s);

  ASSERT_TRUE(UntilMenu([&] { Click(ToWindow(kIconX, kIconY)); }, "ShopMenu")) << Log();
  std::this_thread::sleep_for(1000ms);
  ASSERT_TRUE(UntilMenu([&] { Xdotool("windowfocus --sync " + window_ + " key Escape"); }, "SplashMenu")) << Log();
  ASSERT_TRUE(WaitFor([&] { return Has("PostShopRewarded opened"); }, 30s)) << Log();
  std::this_thread::sleep_for(1000ms);
  Shot("postshop-1-popup");
}

}  // namespace window_post_shop_test
