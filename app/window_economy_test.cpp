// The shop in a window under Xvfb, from the home screen of a second launch:
// the shop icon at the top right opens the shop, its list shows the offers
// with their sandbox prices, a coin pack bought (confirmed in the sandbox's
// sheet) raises the coin counter, a declined one shows the failure popup, a pack the
// success popup, and the shop is left by its back button and, opened again,
// by the back key; a screenshot of each step.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "boot/program/window_test_kit.h"

namespace {

using namespace WindowTesting;
using namespace std::chrono_literals;

/// The shop icon's middle, the first row's price button and the shop's back button (design points).
constexpr double kIconX = 1080 - 24 - 150, kIconY = 1920 - 40 - 45;
constexpr double kFirstPriceX = 540 + 450 - 170, kFirstPriceY = 860 + 780 - 90 - 90;
constexpr double kBackX = 540 - 430, kBackY = 960 + 800;
constexpr double kRowStep = 200;
/// The failure popup's close button.
constexpr double kFailCloseX = 540, kFailCloseY = 960 - 270;

class EconomyRoad : public WindowRoad {
 protected:
  void BackKey() { Xdotool("windowfocus --sync " + window_ + " key Escape"); }
  /// Acts until the menu is reached (a busy X server may drop a click).
  /// Clicks until the log shows `line` after `since`.
  bool UntilLogged(const std::function<void()>& act, const std::string& line, size_t since) {
    return WaitFor(
        [&] {
          if (Log().find(line, since) != std::string::npos) return true;
          act();
          return WaitFor([&] { return Log().find(line, since) != std::string::npos; }, 3s);
        },
        40s);
  }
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

TEST_F(EconomyRoad, TheShopOpensFromTheIconSellsACoinPackAndIsLeftByItsButtonAndTheBackKey) {
  ASSERT_NO_FATAL_FAILURE(LaunchSecondTimeAtHome());
  Shot("economy-1-home-with-shop-icon");

  ASSERT_TRUE(UntilMenu([&] { Click(ToWindow(kIconX, kIconY)); }, "ShopMenu")) << Log();
  std::this_thread::sleep_for(800ms);
  Shot("economy-2-shop-list");

  // The second row, the starter pack: the success popup shows what it gave; a tap closes it. The starter
  // packs end with this sale, so the rows below move up.
  size_t since = Log().size();
  ASSERT_TRUE(UntilLogged([&] { Click(ToWindow(kFirstPriceX, kFirstPriceY - kRowStep)); }, "[SandboxStore] asks to confirm", since))
      << Log();
  ASSERT_TRUE(AnswerSandbox("confirm", since)) << Log();
  ASSERT_TRUE(WaitFor([&] { return LoggedSince(since, "PurchaseProductSuccess opened"); }, 30s)) << Log();
  std::this_thread::sleep_for(1500ms);
  Shot("economy-6-purchase-success-popup");
  since = Log().size();
  ASSERT_TRUE(UntilLogged([&] { Click(ToWindow(540, 960)); }, "PurchaseProductSuccess closed", since)) << Log();
  std::this_thread::sleep_for(800ms);

  // The first row sells coins; confirmed in the sandbox's sheet, the shop grants them.
  const size_t before = Log().size();
  ASSERT_TRUE(UntilLogged([&] { Click(ToWindow(kFirstPriceX, kFirstPriceY)); }, "[SandboxStore] asks to confirm", before)) << Log();
  ASSERT_TRUE(AnswerSandbox("confirm", before)) << Log();
  ASSERT_TRUE(WaitFor([&] { return LoggedSince(before, "Purchase granted: com.velmora.lettora.coins.small"); }, 30s)) << Log();
  std::this_thread::sleep_for(1500ms);
  Shot("economy-3-coins-bought");
  std::this_thread::sleep_for(4s);  // the reward animation and the counter's count
  Shot("economy-4-counter-after-purchase");

  // The fourth row now: failed in the sandbox's sheet, the failure popup says why; its button closes it.
  since = Log().size();
  ASSERT_TRUE(UntilLogged([&] { Click(ToWindow(kFirstPriceX, kFirstPriceY - 3 * kRowStep)); }, "[SandboxStore] asks to confirm", since))
      << Log();
  ASSERT_TRUE(AnswerSandbox("fail", since)) << Log();
  ASSERT_TRUE(WaitFor([&] { return LoggedSince(since, "PurchaseProductFail opened"); }, 30s)) << Log();
  std::this_thread::sleep_for(1500ms);
  Shot("economy-5-purchase-failed-popup");
  since = Log().size();
  ASSERT_TRUE(UntilLogged([&] { Click(ToWindow(kFailCloseX, kFailCloseY)); }, "PurchaseProductFail closed", since)) << Log();
  std::this_thread::sleep_for(800ms);

  ASSERT_TRUE(UntilMenu([&] { Click(ToWindow(kBackX, kBackY)); }, "SplashMenu")) << Log();
  std::this_thread::sleep_for(1s);
  ASSERT_TRUE(UntilMenu([&] { Click(ToWindow(kIconX, kIconY)); }, "ShopMenu")) << Log();
  std::this_thread::sleep_for(800ms);
  ASSERT_TRUE(UntilMenu([&] { BackKey(); }, "SplashMenu")) << Log();
  Shot("economy-7-home-after-back-key");
}

}  // namespace
