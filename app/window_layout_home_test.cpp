// The shipped game's home screen features walked in a window at each of the
// layout sizes and held to the layout rules (boot/program/layout_check.h),
// for a player past their unlock levels: the quiz list, and the help popup
// from the options. A screenshot of each in the
// build folder (layout-<screen>-<size>.png), and the default size's in the
// gallery when asked (docs/screens/README.md).

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <string>
#include <thread>

// Before the window kit, whose X11 macros (Success, Status) would rename its names.
#include "engine/io/sqlite_preferences.h"

#include "boot/program/window_test_kit.h"

namespace ShippedHomeLayoutWalk {

using namespace WindowTesting;
using namespace std::chrono_literals;

class HomeLayoutWalk : public LayoutRoad, public ::testing::WithParamInterface<WindowSize> {
 protected:
  void Check(const std::string& name) { CheckScreen(name, GetParam()); }
  /// A first launch headless, then a save past the daily puzzle's and the quiz's unlock levels with the home
  /// screen's profile tip seen; with `wheelTaken`, today's free spin taken too.
  void SeedAPlayerPastTheUnlocks(bool wheelTaken) {
    const fs::path data = folder_ / "data";
    LaunchHeadlessOnce(data);
    if (HasFatalFailure()) return;
    std::ofstream(data / "userSaveData-en_US.json", std::ios::trunc)
        << R"({"LastCompletedLevelId":"L12","MaxLevelIndexCompleted":12,"LevelSaveData":{}})";
    std::ofstream(data / "quizSaveData-en_US.json")
        << R"({"Entries":[{"QuizIndex":0,"State":1,"Paid":false},{"QuizIndex":1,"State":2,"Paid":false}]})";
    auto preferences = engine::io::SqlitePreferences::Open(data / engine::io::SqlitePreferences::kFileName);
    ASSERT_TRUE(preferences) << "the first launch wrote its preferences";
    ASSERT_TRUE(preferences.Value()->SetInt("splashmenu_profile_tutorial_shown_en_US", 1));
    if (wheelTaken) {
      const std::time_t now = std::time(nullptr);
      char stamp[32];
      std::strftime(stamp, sizeof stamp, "%m/%d/%Y %H:%M:%S", std::gmtime(&now));
      ASSERT_TRUE(preferences.Value()->SetString("DailyReward_LastConsumedDateTime", stamp));
      ASSERT_TRUE(preferences.Value()->SetString("DailyReward_ConsumeBoxInfo",
                                                 R"({"BoxList":[],"PossibleRewards":[],"SeenAds":0})"));
    }
    ASSERT_TRUE(preferences.Value()->Save());
  }
  /// The popup whose frame is named `popup` is drawn.
  bool PopupShows(const std::string& popup) const { return Shows("Background", "Popup/AnimationRoot/" + popup); }
};

TEST_P(HomeLayoutWalk, TheQuizListAndTheHelpPopup) {
  SeedAPlayerPastTheUnlocks(true);
  if (HasFatalFailure()) return;
  LaunchLaidOutAtHome(GetParam());
  if (HasFatalFailure()) return;
  ASSERT_TRUE(AnswerTipsUntilQuiet(3s)) << Board();
  const auto burgerOpen = [&] { return Shows("QuizButton", "BurgerMenu"); };
  Visit("BurgerMenuButton", "SplashMenu", burgerOpen, "", GetParam());
  Visit("QuizButton", "BurgerMenu", [&] { return Shows("Tile0", "Popup"); }, "quiz-list", GetParam());
  BackHome("the quiz list", 1);
  Visit("BurgerMenuButton", "SplashMenu", burgerOpen, "", GetParam());
  Visit("OptionsButton", "BurgerMenu", [&] { return Arrivals("OptionMenu") > 0; }, "", GetParam());
  Visit("HelpButton", "OptionsMenu", [&] { return PopupShows("Help"); }, "help", GetParam());
  BackHome("the help popup", 2);
}

INSTANTIATE_TEST_SUITE_P(Sizes, HomeLayoutWalk, ::testing::ValuesIn(LayoutSizes()),
                         [](const ::testing::TestParamInfo<WindowSize>& info) { return std::string(info.param.name); });

}  // namespace ShippedHomeLayoutWalk
