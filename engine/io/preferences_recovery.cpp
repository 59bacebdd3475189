#include "engine/io/preferences_recovery.h"

#include <string>
#include <system_error>

#include "engine/core/log.h"
#include "engine/io/memory_preferences.h"
#include "engine/io/sqlite_preferences.h"

namespace engine::io {

namespace fs = std::filesystem;

namespace {

bool Stands(const fs::path& path) {
  std::error_code error;
  return fs::symlink_status(path, error).type() != fs::file_type::not_found && !error;
}

fs::path WithSuffix(fs::path path, const char* suffix) {
  path += suffix;
  return path;
}

/// Moves the file and its journal files aside; false when the file itself stays.
bool MoveAside(const fs::path& file, const fs::path& backup) {
  std::error_code error;
  fs::rename(file, backup, error);
  if (error) return false;
  // A journal left beside the fresh store would belong to the damaged one.
  for (const char* journal : {"-wal", "-shm", "-journal"}) {
    const fs::path from = WithSuffix(file, journal);
    if (!Stands(from)) continue;
    fs::rename(from, WithSuffix(backup, journal), error);
    if (error) fs::remove_all(from, error);
  }
  return true;
}

}  // namespace

fs::path FreeBackupPath(const fs::path& file) {
  fs::path backup = WithSuffix(file, ".bak");
  for (int n = 1; Stands(backup); ++n) backup = WithSuffix(file, ("." + std::to_string(n) + ".bak").c_str());
  return backup;
}

OpenedPreferences OpenPreferences(const fs::path& file) {
  auto opened = SqlitePreferences::Open(file);
  if (opened) return {opened.Value(), PreferencesFallback::None, {}};
  IoError reason = opened.Error();
  // Only a file that is there and not a store is moved: a store that is busy
  // or cannot be written is another matter, and is never put aside.
  const bool damaged = reason.kind == IoErrorKind::InvalidData || reason.kind == IoErrorKind::IsFolder;
  if (damaged) {
    const fs::path backup = FreeBackupPath(file);
    if (MoveAside(file, backup)) {
      auto fresh = SqlitePreferences::Open(file);
      if (fresh) {
        core::Log::Error("[PREFERENCES]  " + reason.message + "; kept as \"" + backup.filename().string() +
                         "\", the game starts with fresh preferences");
        return {fresh.Value(), PreferencesFallback::FreshStore, backup};
      }
      reason = fresh.Error();
    }
  }
  core::Log::Error("[PREFERENCES]  " + reason.message +
                   "; the preferences live in memory for this run and nothing will be kept");
  return {std::make_shared<MemoryPreferences>(), PreferencesFallback::InMemory, {}};
}

}  // namespace engine::io
