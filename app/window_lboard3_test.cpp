// The leaderboard's surroundings in a window under Xvfb, against a loopback
// game-service server: the in-game header's button, which shows from the
// first level after the player's first score of the running period, with its
// one-time tip. And the home screen's rankings
// marker, which comes once the period the player scored in has ended. A
// screenshot of each.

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

namespace window_lboard3_test {
namespace {

using namespace WindowTesting;
using namespace std::chrono_literals;
using velmora::services::testing::GameServiceServer;
using velmora::services::testing::StoredSeason;

// The header's gift tip would race the leaderboard button's for the one message box.
class LeaderboardSurroundingsRoad : public LeaderboardWindowRoad {
 protected:
  void LaunchEligibleAtHome() { LeaderboardWindowRoad::LaunchEligibleAtHome({"InGameRewards_Gift_Tutorial_Shown"}); }
};

TEST_F(LeaderboardSurroundingsRoad, TheInGameButtonAndItsTipFollowTheFirstScoreOfThePeriod) {
  GameServiceServer server;
  const int64_t now = static_cast<int64_t>(std::time(nullptr));
  server.Store().AddSeason(StoredSeason{31, "velmora", 1, "", now - 7200, now + 30 * 86400, 1, "season_31",
                                        {{1, now - 3600, now + 86400, 0, "running"}}});
  for (int i = 0; i < 5; ++i) server.Store().AddScore("velmora", 31, 1, "rival" + std::to_string(i), 40 - i, now);
  const GameServicesAt pointed(server.Base());
  LaunchEligibleAtHome();
  if (HasFatalFailure()) return;
  std::optional<std::string> me;
  ASSERT_TRUE(WaitFor([&] { return (me = server.LastPlayer()).has_value(); }, 30s)) << Log();
  // The player's first score of the period, as a won level posts it.
  server.Store().AddScore("velmora", 31, 1, *me, 3, now);
  const auto since = PlayUntilTheInGameButtonShows();
  ASSERT_TRUE(since) << Log();
  // The day's mission card and other first-time tips may come first and hold the board.
  ASSERT_TRUE(AnswerTheBoardUntil(*since, "[Leaderboard InGame Button] tip shown", 60s)) << Board() << Log();
  std::this_thread::sleep_for(1500ms);
  Shot("lboard3-1-ingame-button-tip");

  ASSERT_TRUE(WaitFor(
      [&] {
        GotIt();
        return WaitFor([&] { return LoggedSince(*since, "[Leaderboard InGame Button] tip closed"); }, 1500ms);
      },
      30s))
      << Board() << Log();
  std::this_thread::sleep_for(1s);
  Shot("lboard3-2-ingame-button");
}

TEST_F(LeaderboardSurroundingsRoad, TheRankingsMarkerComesOnceThePeriodThePlayerScoredInHasEnded) {
  GameServiceServer server;
  const int64_t now = static_cast<int64_t>(std::time(nullptr));
  // The first period ends a little after the launch; the next one starts then.
  constexpr int64_t kEndsIn = 90;
  server.Store().AddSeason(StoredSeason{32, "velmora", 1, "", now - 7200, now + 30 * 86400, 1, "season_32",
                                        {{1, now - 3600, now + kEndsIn, 0, "ending"}, {2, now + kEndsIn, now + 86400, 0, "next"}}});
  const GameServicesAt pointed(server.Base());
  LaunchEligibleAtHome();
  if (HasFatalFailure()) return;
  std::optional<std::string> me;
  ASSERT_TRUE(WaitFor([&] { return (me = server.LastPlayer()).has_value(); }, 30s)) << Log();
  for (const auto& [user, stars] : {std::pair<std::string, double>{"ana", 50}, {*me, 30}, {"bo", 10}})
    server.Store().AddScore("velmora", 32, 1, user, stars, now - 60);
  EXPECT_TRUE(Has("[Leaderboard Status] result waiting: no")) << Log();
  ASSERT_TRUE(WaitFor([&] { return Has("[Leaderboard Status] result waiting: yes"); }, 180s)) << Log();
  std::this_thread::sleep_for(1500ms);
  Shot("lboard3-3-rankings-marker");
}

}  // namespace
}  // namespace window_lboard3_test
