/*
 * Keeps users, login tokens, seasons, scores and teams in a SQLite database behind one connection.
 * Opening the store creates missing tables, so a database file from an earlier run carries on with
 * its rows. Each operation locks the shared mutex, then prepares, binds and steps short-lived
 * statements and copies rows into plain structs, so no caller holds a SQLite object. Score posts
 * add to stored totals, while rankings are sorted by SQL when read. A failed prepare or step
 * throws std::runtime_error, whereas a missing user, season or team comes back as an empty
 * optional.
 */
#include "services/testing/game_service_store.h"

#include <sqlite3.h>

#include <random>
#include <stdexcept>
#include <utility>

namespace velmora::services::testing {
namespace {

/// One prepared statement; parameters are bound, never pasted into the text.
class Statement {
 public:
  // Compiles only the first statement of the text, so SQL with several statements goes through
  // Exec. When this throws the destructor doesn't run, but nothing leaks because a failed prepare
  // leaves stmt_ null.
  Statement(sqlite3* db, const char* sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) {
      throw std::runtime_error(std::string("game-service store: ") + sqlite3_errmsg(db));
    }
  }
  // Statements must be finalized before the connection closes, because sqlite3_close refuses while
  // one is open.
  ~Statement() { sqlite3_finalize(stmt_); }
  // A copy would finalize the same handle twice.
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // SQLITE_TRANSIENT makes SQLite copy the bytes at once, so a temporary string may be gone before
  // Step. Parameter indexes start at 1, while the column indexes of Text, Int and Real start at 0.
  Statement& Bind(int index, const std::string& text) {
    sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
  }
  Statement& Bind(int index, int64_t value) {
    sqlite3_bind_int64(stmt_, index, value);
    return *this;
  }
  // Without this overload an int32_t argument would convert equally well to int64_t and double,
  // and the call would be ambiguous.
  Statement& Bind(int index, int32_t value) { return Bind(index, static_cast<int64_t>(value)); }
  Statement& Bind(int index, double value) {
    sqlite3_bind_double(stmt_, index, value);
    return *this;
  }
  /// True while a row is there.
  bool Step() {
    // A plain write runs completely in its first step and returns false, so false means finished
    // and not failed. Errors, including a lock that outlasts the busy time-out, throw.
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw std::runtime_error(std::string("game-service store: ") + sqlite3_errmsg(db_));
  }
  std::string Text(int column) const {
    // A NULL column gives a null pointer, which becomes an empty string. The text is fetched
    // before its byte count, so the count belongs to the UTF-8 form.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
  }
  int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
  double Real(int column) const { return sqlite3_column_double(stmt_, column); }

 private:
  // Borrowed from the store, and used after construction only to read the error message.
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

// Runs on every open and leaves existing tables as they are, so a column added here does not reach
// an older database file. The keys carry rules the methods rely on: one account per game and login
// key, one team per user, and period ids that are unique only within their season.
const char* const kSchema = R"(
CREATE TABLE IF NOT EXISTS users (uid TEXT PRIMARY KEY, gid TEXT, login_key TEXT, name TEXT DEFAULT '',
  picture TEXT DEFAULT '', bb INTEGER DEFAULT 0, UNIQUE (gid, login_key));
CREATE TABLE IF NOT EXISTS tokens (token TEXT PRIMARY KEY, uid TEXT, revoked INTEGER DEFAULT 0);
CREATE TABLE IF NOT EXISTS seasons (id INTEGER PRIMARY KEY, gid TEXT, lt INTEGER, filter TEXT, st INTEGER,
  et INTEGER, lcid INTEGER, lk TEXT);
CREATE TABLE IF NOT EXISTS periods (id INTEGER, sid INTEGER, st INTEGER, et INTEGER, rid INTEGER, lk TEXT,
  PRIMARY KEY (sid, id));
CREATE TABLE IF NOT EXISTS scores (gid TEXT, sid INTEGER, pid INTEGER, uid TEXT, s REAL, lp INTEGER,
  PRIMARY KEY (sid, pid, uid));
CREATE TABLE IF NOT EXISTS score_posts (n INTEGER);
CREATE TABLE IF NOT EXISTS displayed (sid INTEGER, pid INTEGER, uid TEXT, PRIMARY KEY (sid, pid, uid));
CREATE TABLE IF NOT EXISTS teams (id TEXT PRIMARY KEY, oid TEXT, n TEXT, d TEXT, l TEXT, lg INTEGER);
CREATE TABLE IF NOT EXISTS members (tid TEXT, uid TEXT PRIMARY KEY, level INTEGER, adt INTEGER);
CREATE TABLE IF NOT EXISTS team_scores (tid TEXT, sid INTEGER, uid TEXT, s REAL, PRIMARY KEY (tid, sid, uid));
)";

// Gives two characters per byte, so 8 bytes make 16 characters; the byte 0xa7 becomes "a7". Each
// thread has its own engine, so calls share no state.
std::string RandomHex(int bytes) {
  static thread_local std::mt19937_64 engine{std::random_device{}()};
  static const char* const digits = "0123456789abcdef";
  std::string text;
  for (int i = 0; i < bytes; ++i) {
    const auto byte = static_cast<unsigned>(engine() & 0xff);
    text += digits[byte >> 4];
    text += digits[byte & 0xf];
  }
  return text;
}

}  // namespace

GameServiceStore::GameServiceStore(const std::string& path) {
  if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) {
    // A failed open usually still returns a handle that holds the message. The message is copied
    // before the close, and the close happens here because a throwing constructor skips the
    // destructor.
    const std::string error = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    throw std::runtime_error("game-service store: " + error);
  }
  // Waits up to two seconds for a lock held by another connection instead of failing at once.
  sqlite3_busy_timeout(db_, 2000);
  Exec(kSchema);
  // The counter table holds a single row, added only when the table is empty. The count therefore
  // survives reopening, and the update in AddScore has a row to change.
  Exec("INSERT INTO score_posts SELECT 0 WHERE NOT EXISTS (SELECT 1 FROM score_posts)");
}

GameServiceStore::~GameServiceStore() { sqlite3_close(db_); }

// Accepts several statements separated by semicolons but binds nothing, so pass it fixed text
// only. It takes no lock itself; the methods that call it already hold the mutex.
void GameServiceStore::Exec(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    // SQLite allocated the message, so it is copied and freed before the throw.
    const std::string text = error ? error : "unknown";
    sqlite3_free(error);
    throw std::runtime_error("game-service store: " + text);
  }
}

// Finds the account for this game and login key or creates it, then issues a new token either way.
// Earlier tokens of the user stay valid until they are revoked.
std::pair<std::string, std::string> GameServiceStore::Login(const std::string& gameId, const std::string& loginKey) {
  std::lock_guard lock(mutex_);
  std::string userId;
  {
    Statement find(db_, "SELECT uid FROM users WHERE gid = ?1 AND login_key = ?2");
    find.Bind(1, gameId).Bind(2, loginKey);
    if (find.Step()) userId = find.Text(0);
  }
  if (userId.empty()) {
    userId = "u-" + RandomHex(8);
    Statement insert(db_, "INSERT INTO users (uid, gid, login_key, name) VALUES (?1, ?2, ?3, ?4)");
    // The substring skips the "u-" prefix, so "u-3fa91c..." is named "Player 3fa9".
    insert.Bind(1, userId).Bind(2, gameId).Bind(3, loginKey).Bind(4, "Player " + userId.substr(2, 4)).Step();
  }
  // The counter tells apart the tokens of one store object, and the random part tells them apart
  // from those of other runs. A repeated token would violate the primary key and throw.
  std::string token = "t" + std::to_string(nextToken_++) + "-" + RandomHex(16);
  Statement insert(db_, "INSERT INTO tokens (token, uid) VALUES (?1, ?2)");
  insert.Bind(1, token).Bind(2, userId).Step();
  return {userId, token};
}

// A revoked token and one that was never issued both give nullopt, so a caller can't tell them
// apart.
std::optional<std::string> GameServiceStore::UserOfToken(const std::string& token) {
  std::lock_guard lock(mutex_);
  Statement find(db_, "SELECT uid FROM tokens WHERE token = ?1 AND revoked = 0");
  find.Bind(1, token);
  if (!find.Step()) return std::nullopt;
  return find.Text(0);
}

void GameServiceStore::RevokeToken(const std::string& token) {
  std::lock_guard lock(mutex_);
  Statement(db_, "UPDATE tokens SET revoked = 1 WHERE token = ?1").Bind(1, token).Step();
}

// Affects only tokens that exist now; the next Login inserts one with revoked at its default of 0.
void GameServiceStore::RevokeAllTokens() {
  std::lock_guard lock(mutex_);
  Exec("UPDATE tokens SET revoked = 1");
}

std::optional<StoredUser> GameServiceStore::User(const std::string& userId) {
  std::lock_guard lock(mutex_);
  Statement find(db_, "SELECT uid, name, picture, bb FROM users WHERE uid = ?1");
  find.Bind(1, userId);
  if (!find.Step()) return std::nullopt;
  return StoredUser{find.Text(0), find.Text(1), find.Text(2), find.Int(3) != 0};
}

// Stores the user id as login key under an empty game id, which keeps the pair unique per user. An
// existing row with that id is replaced whole, so a user created by Login loses its game and key,
// and the next Login with that key creates another account.
void GameServiceStore::AddUser(const StoredUser& user) {
  std::lock_guard lock(mutex_);
  Statement(db_, "INSERT OR REPLACE INTO users (uid, gid, login_key, name, picture, bb) VALUES (?1, '', ?1, ?2, ?3, ?4)")
      .Bind(1, user.userId)
      .Bind(2, user.name)
      .Bind(3, user.picture)
      .Bind(4, static_cast<int64_t>(user.badBehaviour ? 1 : 0))
      .Step();
}

void GameServiceStore::SetUserName(const std::string& userId, const std::string& name) {
  std::lock_guard lock(mutex_);
  Statement(db_, "UPDATE users SET name = ?1 WHERE uid = ?2").Bind(1, name).Bind(2, userId).Step();
}

void GameServiceStore::SetUserPicture(const std::string& userId, const std::string& picture) {
  std::lock_guard lock(mutex_);
  Statement(db_, "UPDATE users SET picture = ?1 WHERE uid = ?2").Bind(1, picture).Bind(2, userId).Step();
}

// Scores, displayed marks and team scores stay, still keyed by season id. A season added later
// under the same id picks them up again.
void GameServiceStore::RemoveAllSeasons() {
  std::lock_guard lock(mutex_);
  Exec("DELETE FROM periods; DELETE FROM seasons;");
}

void GameServiceStore::AddSeason(const StoredSeason& season) {
  std::lock_guard lock(mutex_);
  Statement(db_, "INSERT OR REPLACE INTO seasons (id, gid, lt, filter, st, et, lcid, lk) VALUES (?1,?2,?3,?4,?5,?6,?7,?8)")
      .Bind(1, season.id)
      .Bind(2, season.gameId)
      .Bind(3, season.leaderboardType)
      .Bind(4, season.filter)
      .Bind(5, season.start)
      .Bind(6, season.end)
      .Bind(7, season.leaderboardConfigId)
      .Bind(8, season.localizationKey)
      .Step();
  // Periods are replaced one by one on season and period id, so stored periods that this list
  // leaves out remain.
  for (const StoredPeriod& period : season.periods) {
    Statement(db_, "INSERT OR REPLACE INTO periods (id, sid, st, et, rid, lk) VALUES (?1,?2,?3,?4,?5,?6)")
        .Bind(1, period.id)
        .Bind(2, season.id)
        .Bind(3, period.start)
        .Bind(4, period.end)
        .Bind(5, period.rewardId)
        .Bind(6, period.localizationKey)
        .Step();
  }
}

namespace {
// Reads by position, so the column order must match the SELECT in Season. The periods are left for
// the caller to fill.
StoredSeason ReadSeasonRow(const Statement& row) {
  StoredSeason season;
  season.id = static_cast<int32_t>(row.Int(0));
  season.gameId = row.Text(1);
  season.leaderboardType = static_cast<int32_t>(row.Int(2));
  season.filter = row.Text(3);
  season.start = row.Int(4);
  season.end = row.Int(5);
  season.leaderboardConfigId = static_cast<int32_t>(row.Int(6));
  season.localizationKey = row.Text(7);
  return season;
}
}  // namespace

std::vector<StoredSeason> GameServiceStore::Seasons(const std::string& gameId, int32_t leaderboardType) {
  std::lock_guard lock(mutex_);
  std::vector<int32_t> ids;
  {
    Statement find(db_, "SELECT id FROM seasons WHERE gid = ?1 AND lt = ?2 ORDER BY id");
    find.Bind(1, gameId).Bind(2, leaderboardType);
    while (find.Step()) ids.push_back(static_cast<int32_t>(find.Int(0)));
  }
  std::vector<StoredSeason> seasons;
  for (const int32_t id : ids) seasons.push_back(*Season(id));
  return seasons;
}

std::optional<StoredSeason> GameServiceStore::Season(int32_t seasonId) {
  std::lock_guard lock(mutex_);
  Statement find(db_, "SELECT id, gid, lt, filter, st, et, lcid, lk FROM seasons WHERE id = ?1");
  find.Bind(1, seasonId);
  if (!find.Step()) return std::nullopt;
  StoredSeason season = ReadSeasonRow(find);
  // Periods are ordered by start time, not by id.
  Statement periods(db_, "SELECT id, st, et, rid, lk FROM periods WHERE sid = ?1 ORDER BY st");
  periods.Bind(1, seasonId);
  while (periods.Step()) {
    season.periods.push_back({periods.Int(0), periods.Int(1), periods.Int(2), static_cast<int32_t>(periods.Int(3)),
                              periods.Text(4)});
  }
  return season;
}

// Adds to the player's total for the period and returns the new total: posting 3 and then 5
// returns 3 and then 8. The time of the latest post replaces the earlier one. Neither the season
// nor the period is checked to exist.
double GameServiceStore::AddScore(const std::string& gameId, int32_t seasonId, int64_t periodId,
                                  const std::string& userId, double score, int64_t now) {
  std::lock_guard lock(mutex_);
  Statement(db_,
            "INSERT INTO scores (gid, sid, pid, uid, s, lp) VALUES (?1,?2,?3,?4,?5,?6) "
            "ON CONFLICT (sid, pid, uid) DO UPDATE SET s = s + excluded.s, lp = excluded.lp")
      .Bind(1, gameId)
      .Bind(2, seasonId)
      .Bind(3, periodId)
      .Bind(4, userId)
      .Bind(5, score)
      .Bind(6, now)
      .Step();
  // Counts posts, not points, so two posts by one player raise it by two.
  Exec("UPDATE score_posts SET n = n + 1");
  Statement total(db_, "SELECT s FROM scores WHERE sid = ?1 AND pid = ?2 AND uid = ?3");
  total.Bind(1, seasonId).Bind(2, periodId).Bind(3, userId);
  return total.Step() ? total.Real(0) : 0;
}

std::vector<StoredScore> GameServiceStore::Scores(int32_t seasonId, int64_t periodId) {
  std::lock_guard lock(mutex_);
  // On equal scores the later poster comes first: 8 points posted at time 200 rank above 8 points
  // posted at 100.
  Statement find(db_, "SELECT uid, s, lp FROM scores WHERE sid = ?1 AND pid = ?2 ORDER BY s DESC, lp DESC");
  find.Bind(1, seasonId).Bind(2, periodId);
  std::vector<StoredScore> scores;
  while (find.Step()) scores.push_back({find.Text(0), find.Real(1), find.Int(2)});
  return scores;
}

int64_t GameServiceStore::ScorePostCount() {
  std::lock_guard lock(mutex_);
  Statement count(db_, "SELECT n FROM score_posts");
  return count.Step() ? count.Int(0) : 0;
}

// Returns true only for the call that first records the mark; a repeat is ignored by the insert
// and returns false.
bool GameServiceStore::MarkResultDisplayed(int32_t seasonId, int64_t periodId, const std::string& userId) {
  std::lock_guard lock(mutex_);
  Statement mark(db_, "INSERT OR IGNORE INTO displayed (sid, pid, uid) VALUES (?1, ?2, ?3)");
  mark.Bind(1, seasonId).Bind(2, periodId).Bind(3, userId).Step();
  // The change count belongs to the connection's latest write, so it must be read while the lock
  // is still held.
  return sqlite3_changes(db_) > 0;
}

bool GameServiceStore::ResultDisplayed(int32_t seasonId, int64_t periodId, const std::string& userId) {
  std::lock_guard lock(mutex_);
  Statement find(db_, "SELECT 1 FROM displayed WHERE sid = ?1 AND pid = ?2 AND uid = ?3");
  find.Bind(1, seasonId).Bind(2, periodId).Bind(3, userId);
  return find.Step();
}

// A user belongs to one team at a time, so listing someone from another team moves them here.
// Members already stored for this team but absent from the list stay in it.
void GameServiceStore::AddTeam(const StoredTeam& team,
                               const std::vector<std::pair<std::string, int64_t>>& membersWithLevel) {
  std::lock_guard lock(mutex_);
  Statement(db_, "INSERT OR REPLACE INTO teams (id, oid, n, d, l, lg) VALUES (?1,?2,?3,?4,?5,?6)")
      .Bind(1, team.id)
      .Bind(2, team.ownerId)
      .Bind(3, team.name)
      .Bind(4, team.description)
      .Bind(5, team.logo)
      .Bind(6, team.language)
      .Step();
  // Numbers members 1000, 1001, 1002 and so on, which lets TeamMembers return them in list order.
  // Each call starts again at 1000.
  int64_t arrival = 1000;
  for (const auto& [userId, level] : membersWithLevel) {
    Statement(db_, "INSERT OR REPLACE INTO members (tid, uid, level, adt) VALUES (?1,?2,?3,?4)")
        .Bind(1, team.id)
        .Bind(2, userId)
        .Bind(3, level)
        .Bind(4, arrival++)
        .Step();
  }
}

namespace {
// Team and TeamsNamed both depend on this column order.
StoredTeam ReadTeamRow(const Statement& row) {
  return StoredTeam{row.Text(0), row.Text(1), row.Text(2), row.Text(3), row.Text(4), static_cast<int32_t>(row.Int(5))};
}
}  // namespace

std::optional<StoredTeam> GameServiceStore::Team(const std::string& teamId) {
  std::lock_guard lock(mutex_);
  Statement find(db_, "SELECT id, oid, n, d, l, lg FROM teams WHERE id = ?1");
  find.Bind(1, teamId);
  if (!find.Step()) return std::nullopt;
  return ReadTeamRow(find);
}

std::optional<std::string> GameServiceStore::TeamOfUser(const std::string& userId) {
  std::lock_guard lock(mutex_);
  Statement find(db_, "SELECT tid FROM members WHERE uid = ?1");
  find.Bind(1, userId);
  if (!find.Step()) return std::nullopt;
  return find.Text(0);
}

std::vector<std::pair<std::string, int64_t>> GameServiceStore::TeamMembers(const std::string& teamId) {
  std::lock_guard lock(mutex_);
  Statement find(db_, "SELECT uid, level FROM members WHERE tid = ?1 ORDER BY adt");
  find.Bind(1, teamId);
  std::vector<std::pair<std::string, int64_t>> members;
  while (find.Step()) members.emplace_back(find.Text(0), find.Int(1));
  return members;
}

std::vector<StoredTeam> GameServiceStore::TeamsNamed(const std::string& namePart) {
  std::lock_guard lock(mutex_);
  // instr() rather than LIKE, so a searched name's % and _ stay plain text.
  Statement find(db_, "SELECT id, oid, n, d, l, lg FROM teams WHERE instr(n, ?1) > 0 ORDER BY n");
  // The match may start anywhere in the name and is case-sensitive.
  find.Bind(1, namePart);
  std::vector<StoredTeam> teams;
  while (find.Step()) teams.push_back(ReadTeamRow(find));
  return teams;
}

// Adds to the member's own row but returns the whole team's season total: if one member has 10 and
// another posts 5, the result is 15. The post counter of AddScore is not touched.
double GameServiceStore::AddTeamScore(const std::string& teamId, int32_t seasonId, const std::string& userId,
                                      double score) {
  std::lock_guard lock(mutex_);
  Statement(db_,
            "INSERT INTO team_scores (tid, sid, uid, s) VALUES (?1,?2,?3,?4) "
            "ON CONFLICT (tid, sid, uid) DO UPDATE SET s = s + excluded.s")
      .Bind(1, teamId)
      .Bind(2, seasonId)
      .Bind(3, userId)
      .Bind(4, score)
      .Step();
  Statement total(db_, "SELECT SUM(s) FROM team_scores WHERE tid = ?1 AND sid = ?2");
  total.Bind(1, teamId).Bind(2, seasonId);
  return total.Step() ? total.Real(0) : 0;
}

std::vector<std::pair<std::string, double>> GameServiceStore::TeamScores(int32_t seasonId) {
  std::lock_guard lock(mutex_);
  // Only teams with a score row in this season appear, and the team id settles ties so the order
  // is stable. Points stay with the team they were posted for, even after the player moves to
  // another.
  Statement find(db_, "SELECT tid, SUM(s) AS total FROM team_scores WHERE sid = ?1 GROUP BY tid ORDER BY total DESC, tid");
  find.Bind(1, seasonId);
  std::vector<std::pair<std::string, double>> teams;
  while (find.Step()) teams.emplace_back(find.Text(0), find.Real(1));
  return teams;
}

double GameServiceStore::TeamMemberScore(const std::string& teamId, int32_t seasonId, const std::string& userId) {
  std::lock_guard lock(mutex_);
  Statement find(db_, "SELECT s FROM team_scores WHERE tid = ?1 AND sid = ?2 AND uid = ?3");
  find.Bind(1, teamId).Bind(2, seasonId).Bind(3, userId);
  // A member who has never posted gives 0, the same as one whose total is zero.
  return find.Step() ? find.Real(0) : 0;
}

std::vector<std::pair<std::string, double>> GameServiceStore::TopTeams() {
  std::lock_guard lock(mutex_);
  // Sums over all seasons, so 10 in one and 5 in another rank as 15. The left join keeps teams
  // without any score, and COALESCE turns their NULL sum into 0, so unlike TeamScores they are
  // listed too.
  Statement find(db_,
                 "SELECT teams.id, COALESCE(SUM(team_scores.s), 0) AS total FROM teams "
                 "LEFT JOIN team_scores ON team_scores.tid = teams.id GROUP BY teams.id ORDER BY total DESC, teams.id");
  std::vector<std::pair<std::string, double>> teams;
  while (find.Step()) teams.emplace_back(find.Text(0), find.Real(1));
  return teams;
}

}  // namespace velmora::services::testing
