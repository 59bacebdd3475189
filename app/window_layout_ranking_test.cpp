// The shipped game's ranking walked in a window at each of the layout sizes
// and held to the layout rules (boot/program/layout_check.h), for a player
// past its unlock level with no game-service server: the notice that the
// ranking cannot be reached. A screenshot in the build folder
// (layout-<screen>-<size>.png), and the default size's in the gallery when
// asked (docs/screens/README.md).

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <string>
#include <thread>

// Before the kit: X11's macros (Success, Status) would rename the preferences' names.
#include "engine/io/sqlite_preferences.h"
//
#include "boot/program/window_test_kit.h"

namespace ShippedRankingLayoutWalk {

using namespace WindowTesting;
using namespace std::chrono_literals;

class RankingLayoutWalk : public LayoutRoad, public ::testing::WithParamInterface<WindowSize> {
 protected:
  /// A first launch headless, then a save past the ranking's unlock level with its first-time tips seen and
  /// today's free spin taken, then the window at home at this size.
  void LaunchEligibleLaidOutAtHome() {
    const fs::path data = folder_ / "data";
    LaunchHeadlessOnce(data);
    if (HasFatalFailure()) return;
    std::ofstream(data / "userSaveData-en_US.json", std::ios::trunc)
        << R"({"LastCompletedLevelId":"","MaxLevelIndexCompleted":30,"LevelSaveData":{}})";
    {
      const std::time_t now = std::time(nullptr);
      char stamp[32];
      std::strftime(stamp, sizeof stamp, "%m/%d/%Y %H:%M:%S", std::gmtime(&now));
      auto preferences = engine::io::SqlitePreferences::Open(data / engine::io::SqlitePreferences::kFileName);
      ASSERT_TRUE(preferences) << "the first launch wrote its preferences";
      for (const char* key : {"splashmenu_profile_tutorial_shown_en_US", "profile_Name_tutorial_shown"})
        ASSERT_TRUE(preferences.Value()->SetInt(key, 1));
      ASSERT_TRUE(preferences.Value()->SetString("DailyReward_LastConsumedDateTime", stamp));
      ASSERT_TRUE(preferences.Value()->SetString("DailyReward_ConsumeBoxInfo",
                                                 R"({"BoxList":[],"PossibleRewards":[],"SeenAds":0})"));
      ASSERT_TRUE(preferences.Value()->Save());
    }
    LaunchLaidOutAtHome(GetParam());
    if (HasFatalFailure()) return;
    ASSERT_TRUE(AnswerTipsUntilQuiet(3s)) << Board();
  }
  /// The home screen's ranking button clicked until the log holds `line`, that screen held to the rules as `name`.
  void OpenTheRanking(const std::string& line, const std::string& name) {
    const size_t since = Log().size();
    ASSERT_TRUE(WaitFor(
        [&] {
          if (LoggedSince(since, line)) return true;
          ClickNamed("LeaderboardImage", "SplashMenu");
          return WaitFor([&] { return LoggedSince(since, line); }, 3s);
        },
        60s))
        << LayoutText() << Log();
    CheckScreen(name, GetParam());
  }
};

TEST_P(RankingLayoutWalk, OfflineTheNoticeThatTheRankingCannotBeReached) {
  LaunchEligibleLaidOutAtHome();
  if (HasFatalFailure()) return;
  OpenTheRanking("[Leaderboard Menu] unavailable", "ranking-offline");
}

INSTANTIATE_TEST_SUITE_P(Sizes, RankingLayoutWalk, ::testing::ValuesIn(LayoutSizes()),
                         [](const ::testing::TestParamInfo<WindowSize>& info) { return std::string(info.param.name); });

}  // namespace ShippedRankingLayoutWalk
