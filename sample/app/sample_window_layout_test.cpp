// The sample game's screens and popups walked in a window at each of the
// layout sizes (the default, a narrow tall phone's, a wide short one's), each
// held to the layout rules from the program's own layout (--dump-layout): the
// consent popup, the level, the pause menu, home, the level gallery, the
// options menu with its privacy popup, the burger menu, the daily menu and
// the end of a level; a screenshot of each in the build folder
// (layout-sample-<screen>-<size>.png), and the default size's in the gallery
// when asked (docs/screens/README.md).

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "boot/program/window_test_kit.h"

namespace SampleLayoutWalk {

using namespace WindowTesting;
using namespace std::chrono_literals;

class SampleLayoutWalk : public LayoutRoad, public ::testing::WithParamInterface<WindowSize> {
 protected:
  size_t Arrivals(const std::string& menu) const {
    const std::string log = Log(), line = "To " + menu + ", state Done";
    size_t count = 0;
    for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++count;
    return count;
  }
  /// `button` (in `within`) clicked until `shown`; the screen then held to the rules as `name`, unless empty.
  void Step(const std::string& button, const std::string& within, const std::function<bool()>& shown,
            const std::string& name = "") {
    ASSERT_TRUE(ClickNamedUntil(button, shown, 30s, within))
        << within << "/" << button << " did not lead on\n" << LayoutText() << Log();
    if (!name.empty()) CheckScreen("sample-" + name, GetParam());
  }
  /// Until the `count`th arrival at `menu`; a menu's buttons listen once its appear animation is over.
  std::function<bool()> Arrived(const std::string& menu, size_t count = 1) {
    return [this, menu, count] {
      if (Arrivals(menu) < count) return false;
      std::this_thread::sleep_for(700ms);
      return true;
    };
  }
};

TEST_P(SampleLayoutWalk, EveryScreenKeepsTheLayoutRules) {
  const WindowSize size = GetParam();
  std::vector<std::string> args{program_.string(), "--data-dir", (folder_ / "data").string()};
  for (const std::string& arg : LayoutArguments(size)) args.push_back(arg);
  app_ = Spawn(args, {"DISPLAY=" + display_, "SDL_AUDIODRIVER=dummy", "LC_ALL=en_US.UTF-8", ChildAsanOptions()},
               folder_ / "velmora.log");
  ASSERT_GT(app_, 0);
  ASSERT_TRUE(FindWindow("Velmora")) << Log();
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
