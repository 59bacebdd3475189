// The ranking in a window under Xvfb, against a loopback game-service server:
// the in-game header's button opens the ranking menu, its tip and the
// header's gift tip taking turns for the one message box; the first level of
// a new period presents it; the result card counts the prestige balance up;
// the profile's name comes before the first list. A screenshot of each.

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

namespace window_lboard4_test {
namespace {

using namespace WindowTesting;
using namespace std::chrono_literals;
using velmora::services::testing::GameServiceServer;
using velmora::services::testing::StoredSeason;

/// The home screen's Play, in design points.
constexpr double kPlayX = 540, kPlayY = 960 - 500;
/// The in-game header's leaderboard button.
constexpr double kInGameButtonX = 540, kInGameButtonY = 960 + 860;
/// A popup card's "Tap to continue".
constexpr double kTapToContinueX = 540, kTapToContinueY = 1338;
/// The home screen's ranking button and the result card's collect.
constexpr double kRankingX = 540 + 300, kRankingY = 960 - 200;
constexpr double kCollectX = 540, kCollectY = 960 - 320;

using RankingRoad = LeaderboardWindowRoad;

TEST_F(RankingRoad, TheInGameButtonOpensTheMenuOnceBothHeaderTipsHaveTakenTheirTurns) {
  GameServiceServer server;
  const int64_t now = static_cast<int64_t>(std::time(nullptr));
  server.Store().AddSeason(StoredSeason{51, "velmora", 1, "", now - 7200, now + 30 * 86400, 1, "season_51",
                                        {{1, now - 3600, now + 86400, 0, "running"}}});
  for (int i = 0; i < 5; ++i) server.Store().AddScore("velmora", 51, 1, "rival" + std::to_string(i), 40 - i, now);
  const GameServicesAt pointed(server.Base());
  // The gift tip is left due: it and the button's tip both wait on the board for the one message box.
  LaunchEligibleAtHome();
  if (HasFatalFailure()) return;
  std::optional<std::string> me;
  ASSERT_TRUE(WaitFor([&] { return (me = server.LastPlayer()).has_value(); }, 30s)) << Log();
  server.Store().AddScore("velmora", 51, 1, *me, 3, now);
  const auto since = PlayUntilTheInGameButtonShows();
  ASSERT_TRUE(since) << Log();
  // Every tip that shows is answered; the button's comes in its turn and closes.
  ASSERT_TRUE(AnswerTheBoardUntil(*since, "[Leaderboard InGame Button] tip closed", 120s)) << Board() << Log();
  // Whatever tip is left is answered too, until the board is free again.
  ASSERT_TRUE(AnswerTipsUntilQuiet(3s)) << Board() << Log();
  const size_t tipsDone = Log().size();
  ASSERT_TRUE(ClickUntil(kInGameButtonX, kInGameButtonY,
                         [&] { return LoggedSince(tipsDone, "To LeaderboardMenu, state Done"); }, 30s))
      << Log().substr(tipsDone);
  EXPECT_FALSE(LoggedSince(tipsDone, "To ShopMenu")) << Log().substr(tipsDone);
  ASSERT_TRUE(WaitFor([&] { return LoggedSince(tipsDone, "[Leaderboard Menu State] RunningPeriod"); }, 30s))
      << Log().substr(tipsDone);
  std::this_thread::sleep_for(1500ms);
  Shot("lboard4-1-ingame-button-opens-menu");
}

TEST_F(RankingRoad, TheFirstLevelOfANewPeriodPresentsItOnce) {
  GameServiceServer server;
  const int64_t now = static_cast<int64_t>(std::time(nullptr));
  server.Store().AddSeason(StoredSeason{52, "velmora", 1, "", now - 7200, now + 30 * 86400, 1, "season_52",
                                        {{3, now - 3600, now + 86400, 0, "running"}}});
  const GameServicesAt pointed(server.Base());
  LaunchEligibleAtHome({"InGameRewards_Gift_Tutorial_Shown"});
  if (HasFatalFailure()) return;
  const size_t since = Log().size();
  ASSERT_TRUE(ClickUntil(kPlayX, kPlayY, [&] { return LoggedSince(since, "To InGameMenu, state Done"); }, 60s)) << Log();
  ASSERT_TRUE(WaitFor([&] { return LoggedSince(since, "#NewPeriodPopupPresentation# presents period 3"); }, 60s))
      << Log().substr(since);
  // The day's mission card may come first in the queue: answered as a player would.
  ASSERT_TRUE(WaitFor(
      [&] {
        if (LoggedSince(since, "[Leaderboard] new-period popup open")) return true;
        Click(ToWindow(kTapToContinueX, kTapToContinueY));
        return WaitFor([&] { return LoggedSince(since, "[Leaderboard] new-period popup open"); }, 2500ms);
      },
      60s))
      << Log().substr(since);
  std::this_thread::sleep_for(1500ms);
  Shot("lboard4-2-new-period-popup");
  ASSERT_TRUE(ClickUntil(kTapToContinueX, kTapToContinueY,
                         [&] { return LoggedSince(since, "[Leaderboard] new-period popup closed"); }, 30s))
      << Log().substr(since);
  EXPECT_EQ(Log().find("#NewPeriodPopupPresentation# presents", Log().find("#NewPeriodPopupPresentation# presents") + 1),
            std::string::npos)
      << "once per period";
}

TEST_F(RankingRoad, TheResultCardCountsThePrestigeBalanceUpOnCollect) {
  GameServiceServer server;
  const int64_t now = static_cast<int64_t>(std::time(nullptr));
  server.Store().AddSeason(StoredSeason{53, "velmora", 1, "", now - 7200, now + 30 * 86400, 1, "season_53",
                                        {{1, now - 7200, now - 3600, 0, "ended"}, {2, now - 3600, now + 86400, 0, "running"}}});
  const GameServicesAt pointed(server.Base());
  LaunchEligibleAtHome();
  if (HasFatalFailure()) return;
  std::optional<std::string> me;
  ASSERT_TRUE(WaitFor([&] { return (me = server.LastPlayer()).has_value(); }, 30s)) << Log();
  for (const auto& [user, stars] : {std::pair<std::string, double>{*me, 70}, {"ana", 50}, {"bo", 10}})
    server.Store().AddScore("velmora", 53, 1, user, stars, now - 5000);
  ASSERT_TRUE(ClickUntil(kRankingX, kRankingY, [&] { return Has("[Leaderboard Menu State] ScreenShotEndPeriod"); }, 60s))
      << Log();
  std::this_thread::sleep_for(1500ms);
  ASSERT_TRUE(ClickUntil(kCollectX, kCollectY, [&] { return Has("[Leaderboard Menu] result prestige counts from 0"); }, 30s))
      << Log();
  std::this_thread::sleep_for(500ms);
  Shot("lboard4-3-result-count-up");
  ASSERT_TRUE(WaitFor([&] { return Has("[Leaderboard Menu] result of season 53 collected"); }, 30s)) << Log();
  EXPECT_FALSE(Has("result prestige counted to 0")) << "the balance rose";
}

TEST_F(RankingRoad, ThePlayersNameComesBeforeTheFirstList) {
  GameServiceServer server;
  const int64_t now = static_cast<int64_t>(std::time(nullptr));
  server.Store().AddSeason(StoredSeason{54, "velmora", 1, "", now - 7200, now + 30 * 86400, 1, "season_54",
                                        {{1, now - 3600, now + 86400, 0, "running"}}});
  const GameServicesAt pointed(server.Base());
  LaunchEligibleAtHome({}, /*nameTutorialDue=*/true);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(ClickUntil(kRankingX, kRankingY, [&] { return Has("[Leaderboard Menu] set-name tutorial first"); }, 60s))
      << Log();
  std::this_thread::sleep_for(2s);
  Shot("lboard4-4-set-name-tutorial");
}

}  // namespace
}  // namespace window_lboard4_test
