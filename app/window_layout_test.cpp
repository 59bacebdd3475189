// The shipped game's screens and popups walked in a window at each of the
// layout sizes (the default, a narrow tall phone's, a wide short one's), each
// held to the layout rules from the program's own layout (--dump-layout):
// no text or button overlaps another or leaves its parent or the safe area,
// and every text fits its box. The first launch's consent popup and level 1
// with its first tip, then at a second launch the home screen, the level
// menu, the shop, the lexical IQ popup, the burger menu, the options and
// themes menus and the achievements popup;
// a screenshot of each in the build folder (layout-<screen>-<size>.png), and
// the default size's in the gallery when asked (docs/screens/README.md).

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "boot/program/window_test_kit.h"

namespace ShippedLayoutWalk {

using namespace WindowTesting;
using namespace std::chrono_literals;

class LayoutWalk : public LayoutRoad, public ::testing::WithParamInterface<WindowSize> {
 protected:
  void Visit(const std::string& button, const std::string& within, const std::function<bool()>& shown,
             const std::string& name) {
    LayoutRoad::Visit(button, within, shown, name, GetParam());
  }
};

TEST_P(LayoutWalk, EveryScreenKeepsTheLayoutRules) {
  const WindowSize size = GetParam();
  const fs::path data = folder_ / "data";
  std::vector<std::string> args{program_.string(), "--data-dir", data.string()};
  for (const std::string& arg : LayoutArguments(size)) args.push_back(arg);
  args.insert(args.end(), {"--dump-board", (folder_ / "board.txt").string()});
  app_ = Spawn(args, {"DISPLAY=" + display_, "SDL_AUDIODRIVER=dummy", "LC_ALL=en_US.UTF-8", ChildAsanOptions()},
               folder_ / "velmora.log");
  ASSERT_GT(app_, 0);
  ASSERT_TRUE(FindWindow("Velmora")) << Log();
  ASSERT_TRUE(WaitFor([&] { return Shows("AcceptButton", "Gdpr"); }, 60s)) << LayoutText() << Log();
  CheckScreen("consent", size);

  ASSERT_TRUE(ClickNamedUntil("AcceptButton", [&] { return Has("To InGameMenu, state Done"); }, 30s, "Gdpr")) << Log();
  // The letters land and the first tip opens over the board.
  ASSERT_TRUE(WaitFor([&] { return Shows("Text", "Foreground/MessageBox") && Settled(Board()); }, 30s))
      << LayoutText() << Board() << Log();
  CheckScreen("level", size);

  // Closed as a window manager does; the next launch opens at home.
  ASSERT_TRUE(CloseWindow(display_, std::stoul(window_)));
  ASSERT_EQ(WaitExit(app_, 30s), 0) << Log();
  app_ = -1;
  std::vector<std::string> extra;
  for (const std::string& arg : LayoutArguments(size)) extra.push_back(arg);
  LaunchAtHome(data, extra);
  if (HasFatalFailure()) return;
  CheckScreen("home", size);

  Visit("LevelMenuButton", "SplashMenu", [&] { return Arrivals("LevelMenu") > 0; }, "level-menu");
  BackHome("the level menu", 2);
  Visit("ShopButton", "Foreground", [&] { return Arrivals("ShopMenu") > 0; }, "shop");
  BackHome("the shop", 3);
  Visit("ProfileButton", "SplashMenu", [&] { return Shows("BackButton", "LexicalIQProfile"); }, "lexical-iq");
  BackHome("the lexical IQ popup", 3);
  Visit("BurgerMenuButton", "SplashMenu", [&] { return Shows("OptionsButton", "BurgerMenu"); }, "burger-menu");
  Visit("OptionsButton", "BurgerMenu", [&] { return Arrivals("OptionMenu") > 0; }, "options");
  BackHome("the options menu", 4);
  const auto burgerOpen = [&] { return Shows("ThemeButton", "BurgerMenu"); };
  Visit("BurgerMenuButton", "SplashMenu", burgerOpen, "");
  Visit("ThemeButton", "BurgerMenu", [&] { return Arrivals("ThemeMenu") > 0; }, "themes");
  BackHome("the themes menu", 5);
  Visit("BurgerMenuButton", "SplashMenu", burgerOpen, "");
  Visit("AchievementButton", "BurgerMenu", [&] { return PopupDrawn(); }, "achievements");
  BackHome("the achievements popup", 5);
}

INSTANTIATE_TEST_SUITE_P(Sizes, LayoutWalk, ::testing::ValuesIn(LayoutSizes()),
                         [](const ::testing::TestParamInfo<WindowSize>& info) { return std::string(info.param.name); });

}  // namespace ShippedLayoutWalk
