// The leaderboard menu in the shipped game, against the loopback game-service
// server seeded with other players: a player past the unlock wins a level,
// opens Ranking from the home screen and finds their group with their row
// marked; with no server the menu says the ranking cannot be reached, and
// the player leaves it for the home screen.
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "app/root/start_bed.h"
#include "game/home/splash_screen_exposers.h"
#include "services/leaderboards/leaderboard_menu_view.h"
#include "services/testing/game_service_server.h"

namespace Lettora::Scripts::Runtime::Root {
namespace leaderboard_menu_road_test {
namespace {

using velmora::services::testing::GameServiceServer;
using velmora::services::testing::StoredSeason;

int64_t Now() { return static_cast<int64_t>(std::time(nullptr)); }

/// From a laid-out first level: the level won past the unlock, on to level 2, then home by the back key.
void WinThenComeHome(StartBed& s) {
  s.WinFirstLevelPastTheUnlock();
  ASSERT_TRUE(s.ReachesMenu("InGameMenu")) << s.Report().menu;
  ASSERT_TRUE(s.LevelReady(2)) << s.Report().menu;
  auto& board = s.Board();
  while (board.Play().mustShowEmbeddedTutorial && board.Level().currentGridWords.size() > 1 &&
         s.Player().MakeValidMoves(1) == 1) {
  }
  s.bed.RunFrames(60);
  s.Back();
  ASSERT_TRUE(s.AtHome()) << s.Report().menu;
}

void Click(engine::scene::Button& button) {
  engine::scene::PointerEventData data;
  button.OnPointerClick(data);
}

void PressRanking(StartBed& s) {
  auto button = s.Scene()->Resolve<Menus::Splash::SplashScreenLeaderboardButtonExposer>("SplashMenu/LeaderboardImage");
  Click(*dynamic_cast<engine::scene::Component&>(*button->Button).GetGameObject().GetComponent<engine::scene::Button>());
}

bool Shown(const engine::scene::GameObject* object) { return object && object->ActiveInHierarchy(); }

TEST(LeaderboardMenuRoad, ThePlayerFindsTheirGroupWithTheirRowMarkedAndLeavesForHome) {
  GameServiceServer server;
  const int64_t now = Now();
  server.Store().AddSeason(StoredSeason{21, "velmora", 1, "", now - 3600, now + 30 * 86400, 1, "season_21",
                                        {{2, now - 3600, now + 86400, 0, "running"}}});
  server.Store().AddScore("velmora", 21, 2, "ana", 40, now);
  server.Store().AddScore("velmora", 21, 2, "bo", 1, now);
  PointGameServicesAt(server.Base());
  {
    StartBed s;
    ASSERT_TRUE(s.FirstLevelReady()) << s.Report().menu;
    WinThenComeHome(s);
    PressRanking(s);
    ASSERT_TRUE(s.ReachesMenu("LeaderboardMenu")) << s.Report().menu;
    auto menu = s.Scene()->Resolve<Leaderboard::LeaderboardMenuExposer>("LeaderboardMenu");
    ASSERT_TRUE(s.bed.RunUntil([&] { return Shown(menu->ActivePeriodRoot); }, 3000, std::chrono::microseconds(3000)));
    ASSERT_TRUE(Shown(menu->Rows[2].Root));
    EXPECT_FALSE(Shown(menu->Rows[3].Root));
    EXPECT_EQ(menu->Rows[0].ScoreText->GetText(), "40");
    EXPECT_EQ(menu->Rows[1].ScoreText->GetText(), "3") << "the level's three stars";
    EXPECT_TRUE(Shown(menu->Rows[1].Highlight));
    EXPECT_FALSE(Shown(menu->Rows[0].Highlight));
    EXPECT_EQ(menu->Rows[1].RankText->GetText(), "2");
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

TEST(LeaderboardMenuRoad, OfflineTheMenuSaysTheRankingCannotBeReachedAndTheGamePlaysOn) {
  PointGameServicesAt(kNoGameServices);
  StartBed s;
  ASSERT_TRUE(s.FirstLevelReady()) << s.Report().menu;
  WinThenComeHome(s);
  PressRanking(s);
  ASSERT_TRUE(s.ReachesMenu("LeaderboardMenu")) << s.Report().menu;
  auto menu = s.Scene()->Resolve<Leaderboard::LeaderboardMenuExposer>("LeaderboardMenu");
  ASSERT_TRUE(s.bed.RunUntil([&] { return Shown(menu->UnavailableRoot); }, 3000, std::chrono::microseconds(3000)));
  EXPECT_FALSE(Shown(menu->ActivePeriodRoot));
  s.Back();
  ASSERT_TRUE(s.AtHome()) << s.Report().menu;
  s.Tap("SplashMenu/PlayButton");
  EXPECT_TRUE(s.LevelReady(2)) << s.Report().menu;
}

}  // namespace
}  // namespace leaderboard_menu_road_test
}  // namespace Lettora::Scripts::Runtime::Root
