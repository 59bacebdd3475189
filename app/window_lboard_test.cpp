// The leaderboard menu in a window under Xvfb, for a player past its unlock
// level: against a loopback game-service server seeded with other players,
// the last period's result card with its reward, the frozen ranking of that
// period, then the running group with the player's row pinned under the rows
// in sight; and, with no server, the notice that the ranking cannot be
// reached. A screenshot of each.

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <optional>
#include <string>
#include <thread>

// Before the kit: X11's macros (None) would rename the server's names.
#include "services/testing/game_service_server.h"
//
#include "boot/program/window_test_kit.h"

namespace window_lboard_test {
namespace {

using namespace WindowTesting;
using namespace std::chrono_literals;
using velmora::services::testing::GameServiceServer;
using velmora::services::testing::StoredSeason;

// Design points of the home screen's ranking button, the menu's quit button and the result card's button.
constexpr double kRankingX = 540 + 300, kRankingY = 960 - 200;
constexpr double kQuitX = 540 - 430, kQuitY = 960 + 820;
constexpr double kCollectX = 540, kCollectY = 960 - 300;

using LeaderboardRoad = LeaderboardWindowRoad;

TEST_F(LeaderboardRoad, TheResultCardTheEndedPeriodAndTheRunningGroupWithThePlayersPinnedRow) {
  GameServiceServer server;
  const int64_t now = static_cast<int64_t>(std::time(nullptr));
  server.Store().AddSeason(StoredSeason{31, "velmora", 1, "", now - 7200, now + 30 * 86400, 1, "season_31",
                                        {{1, now - 7200, now - 3600, 0, "ended"}, {2, now - 3600, now + 86400, 0, "running"}}});
  const GameServicesAt pointed(server.Base());
  LaunchEligibleAtHome();
  if (HasFatalFailure()) return;
  std::optional<std::string> me;
  ASSERT_TRUE(WaitFor([&] { return (me = server.LastPlayer()).has_value(); }, 30s)) << Log();
  // The ended week: the player second. This week: twelve players ahead of the player's three stars.
  for (const auto& [user, stars] : {std::pair<std::string, double>{"ana", 50}, {*me, 30}, {"bo", 10}})
    server.Store().AddScore("velmora", 31, 1, user, stars, now - 5000);
  for (int i = 0; i < 12; ++i) server.Store().AddScore("velmora", 31, 2, "rival" + std::to_string(i), 60 - i, now);
  server.Store().AddScore("velmora", 31, 2, *me, 3, now);

  ASSERT_TRUE(ClickUntil(kRankingX, kRankingY, [&] { return Has("[Leaderboard Menu State] ScreenShotEndPeriod"); }, 60s))
      << Log();
  std::this_thread::sleep_for(1500ms);
  Shot("lboard-1-result");

  EXPECT_TRUE(server.Store().ResultDisplayed(31, 1, *me)) << "marked before it is credited";
  ASSERT_TRUE(ClickUntil(kCollectX, kCollectY, [&] { return Has("[Leaderboard Menu] result of season 31 collected"); }, 30s))
      << Log();
  std::this_thread::sleep_for(1s);
  Shot("lboard-2-period-ended");

  const size_t inMenu = Log().size();
  ASSERT_TRUE(ClickUntil(kQuitX, kQuitY, [&] { return LoggedSince(inMenu, "To SplashMenu, state Done"); }, 30s)) << Log();
  std::this_thread::sleep_for(2s);
  ASSERT_TRUE(ClickUntil(kRankingX, kRankingY, [&] { return Has("[Leaderboard Menu State] RunningPeriod"); }, 60s))
      << Log();
  std::this_thread::sleep_for(1500ms);
  Shot("lboard-3-group");
}

TEST_F(LeaderboardRoad, OfflineTheMenuSaysTheRankingCannotBeReached) {
  LaunchEligibleAtHome();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(ClickUntil(kRankingX, kRankingY, [&] { return Has("[Leaderboard Menu] unavailable"); }, 60s)) << Log();
  std::this_thread::sleep_for(1500ms);
  Shot("lboard-4-offline");
  const size_t inMenu = Log().size();
  ASSERT_TRUE(ClickUntil(kQuitX, kQuitY, [&] { return LoggedSince(inMenu, "To SplashMenu, state Done"); }, 30s)) << Log();
}

}  // namespace
}  // namespace window_lboard_test
