// The sample's leaderboard, profile and languages panel in a window, against
// the loopback game-service server this test starts: past the fourth level
// the home screen's Ranking shows the player's group with the season's bar,
// Profile shows the name field, the edit button and the avatars, and the
// options' Languages unfolds the other five languages; at the next start the
// week the player won shows its result popup, whose Collect closes it. A screenshot of each
// goes to the build folder (window_screens/sample-social-*.png).

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

// Before the window kit: X11's macros (None) would rename the server's enumerators.
#include "services/testing/game_service_server.h"
// clang-format off
#include "sample/app/sample_window_test_kit.h"
// clang-format on

namespace sample_window_social_test {
namespace {

using namespace WindowTesting;
using namespace SampleWindowTesting;
using velmora::services::testing::GameServiceServer;
using velmora::services::testing::StoredSeason;

/// The program inherits this process's environment: its game services at `base`.
void PointGameServicesAt(const std::string& base) {
  ::setenv("VELMORA_GAME_SERVICES_ENVIRONMENT", "local", 1);
  ::setenv("VELMORA_LOCAL_USER_SERVICE_URL", base.c_str(), 1);
  ::setenv("VELMORA_LOCAL_LEADERBOARD_SERVICE_URL", base.c_str(), 1);
}

// No program these window tests start reaches the production game service: those that name none get a closed port.
[[maybe_unused]] const bool kNoProductionServer = [] {
  if (!std::getenv("VELMORA_GAME_SERVICES_ENVIRONMENT")) PointGameServicesAt("http://127.0.0.1:9");
  return true;
}();

TEST_F(SampleRoadTest, TheRankingTheProfileAndTheLanguagesPanelShowTheirContent) {
  GameServiceServer server;
  server.SetVersion("2.0.0");
  const int64_t now = static_cast<int64_t>(std::time(nullptr));
  server.Store().AddSeason(StoredSeason{21, "velmora", 1, "", now - 3600, now + 30 * 86400, 1, "Leaderboard_Menu_Title",
                                        {{1, now - 7200, now - 3600, 0, "ended"}, {2, now - 3600, now + 86400, 0, "running"}}});
  server.Store().AddScore("velmora", 21, 2, "ana", 40, now);
  server.Store().AddScore("velmora", 21, 2, "bo", 12, now);
  PointGameServicesAt(server.Base());
  Launch();
  AcceptConsent();
  // Past the leaderboard's unlock (a level index above 2) and the daily reward's first box.
  size_t interstitials = 0;
  WinLevels(4, interstitials);
  ClickLabel("Home");
  Arrive("SplashMenu");
  AnswerAdRemovalOffer(interstitials);  // the first interstitial, on the way home
  WaitForLabels({"Tap the box!", "?"}, "the day's box");
  ClickLabel("?");
  WaitForLabels({"OK"}, "the opened box");
  ClickLabel("OK");
  ASSERT_TRUE(WaitFor([&] { return Dump().Shown("Tap the box!").empty() && Dump().Shown("OK").empty(); }, 10s));
  WaitForLabels({"Ranking", "Profile"}, "home with its ranking and profile");
  // The fourth level's three stars are the player's score of the week.
  ASSERT_TRUE(WaitFor(
      [&] {
        const auto player = server.LastPlayer();
        if (!player) return false;
        for (const auto& score : server.Store().Scores(21, 2))
          if (score.userId == *player) return true;
        return false;
      },
      20s))
      << Log();

  ClickLabel("Ranking");
  Arrive("LeaderboardMenu");
  WaitForLabels({"Back", "40", "12", "<", ">"}, "the player's group");
  ASSERT_TRUE(WaitFor([&] { return !Dump().Shown("3").empty(); }, 10s)) << "the player's score\n" << WindowTesting::Read(folder_ / "labels.txt");
  Shot("sample-social-1-leaderboard-menu");
  ClickLabel("Back");
  Arrive("SplashMenu", 2);

  WaitForLabels({"Profile"}, "home again");
  ClickLabel("Profile");
  Arrive("ProfileMenu");
  WaitForLabels({"Edit name", "Pick an avatar", "Back"}, "the profile");
  Shot("sample-social-2-profile");
  ClickLabel("Back");
  Arrive("SplashMenu", 3);

  WaitForLabels({"Options"}, "home once more");
  ClickLabel("Options");
  Arrive("OptionMenu");
  WaitForLabels({"Languages"}, "options");
  ClickLabel("Languages");
  WaitForLabels({"French", "German", "Italian", "Portuguese", "Spanish"}, "the languages panel");
  Shot("sample-social-3-languages-panel");

  CloseAndExpectCleanExit();

  // The player first of last week; the next start finds the result.
  const auto player = server.LastPlayer();
  ASSERT_TRUE(player);
  server.Store().AddScore("velmora", 21, 1, *player, 70, now - 5000);
  server.Store().AddScore("velmora", 21, 1, "ana", 50, now - 5000);
  Launch();
  WaitForLabels({"Collect", "Your rank", "Week 1 is over"}, "the week's result");
  Shot("sample-social-4-leaderboard-result");
  ClickLabel("Collect");
  ASSERT_TRUE(WaitFor([&] { return Dump().Shown("Collect").empty(); }, 10s)) << WindowTesting::Read(folder_ / "labels.txt");
  ASSERT_TRUE(server.Store().ResultDisplayed(21, 1, *player));

  CloseAndExpectCleanExit();
  PointGameServicesAt("http://127.0.0.1:9");
}

}  // namespace
}  // namespace sample_window_social_test
