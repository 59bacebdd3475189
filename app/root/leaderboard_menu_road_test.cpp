// The leaderboard menu in the shipped game, against the loopback game-service
// server seeded with other players: a player past the unlock, who has
// scored this week, opens Ranking from the home screen and finds their group
// with their row marked, whose tap opens the profile; with no server the menu says the ranking cannot be reached, and
// the player leaves it for the home screen.
#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>

#include "app/root/leaderboard_road_kit.h"
#include "app/root/start_bed.h"
#include "game/home/splash_screen_exposers.h"
#include "meta/profile/profile_welcome_pack.h"
#include "services/facade/client_bundle_service.h"
#include "services/leaderboards/leaderboard_eligibility.h"
#include "services/leaderboards/leaderboard_menu_view.h"
#include "services/testing/game_service_server.h"

namespace Lettora::Scripts::Runtime::Root {
namespace leaderboard_menu_road_test {
namespace {

using leaderboard_road_kit::AtHomePastTheUnlock;
using leaderboard_road_kit::Click;
using leaderboard_road_kit::Now;
using leaderboard_road_kit::PlayerId;

using velmora::services::testing::GameServiceServer;
using velmora::services::testing::StoredSeason;

// Presses the home screen's ranking button through its exposer. The exposed Button is cast to
// Component to reach its GameObject, and the scene Button on that object is the one clicked; the
// cast throws std::bad_cast if the exposed button is not a Component.
void PressRanking(StartBed& s) {
  auto button = s.Scene()->Resolve<Menus::Splash::SplashScreenLeaderboardButtonExposer>("SplashMenu/LeaderboardImage");
  Click(*dynamic_cast<engine::scene::Component&>(*button->Button).GetGameObject().GetComponent<engine::scene::Button>());
}

// A missing object counts as not shown, and so does an object under an inactive parent, since the
// whole hierarchy has to be active.
bool Shown(const engine::scene::GameObject* object) { return object && object->ActiveInHierarchy(); }

// Three scores in one group, 40, 3 and 1, put the player second, so the list can be checked for
// order, marking and length.
TEST(LeaderboardMenuRoad, ThePlayerFindsTheirGroupWithTheirRowMarkedAndLeavesForHome) {
  GameServiceServer server;
  const int64_t now = Now();
  // The season began an hour ago and ends in 30 days; its period 2 began at the same moment and
  // ends in one day, so the present falls inside both.
  server.Store().AddSeason(StoredSeason{21, "velmora", 1, "", now - 3600, now + 30 * 86400, 1, "season_21",
                                        {{2, now - 3600, now + 86400, 0, "running"}}});
  server.Store().AddScore("velmora", 21, 2, "ana", 40, now);
  server.Store().AddScore("velmora", 21, 2, "bo", 1, now);
  // The address is set before the first StartBed exists, so both launches use this server. The
  // inner scope then ends both launches before the address is reset and the server goes away.
  PointGameServicesAt(server.Base());
  {
    StartBed first;
    auto second = AtHomePastTheUnlock(first);
    ASSERT_TRUE(second) << first.Report().menu;
    StartBed& s = *second;
    // The player's three stars of this week, among the others'.
    const std::string me = PlayerId(s);
    ASSERT_FALSE(me.empty());
    // The score is stored only now because the player's id is not known until the login has
    // answered.
    server.Store().AddScore("velmora", 21, 2, me, 3, now);
    PressRanking(s);
    ASSERT_TRUE(s.ReachesMenu("LeaderboardMenu")) << s.Report().menu;
    auto menu = s.Scene()->Resolve<Leaderboard::LeaderboardMenuExposer>("LeaderboardMenu");
    ASSERT_TRUE(s.bed.RunUntil([&] { return Shown(menu->ActivePeriodRoot); }, 3000, std::chrono::microseconds(3000)));
    // Three stored scores fill rows 0 to 2, so row 3 stays hidden.
    ASSERT_TRUE(Shown(menu->Rows[2].Root));
    EXPECT_FALSE(Shown(menu->Rows[3].Root));
    EXPECT_EQ(menu->Rows[0].ScoreText->GetText(), "40");
    EXPECT_EQ(menu->Rows[1].ScoreText->GetText(), "3") << "the level's three stars";
    EXPECT_TRUE(Shown(menu->Rows[1].Highlight));
    EXPECT_FALSE(Shown(menu->Rows[0].Highlight));
    EXPECT_EQ(menu->Rows[1].RankText->GetText(), "2");
    // A find from the right limited to position 0 tests for a prefix: the server knows this player
    // as ana, yet the row shows a default name starting with Player.
    EXPECT_EQ(menu->Rows[0].NameText->GetText().rfind("Player", 0), 0u) << menu->Rows[0].NameText->GetText();
    EXPECT_FALSE(Shown(menu->PinnedRow.Root)) << "the player's row is in sight";
    EXPECT_TRUE(Shown(menu->RemainingTimeRoot));
    EXPECT_NE(menu->LeaderboardPeriodEndText->GetText().find("Ends in"), std::string::npos)
        << menu->LeaderboardPeriodEndText->GetText();

    Click(*menu->LeaderboardMenuQuitButton);
    ASSERT_TRUE(s.AtHome()) << s.Report().menu;
  }
  PointGameServicesAt(kNoGameServices);
}

// Two scores suffice here: ana's 40 takes row 0 and the player's 3 takes row 1, giving one row of
// another player and one of their own to tap.
TEST(LeaderboardMenuRoad, OnlyThePlayersOwnRowOpensTheProfile) {
  GameServiceServer server;
  const int64_t now = Now();
  server.Store().AddSeason(StoredSeason{21, "velmora", 1, "", now - 3600, now + 30 * 86400, 1, "season_21",
                                        {{2, now - 3600, now + 86400, 0, "running"}}});
  server.Store().AddScore("velmora", 21, 2, "ana", 40, now);
  PointGameServicesAt(server.Base());
  {
    StartBed first;
    auto second = AtHomePastTheUnlock(first);
    ASSERT_TRUE(second) << first.Report().menu;
    StartBed& s = *second;
    const std::string me = PlayerId(s);
    ASSERT_FALSE(me.empty());
    server.Store().AddScore("velmora", 21, 2, me, 3, now);
    PressRanking(s);
    ASSERT_TRUE(s.ReachesMenu("LeaderboardMenu")) << s.Report().menu;
    auto menu = s.Scene()->Resolve<Leaderboard::LeaderboardMenuExposer>("LeaderboardMenu");
    ASSERT_TRUE(s.bed.RunUntil([&] { return Shown(menu->ActivePeriodRoot); }, 3000, std::chrono::microseconds(3000)));
    ASSERT_TRUE(Shown(menu->Rows[1].Highlight)) << "the player's row";
    // Both rows carry a button, so the difference checked below lies in what the tap does, not in
    // whether a row can be tapped.
    ASSERT_TRUE(menu->Rows[0].Button && menu->Rows[1].Button);
    s.bed.RunFrames(10);
    Click(*menu->Rows[0].Button);
    // These frames give a wrongly started transition time to appear in the report; checked
    // straight after the click, its absence would prove little.
    s.bed.RunFrames(60);
    EXPECT_EQ(s.Report().menu.find("To ProfileMenu"), std::string::npos) << "another player's row opens nothing";
    Click(*menu->Rows[1].Button);
    ASSERT_TRUE(s.ReachesMenu("ProfileMenu")) << s.Report().menu;
  }
  PointGameServicesAt(kNoGameServices);
}

TEST(LeaderboardMenuRoad, OfflineTheMenuSaysTheRankingCannotBeReachedAndTheGamePlaysOn) {
  // No server object is created in this test, so both launches run with the game services out of
  // reach from the start.
  PointGameServicesAt(kNoGameServices);
  StartBed first;
  auto second = AtHomePastTheUnlock(first);
  ASSERT_TRUE(second) << first.Report().menu;
  StartBed& s = *second;
  PressRanking(s);
  ASSERT_TRUE(s.ReachesMenu("LeaderboardMenu")) << s.Report().menu;
  auto menu = s.Scene()->Resolve<Leaderboard::LeaderboardMenuExposer>("LeaderboardMenu");
  // Waiting for the notice gives the next check its meaning, since the ranking would also be
  // hidden before the menu has decided what to show.
  ASSERT_TRUE(s.bed.RunUntil([&] { return Shown(menu->UnavailableRoot); }, 3000, std::chrono::microseconds(3000)));
  EXPECT_FALSE(Shown(menu->ActivePeriodRoot));
  s.Back();
  ASSERT_TRUE(s.AtHome()) << s.Report().menu;
  s.Tap("SplashMenu/PlayButton");
  EXPECT_TRUE(s.LevelReady(1)) << s.Report().menu << " the level left unfinished at the first launch";
}

}  // namespace
}  // namespace leaderboard_menu_road_test
}  // namespace Lettora::Scripts::Runtime::Root
