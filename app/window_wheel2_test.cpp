// The premium wheel in a window under Xvfb, reached from the daily wheel at a
// launch past its unlock level: offered for sale, bought in the sandbox store
// and spun by itself, then its disabled spin with the countdown to the next
// sale; a screenshot of each step.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "boot/program/window_test_kit.h"

namespace {

using namespace WindowTesting;
using namespace std::chrono_literals;

class PremiumWheelRoad : public WindowRoad {};

TEST_F(PremiumWheelRoad, ThePremiumWheelIsBoughtSpunAndThenWaitsForTheNextSale) {
  // Past the wheels' unlock level (level index 3).
  LaunchAtHomePast(5);
  if (HasFatalFailure()) return;

  // The daily wheel's free spin first: its premium button waits behind it.
  ASSERT_TRUE(TakeTheOfferedFreeSpin()) << Log();
  std::this_thread::sleep_for(3s);  // the reward animation over the wheel

  // A timed discount the free spin may grant shows its popup first, as the daily wheel steps aside: collected.
  const bool discount = Has("\"rt\":4");
  ASSERT_TRUE(ClickUntil(540, 960 - 600, [&] {
    return Has("[PremiumDailyReward] wheel opened") || (discount && Has("[DailyReward] wheel TemporaryClosed"));
  }, 30s)) << Log();
  if (!Has("[PremiumDailyReward] wheel opened")) {
    std::this_thread::sleep_for(1s);
    ASSERT_TRUE(ClickUntil(540, 960 - 380, [&] { return Has("[PremiumDailyReward] wheel opened"); }, 30s)) << Log();
  }
  std::this_thread::sleep_for(1500ms);
  Shot("premium-1-for-sale");

  ASSERT_TRUE(ClickUntil(540, 960 - 360, [&] { return Has("[SandboxStore] asks to confirm"); }, 30s)) << Log();
  ASSERT_TRUE(AnswerSandbox("confirm")) << Log();
  ASSERT_TRUE(WaitFor([&] { return Has("[PremiumDailyReward] spin lands on slot"); }, 30s)) << Log();
  EXPECT_TRUE(Has("Purchase granted: com.velmora.lettora.premiumdailyreward")) << Log();
  std::this_thread::sleep_for(1500ms);
  Shot("premium-2-spinning");

  std::this_thread::sleep_for(6s);  // the wheel stops and the reward animation ends
  Shot("premium-3-disabled-until-the-next-sale");
}

}  // namespace
