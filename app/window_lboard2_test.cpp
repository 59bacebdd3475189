// The ranking's season in a window under Xvfb, against a loopback
// game-service server: a won week carries the prestige points past the
// season's first goals, the bar counts through them and turns their markers
// to given; with no season announced the no-season popup opens over the
// menu, and a tap closes it and leaves the menu. A screenshot of each.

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

namespace window_lboard2_test {
namespace {

using namespace WindowTesting;
using namespace std::chrono_literals;
using velmora::services::testing::GameServiceServer;
using velmora::services::testing::StoredSeason;

constexpr double kRankingX = 540 + 300, kRankingY = 960 - 200;
constexpr double kQuitX = 540 - 430, kQuitY = 960 + 820;
constexpr double kCollectX = 540, kCollectY = 960 - 300;
// The bar's strip, a little left of the window's middle: the fill's gold once points are shown.
constexpr double kBarFillX = 100, kBarFillY = 214;

using SeasonRoad = LeaderboardWindowRoad;

TEST_F(SeasonRoad, AWonWeekCountsThroughTheSeasonsFirstGoalsOnTheBar) {
  GameServiceServer server;
  const int64_t now = static_cast<int64_t>(std::time(nullptr));
  server.Store().AddSeason(StoredSeason{41, "velmora", 1, "", now - 7200, now + 30 * 86400, 1, "season_41",
                                        {{1, now - 7200, now - 3600, 0, "ended"}, {2, now - 3600, now + 86400, 0, "running"}}});
  const GameServicesAt pointed(server.Base());
  LaunchEligibleAtHome();
  if (HasFatalFailure()) return;
  std::optional<std::string> me;
  ASSERT_TRUE(WaitFor([&] { return (me = server.LastPlayer()).has_value(); }, 30s)) << Log();
  // First of the ended week: 50 prestige points, past the first goal of either month length.
  for (const auto& [user, stars] : {std::pair<std::string, double>{*me, 70}, {"ana", 50}, {"bo", 10}})
    server.Store().AddScore("velmora", 41, 1, user, stars, now - 5000);
  server.Store().AddScore("velmora", 41, 2, *me, 3, now);

  ASSERT_TRUE(ClickUntil(kRankingX, kRankingY, [&] { return Has("[Leaderboard Menu] prestige bar of season 41 at 0"); }, 60s))
      << Log();
  ASSERT_TRUE(ClickUntil(kCollectX, kCollectY, [&] { return Has("[Leaderboard Menu] season step 0 given"); }, 30s)) << Log();
  std::this_thread::sleep_for(300ms);
  Shot("lboard2-1-step-given");
  ASSERT_TRUE(WaitFor([&] { return Has("[Leaderboard Menu] season steps shown, prestige at 50"); }, 60s)) << Log();
  std::this_thread::sleep_for(1s);
  const WindowPicture bar = Shot("lboard2-2-prestige-bar");
  const WindowPoint fill = ToWindow(kBarFillX, kBarFillY);
  EXPECT_TRUE(Near(bar.At(fill.x, fill.y), kGold, 40)) << Hex(bar.At(fill.x, fill.y));

  const size_t inMenu = Log().size();
  ASSERT_TRUE(ClickUntil(kQuitX, kQuitY, [&] { return LoggedSince(inMenu, "To SplashMenu, state Done"); }, 30s)) << Log();
  std::this_thread::sleep_for(2s);
  // The next opening keeps the season's points: no second reset.
  ASSERT_TRUE(ClickUntil(kRankingX, kRankingY, [&] { return LoggedSince(inMenu, "prestige bar of season 41 at 50"); }, 60s))
      << Log();
}

TEST_F(SeasonRoad, WithNoSeasonAnnouncedThePopupSaysSoAndATapLeavesTheMenu) {
  GameServiceServer server;
  const GameServicesAt pointed(server.Base());
  LaunchEligibleAtHome();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(ClickUntil(kRankingX, kRankingY, [&] { return Has("[Leaderboard Menu] no-season popup open"); }, 60s)) << Log();
  std::this_thread::sleep_for(1500ms);
  Shot("lboard2-3-no-season");
  const size_t shown = Log().size();
  ASSERT_TRUE(ClickUntil(540, 960 - 300, [&] { return LoggedSince(shown, "To SplashMenu, state Done"); }, 30s)) << Log();
}

}  // namespace
}  // namespace window_lboard2_test
