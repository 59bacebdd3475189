/*
 * Fills a store with one season, twelve teams of three fake players and their scores, the same for
 * the same arguments. Users are added before the team that lists them, and the team before its
 * scores. A named player joins one fixed team as an extra member, and that team is reported back.
 */
#include "services/testing/game_service_seeds.h"

#include <array>
#include <utility>
#include <vector>

namespace velmora::services::testing {
namespace {

constexpr std::array<const char*, 12> kTeamNames = {"Owls",   "Larks", "Herons", "Finches", "Swifts", "Kestrels",
                                                    "Robins", "Terns", "Ravens", "Egrets",  "Wrens",  "Plovers"};
constexpr std::array<const char*, 8> kFirstNames = {"Ana", "Bo", "Cleo", "Dario", "Elin", "Farid", "Greta", "Hugo"};
constexpr std::array<const char*, 6> kLastNames = {"Reyes", "Lund", "Moreau", "Costa", "Weber", "Rossi"};
constexpr int kMembersPerTeam = 3;
// Counted from zero, so this is "team-11".
constexpr size_t kPlayerTeam = 10;  // the eleventh

}  // namespace

SeededTeams SeedFakeTeams(GameServiceStore& store, const std::string& gameId, int32_t seasonId, int64_t now,
                          const std::optional<std::string>& playerId, double playerScore) {
  // The season lasts four weeks but its only period one; both began an hour before now, so they
  // are already running.
  constexpr int64_t kWeek = 7 * 24 * 3600;
  store.AddSeason(StoredSeason{seasonId, gameId, 2, "", now - 3600, now + 4 * kWeek, 1, "team_season",
                               {{1, now - 3600, now + kWeek, 0, "team_period"}}});
  SeededTeams seeded{seasonId, {}, {}};
  // Counts on across the teams to vary the names: persons 0 and 1 are Ana and Bo Reyes, person 2
  // is Cleo Lund. Full names repeat after 24 persons, the ids do not.
  int person = 0;
  for (size_t t = 0; t < kTeamNames.size(); ++t) {
    const std::string teamId = "team-" + std::to_string(t + 1);
    std::vector<std::pair<std::string, int64_t>> members;
    for (int m = 0; m < kMembersPerTeam; ++m, ++person) {
      const std::string userId = "fake-" + std::to_string(t + 1) + "-" + std::to_string(m + 1);
      store.AddUser({userId,
                     std::string(kFirstNames[static_cast<size_t>(person) % kFirstNames.size()]) + " " +
                         kLastNames[static_cast<size_t>(person / 2) % kLastNames.size()],
                     "",
                     false});
      members.emplace_back(userId, 40 - m * 5);
    }
    const bool players = playerId && t == kPlayerTeam;
    if (players) members.emplace_back(*playerId, 30);
    store.AddTeam({teamId, members.front().first, kTeamNames[t], "", "logo-" + std::to_string(t + 1), 2}, members);
    // Scores fall by team, so the order of the season is the order of the table.
    for (int m = 0; m < kMembersPerTeam; ++m) {
      // The first team's members get 123, 122 and 121, those of the eleventh 23, 22 and 21. That
      // is 66, or 73 with the player's default 7, between the tenth team's 96 and the twelfth's
      // 36.
      store.AddTeamScore(teamId, seasonId, members[static_cast<size_t>(m)].first,
                         static_cast<double>(10 * (kTeamNames.size() - t) + 3 - m));
    }
    if (players) {
      store.AddTeamScore(teamId, seasonId, *playerId, playerScore);
      seeded.playerTeamId = teamId;
      seeded.playerTeamName = kTeamNames[t];
    }
  }
  return seeded;
}

}  // namespace velmora::services::testing
