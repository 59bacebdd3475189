// The shipped game's ranking walked in a window at each of the layout sizes
// and held to the layout rules (boot/program/layout_check.h), for a player
// past its unlock level: with no game-service server, the notice that the
// ranking cannot be reached; against a loopback server, the long list with
// the player's row pinned over the prestige bar, the teams panel's three
// tabs, the week's result card and the bar's steps it wins, the teams to
// join of a player in no team, the no-season popup and the new-period popup.
// A screenshot in the build folder (layout-<screen>-<size>.png), and the
// default size's in the gallery when asked (docs/screens/README.md).

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// Before the kit: X11's macros (Success, Status, None) would rename the preferences' and the server's names.
#include "engine/io/sqlite_preferences.h"
#include "services/testing/game_service_seeds.h"
#include "services/testing/game_service_server.h"
//
#include "boot/program/window_test_kit.h"

namespace ShippedRankingLayoutWalk {

using namespace WindowTesting;
using namespace std::chrono_literals;
using velmora::services::testing::GameServiceServer;
using velmora::services::testing::SeedFakeTeams;
using velmora::services::testing::StoredSeason;

int64_t Now() { return static_cast<int64_t>(std::time(nullptr)); }

class RankingLayoutWalk : public LayoutRoad, public ::testing::WithParamInterface<WindowSize> {
 protected:
  /// A first launch headless, then a save past the ranking's unlock level with its first-time tips seen (and
  /// those named in `seen`) and today's free spin taken, then the window at home at this size. No banner: the
  /// level's canvas keeps no room for one.
  void LaunchEligibleLaidOutAtHome(const std::vector<std::string>& seen = {}) {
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
      for (const std::string& key : seen) ASSERT_TRUE(preferences.Value()->SetInt(key, 1));
      ASSERT_TRUE(preferences.Value()->SetString("DailyReward_LastConsumedDateTime", stamp));
      ASSERT_TRUE(preferences.Value()->SetString("DailyReward_ConsumeBoxInfo",
                                                 R"({"BoxList":[],"PossibleRewards":[],"SeenAds":false})"));
      ASSERT_TRUE(preferences.Value()->Save());
    }
    std::ofstream(data / "configValues.json")
        << R"({"ad_banner_ingame_enabled": false, "ad_banner_pause_enabled": false, "ad_banner_endgame_enabled": false})";
    LaunchLaidOutAtHome(GetParam());
    if (HasFatalFailure()) return;
    ASSERT_TRUE(AnswerTipsUntilQuiet(3s)) << Board();
  }
  /// The player's id on the loopback server, once the game has logged in.
  std::string PlayerOn(const GameServiceServer& server) {
    std::optional<std::string> me;
    EXPECT_TRUE(WaitFor([&] { return (me = server.LastPlayer()).has_value(); }, 30s)) << Log();
    return me.value_or("");
  }
  /// `button` (inside `within`) clicked until the log holds `line`, that screen held to the rules as `name`.
  void VisitUntilLogged(const std::string& button, const std::string& within, const std::string& line,
                        const std::string& name) {
    const size_t since = Log().size();
    ASSERT_TRUE(ClickNamedUntil(button, [&] { return LoggedSince(since, line); }, 30s, within))
        << name << ": " << button << " did not log " << line << "\n" << LayoutText() << Log();
    CheckScreen(name, GetParam());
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

TEST_P(RankingLayoutWalk, TheLongListOverThePrestigeBarAndTheTeamsPanelsThreeTabs) {
  GameServiceServer server;
  const int64_t now = Now();
  server.Store().AddSeason(StoredSeason{81, "velmora", 1, "", now - 7200, now + 30 * 86400, 1, "season_81",
                                        {{1, now - 3600, now + 86400, 0, "running"}}});
  // More rivals than rows in sight, all ahead of the player: the player's row is pinned under the list.
  for (int i = 0; i < 14; ++i) server.Store().AddScore("velmora", 81, 1, "rival" + std::to_string(i), 90 - i, now);
  const GameServicesAt pointed(server.Base());
  LaunchEligibleLaidOutAtHome();
  if (HasFatalFailure()) return;
  const std::string me = PlayerOn(server);
  ASSERT_FALSE(me.empty());
  server.Store().AddScore("velmora", 81, 1, me, 3, now);
  SeedFakeTeams(server.Store(), "velmora", 82, now, me);
  OpenTheRanking("[Leaderboard Menu] prestige bar of season 81", "ranking-list");
  if (HasFatalFailure()) return;
  VisitUntilLogged("TeamsButton", "Leaderboard", "[Team Lists] group shown", "ranking-teams-group");
  EXPECT_TRUE(Shows("ActiveMark", "GroupTab")) << "the tab that shows is marked";
  VisitUntilLogged("TopTab", "TeamsRoot", "[Team Lists] top teams shown", "ranking-teams-top");
  EXPECT_TRUE(Shows("ActiveMark", "TopTab") && !Shows("ActiveMark", "GroupTab")) << LayoutText();
  VisitUntilLogged("MembersTab", "TeamsRoot", "[Team Lists] members shown", "ranking-teams-members");
  EXPECT_TRUE(Shows("ActiveMark", "MembersTab") && !Shows("ActiveMark", "TopTab")) << LayoutText();
}

TEST_P(RankingLayoutWalk, AWeeksResultTheStepsItWinsAndTheTeamsToJoin) {
  GameServiceServer server;
  const int64_t now = Now();
  server.Store().AddSeason(StoredSeason{83, "velmora", 1, "", now - 7200, now + 30 * 86400, 1, "season_83",
                                        {{1, now - 7200, now - 3600, 0, "ended"}, {2, now - 3600, now + 86400, 0, "running"}}});
  // A player in no team: the teams of the season are all others'.
  SeedFakeTeams(server.Store(), "velmora", 84, now);
  const GameServicesAt pointed(server.Base());
  LaunchEligibleLaidOutAtHome();
  if (HasFatalFailure()) return;
  const std::string me = PlayerOn(server);
  ASSERT_FALSE(me.empty());
  // First of the ended week, past the season's first goals.
  for (const auto& [user, stars] : {std::pair<std::string, double>{me, 70}, {"ana", 50}, {"bo", 10}})
    server.Store().AddScore("velmora", 83, 1, user, stars, now - 5000);
  server.Store().AddScore("velmora", 83, 2, me, 3, now);
  OpenTheRanking("[Leaderboard Menu State] ScreenShotEndPeriod", "ranking-period-result");
  if (HasFatalFailure()) return;
  VisitUntilLogged("ResultCloseButton", "ResultRoot", "[Leaderboard Menu] season steps shown, prestige at",
                   "ranking-prestige-steps");
  VisitUntilLogged("TeamsButton", "Leaderboard", "[Team Lists] group shown (teams to join)", "ranking-teams-to-join");
}

TEST_P(RankingLayoutWalk, WithNoSeasonThePopupThatSaysSo) {
  GameServiceServer server;
  const GameServicesAt pointed(server.Base());
  LaunchEligibleLaidOutAtHome();
  if (HasFatalFailure()) return;
  OpenTheRanking("[Leaderboard Menu] no-season popup open", "ranking-no-season");
}

TEST_P(RankingLayoutWalk, TheFirstLevelOfANewPeriodPresentsIt) {
  GameServiceServer server;
  const int64_t now = Now();
  server.Store().AddSeason(StoredSeason{85, "velmora", 1, "", now - 7200, now + 30 * 86400, 1, "season_85",
                                        {{3, now - 3600, now + 86400, 0, "running"}}});
  const GameServicesAt pointed(server.Base());
  LaunchEligibleLaidOutAtHome({"InGameRewards_Gift_Tutorial_Shown"});
  if (HasFatalFailure()) return;
  const size_t since = Log().size();
  ASSERT_TRUE(ClickNamedUntil("PlayButton", [&] { return ReachedSince(since, "InGameMenu"); }, 60s, "SplashMenu"))
      << LayoutText() << Log();
  ASSERT_TRUE(WaitFor([&] { return LoggedSince(since, "#NewPeriodPopupPresentation# presents period 3"); }, 60s))
      << Log().substr(since);
  // The day's mission card may come first in the queue: tapped away as a player would.
  ASSERT_TRUE(WaitFor(
      [&] {
        if (LoggedSince(since, "[Leaderboard] new-period popup open")) return true;
        // Tap to continue is drawn clear: a tap above the board, where no letter lies, reaches it.
        const LayoutCheck::Layout layout = Layout();
        Click({static_cast<int>(layout.width / 4), static_cast<int>(layout.height * 0.15)});
        return WaitFor([&] { return LoggedSince(since, "[Leaderboard] new-period popup open"); }, 2500ms);
      },
      60s))
      << Log().substr(since);
  std::this_thread::sleep_for(1500ms);
  // The level's rewarded-ad button under the popup bumps now and then, past its holder while it does: the
  // shot waits for it at rest.
  const auto adsAtRest = [&] {
    const LayoutCheck::Layout layout = Layout();
    const LayoutCheck::Drawn* ads = Find(layout, "Ads", "AdsButtonRoot");
    const LayoutCheck::Drawn* holder = Find(layout, "AdsButtonRoot");
    return !ads || !holder || LayoutCheck::Holds(holder->box, ads->box);
  };
  WaitFor(
      [&] {
        if (!adsAtRest()) return false;
        std::this_thread::sleep_for(300ms);
        return adsAtRest();
      },
      20s);
  CheckScreen("ranking-new-period", GetParam());
}

INSTANTIATE_TEST_SUITE_P(Sizes, RankingLayoutWalk, ::testing::ValuesIn(LayoutSizes()),
                         [](const ::testing::TestParamInfo<WindowSize>& info) { return std::string(info.param.name); });

}  // namespace ShippedRankingLayoutWalk
