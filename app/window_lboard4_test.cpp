// The ranking in a window under Xvfb, against a loopback game-service server:
// the in-game header's button opens the ranking menu, its tip and the
// header's gift tip taking turns for the one message box. A screenshot of each.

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
  const size_t since = Log().size();
  ASSERT_TRUE(ClickUntil(kPlayX, kPlayY, [&] { return HasSince(since, "To InGameMenu, state Done"); }, 60s)) << Log();
  ASSERT_TRUE(WaitFor([&] { return HasSince(since, "[Leaderboard InGame Button] shown"); }, 30s)) << Log();
  // Every tip that shows is answered; the button's comes in its turn and closes.
  ASSERT_TRUE(WaitFor(
      [&] {
        if (HasSince(since, "[Leaderboard InGame Button] tip closed")) return true;
        Click(ToWindow(kTapToContinueX, kTapToContinueY));  // under the letters: nothing when no card shows
        GotIt();
        return WaitFor([&] { return HasSince(since, "[Leaderboard InGame Button] tip closed"); }, 1500ms);
      },
      90s))
      << Board() << Log();
  // Whatever tip is left is answered too, until the board is free again.
  ASSERT_TRUE(AnswerTipsUntilQuiet(3s)) << Board() << Log();
  const size_t tipsDone = Log().size();
  ASSERT_TRUE(ClickUntil(kInGameButtonX, kInGameButtonY,
                         [&] { return HasSince(tipsDone, "To LeaderboardMenu, state Done"); }, 30s))
      << Log().substr(tipsDone);
  EXPECT_FALSE(HasSince(tipsDone, "To ShopMenu")) << Log().substr(tipsDone);
  ASSERT_TRUE(WaitFor([&] { return HasSince(tipsDone, "[Leaderboard Menu State] RunningPeriod"); }, 30s))
      << Log().substr(tipsDone);
  std::this_thread::sleep_for(1500ms);
  Shot("lboard4-1-ingame-button-opens-menu");
}

}  // namespace
}  // namespace window_lboard4_test
