// The ranking's teams in a window under Xvfb, against a loopback game-service
// server seeded with teams of fake players: from the ranking menu the Teams
// button opens the group of the player's team, the team pinned near the
// bottom; then the top teams and the team's members. A screenshot of each.

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <optional>
#include <string>
#include <thread>

// Before the kit: X11's macros (None) would rename the server's names.
#include "services/testing/game_service_seeds.h"
#include "services/testing/game_service_server.h"
//
#include "boot/program/window_test_kit.h"

namespace window_lboard5_test {
namespace {

using namespace WindowTesting;
using namespace std::chrono_literals;
using velmora::services::testing::GameServiceServer;
using velmora::services::testing::SeedFakeTeams;
using velmora::services::testing::StoredSeason;

/// The home screen's ranking button, in design points from the bottom left.
constexpr double kRankingX = 540 + 300, kRankingY = 960 - 200;
/// The ranking menu's Teams button and the panel's tabs.
constexpr double kTeamsX = 540 + 400, kTeamsY = 960 + 655;
constexpr double kTabY = 960 + 470;
constexpr double kTopTabX = 540, kMembersTabX = 540 + 320;

using TeamsRoad = LeaderboardWindowRoad;

TEST_F(TeamsRoad, TheTeamsButtonShowsTheTeamsGroupWithThePlayersTeamPinnedThenTheTopTeamsAndTheMembers) {
  GameServiceServer server;
  const int64_t now = static_cast<int64_t>(std::time(nullptr));
  server.Store().AddSeason(StoredSeason{71, "velmora", 1, "", now - 7200, now + 30 * 86400, 1, "season_71",
                                        {{1, now - 3600, now + 86400, 0, "running"}}});
  const GameServicesAt pointed(server.Base());
  LaunchEligibleAtHome();
  if (HasFatalFailure()) return;
  std::optional<std::string> me;
  ASSERT_TRUE(WaitFor([&] { return (me = server.LastPlayer()).has_value(); }, 30s)) << Log();
  server.Store().AddScore("velmora", 71, 1, *me, 5, now);
  SeedFakeTeams(server.Store(), "velmora", 72, now, *me);
  ASSERT_TRUE(ClickUntil(kRankingX, kRankingY, [&] { return Has("[Leaderboard Menu State] RunningPeriod"); }, 60s)) << Log();
  std::this_thread::sleep_for(1s);

  ASSERT_TRUE(ClickUntil(kTeamsX, kTeamsY, [&] { return Has("[Team Lists] group shown"); }, 30s)) << Log();
  EXPECT_TRUE(Has("[Team Lists] group teams rows 12, pinned 10")) << Log();
  EXPECT_TRUE(Has("[Team Lists] group members rows 4, pinned 3")) << Log();
  std::this_thread::sleep_for(1500ms);
  Shot("lboard5-1-team-group");

  ASSERT_TRUE(ClickUntil(kTopTabX, kTabY, [&] { return Has("[Team Lists] top teams shown"); }, 30s)) << Log();
  EXPECT_TRUE(Has("[Team Lists] top teams rows 12, pinned 10")) << Log();
  std::this_thread::sleep_for(1500ms);
  Shot("lboard5-2-top-teams");

  ASSERT_TRUE(ClickUntil(kMembersTabX, kTabY, [&] { return Has("[Team Lists] members shown"); }, 30s)) << Log();
  EXPECT_TRUE(Has("[Team Lists] members rows 4, pinned 3")) << Log();
  std::this_thread::sleep_for(1500ms);
  Shot("lboard5-3-team-members");
}

}  // namespace
}  // namespace window_lboard5_test
