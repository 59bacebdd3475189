// The shop's purchases in a window under Xvfb, each one asked in the sandbox
// store's confirm sheet: opened from the home screen, a coin pack confirmed
// raises the coin counter; opened from the coin counter during a level, a
// cancelled purchase and a failed one grant nothing and show the failure
// popup; the shop is left by its back button and by the back key. The offer
// cards show their pictures. A hint bought with coins while its timed discount
// runs costs the discounted price. A screenshot of each step.

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <string>
#include <thread>

#include "boot/program/window_test_kit.h"
#include "engine/io/sqlite_preferences.h"

namespace window_economy3_test {

using namespace WindowTesting;
using namespace std::chrono_literals;

/// The coin counter's middle, the first row's price button, the shop's back button and the home screen's Play
/// (design points).
constexpr double kCounterX = 1080 - 24 - 150, kCounterY = 1920 - 40 - 45;
constexpr double kFirstPriceX = 540 + 450 - 170, kFirstPriceY = 860 + 780 - 90 - 90;
constexpr double kBackX = 540 - 430, kBackY = 960 + 800;
constexpr double kPlayX = 540, kPlayY = 960 - 500;
/// The failure popup's close button.
constexpr double kFailCloseX = 540, kFailCloseY = 960 - 270;
constexpr const char* kCoins = "com.velmora.lettora.coins.small";
/// The board's shuffle button, in its band of hints.
constexpr double kShuffleX = 540 - 130, kShuffleY = 960 - 850;

class SandboxShopRoad : public WindowRoad {
 protected:
  void BackKey() { Xdotool("windowfocus --sync " + window_ + " key Escape"); }
  /// Clicks until the menu is reached (a busy X server may drop a click).
  bool ClickUntilMenu(double x, double y, const std::string& menu) {
    const size_t since = Log().size();
    return ClickUntil(x, y, [&] { return ReachedSince(since, menu); }, 40s);
  }
  /// Presses the first row's price until the sandbox's sheet asks; the log's length before.
  size_t AskForTheFirstRow() {
    const size_t since = Log().size();
    EXPECT_TRUE(UntilLogged([&] { Click(ToWindow(kFirstPriceX, kFirstPriceY)); }, "[SandboxStore] asks to confirm " + std::string(kCoins)))
        << Log();
    return since;
  }
  /// The failure popup that follows `since`, closed by its button.
  void FailurePopupClosedSince(size_t since, const std::string& shot) {
    ASSERT_TRUE(WaitFor([&] { return LoggedSince(since, "PurchaseProductFail opened"); }, 30s)) << Log();
    std::this_thread::sleep_for(1200ms);
    if (!shot.empty()) Shot(shot);
    ASSERT_TRUE(UntilLogged([&] { Click(ToWindow(kFailCloseX, kFailCloseY)); }, "PurchaseProductFail closed")) << Log();
    EXPECT_FALSE(LoggedSince(since, "Purchase granted")) << Log();
    std::this_thread::sleep_for(800ms);
  }
};

TEST_F(SandboxShopRoad, EachPurchaseIsAskedInTheSandboxsSheetFromTheHomeScreenAndFromALevel) {
  const fs::path data = folder_ / "data";
  ASSERT_NO_FATAL_FAILURE(LaunchHeadlessOnce(data));
  // Past the first levels' tutorials, so that the level's board leaves the coin counter to the player.
  std::ofstream(data / "userSaveData-en_US.json", std::ios::trunc)
      << R"({"LastCompletedLevelId":"","MaxLevelIndexCompleted":3,"LevelSaveData":{}})";
  ASSERT_NO_FATAL_FAILURE(LaunchAtHome(data, {"--dump-board", (folder_ / "board.txt").string()}));
  ASSERT_NO_FATAL_FAILURE(TakeTheWheelIfOffered());
  ASSERT_NO_FATAL_FAILURE(CloseTips());

  // From home: the list's cards with their pictures, then a coin pack confirmed in the sheet.
  ASSERT_TRUE(ClickUntilMenu(kCounterX, kCounterY, "ShopMenu")) << Log();
  std::this_thread::sleep_for(1200ms);
  Shot("economy3-4-offer-card-picture");
  size_t since = AskForTheFirstRow();
  std::this_thread::sleep_for(800ms);
  Shot("economy3-1-sandbox-dialog");
  ASSERT_TRUE(AnswerSandbox("confirm", since)) << Log();
  ASSERT_TRUE(WaitFor([&] { return LoggedSince(since, std::string("Purchase granted: ") + kCoins); }, 30s)) << Log();
  std::this_thread::sleep_for(5s);  // the coins fly to the counter, which counts up
  Shot("economy3-3-balance-after-purchase");
  ASSERT_TRUE(ClickUntilMenu(kBackX, kBackY, "SplashMenu")) << Log();
  std::this_thread::sleep_for(1500ms);

  // From a level's coin counter: a cancelled purchase, then a failed one.
  ASSERT_TRUE(ClickUntilMenu(kPlayX, kPlayY, "InGameMenu")) << Log();
  ASSERT_TRUE(AnswerTipsUntilQuiet(4s)) << Log();
  since = Log().size();
  ASSERT_TRUE(ClickUntil(kCounterX, kCounterY,
                         [&] {
                           AnswerTipIfShown();
                           return ReachedSince(since, "ShopMenu");
                         },
                         60s))
      << Log();
  std::this_thread::sleep_for(1200ms);
  since = AskForTheFirstRow();
  ASSERT_TRUE(AnswerSandbox("cancel", since)) << Log();
  ASSERT_NO_FATAL_FAILURE(FailurePopupClosedSince(since, "economy3-2-purchase-cancelled"));
  since = AskForTheFirstRow();
  ASSERT_TRUE(AnswerSandbox("fail", since)) << Log();
  ASSERT_NO_FATAL_FAILURE(FailurePopupClosedSince(since, ""));
  // The back key while the sheet is up is the sheet's: the purchase is cancelled and the shop stays.
  since = AskForTheFirstRow();
  BackKey();
  ASSERT_TRUE(WaitFor([&] { return LoggedSince(since, " answered cancel"); }, 30s)) << Log();
  ASSERT_NO_FATAL_FAILURE(FailurePopupClosedSince(since, ""));
  EXPECT_FALSE(ReachedSince(since, "InGameMenu")) << Log();

  since = Log().size();
  ASSERT_TRUE(WaitFor(
      [&] {
        if (ReachedSince(since, "InGameMenu")) return true;
        BackKey();
        return WaitFor([&] { return ReachedSince(since, "InGameMenu"); }, 3s);
      },
      40s))
      << "the back key returns to the level\n"
      << Log();
}

TEST_F(SandboxShopRoad, AShuffleBoughtWithCoinsWhileItsDiscountRunsCostsHalfItsPrice) {
  const fs::path data = folder_ / "data";
  ASSERT_NO_FATAL_FAILURE(LaunchHeadlessOnce(data));
  std::ofstream(data / "userSaveData-en_US.json", std::ios::trunc)
      << R"({"LastCompletedLevelId":"","MaxLevelIndexCompleted":3,"LevelSaveData":{}})";
  const fs::path file = data / engine::io::SqlitePreferences::kFileName;
  {
    auto preferences = engine::io::SqlitePreferences::Open(file);
    ASSERT_TRUE(preferences) << "the first launch wrote its preferences";
    // No shuffle left, coins enough, and the shuffle's discount running for half an hour.
    ASSERT_TRUE(preferences.Value()->SetInt("currency_1", 500));
    ASSERT_TRUE(preferences.Value()->SetInt("currency_4", 0));
    // The end is stored as local wall-clock time.
    char end[32];
    const std::time_t in30 = std::time(nullptr) + 30 * 60;
    std::strftime(end, sizeof end, "%m/%d/%Y %H:%M:%S", std::localtime(&in30));
    ASSERT_TRUE(preferences.Value()->SetString("TimedDiscount_Shuffle_EndTime", end));
    ASSERT_TRUE(preferences.Value()->Save());
  }
  ASSERT_NO_FATAL_FAILURE(LaunchAtHome(data, {"--dump-board", (folder_ / "board.txt").string()}));
  ASSERT_NO_FATAL_FAILURE(TakeTheWheelIfOffered());
  ASSERT_NO_FATAL_FAILURE(CloseTips());
  ASSERT_TRUE(ClickUntilMenu(kPlayX, kPlayY, "InGameMenu")) << Log();
  ASSERT_TRUE(AnswerTipsUntilQuiet(4s)) << Log();
  std::this_thread::sleep_for(1500ms);
  Shot("economy3-5-discounted-shuffle");
  Click(ToWindow(kShuffleX, kShuffleY));
  std::this_thread::sleep_for(3s);  // the shuffle's letters move, and the balance is saved

  ASSERT_TRUE(CloseWindow(display_, std::stoul(window_)));
  ASSERT_EQ(WaitExit(app_, 30s), 0) << Log();
  app_ = -1;
  auto preferences = engine::io::SqlitePreferences::Open(file);
  ASSERT_TRUE(preferences);
  EXPECT_EQ(preferences.Value()->GetInt("currency_1"), 500 - 40) << "half the shuffle's 80 coins\n" << Log();
}

}  // namespace window_economy3_test
