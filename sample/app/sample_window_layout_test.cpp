// The sample game's screens and popups walked in a window at each of the
// layout sizes (the default, a narrow tall phone's, a wide short one's), each
// held to the layout rules from the program's own layout (--dump-layout): the
// consent popup, the level, the pause menu, home, the level gallery, the
// options menu with its privacy popup, the burger menu, the daily menu and
// the end of a level; a screenshot of each in the build folder
// (layout-sample-<screen>-<size>.png), and the default size's in the gallery
// when asked (docs/screens/README.md).

#include <gtest/gtest.h>

#include <string>

#include "sample/app/sample_window_test_kit.h"

namespace SampleLayoutWalk {

using namespace WindowTesting;
using namespace SampleWindowTesting;
using namespace std::chrono_literals;

class SampleLayoutWalk : public SampleLayoutRoad {};

TEST_P(SampleLayoutWalk, EveryScreenKeepsTheLayoutRules) {
  const WindowSize size = GetParam();
  LaunchAtSize();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(WaitFor([&] { return Shows("AcceptButton", "Gdpr"); }, 60s)) << LayoutText() << Log();
  CheckScreen("sample-consent", size);
  Step("AcceptButton", "Gdpr", Arrived("InGameMenu"), "level");
  Step("PauseButton", "InGameMenu", Arrived("PauseMenu"), "pause");
  Step("HomeButton", "PauseMenu", Arrived("SplashMenu"), "home");
  Step("LevelMenuButton", "SplashMenu", Arrived("LevelMenu"), "levels");
  Step("HomeButton", "LevelMenu", Arrived("SplashMenu", 2));
  Step("OptionMenuButton", "SplashMenu", Arrived("OptionMenu"), "options");
  Step("OpenPrivacyPolicyPopupButton", "OptionsMenu", [&] { return Shows("Title", "PrivacyPolicy"); }, "privacy");
  Step("CloseButton", "Popup", [&] { return !Shows("Title", "PrivacyPolicy"); });
  Step("HomeButton", "OptionsMenu", Arrived("SplashMenu", 3));
  Step("BurgerMenuButton", "SplashMenu", [&] { return Shows("CloseButton", "BurgerMenu"); }, "burger");
  Step("CloseButton", "BurgerMenu", [&] { return !Shows("CloseButton", "BurgerMenu"); });
  Step("DailyPlayButton", "SplashMenu", Arrived("DailyPuzzleMenu"), "daily");
  Step("HomeButton", "DailyPuzzleMenu", Arrived("SplashMenu", 4));
  Step("PlayButton", "SplashMenu", Arrived("InGameMenu", 2));
  Step("EndGame", "Game", Arrived("EndGameMenu"), "end-of-level");
}

INSTANTIATE_TEST_SUITE_P(Sizes, SampleLayoutWalk, ::testing::ValuesIn(LayoutSizes()),
                         [](const ::testing::TestParamInfo<WindowSize>& info) { return std::string(info.param.name); });

}  // namespace SampleLayoutWalk
