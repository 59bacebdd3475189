#pragma once
/// The state of the loopback game-service server: players and their tokens,
/// seasons with their periods, scores, profiles and teams, kept in one SQLite
/// database. Every statement is prepared with bound parameters. Thread-safe:
/// the user and leaderboard listeners share one store.

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace velmora::services::testing {

struct StoredPeriod {
  int64_t id = 0;
  int64_t start = 0;  ///< epoch seconds, UTC
  int64_t end = 0;
  int32_t rewardId = 0;
  std::string localizationKey;
};

struct StoredSeason {
  int32_t id = 0;
  std::string gameId;
  int32_t leaderboardType = 1;
  std::string filter;
  int64_t start = 0;
  int64_t end = 0;
  int32_t leaderboardConfigId = 0;
  std::string localizationKey;
  std::vector<StoredPeriod> periods;
};

struct StoredUser {
  std::string userId;
  std::string name;
  std::string picture;
  bool badBehaviour = false;
};

struct StoredScore {
  std::string userId;
  double score = 0;
  int64_t lastPlayed = 0;
};

struct StoredTeam {
  std::string id;
  std::string ownerId;
  std::string name;
  std::string description;
  std::string logo;
  int32_t language = 2;
};

class GameServiceStore {
 public:
  /// `path` ":memory:" keeps everything in memory.
  explicit GameServiceStore(const std::string& path = ":memory:");
  ~GameServiceStore();
  GameServiceStore(const GameServiceStore&) = delete;
  GameServiceStore& operator=(const GameServiceStore&) = delete;

  /// The user id of a game user (made on first login) and a fresh token for it.
  std::pair<std::string, std::string> Login(const std::string& gameId, const std::string& loginKey);
  /// The user id a live token belongs to.
  std::optional<std::string> UserOfToken(const std::string& token);
  void RevokeToken(const std::string& token);
  void RevokeAllTokens();

  std::optional<StoredUser> User(const std::string& userId);
  /// A player made without a login, as the fake players of a seeded server are.
  void AddUser(const StoredUser& user);
  void SetUserName(const std::string& userId, const std::string& name);
  void SetUserPicture(const std::string& userId, const std::string& picture);

  void AddSeason(const StoredSeason& season);
  /// Ends every season with its periods, as when none is running.
  void RemoveAllSeasons();
  std::vector<StoredSeason> Seasons(const std::string& gameId, int32_t leaderboardType);
  std::optional<StoredSeason> Season(int32_t seasonId);

  /// Adds to the player's score in the season's running period; the new total.
  double AddScore(const std::string& gameId, int32_t seasonId, int64_t periodId, const std::string& userId,
                  double score, int64_t now);
  std::vector<StoredScore> Scores(int32_t seasonId, int64_t periodId);
  /// How many score posts were taken, over all players and seasons.
  int64_t ScorePostCount();
  bool MarkResultDisplayed(int32_t seasonId, int64_t periodId, const std::string& userId);
  bool ResultDisplayed(int32_t seasonId, int64_t periodId, const std::string& userId);

  void AddTeam(const StoredTeam& team, const std::vector<std::pair<std::string, int64_t>>& membersWithLevel);
  std::optional<StoredTeam> Team(const std::string& teamId);
  std::optional<std::string> TeamOfUser(const std::string& userId);
  std::vector<std::pair<std::string, int64_t>> TeamMembers(const std::string& teamId);
  std::vector<StoredTeam> TeamsNamed(const std::string& namePart);
  double AddTeamScore(const std::string& teamId, int32_t seasonId, const std::string& userId, double score);
  /// The teams that scored in the season with their totals, best first (ties by id).
  std::vector<std::pair<std::string, double>> TeamScores(int32_t seasonId);
  /// A member's score for the team in the season; 0 when none.
  double TeamMemberScore(const std::string& teamId, int32_t seasonId, const std::string& userId);
  /// Every team with its total over all seasons, best first (ties by id); teams without a score at 0.
  std::vector<std::pair<std::string, double>> TopTeams();

 private:
  void Exec(const char* sql);
  sqlite3* db_ = nullptr;
  std::recursive_mutex mutex_;
  int64_t nextToken_ = 1;
};

}  // namespace velmora::services::testing
