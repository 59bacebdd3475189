// The ranking menu's teams panel in the shipped game, against the loopback
// game-service server seeded with teams of fake players: the player's team
// pinned in its group and among the top teams, the player pinned among the
// team's members; a player without a team offered teams to join; a server
// failing or out of reach leaves a notice, never a list half-filled.
#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/root/leaderboard_road_kit.h"
#include "app/root/start_bed.h"
#include "game/home/splash_screen_exposers.h"
#include "meta/profile/profile_welcome_pack.h"
#include "services/facade/client_bundle_service.h"
#include "services/leaderboards/leaderboard_eligibility.h"
#include "services/leaderboards/team_lists_menu.h"
#include "services/testing/game_service_seeds.h"
#include "services/testing/game_service_server.h"

namespace Lettora::Scripts::Runtime::Root {
namespace team_lists_road_test {
namespace {

using leaderboard_road_kit::AtHomePastTheUnlock;
using leaderboard_road_kit::Click;
using leaderboard_road_kit::Now;
using leaderboard_road_kit::PlayerId;

using Leaderboard::Teams::TeamListsPanelController;
using Leaderboard::Teams::TeamListsPanelExposer;
using Leaderboard::Teams::TeamRowModel;
using Leaderboard::Teams::TeamRowsAdapter;
using velmora::services::testing::Failure;
using velmora::services::testing::GameServiceServer;
using velmora::services::testing::SeedFakeTeams;
using velmora::services::testing::StoredSeason;

// A null object counts as not shown. The test covers the parents too, so an active object under a
// hidden root is not shown either.
bool Shown(const engine::scene::GameObject* object) { return object && object->ActiveInHierarchy(); }

/// The ranking menu open, its individual season running so that the menu stays.
struct RankingOpen {
  StartBed& s;
  std::shared_ptr<TeamListsPanelExposer> panel;
  std::shared_ptr<TeamListsPanelController> controller;

  // Expects a bed at home with the leaderboard button within reach. The check is an EXPECT because
  // gtest's fatal assertions cannot be used in a constructor: a menu that does not open is
  // recorded, and the test goes on to its next assertion.
  explicit RankingOpen(StartBed& bed)
      : s(bed),
        panel(bed.Scene()->Resolve<TeamListsPanelExposer>("LeaderboardMenu/Teams")),
        controller(bed.Scene()->Resolve<TeamListsPanelController>()) {
    auto button = s.Scene()->Resolve<Menus::Splash::SplashScreenLeaderboardButtonExposer>("SplashMenu/LeaderboardImage");
    // The exposer gives the button as an interface, so it is cast across to Component to reach its
    // game object and the concrete Button to click. The cast to a reference throws if the object
    // is not a Component.
    Click(*dynamic_cast<engine::scene::Component&>(*button->Button).GetGameObject().GetComponent<engine::scene::Button>());
    EXPECT_TRUE(s.ReachesMenu("LeaderboardMenu")) << s.Report().menu;
  }
  /// Taps the tab (or the menu's Teams button) and waits for its filling to end; false when it did not.
  bool Open(engine::scene::Button* tab) {
    if (!tab) return false;
    Click(*tab);
    // The wait ends on an outcome of either sort, a list or a notice, so true does not mean that a
    // list is shown; callers still look at `shown`.
    return s.bed.RunUntil([&] { return controller->LastOutcome().has_value(); }, 3000, std::chrono::microseconds(3000));
  }
  std::shared_ptr<TeamRowsAdapter> List(const std::string& name) {
    return s.Scene()->Resolve<TeamRowsAdapter>("LeaderboardMenu/Teams/" + name);
  }
  // Empty while the notice is hidden, even if its label still holds an earlier text.
  std::string Notice() const { return Shown(panel->NoticeRoot) ? panel->NoticeText->GetText() : std::string(); }
};

// The times are relative to `now`, so the season is running on whatever day the test is run: it
// began 3600 seconds ago and ends 30 * 86400 = 2592000 seconds, or thirty days, ahead. Its one
// inner entry shares that start and ends a day ahead.
StoredSeason RunningIndividualSeason(int64_t now) {
  return {61, "velmora", 1, "", now - 3600, now + 30 * 86400, 1, "season_61", {{1, now - 3600, now + 86400, 0, "running"}}};
}

// Walks through the group, top and members tabs with a player who belongs to a seeded team,
// checking in each list which row is pinned.
TEST(TeamListsRoad, ThePlayersTeamIsPinnedInItsGroupAndAmongTheTopTeamsAndThePlayerAmongTheMembers) {
  GameServiceServer server;
  const int64_t now = Now();
  server.Store().AddSeason(RunningIndividualSeason(now));
  // Set before the games start and put back after the inner block has destroyed them, so neither
  // game sees the address change while it runs.
  PointGameServicesAt(server.Base());
  {
    StartBed first;
    auto second = AtHomePastTheUnlock(first);
    ASSERT_TRUE(second) << first.Report().menu;
    StartBed& s = *second;
    const std::string me = PlayerId(s);
    ASSERT_FALSE(me.empty());
    // Seeding waits for the player's id, because passing it is what places the player in one of
    // the teams.
    const auto seeded = SeedFakeTeams(server.Store(), "velmora", 62, now, me);
    RankingOpen ranking(s);
    ASSERT_TRUE(ranking.Open(ranking.panel->OpenButton)) << s.Report().menu;
    ASSERT_TRUE(ranking.controller->LastOutcome()->shown) << ranking.controller->LastOutcome()->noticeKey;
    EXPECT_TRUE(Shown(ranking.panel->GroupRoot));
    EXPECT_TRUE(Shown(ranking.panel->GroupTabMark)) << "the tab that shows is marked";
    EXPECT_FALSE(Shown(ranking.panel->TopTabMark));

    auto teams = ranking.List("GroupTeams");
    ASSERT_EQ(teams->StoredModels().size(), 12u);
    // The pinned index counts from 0 and the rank in the row from 1, so index 10 goes with rank 11
    // below.
    EXPECT_EQ(teams->StickyIdx, std::optional<int>(10)) << "the player's team, eleventh";
    EXPECT_EQ(teams->StoredModels()[10], (TeamRowModel{11, seeded.playerTeamId, seeded.playerTeamName, "73"}));
    EXPECT_EQ(teams->StoredModels()[0], (TeamRowModel{1, "team-1", "Owls", "366"}));
    auto members = ranking.List("GroupMembers");
    ASSERT_EQ(members->StoredModels().size(), 4u);
    EXPECT_EQ(members->StickyIdx, std::optional<int>(3));
    EXPECT_EQ(members->StoredModels()[3].Id, me);
    EXPECT_EQ(members->StoredModels()[3].Value, "7");
    // rfind with position 0 can match at the very start alone, so this tests for the prefix
    // "Player".
    EXPECT_EQ(members->StoredModels()[3].DisplayName.rfind("Player", 0), 0u) << "the player's own name";
    EXPECT_NE(members->StoredModels()[0].DisplayName.find(' '), std::string::npos) << "a fake player's name";

    // Changing tab has to swap both the list's root and the mark, so the old ones are checked as
    // hidden along with the new ones as shown.
    ASSERT_TRUE(ranking.Open(ranking.panel->TopTab));
    ASSERT_TRUE(ranking.controller->LastOutcome()->shown) << ranking.controller->LastOutcome()->noticeKey;
    EXPECT_TRUE(Shown(ranking.panel->TopRoot));
    EXPECT_FALSE(Shown(ranking.panel->GroupRoot));
    EXPECT_TRUE(Shown(ranking.panel->TopTabMark));
    EXPECT_FALSE(Shown(ranking.panel->GroupTabMark));
    auto top = ranking.List("TopTeams");
    ASSERT_EQ(top->StoredModels().size(), 12u);
    EXPECT_EQ(top->StickyIdx, std::optional<int>(10));
    EXPECT_EQ(top->StoredModels()[10].DisplayName, seeded.playerTeamName);

    ASSERT_TRUE(ranking.Open(ranking.panel->MembersTab));
    ASSERT_TRUE(ranking.controller->LastOutcome()->shown) << ranking.controller->LastOutcome()->noticeKey;
    auto team = ranking.List("Members");
    ASSERT_EQ(team->StoredModels().size(), 4u);
    // By level, then by arrival: the player came last among the level-30 members.
    EXPECT_EQ(team->StickyIdx, std::optional<int>(3));
    EXPECT_EQ(team->StoredModels()[3].Value, "Level 30");
    EXPECT_EQ(team->StoredModels()[0].Value, "Level 40");

    Click(*ranking.panel->CloseButton);
    // Checked with no wait in between: the click itself has to hide the panel.
    EXPECT_FALSE(Shown(ranking.panel->Root));
  }
  PointGameServicesAt(kNoGameServices);
}

// The teams are seeded without a player id, so the player belongs to none of them. The same three
// tabs then give an offer, a plain ranking and a notice.
TEST(TeamListsRoad, APlayerWithoutATeamIsOfferedTeamsToJoinAndToldTheyHaveNoMembers) {
  GameServiceServer server;
  const int64_t now = Now();
  server.Store().AddSeason(RunningIndividualSeason(now));
  SeedFakeTeams(server.Store(), "velmora", 62, now);
  PointGameServicesAt(server.Base());
  {
    StartBed first;
    auto second = AtHomePastTheUnlock(first);
    ASSERT_TRUE(second) << first.Report().menu;
    StartBed& s = *second;
    RankingOpen ranking(s);
    ASSERT_TRUE(ranking.Open(ranking.panel->OpenButton));
    ASSERT_TRUE(ranking.controller->LastOutcome()->shown) << ranking.controller->LastOutcome()->noticeKey;
    // The rows fill the same list as a group would, so the outcome's detail is what tells the
    // offer from a real group.
    EXPECT_EQ(ranking.controller->LastOutcome()->detail, "teams to join");
    auto teams = ranking.List("GroupTeams");
    ASSERT_EQ(teams->StoredModels().size(), 12u);
    EXPECT_EQ(teams->StickyIdx, std::nullopt);
    EXPECT_EQ(teams->StoredModels()[0].Value, "3/50") << "a team to join shows how full it is";

    ASSERT_TRUE(ranking.Open(ranking.panel->TopTab));
    EXPECT_TRUE(ranking.controller->LastOutcome()->shown) << "the top teams need no team";
    EXPECT_EQ(ranking.List("TopTeams")->StickyIdx, std::nullopt);

    // Open succeeds although no list comes: being told there is no team is a finished outcome as
    // well.
    ASSERT_TRUE(ranking.Open(ranking.panel->MembersTab));
    EXPECT_FALSE(ranking.controller->LastOutcome()->shown);
    EXPECT_EQ(ranking.controller->LastOutcome()->noticeKey, Leaderboard::Teams::kTeamsNoTeamKey);
    EXPECT_EQ(ranking.Notice(), "You are not in a team yet.");
    EXPECT_FALSE(Shown(ranking.panel->MembersRoot));
    EXPECT_TRUE(Shown(ranking.panel->MembersTabMark)) << "a tab whose notice shows is still the one chosen";
    EXPECT_FALSE(Shown(ranking.panel->TopTabMark));
  }
  PointGameServicesAt(kNoGameServices);
}

// One case of the table below: the failure to play, the request path it applies to and the tab
// that sends that request. The tab is a function because the table is built before the game and
// its panel exist.
struct ServerFault {
  const char* name;
  Failure failure;
  const char* path;
  /// The tab that meets the fault.
  std::function<engine::scene::Button*(TeamListsPanelExposer&)> tab;
};

// Each case breaks one path, opens its tab and expects the notice, then heals the server and opens
// the same tab again to see the list return. Healing at the end of each round keeps one fault from
// reaching the next.
TEST(TeamListsRoad, AFailingServerLeavesTheCannotBeReachedNoticeAndAHealedOneTheList) {
  GameServiceServer server;
  const int64_t now = Now();
  server.Store().AddSeason(RunningIndividualSeason(now));
  PointGameServicesAt(server.Base());
  const std::vector<ServerFault> faults = {
      {"group answers 500", Failure::Status500, "/TeamLeaderboard/GetCurrentGroup",
       [](TeamListsPanelExposer& p) { return p.GroupTab; }},
      {"top teams answer 503", Failure::Status503, "/TeamLeaderboard/GetTopLeaderboard",
       [](TeamListsPanelExposer& p) { return p.TopTab; }},
      {"members torn", Failure::TornBody, "/Team/GetCurrentTeamMembers", [](TeamListsPanelExposer& p) { return p.MembersTab; }},
      {"group refused", Failure::ErrorStatus, "/TeamLeaderboard/GetCurrentGroup",
       [](TeamListsPanelExposer& p) { return p.GroupTab; }},
  };
  {
    StartBed first;
    auto second = AtHomePastTheUnlock(first);
    ASSERT_TRUE(second) << first.Report().menu;
    StartBed& s = *second;
    const std::string me = PlayerId(s);
    ASSERT_FALSE(me.empty());
    SeedFakeTeams(server.Store(), "velmora", 62, now, me);
    RankingOpen ranking(s);
    // The panel is first filled from a healthy server, so the faults below strike a panel that has
    // already shown a list.
    ASSERT_TRUE(ranking.Open(ranking.panel->OpenButton));
    ASSERT_TRUE(ranking.controller->LastOutcome()->shown);
    for (const ServerFault& fault : faults) {
      SCOPED_TRACE(fault.name);
      server.Fail(fault.failure, fault.path);
      ASSERT_TRUE(ranking.Open(fault.tab(*ranking.panel)));
      EXPECT_FALSE(ranking.controller->LastOutcome()->shown);
      // The 500, the 503, the torn body and the error status must all end in the same notice; the
      // player is not told them apart.
      EXPECT_EQ(ranking.controller->LastOutcome()->noticeKey, Leaderboard::Teams::kTeamsUnavailableKey);
      EXPECT_EQ(ranking.Notice(), "The teams cannot be reached right now. Try again later.");
      server.Heal();
      ASSERT_TRUE(ranking.Open(fault.tab(*ranking.panel)));
      EXPECT_TRUE(ranking.controller->LastOutcome()->shown) << ranking.controller->LastOutcome()->noticeKey;
      EXPECT_FALSE(Shown(ranking.panel->NoticeRoot));
    }
  }
  PointGameServicesAt(kNoGameServices);
}

// With no server at all, the three ways into the lists must each finish with the notice's key
// instead of leaving the wait to run out.
TEST(TeamListsRoad, OfflineThePanelSaysTheTeamsCannotBeReached) {
  PointGameServicesAt(kNoGameServices);
  StartBed first;
  auto second = AtHomePastTheUnlock(first);
  ASSERT_TRUE(second) << first.Report().menu;
  StartBed& s = *second;
  RankingOpen ranking(s);
  for (auto* tab : {ranking.panel->OpenButton, ranking.panel->TopTab, ranking.panel->MembersTab}) {
    ASSERT_TRUE(ranking.Open(tab));
    EXPECT_EQ(ranking.controller->LastOutcome()->noticeKey, Leaderboard::Teams::kTeamsUnavailableKey);
  }
  // The panel is still open here, as its close button was not used; one step back must be enough
  // to reach home.
  s.Back();
  ASSERT_TRUE(s.AtHome()) << s.Report().menu;
}

}  // namespace
}  // namespace team_lists_road_test
}  // namespace Lettora::Scripts::Runtime::Root
