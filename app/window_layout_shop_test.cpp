// The shipped game's purchase and offer popups walked in a window at each of
// the layout sizes and held to the layout rules (boot/program/layout_check.h):
// the home screen's present box offer, then in the shop a purchase the
// tester confirms in the sandbox store's sheet and one the tester declines there. A screenshot of each in
// the build folder (layout-<screen>-<size>.png), and the default size's in
// the gallery when asked (docs/screens/README.md).

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

// Before the window kit, whose X11 macros (Success, Status) would rename its names.
#include "engine/io/sqlite_preferences.h"

#include "boot/program/window_test_kit.h"

namespace ShippedShopLayoutWalk {

using namespace WindowTesting;
using namespace std::chrono_literals;

class ShopLayoutWalk : public LayoutRoad, public ::testing::WithParamInterface<WindowSize> {
 protected:
  void Check(const std::string& name) { CheckScreen(name, GetParam()); }
  /// Clicks the shop's `row`-th price button from the top; false when fewer are drawn.
  bool ClickPrice(size_t row) {
    const LayoutCheck::Layout layout = Layout();
    std::vector<const LayoutCheck::Drawn*> prices;
    for (const LayoutCheck::Drawn& d : layout.drawn)
      if (d.kind == "button" && d.Name() == "PurchaseButton" && d.Root() == "ShopMenu") prices.push_back(&d);
    std::sort(prices.begin(), prices.end(),
              [](const LayoutCheck::Drawn* a, const LayoutCheck::Drawn* b) { return a->box.y > b->box.y; });
    if (row >= prices.size()) return false;
    const LayoutCheck::Drawn& price = *prices[row];
    Click({static_cast<int>((price.box.x + price.box.width / 2) / 2),
           static_cast<int>((layout.height - price.box.y - price.box.height / 2) / 2)});
    return true;
  }
  /// A tap in the screen's middle, where a popup's tap-to-continue lies.
  void ClickTheMiddle() {
    const LayoutCheck::Layout layout = Layout();
    Click({static_cast<int>(layout.width / 4), static_cast<int>(layout.height / 4)});
  }
};

TEST_P(ShopLayoutWalk, TheOfferAndPurchasePopups) {
  const fs::path data = folder_ / "data";
  LaunchHeadlessOnce(data);
  if (HasFatalFailure()) return;
  {
    // Past the level from which rewarded ads are fetched; today's free spin taken, so no wheel comes first.
    std::ofstream(data / "userSaveData-en_US.json", std::ios::trunc)
        << R"({"LastCompletedLevelId":"","MaxLevelIndexCompleted":3,"LevelSaveData":{}})";
    const std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%m/%d/%Y %H:%M:%S", std::gmtime(&now));
    auto preferences = engine::io::SqlitePreferences::Open(data / engine::io::SqlitePreferences::kFileName);
    ASSERT_TRUE(preferences) << "the first launch wrote its preferences";
    ASSERT_TRUE(preferences.Value()->SetString("DailyReward_LastConsumedDateTime", stamp));
    ASSERT_TRUE(preferences.Value()->SetString("DailyReward_ConsumeBoxInfo",
                                               R"({"BoxList":[],"PossibleRewards":[],"SeenAds":0})"));
    ASSERT_TRUE(preferences.Value()->Save());
  }
  LaunchLaidOutAtHome(GetParam());
  if (HasFatalFailure()) return;
  ASSERT_TRUE(AnswerTipsUntilQuiet(3s)) << Board();

  size_t since = Log().size();
  ASSERT_TRUE(UntilLoggedSince(since, [&] { ClickNamed("BundleOfferButton", "SplashMenu"); }, "ShopPresentBox opened"))
      << LayoutText() << Log();
  Check("present-box");
  CloseEveryPopup("the present box");
  ASSERT_TRUE(ClickNamedUntil("ShopButton", [&] { return Arrivals("ShopMenu") > 0; }, 30s, "Foreground")) << LayoutText();
  std::this_thread::sleep_for(1s);
  // The second row, the starter pack, confirmed in the sandbox's sheet; the packs after it move up a row.
  since = Log().size();
  ASSERT_TRUE(UntilLoggedSince(since, [&] { ClickPrice(1); }, "[SandboxStore] asks to confirm ")) << LayoutText() << Log();
  std::this_thread::sleep_for(1s);
  Check("sandbox-sheet");
  since = Log().size();
  ASSERT_TRUE(UntilLoggedSince(since, [&] { ClickNamed("ConfirmButton", "SandboxStore"); }, "PurchaseProductSuccess opened"))
      << LayoutText() << Log();
  Check("purchase-success");
  since = Log().size();
  ASSERT_TRUE(UntilLoggedSince(since, [&] { ClickTheMiddle(); }, "PurchaseProductSuccess closed"))
      << LayoutText();
  std::this_thread::sleep_for(1s);
  // The fourth row now: the tester declines it in the sandbox's sheet.
  since = Log().size();
  ASSERT_TRUE(UntilLoggedSince(since, [&] { ClickPrice(3); }, "[SandboxStore] asks to confirm ")) << LayoutText() << Log();
  std::this_thread::sleep_for(1s);
  since = Log().size();
  ASSERT_TRUE(UntilLoggedSince(since, [&] { ClickNamed("FailButton", "SandboxStore"); }, "PurchaseProductFail opened"))
      << LayoutText() << Log();
  Check("purchase-failed");
  since = Log().size();
  ASSERT_TRUE(UntilLoggedSince(since, [&] { ClickNamed("CloseButton", "PurchaseFail"); }, "PurchaseProductFail closed"))
      << LayoutText();
  std::this_thread::sleep_for(1s);

}

INSTANTIATE_TEST_SUITE_P(Sizes, ShopLayoutWalk, ::testing::ValuesIn(LayoutSizes()),
                         [](const ::testing::TestParamInfo<WindowSize>& info) { return std::string(info.param.name); });

}  // namespace ShippedShopLayoutWalk
