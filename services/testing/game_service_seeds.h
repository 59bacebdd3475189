#pragma once
/// Fake players in teams, for the tests and for manual play against the
/// loopback server: a running team season, twelve named teams of fake
/// players with their scores in it, and, when a player is named, that
/// player in one of the lower teams so that its row needs pinning.

#include <cstdint>
#include <optional>
#include <string>

#include "services/testing/game_service_store.h"

namespace velmora::services::testing {

struct SeededTeams {
  int32_t seasonId = 0;
  /// The player's team when a player was named: "team-11", eleventh of twelve in the season.
  std::string playerTeamId;
  std::string playerTeamName;
};

/// Adds the team season `seasonId` of `gameId` (running from an hour before `now` for a week) and the teams.
/// The player, when named, scores `playerScore` for the team.
SeededTeams SeedFakeTeams(GameServiceStore& store, const std::string& gameId, int32_t seasonId, int64_t now,
                          const std::optional<std::string>& playerId = std::nullopt, double playerScore = 7);

}  // namespace velmora::services::testing
