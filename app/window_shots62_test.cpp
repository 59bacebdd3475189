// Economy popups in a window under Xvfb: the timed discount popup that
// follows a daily wheel whose spin granted a discount, and the ad-free star
// multiplier offer that the end of a level past its level opens from its
// button; a screenshot of each.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <string>
#include <thread>

#include "boot/program/window_test_kit.h"

namespace {
namespace window_shots62_test {

using namespace WindowTesting;
using namespace std::chrono_literals;

class EconomyPopupsRoad : public WindowRoad {
 protected:
  /// Whether `later` was logged after `first`.
  bool LoggedAfter(const std::string& first, const std::string& later) const {
    const std::string log = Log();
    const size_t at = log.find(first);
    return at != std::string::npos && log.find(later, at) != std::string::npos;
  }
  static std::string Spin(int ordinal) { return "[DailyReward] spin " + std::to_string(ordinal) + " grants "; }
  /// The wheel's free spin, then its rewarded spins (short test ads) until one grants a timed discount or none is
  /// left; the ordinal of the last spin taken, or -1 when a step did not come.
  int SpinUntilADiscount() {
    if (!TakeTheOfferedFreeSpin()) return -1;
    int last = 0;
    // A period holds five rewarded spins after the free one.
    while (!Has("\"rt\":4") && last < 5) {
      std::this_thread::sleep_for(1500ms);  // the reward animation over the wheel, and the rewarded button's fade
      const std::string spun = Spin(last);
      if (!ClickUntil(540, 960 - 330, [&] { return LoggedAfter(spun, "wheel WaitForRewardedResult"); }, 30s)) return -1;
      ++last;
      if (!WaitFor([&] { return LoggedAfter(Spin(last), "wheel WaitForCloseOrRewarded"); }, 60s)) return -1;
    }
    return last;
  }
  /// The star multiplier offer's first product, left of its name and price.
  bool StarOfferShown() const { return Near(At(540 - 200, 960 + 260), 0xEFE3C4, 12); }
};

TEST_F(EconomyPopupsRoad, ADiscountGrantedByTheDailyWheelShowsItsPopupOnceTheWheelCloses) {
  // The wheel draws at random: a period without a discount is played again by a new player, a few times.
  int last = -1;
  for (int player = 0; player < 3 && !Has("\"rt\":4"); ++player) {
    if (app_ > 0) {
      kill(app_, SIGKILL);
      WaitExit(app_, 5s);
      app_ = -1;
    }
    const fs::path data = folder_ / "data";
    fs::remove_all(data);
    fs::create_directories(data);
    std::ofstream(data / "test_ads.txt") << "rewarded_seconds = 2\n";
    // Past the wheel's unlock level and the rewarded ads' fetching level.
    LaunchAtHomePast(5);
    if (HasFatalFailure()) return;
    last = SpinUntilADiscount();
    ASSERT_GE(last, 0) << Log();
  }
  if (!Has("\"rt\":4")) GTEST_SKIP() << "no spin of three periods drew a timed discount:\n" << Log();
  std::this_thread::sleep_for(1500ms);
  ASSERT_TRUE(ClickUntil(540 + 390, 960 + 720, [&] { return LoggedAfter(Spin(last), "wheel Closed\n"); }, 30s)) << Log();

  ASSERT_TRUE(WaitFor([&] { return TimedDiscountShown(); }, 10s)) << Log();
  std::this_thread::sleep_for(1s);  // its bump
  Shot("shots62-1-timed-discount");
  ASSERT_TRUE(ClickUntil(540, 960 - 380, [&] { return !TimedDiscountShown(); }, 30s)) << Log();
}

TEST_F(EconomyPopupsRoad, TheEndOfALevelPastTheOffersLevelOpensTheStarMultiplierOfferFromItsButton) {
  // Level 31: its index is past the offer's level whichever way the level is counted.
  PlayLevelAfterWinning(30);
  if (HasFatalFailure()) return;
  // The button's first showing brings its tip, which a press on the button ends by opening the offer.
  ASSERT_TRUE(ClickUntil(540 + 360, 960 - 300, [&] { return StarOfferShown(); }, 60s)) << Log();
  std::this_thread::sleep_for(1s);  // its bump, and the sandbox's prices
  Shot("shots62-2-star-multiplier-offer");
}

}  // namespace window_shots62_test
}  // namespace
