// The shipped game pointed at a running game-service server by its settings:
// a won level's stars reach the server, and the game reads the player's rank
// back, while the level loop never waits on the network.
#include <gtest/gtest.h>

#include <ctime>

#include "app/root/start_bed.h"
#include "services/testing/game_service_server.h"

namespace Lettora::Scripts::Runtime::Root {
namespace {

using velmora::services::testing::GameServiceServer;
using velmora::services::testing::StoredSeason;

/// Season 11 of the game, its second period running.
StoredSeason GameRunningSeason() {
  const int64_t now = static_cast<int64_t>(std::time(nullptr));
  return {11, "velmora", 1, "", now - 3600, now + 30 * 86400, 1, "season_11",
          {{1, now - 7200, now - 3600, 0, "finished"}, {2, now - 3600, now + 86400, 0, "running"}}};
}

TEST(GameServices, AWonLevelsStarsReachTheServerAndTheRankIsReadBack) {
  GameServiceServer server;
  server.Store().AddSeason(GameRunningSeason());
  PointGameServicesAt(server.Base());
  {
    StartBed s;
    ASSERT_TRUE(s.FirstLevelReady()) << s.Report().menu;
    const auto posted = s.WinFirstLevelPastTheUnlock();
    ASSERT_EQ(posted.size(), 1u);
    ASSERT_TRUE(posted[0].Result.IsOk()) << static_cast<int>(posted[0].Result.UnsafeGetErr());
    const auto rank = posted[0].Result.UnsafeUnwrap().NewRank;
    ASSERT_TRUE(rank.HasValue()) << "the rank came back within the race";
    EXPECT_EQ(rank.Value(), 1);
    const auto scores = server.Store().Scores(11, 2);
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_EQ(scores[0].score, 3) << "the level's three stars";
  }
  PointGameServicesAt(kNoGameServices);
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Root
