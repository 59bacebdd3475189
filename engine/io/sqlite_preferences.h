#pragma once
/// Preferences stored in one SQLite table in the persistent data folder.
///
/// Every value lives in memory from Open on, so reads never touch the disk;
/// Set changes memory and marks the key; Save writes the marked keys in one
/// transaction (WAL journal, synchronous FULL), so once Save returns success the
/// change survives a crash. Destroying the store saves what is pending, as a
/// clean exit of the program does. All SQL uses bound parameters.

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "engine/io/preferences.h"

namespace engine::io {

class SqlitePreferences final : public IPreferences {
 public:
  /// The file name the program uses inside its persistent data folder.
  static constexpr std::string_view kFileName = "preferences.sqlite";

  /// Opens the store at `file`, creating it when missing. The folder must
  /// exist (FolderNotFound); an existing file that is neither an empty
  /// database nor an intact preferences store (not a database, other tables,
  /// other columns, a page that does not read) is InvalidData and is left untouched.
  static IoResult<std::shared_ptr<SqlitePreferences>> Open(const std::filesystem::path& file);

  ~SqlitePreferences() override;
  SqlitePreferences(const SqlitePreferences&) = delete;
  SqlitePreferences& operator=(const SqlitePreferences&) = delete;

  const std::filesystem::path& File() const { return file_; }
  /// True when some change is not saved yet.
  bool HasUnsavedChanges() const;

 protected:
  std::optional<PreferenceValue> DoFind(std::string_view key) const override;
  IoStatus DoSet(std::string_view key, PreferenceValue value) override;
  void DoDelete(std::string_view key) override;
  void DoDeleteAll() override;
  IoStatus DoSave() override;

 private:
  struct Database;
  SqlitePreferences(std::filesystem::path file, std::unique_ptr<Database> db);
  IoStatus LoadAll();

  std::filesystem::path file_;
  std::unique_ptr<Database> db_;
  mutable std::mutex mutex_;
  std::map<std::string, PreferenceValue, std::less<>> values_;
  // Keys changed since the last successful Save; nullopt marks a deletion.
  std::map<std::string, std::optional<PreferenceValue>, std::less<>> pending_;
  bool clearAll_ = false;
};

}  // namespace engine::io
