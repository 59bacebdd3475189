// The present box and the home offer buttons in a window under Xvfb: the
// home screen's bundle offer opens the starter box, which the sandbox sells;
// the button then offers the two-for-one box with its countdown, and its box
// shows the pack's halves crossed out, and a tap beside its card closes it.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

// Last: the kit brings Xlib, whose macros (None, Status) clash with names of the headers above.
#include "boot/program/window_test_kit.h"

namespace window_offers3_test {

using namespace WindowTesting;
using namespace std::chrono_literals;

/// Design points (origin at the bottom left): the home screen's bundle offer button, the box's buy
/// button, a point above the box's card.
constexpr double kBundleX = 540 + 390, kBundleY = 960 + 230;
constexpr double kBuyX = 540, kBuyY = 960 - 350;
constexpr double kOutsideX = 540, kOutsideY = 960 + 820;

class PresentBoxRoad : public WindowRoad {
 protected:
  /// Acts until the log shows `line` after `since` (a busy X server may drop a click).
  bool UntilLogged(const std::function<void()>& act, const std::string& line, size_t since,
                   std::chrono::milliseconds wait = 40s) {
    return WaitFor(
        [&] {
          if (Log().find(line, since) != std::string::npos) return true;
          act();
          return WaitFor([&] { return Log().find(line, since) != std::string::npos; }, 3s);
        },
        wait);
  }
};

TEST_F(PresentBoxRoad, TheHomeBundleOfferSellsTheStarterBoxThenOffersTheTwoForOneBox) {
  ASSERT_NO_FATAL_FAILURE(LaunchSecondTimeAtHome());
  std::this_thread::sleep_for(1500ms);
  Shot("offers3-1-home-offer-buttons");

  size_t since = Log().size();
  ASSERT_TRUE(UntilLogged([&] { Click(ToWindow(kBundleX, kBundleY)); }, "ShopPresentBox opened", since)) << Log();
  std::this_thread::sleep_for(1200ms);
  Shot("offers3-2-present-box-starter");

  since = Log().size();
  ASSERT_TRUE(UntilLogged([&] { Click(ToWindow(kBuyX, kBuyY)); }, "[SandboxStore] asks to confirm", since)) << Log();
  ASSERT_TRUE(AnswerSandbox("confirm", since)) << Log();
  ASSERT_TRUE(WaitFor([&] { return LoggedSince(since, "PurchaseProductSuccess opened"); }, 30s)) << Log();
  EXPECT_NE(Log().find("Purchase granted: com.velmora.lettora.starter", since), std::string::npos) << Log();
  since = Log().size();
  ASSERT_TRUE(UntilLogged([&] { Click(ToWindow(540, 960)); }, "PurchaseProductSuccess closed", since)) << Log();
  std::this_thread::sleep_for(2s);  // the flow's end refreshes the button
  Shot("offers3-3-home-two-for-one-button");

  since = Log().size();
  ASSERT_TRUE(UntilLogged([&] { Click(ToWindow(kBundleX, kBundleY)); }, "ShopPresentBox opened", since)) << Log();
  std::this_thread::sleep_for(1200ms);
  Shot("offers3-4-present-box-two-for-one");
  since = Log().size();
  ASSERT_TRUE(UntilLogged([&] { Click(ToWindow(kOutsideX, kOutsideY)); }, "ShopPresentBox closed", since)) << Log();
}

}  // namespace window_offers3_test
