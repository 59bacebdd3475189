// The shipped game's offer popups walked in a window at each of the layout
// sizes and held to the layout rules (boot/program/layout_check.h), as a
// player past the daily wheel's level meets them: the timed discount that the
// wheel's spin grants (the wheel's table holds only discounts here, through
// the local configuration file), the home screen's bundle offer as the
// two-for-one box once the starter packs are over, and the post-shop popup
// on leaving the shop with a rewarded ad ready. The ad-removal offer is
// walked where a player meets it, after the end-of-level menu
// (window_layout_end_test.cpp). A screenshot of each in the build folder
// (layout-<screen>-<size>.png), and the default size's in the gallery when
// asked (docs/screens/README.md).

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

// Before the window kit, whose X11 macros (Success, Status) would rename its names.
#include "engine/io/sqlite_preferences.h"

#include "boot/program/window_test_kit.h"

namespace ShippedOffersLayoutWalk {

using namespace WindowTesting;
using namespace std::chrono_literals;

/// The wheel's table: every sector a timed discount of the bonus-word star boost, 15 minutes long.
constexpr const char* kOnlyDiscounts = R"({"daily_bonus_values": "{\"rws\":[{\"rw\":{\"rt\":4,\"rc\":{\"t\":1,\"d\":15}},\"pc\":100}]}"})";

class OffersLayoutWalk : public LayoutRoad, public ::testing::WithParamInterface<WindowSize> {
 protected:
  void Check(const std::string& name) { CheckScreen(name, GetParam()); }
  /// Whether the popup whose root is named `popup` shows its texts at full strength.
  bool PopupShown(const std::string& popup) const { return TextShown(Layout(), "Popup/AnimationRoot/" + popup + "/"); }
};

TEST_P(OffersLayoutWalk, TheTimedDiscountTheTwoForOneBoxAndThePostShopPopup) {
  const fs::path data = folder_ / "data";
  LaunchHeadlessOnce(data);
  if (HasFatalFailure()) return;
  // Past the wheel's unlock level and the rewarded ads' fetching level; the starter packs over.
  std::ofstream(data / "userSaveData-en_US.json", std::ios::trunc)
      << R"({"LastCompletedLevelId":"","MaxLevelIndexCompleted":5,"LevelSaveData":{}})";
  std::ofstream(data / "configValues.json") << kOnlyDiscounts;
  {
    auto preferences = engine::io::SqlitePreferences::Open(data / engine::io::SqlitePreferences::kFileName);
    ASSERT_TRUE(preferences) << "the first launch wrote its preferences";
    ASSERT_TRUE(preferences.Value()->SetInt("splashmenu_profile_tutorial_shown_en_US", 1));
    ASSERT_TRUE(preferences.Value()->SetInt("Shop_StarterPacks_Over", 1));
    ASSERT_TRUE(preferences.Value()->Save());
  }
  LaunchLaidOutAtHome(GetParam());
  if (HasFatalFailure()) return;

  // The wheel offered at launch: its free spin grants the discount, whose popup follows the wheel's closing.
  ASSERT_TRUE(WaitFor([&] { return Has("[DailyReward] wheel WaitForFirstSpin"); }, 30s)) << Log();
  ASSERT_TRUE(ClickNamedUntil("FirstSpinButton", [&] { return Has("[DailyReward] wheel WheelSpinning"); }, 30s,
                              "DailyReward"))
      << LayoutText() << Log();
  ASSERT_TRUE(WaitFor([&] { return Has("[DailyReward] wheel WaitForCloseOrRewarded"); }, 30s)) << Log();
  std::this_thread::sleep_for(3s);  // the reward animation over the wheel
  const auto discount = [&] { return PopupShown("TimedDiscount"); };
  ASSERT_TRUE(ClickNamedUntil("BackButton", discount, 30s, "DailyReward")) << LayoutText() << Log();
  Check("timed-discount");
  ASSERT_TRUE(ClickNamedUntil("CollectButton", [&] { return !discount(); }, 30s, "TimedDiscount")) << LayoutText();
  // The wheel's reminder question follows: declined.
  std::this_thread::sleep_for(1s);
  CloseEveryPopup("the reminder question");
  ASSERT_TRUE(AnswerTipsUntilQuiet(3s)) << Board();

  size_t since = Log().size();
  ASSERT_TRUE(UntilLoggedSince(since, [&] { ClickNamed("BundleOfferButton", "SplashMenu"); }, "ShopPresentBox opened"))
      << LayoutText() << Log();
  Check("two-for-one");
  CloseEveryPopup("the two-for-one box");

  // The test network fills its rewarded ad a moment after the home screen: long since, by now.
  ASSERT_TRUE(ClickNamedUntil("ShopButton", [&] { return Arrivals("ShopMenu") > 0; }, 30s, "Foreground")) << LayoutText();
  std::this_thread::sleep_for(1s);
  since = Log().size();
  ASSERT_TRUE(UntilLoggedSince(since, [&] { BackKey(); }, "PostShopRewarded opened")) << LayoutText() << Log();
  Check("post-shop");
}

INSTANTIATE_TEST_SUITE_P(Sizes, OffersLayoutWalk, ::testing::ValuesIn(LayoutSizes()),
                         [](const ::testing::TestParamInfo<WindowSize>& info) { return std::string(info.param.name); });

}  // namespace ShippedOffersLayoutWalk
