#include "engine/io/sqlite_preferences.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/files.h"

namespace engine::io {

namespace fs = std::filesystem;

namespace {

// Stored in the `type` column; the numbers are part of the file format.
enum class StoredType : int { Int = 0, Float = 1, String = 2 };

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS preferences ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL,"
    " value"
    ") WITHOUT ROWID";

IoErrorKind KindOf(int code) {
  switch (code & 0xff) {
    case SQLITE_FULL: return IoErrorKind::NoSpace;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH: return IoErrorKind::AccessDenied;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: return IoErrorKind::InvalidData;
    default: return IoErrorKind::Failed;
  }
}

IoError SqlError(sqlite3* db, int code, const fs::path& file, std::string_view what) {
  std::string message = "preferences '" + file.string() + "': " + std::string(what) + ": ";
  message += db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  return IoError{KindOf(code), std::move(message), 0};
}

struct Statement {
  sqlite3_stmt* stmt = nullptr;
  Statement() = default;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement() { Finalize(); }
  void Finalize() {
    sqlite3_finalize(stmt);
    stmt = nullptr;
  }
};

std::string ColumnText(sqlite3_stmt* stmt, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  if (text == nullptr) return {};
  return std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, column)));
}

/// The rows of a query, each as its columns' text; the code of the first failure otherwise.
int QueryRows(sqlite3* db, const char* sql, std::vector<std::vector<std::string>>& rows) {
  sqlite3_stmt* stmt = nullptr;
  int code = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (code != SQLITE_OK) return code;
  while ((code = sqlite3_step(stmt)) == SQLITE_ROW) {
    std::vector<std::string>& row = rows.emplace_back();
    for (int i = 0; i < sqlite3_column_count(stmt); ++i) row.push_back(ColumnText(stmt, i));
  }
  sqlite3_finalize(stmt);
  return code == SQLITE_DONE ? SQLITE_OK : code;
}

/// Whether the database is a preferences store or still empty; anything else
/// (another program's tables, a table of ours with other columns) is not ours
/// to change.
IoStatus CheckIsStore(sqlite3* db, const fs::path& file) {
  std::vector<std::vector<std::string>> schema;
  int code = QueryRows(db, "SELECT type, name FROM sqlite_schema", schema);
  if (code != SQLITE_OK) return SqlError(db, code, file, "read");
  if (schema.empty()) return {};
  std::vector<std::vector<std::string>> columns;
  if (schema == std::vector<std::vector<std::string>>{{"table", "preferences"}}) {
    code = QueryRows(db, "SELECT name FROM pragma_table_info('preferences')", columns);
    if (code != SQLITE_OK) return SqlError(db, code, file, "read");
    if (columns == std::vector<std::vector<std::string>>{{"key"}, {"type"}, {"value"}}) return {};
  }
  return IoError{IoErrorKind::InvalidData, "preferences '" + file.string() + "': another program's database", 0};
}

/// Whether the store is whole: a file damaged past its schema would open and
/// read in part (or read a key twice), then fail or mix values at the first
/// save that reaches the damage, so every later change would be lost. The
/// full check, not the quick one, which misses keys out of order. The store is
/// small; the check reads it once.
IoStatus CheckIntact(sqlite3* db, const fs::path& file) {
  std::vector<std::vector<std::string>> problems;
  const int code = QueryRows(db, "PRAGMA integrity_check(1)", problems);
  if (code != SQLITE_OK) return SqlError(db, code, file, "check");
  if (problems == std::vector<std::vector<std::string>>{{"ok"}}) return {};
  return IoError{IoErrorKind::InvalidData, "preferences '" + file.string() + "': the database is damaged", 0};
}

/// A read-only look at the file: it takes part in the locking (so a store that
/// another process is writing reads consistently) but can change nothing.
IoStatus CheckFile(const fs::path& file) {
  sqlite3* db = nullptr;
  const int code = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  IoStatus status;
  if (code != SQLITE_OK) {
    status = SqlError(db, code, file, "open");
  } else {
    sqlite3_busy_timeout(db, 1000);
    status = CheckIsStore(db, file);
    if (status) status = CheckIntact(db, file);
  }
  sqlite3_close(db);
  return status;
}

}  // namespace

struct SqlitePreferences::Database {
  sqlite3* db = nullptr;
  Statement upsert, erase, clear, begin, commit, rollback;

  ~Database() {
    // Statements first: a connection with live statements does not close.
    for (Statement* statement : {&upsert, &erase, &clear, &begin, &commit, &rollback}) statement->Finalize();
    sqlite3_close(db);
  }

  int Prepare(Statement& statement, const char* sql) {
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement.stmt, nullptr);
  }

  /// Runs a prepared statement to its end and resets it for the next use.
  int Run(Statement& statement) {
    const int code = sqlite3_step(statement.stmt);
    sqlite3_reset(statement.stmt);
    sqlite3_clear_bindings(statement.stmt);
    return code == SQLITE_ROW ? SQLITE_DONE : code;
  }
};

IoResult<std::shared_ptr<SqlitePreferences>> SqlitePreferences::Open(const fs::path& file) {
  const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  if (!FolderExists(folder)) {
    return IoError{IoErrorKind::FolderNotFound, "preferences '" + file.string() + "': the folder does not exist", 0};
  }
  if (FolderExists(file)) {
    return IoError{IoErrorKind::IsFolder, "preferences '" + file.string() + "': a folder stands there", 0};
  }
  // A file that is there must be ours before anything may change it: another
  // program's database is neither switched to WAL nor given our table.
  const bool existed = FileExists(file);
  if (existed) {
    if (IoStatus ours = CheckFile(file); !ours) return ours.Error();
  }
  auto database = std::make_unique<Database>();
  int code = sqlite3_open_v2(file.c_str(), &database->db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (code != SQLITE_OK) return SqlError(database->db, code, file, "open");
  sqlite3_extended_result_codes(database->db, 1);
  sqlite3_busy_timeout(database->db, 1000);
  // WAL with FULL sync: a commit is durable when it returns, and readers never
  // wait for a writer.
  for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", kSchema}) {
    code = sqlite3_exec(database->db, sql, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return SqlError(database->db, code, file, "prepare the store");
  }
  const std::pair<Statement*, const char*> statements[] = {
      {&database->upsert, "INSERT OR REPLACE INTO preferences (key, type, value) VALUES (?1, ?2, ?3)"},
      {&database->erase, "DELETE FROM preferences WHERE key = ?1"},
      {&database->clear, "DELETE FROM preferences"},
      {&database->begin, "BEGIN IMMEDIATE"},
      {&database->commit, "COMMIT"},
      {&database->rollback, "ROLLBACK"},
  };
  for (const auto& [statement, sql] : statements) {
    code = database->Prepare(*statement, sql);
    if (code != SQLITE_OK) return SqlError(database->db, code, file, "prepare the store");
  }
  std::shared_ptr<SqlitePreferences> prefs(new SqlitePreferences(file, std::move(database)));
  if (IoStatus loaded = prefs->LoadAll(); !loaded) return loaded.Error();
  return prefs;
}

SqlitePreferences::SqlitePreferences(fs::path file, std::unique_ptr<Database> db)
    : file_(std::move(file)), db_(std::move(db)) {}

SqlitePreferences::~SqlitePreferences() {
  if (HasUnsavedChanges()) (void)Save();  // a failure is logged by Save
}

IoStatus SqlitePreferences::LoadAll() {
  Statement select;
  int code = db_->Prepare(select, "SELECT key, type, value FROM preferences");
  if (code != SQLITE_OK) return SqlError(db_->db, code, file_, "read");
  while ((code = sqlite3_step(select.stmt)) == SQLITE_ROW) {
    std::string key = ColumnText(select.stmt, 0);
    const int type = sqlite3_column_int(select.stmt, 1);
    const int valueType = sqlite3_column_type(select.stmt, 2);
    if (type == static_cast<int>(StoredType::Int) && valueType == SQLITE_INTEGER) {
      const sqlite3_int64 value = sqlite3_column_int64(select.stmt, 2);
      if (value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max()) {
        values_.emplace(std::move(key), static_cast<int32_t>(value));
        continue;
      }
    } else if (type == static_cast<int>(StoredType::Float) && (valueType == SQLITE_FLOAT || valueType == SQLITE_NULL)) {
      // SQLite keeps a NaN as NULL.
      const double value = valueType == SQLITE_NULL ? std::nan("") : sqlite3_column_double(select.stmt, 2);
      values_.emplace(std::move(key), static_cast<float>(value));
      continue;
    } else if (type == static_cast<int>(StoredType::String) && valueType == SQLITE_TEXT) {
      values_.emplace(std::move(key), ColumnText(select.stmt, 2));
      continue;
    }
    core::Log::Warning("[PREFERENCES]  skipped the unreadable value of '" + key + "' in " + file_.string());
  }
  if (code != SQLITE_DONE) return SqlError(db_->db, code, file_, "read");
  return {};
}

bool SqlitePreferences::HasUnsavedChanges() const {
  std::lock_guard lock(mutex_);
  return clearAll_ || !pending_.empty();
}

std::optional<PreferenceValue> SqlitePreferences::DoFind(std::string_view key) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

IoStatus SqlitePreferences::DoSet(std::string_view key, PreferenceValue value) {
  std::lock_guard lock(mutex_);
  values_.insert_or_assign(std::string(key), value);
  pending_.insert_or_assign(std::string(key), std::move(value));
  return {};
}

void SqlitePreferences::DoDelete(std::string_view key) {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  pending_.insert_or_assign(std::string(key), std::nullopt);
}

void SqlitePreferences::DoDeleteAll() {
  std::lock_guard lock(mutex_);
  values_.clear();
  pending_.clear();
  clearAll_ = true;
}

IoStatus SqlitePreferences::DoSave() {
  std::lock_guard lock(mutex_);
  if (!clearAll_ && pending_.empty()) return {};
  sqlite3* db = db_->db;
  int code = db_->Run(db_->begin);
  if (code != SQLITE_DONE) return SqlError(db, code, file_, "save");

  auto fail = [&](int failed) -> IoStatus {
    IoError error = SqlError(db, failed, file_, "save");
    db_->Run(db_->rollback);
    return error;
  };
  if (clearAll_ && (code = db_->Run(db_->clear)) != SQLITE_DONE) return fail(code);
  for (const auto& [key, value] : pending_) {
    if (!value) {
      sqlite3_bind_text(db_->erase.stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      code = db_->Run(db_->erase);
    } else {
      sqlite3_stmt* upsert = db_->upsert.stmt;
      sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      if (const auto* i = std::get_if<int32_t>(&*value)) {
        sqlite3_bind_int(upsert, 2, static_cast<int>(StoredType::Int));
        sqlite3_bind_int(upsert, 3, *i);
      } else if (const auto* f = std::get_if<float>(&*value)) {
        sqlite3_bind_int(upsert, 2, static_cast<int>(StoredType::Float));
        sqlite3_bind_double(upsert, 3, static_cast<double>(*f));
      } else {
        const std::string& s = std::get<std::string>(*value);
        sqlite3_bind_int(upsert, 2, static_cast<int>(StoredType::String));
        sqlite3_bind_text(upsert, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
      }
      code = db_->Run(db_->upsert);
    }
    if (code != SQLITE_DONE) return fail(code);
  }
  if ((code = db_->Run(db_->commit)) != SQLITE_DONE) return fail(code);
  pending_.clear();
  clearAll_ = false;
  return {};
}

}  // namespace engine::io
