/*
 * Tests the preferences stores from the shared contract up to recovery from a damaged file. The
 * contract tests run against both the memory and the SQLite store, through the public interface
 * alone. The SQLite tests then close, reopen or copy the database files to see what really reached
 * the disk, and the recovery tests put broken files in its place and check the fallback, the kept
 * file and the log. The last tests use the memory store's switches to make sets and saves fail.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string_view>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/fwd.h"
#include "engine/io/memory_preferences.h"
#include "engine/io/preferences_recovery.h"
#include "engine/io/sqlite_preferences.h"
#include "engine/testing/test_bed.h"

namespace engine::io {
namespace {

namespace fs = std::filesystem;

// ---- what every store does ------------------------------------------------

struct StoreFactory {
  // Ends up in the test names, so it must be unique and made of letters, digits or underscores.
  const char* name;
  // Opens a new store; the folder is for stores that keep files, and the memory store ignores it.
  std::function<std::shared_ptr<IPreferences>(const fs::path& folder)> make;
};

// GoogleTest finds this by its name and prints the store's name in messages; without it the
// parameter would show as raw bytes.
void PrintTo(const StoreFactory& factory, std::ostream* out) { *out << factory.name; }

// Each TEST_P on this fixture runs once per StoreFactory, with its own folder and store, so no
// test sees another's keys.
class PreferencesContract : public ::testing::TestWithParam<StoreFactory> {
 protected:
  void SetUp() override { prefs_ = GetParam().make(dir_.Path()); }
  // Declared before prefs_ so that the store is destroyed, and its files closed, before the folder
  // object goes.
  engine::testing::TempDir dir_;
  std::shared_ptr<IPreferences> prefs_;
};

TEST_P(PreferencesContract, MissingKeysGiveTheDefault) {
  EXPECT_EQ(prefs_->GetInt("none"), 0);
  EXPECT_EQ(prefs_->GetInt("none", 7), 7);
  EXPECT_EQ(prefs_->GetFloat("none", 1.5f), 1.5f);
  EXPECT_EQ(prefs_->GetString("none", "fallback"), "fallback");
  EXPECT_EQ(prefs_->GetString("none"), "");
  EXPECT_FALSE(prefs_->HasKey("none"));
}

TEST_P(PreferencesContract, AKeyHoldsOneTypeAndOtherTypesReadAsTheDefault) {
  ASSERT_TRUE(prefs_->SetInt("i", 42));
  ASSERT_TRUE(prefs_->SetFloat("f", 0.25f));
  ASSERT_TRUE(prefs_->SetString("s", "12"));
  // One row per key, with what each getter must return. The values -1, -1.0f and "d" are the
  // defaults passed below, so they mark a read of the wrong type: "s" holds the text "12", yet
  // GetInt gives -1 and not 12.
  struct Read {
    const char* key;
    int32_t asInt;
    float asFloat;
    std::string asString;
  };
  for (const Read& r : {Read{"i", 42, -1.0f, "d"}, Read{"f", -1, 0.25f, "d"}, Read{"s", -1, -1.0f, "12"}}) {
    EXPECT_EQ(prefs_->GetInt(r.key, -1), r.asInt) << r.key;
    EXPECT_EQ(prefs_->GetFloat(r.key, -1.0f), r.asFloat) << r.key;
    EXPECT_EQ(prefs_->GetString(r.key, "d"), r.asString) << r.key;
    EXPECT_TRUE(prefs_->HasKey(r.key)) << r.key;
  }
  // Setting text on an int key changes its type, so the old 42 must no longer be readable as an
  // int.
  ASSERT_TRUE(prefs_->SetString("i", "now text"));
  EXPECT_EQ(prefs_->GetInt("i", -1), -1);
  EXPECT_EQ(prefs_->GetString("i"), "now text");
}

TEST_P(PreferencesContract, DeletesAreVisibleAtOnce) {
  ASSERT_TRUE(prefs_->SetInt("a", 1));
  ASSERT_TRUE(prefs_->SetInt("b", 2));
  prefs_->DeleteKey("a");
  // Deleting a key that was never set must do no harm.
  prefs_->DeleteKey("never there");
  EXPECT_FALSE(prefs_->HasKey("a"));
  EXPECT_EQ(prefs_->GetInt("b"), 2);
  prefs_->DeleteAll();
  EXPECT_FALSE(prefs_->HasKey("b"));
  // A set that follows DeleteAll must survive it, even in a store that holds the wipe back until
  // the save.
  ASSERT_TRUE(prefs_->SetInt("b", 3));
  EXPECT_EQ(prefs_->GetInt("b"), 3);
  EXPECT_TRUE(prefs_->Save());
}

TEST_P(PreferencesContract, ExtremeValuesRoundTrip) {
  static constexpr char kText[] = "quote ' \" ; -- \0 nul and \xC3\xA9";
  // The text has a nul in the middle, so its length is given: sizeof less one drops only the
  // closing nul, while a string built from kText alone would stop at the inner one.
  const std::string text(kText, sizeof kText - 1);
  ASSERT_TRUE(prefs_->SetInt("min", std::numeric_limits<int32_t>::min()));
  ASSERT_TRUE(prefs_->SetInt("max", std::numeric_limits<int32_t>::max()));
  ASSERT_TRUE(prefs_->SetFloat("inf", std::numeric_limits<float>::infinity()));
  ASSERT_TRUE(prefs_->SetFloat("nan", std::numeric_limits<float>::quiet_NaN()));
  ASSERT_TRUE(prefs_->SetFloat("tiny", 1.17549435e-38f));
  ASSERT_TRUE(prefs_->SetString("text", text));
  // The empty key is an ordinary key, not a refusal or a wildcard.
  ASSERT_TRUE(prefs_->SetString("", "empty key"));
  ASSERT_TRUE(prefs_->Save());
  EXPECT_EQ(prefs_->GetInt("min"), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(prefs_->GetInt("max"), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(prefs_->GetFloat("inf"), std::numeric_limits<float>::infinity());
  // NaN is unequal to itself, so EXPECT_EQ could not pass here.
  EXPECT_TRUE(std::isnan(prefs_->GetFloat("nan")));
  EXPECT_EQ(prefs_->GetFloat("tiny"), 1.17549435e-38f);
  EXPECT_EQ(prefs_->GetString("text"), text);
  EXPECT_EQ(prefs_->GetString(""), "empty key");
}

// Throws on failure because GoogleTest's ASSERT macros need a function returning void; the
// exception thrown in SetUp fails the test with the store's own message.
std::shared_ptr<IPreferences> OpenSqlite(const fs::path& folder) {
  auto prefs = SqlitePreferences::Open(folder / SqlitePreferences::kFileName);
  if (!prefs) throw std::runtime_error(prefs.Error().message);
  return prefs.Value();
}

// The last argument names each run after its store, as in
// Stores/PreferencesContract.ExtremeValuesRoundTrip/Sqlite.
INSTANTIATE_TEST_SUITE_P(
    Stores, PreferencesContract,
    ::testing::Values(StoreFactory{"Memory", [](const fs::path&) { return std::make_shared<MemoryPreferences>(); }},
                      StoreFactory{"Sqlite", OpenSqlite}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the SQLite store -----------------------------------------------------

class SqlitePreferencesTest : public ::testing::Test {
 protected:
  fs::path File() const { return dir_.Path() / SqlitePreferences::kFileName; }
  // A refused open makes Value() throw std::logic_error, which fails the test at once. Each call
  // opens a separate store on the same file.
  std::shared_ptr<SqlitePreferences> Open() const { return SqlitePreferences::Open(File()).Value(); }
  /// What a crash would leave: the database files copied while the store is still open.
  std::shared_ptr<SqlitePreferences> OpenCrashImage() const {
    // The copy gets its own folder, so opening it cannot touch the files of the store that is
    // still running.
    const fs::path image = dir_.Path() / "crash";
    fs::create_directories(image);
    // In write-ahead mode SQLite may still hold committed changes in the -wal file alone, so the
    // main file by itself could lack a saved value. The -shm file is only an index that SQLite
    // rebuilds from the log.
    for (const char* suffix : {"", "-wal"}) {
      const fs::path from = File().string() + suffix;
      if (fs::exists(from)) fs::copy_file(from, image / from.filename(), fs::copy_options::overwrite_existing);
    }
    return SqlitePreferences::Open(image / SqlitePreferences::kFileName).Value();
  }
  engine::testing::TempDir dir_;
};

TEST_F(SqlitePreferencesTest, ASavedWriteSurvivesACrashAndAnUnsavedOneDoesNot) {
  auto prefs = Open();
  ASSERT_TRUE(prefs->SetInt("currency_1", 250));
  ASSERT_TRUE(prefs->SetString("CurrentLang", "fr_FR"));
  ASSERT_TRUE(prefs->Save());
  // Nothing is saved from here on: readers of the live store see 300 and no language, while the
  // disk must still hold 250 and fr_FR.
  ASSERT_TRUE(prefs->SetInt("currency_1", 300));
  prefs->DeleteKey("CurrentLang");
  EXPECT_EQ(prefs->GetInt("currency_1"), 300) << "readers see unsaved writes at once";
  EXPECT_TRUE(prefs->HasUnsavedChanges());

  // Taken while prefs is still open, because closing the store would save the pending changes and
  // hide the difference.
  auto crashed = OpenCrashImage();
  EXPECT_EQ(crashed->GetInt("currency_1"), 250);
  EXPECT_EQ(crashed->GetString("CurrentLang"), "fr_FR");
}

TEST_F(SqlitePreferencesTest, ReopeningReadsWhatWasSavedIncludingDeletes) {
  {
    // The inner block closes this store before the file is opened again, so the checks below read
    // from the disk and not from its memory.
    auto prefs = Open();
    ASSERT_TRUE(prefs->SetInt("a", 1));
    ASSERT_TRUE(prefs->SetFloat("b", 2.5f));
    ASSERT_TRUE(prefs->SetString("c", "three"));
    ASSERT_TRUE(prefs->Save());
    prefs->DeleteKey("a");
    ASSERT_TRUE(prefs->Save());
  }
  auto prefs = Open();
  EXPECT_FALSE(prefs->HasKey("a"));
  EXPECT_EQ(prefs->GetFloat("b"), 2.5f);
  EXPECT_EQ(prefs->GetString("c"), "three");
  // The wipe and the later set go into one save, and their order counts: written the other way
  // round, "d" would be gone as well.
  prefs->DeleteAll();
  ASSERT_TRUE(prefs->SetInt("d", 4));
  ASSERT_TRUE(prefs->Save());
  // The image shows that Save itself wrote the changes, since this store has not been closed yet.
  auto again = OpenCrashImage();
  EXPECT_FALSE(again->HasKey("b"));
  EXPECT_FALSE(again->HasKey("c"));
  EXPECT_EQ(again->GetInt("d"), 4);
}

TEST_F(SqlitePreferencesTest, ClosingTheStoreSavesWhatIsPending) {
  // The temporary store is destroyed at the end of this statement. Save is not called, so the 5
  // found below can only have been written by the closing.
  Open()->SetInt("counter", 5);
  EXPECT_EQ(Open()->GetInt("counter"), 5);
}

TEST_F(SqlitePreferencesTest, KeysThatLookLikeSqlAreJustKeys) {
  // Pasted into a statement's text, this key would end the string literal and drop the table.
  // Finding "other" after the reopening shows that it was only ever treated as data.
  const std::string key = "x'); DROP TABLE preferences; --";
  {
    auto prefs = Open();
    ASSERT_TRUE(prefs->SetString(key, "v"));
    ASSERT_TRUE(prefs->SetInt("other", 1));
    ASSERT_TRUE(prefs->Save());
    prefs->DeleteKey(key);
    ASSERT_TRUE(prefs->Save());
  }
  auto prefs = Open();
  EXPECT_FALSE(prefs->HasKey(key));
  EXPECT_EQ(prefs->GetInt("other"), 1);
}

TEST_F(SqlitePreferencesTest, OpenRefusesWhatIsNotAStore) {
  // The folder "missing" is never created, and Open must report that instead of making it.
  EXPECT_EQ(SqlitePreferences::Open(dir_.Path() / "missing" / SqlitePreferences::kFileName).Error().kind, IoErrorKind::FolderNotFound);
  fs::create_directories(File());
  EXPECT_EQ(SqlitePreferences::Open(File()).Error().kind, IoErrorKind::IsFolder);
  // Works on the folder standing at this path because it is empty; the path is then free for a
  // real file.
  fs::remove(File());
  ASSERT_TRUE(WriteTextFileAtomically(File(), std::string(4096, 'x')));
  auto garbage = SqlitePreferences::Open(File());
  ASSERT_FALSE(garbage);
  EXPECT_EQ(garbage.Error().kind, IoErrorKind::InvalidData);
  EXPECT_EQ(ReadTextFile(File()).Value(), std::string(4096, 'x')) << "a file we cannot read is left as it was";
}

/// A database made by another program: `sql` run on a new file.
void MakeDatabase(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  // A failing ASSERT in a helper leaves only the helper; the calling test goes on.
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  // Closed here so that the store under test later meets a finished file with no other connection
  // on it.
  sqlite3_close(db);
}

TEST_F(SqlitePreferencesTest, AFileThatIsNotOursIsRefusedUnchanged) {
  // Either `sql` builds the file or, when it is null, `bytes` is written as it stands.
  struct Case {
    const char* what;
    const char* sql;  // nullptr: the bytes below
    std::string_view bytes;
  };
  // The second row has the right table and is still refused because of the extra one; the third
  // has the right name but the wrong columns. In the last row the length 50 counts the nul: 16
  // bytes of header and 34 of text. A view made from the literal alone would end after 15.
  const Case cases[] = {
      {"another program's tables", "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1)",
       {}},
      {"our table beside another", "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL,"
       " value) WITHOUT ROWID; CREATE TABLE extra(x)", {}},
      {"a table of our name with other columns", "CREATE TABLE preferences(name TEXT, data BLOB)", {}},
      {"a database header over garbage", nullptr,
       std::string_view("SQLite format 3\0 and then nothing a database holds", 50)},
  };
  for (const Case& c : cases) {
    // Removing a file that is not there is no error, so the first round passes too.
    fs::remove(File());
    if (c.sql != nullptr) {
      MakeDatabase(File(), c.sql);
    } else {
      ASSERT_TRUE(WriteTextFileAtomically(File(), c.bytes));
    }
    // Read before the open, so that even a change of the header by a refused open would show.
    const auto before = ReadWholeFile(File()).Value();
    const auto opened = SqlitePreferences::Open(File());
    ASSERT_FALSE(opened) << c.what;
    EXPECT_EQ(opened.Error().kind, IoErrorKind::InvalidData) << c.what;
    EXPECT_EQ(ReadWholeFile(File()).Value(), before) << c.what << ": the file changed";
    std::vector<std::string> names;
    for (const auto& entry : ListFolder(dir_.Path()).Value()) names.push_back(entry.name);
    // The database must be the only entry: a refused open may leave no journal files behind.
    EXPECT_EQ(names, std::vector<std::string>{std::string(SqlitePreferences::kFileName)}) << c.what;
  }
}

TEST_F(SqlitePreferencesTest, AnEmptyDatabaseBecomesAStore) {
  // A valid database without tables holds nothing that could be lost, so it is taken over and not
  // refused like the files above.
  MakeDatabase(File(), "PRAGMA user_version = 0");
  auto prefs = SqlitePreferences::Open(File());
  ASSERT_TRUE(prefs) << prefs.Error().message;
  ASSERT_TRUE(prefs.Value()->SetInt("a", 1));
  ASSERT_TRUE(prefs.Value()->Save());
  // The first store is still open, so this second one can see the value only because Save wrote
  // it.
  EXPECT_EQ(Open()->GetInt("a"), 1);
}

// ---- opening the game's preferences whatever the file holds -----------------

class OpenPreferencesTest : public SqlitePreferencesTest {
 protected:
  // Gives the bytes as a string so that the cases below can cut, splice and search them.
  static std::string Whole(const fs::path& file) {
    const auto bytes = ReadWholeFile(file).Value();
    return std::string(bytes.begin(), bytes.end());
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : ListFolder(dir_.Path()).Value()) names.push_back(entry.name);
    // Sorted so that the comparisons do not depend on the order of the folder listing.
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(OpenPreferencesTest, ADamagedFileIsKeptAsideAndAFreshStoreStarts) {
  // Filled after the block, once closing the store has written the values; no Save is called here.
  std::string store;
  {
    auto prefs = Open();
    ASSERT_TRUE(prefs->SetInt("currency_1", 250));
    // A value of 5000 characters cannot fit in one 4096-byte page, so the file is sure to have
    // more pages to damage.
    ASSERT_TRUE(prefs->SetString("CurrentLang", std::string(5000, 'f')));
  }
  store = Whole(File());
  // The cuts below count on bytes beyond the first page.
  ASSERT_GT(store.size(), 4096u);
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
  };
  // Makes a case's `make` function from a text, which it keeps as its own copy.
  const auto bytes = [](std::string text) {
    return [text](const fs::path& file) { ASSERT_TRUE(WriteTextFileAtomically(file, text)); };
  };
  // The offsets choose what breaks: 60 bytes end inside SQLite's 100-byte header, 4096 + 100 end
  // early in the second page, and the third row overwrites 200 bytes from 4096 on while the file
  // keeps its length, so its size gives nothing away.
  const Case cases[] = {
      {"cut short in its header", bytes(store.substr(0, 60))},
      {"cut short after its first page", bytes(store.substr(0, 4096 + 100))},
      {"damaged past its schema", bytes(store.substr(0, 4096) + std::string(200, 'x') + store.substr(4096 + 200))},
      {"random bytes", bytes(std::string("\x13\x9a\0\xff garbage ", 13) + std::string(3000, '\x5c'))},
      {"a database header over garbage", bytes(std::string("SQLite format 3\0 then nothing a database holds", 46))},
      {"another program's database", [](const fs::path& file) { MakeDatabase(file, "CREATE TABLE scores(name TEXT)"); }},
      // Only the full check sees it: a key read twice, values mixed up at the next save.
      {"keys out of order",
       [](const fs::path& file) {
         MakeDatabase(file, "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)"
                            " WITHOUT ROWID; INSERT INTO preferences VALUES ('alpha', 0, 1), ('bravo', 0, 2), ('charlie', 0, 3)");
         std::string bytes = Whole(file);
         // The new key has the same 7 letters in length, so the page layout stays valid and only
         // the order breaks: the rows now read alpha, bravo, alphaaa, though alphaaa belongs
         // before bravo.
         bytes.replace(bytes.find("charlie"), 7, "alphaaa");
         ASSERT_TRUE(WriteTextFileAtomically(file, bytes));
       }},
      {"a folder", [](const fs::path& file) { fs::create_directories(file / "inside"); }},
  };
  for (const Case& c : cases) {
    // Each case needs an empty folder: a backup left by the one before would turn the expected
    // ".bak" into ".1.bak".
    fs::remove_all(dir_.Path());
    fs::create_directories(dir_.Path());
    c.make(File());
    // Noted before the opening, which moves the folder away and puts a file in its place.
    const bool folder = fs::is_directory(File());
    const std::string before = folder ? "" : Whole(File());
    core::ScopedLogCapture log;

    const OpenedPreferences opened = OpenPreferences(File());

    ASSERT_TRUE(opened.store) << c.what;
    EXPECT_EQ(opened.fallback, PreferencesFallback::FreshStore) << c.what;
    EXPECT_EQ(opened.keptAs, File().string() + ".bak") << c.what;
    if (folder) {
      // The folder is renamed whole, so what was inside must have gone with it.
      EXPECT_TRUE(fs::exists(opened.keptAs / "inside")) << c.what;
    } else {
      EXPECT_EQ(Whole(opened.keptAs), before) << c.what << ": the damaged file is kept as it was";
    }
    EXPECT_FALSE(opened.store->HasKey("currency_1")) << c.what;
    ASSERT_TRUE(opened.store->SetInt("a", 1)) << c.what;
    ASSERT_TRUE(opened.store->Save()) << c.what;
    // One line for the whole recovery: the refused first open must not add its own, and the set
    // and save on the fresh store must add none.
    ASSERT_EQ(log->Count(core::LogLevel::Error), 1u) << c.what;
    EXPECT_TRUE(log->Contains("[PREFERENCES]  ")) << c.what;
    EXPECT_TRUE(log->Contains("; kept as \"preferences.sqlite.bak\", the game starts with fresh preferences")) << c.what;
    EXPECT_EQ(Open()->GetInt("a"), 1) << c.what << ": the next launch opens the fresh store";
  }
}

TEST_F(OpenPreferencesTest, AKeptFileNeverReplacesAnOlderOne) {
  for (const char* older : {"preferences.sqlite.bak", "preferences.sqlite.1.bak"}) {
    // Each older backup holds its own name as text, so an overwritten one would be noticed.
    ASSERT_TRUE(WriteTextFileAtomically(dir_.Path() / older, older));
  }
  ASSERT_TRUE(WriteTextFileAtomically(File(), std::string(2000, 'x')));
  const OpenedPreferences opened = OpenPreferences(File());
  // The search tries ".bak", then ".1.bak", both taken, and stops at ".2.bak".
  EXPECT_EQ(opened.keptAs.filename(), "preferences.sqlite.2.bak");
  EXPECT_EQ(ReadTextFile(dir_.Path() / "preferences.sqlite.bak").Value(), "preferences.sqlite.bak");
  EXPECT_EQ(ReadTextFile(opened.keptAs).Value(), std::string(2000, 'x'));
}

TEST_F(OpenPreferencesTest, AStoreThatOpensIsUsedAsItIs) {
  {
    auto prefs = Open();
    ASSERT_TRUE(prefs->SetInt("currency_1", 250));
  }
  core::ScopedLogCapture log;
  const OpenedPreferences opened = OpenPreferences(File());
  EXPECT_EQ(opened.fallback, PreferencesFallback::None);
  EXPECT_EQ(opened.store->GetInt("currency_1"), 250);
  EXPECT_EQ(log->Count(core::LogLevel::Error), 0u);
  // The two extra files belong to the open store; with no ".bak" among the names, nothing was
  // moved aside.
  EXPECT_EQ(Names(), (std::vector<std::string>{"preferences.sqlite", "preferences.sqlite-shm", "preferences.sqlite-wal"}));
}

TEST_F(OpenPreferencesTest, WithoutAWritableFolderThePreferencesLiveInMemory) {
  // A plain file stands where the folder should be, so no store can be opened or created below it,
  // whatever rights the test runs with.
  const fs::path notAFolder = dir_.Path() / "data";
  ASSERT_TRUE(WriteTextFileAtomically(notAFolder, "a file where the data folder should be"));
  core::ScopedLogCapture log;
  const OpenedPreferences opened = OpenPreferences(notAFolder / SqlitePreferences::kFileName);
  ASSERT_TRUE(opened.store);
  EXPECT_EQ(opened.fallback, PreferencesFallback::InMemory);
  ASSERT_TRUE(opened.store->SetInt("a", 1));
  EXPECT_EQ(opened.store->GetInt("a"), 1);
  // Succeeds because the memory store only copies its live values to its saved ones; nothing
  // reaches the disk.
  EXPECT_TRUE(opened.store->Save());
  ASSERT_EQ(log->Count(core::LogLevel::Error), 1u);
  EXPECT_TRUE(log->Contains("; the preferences live in memory for this run and nothing will be kept"));
  // The file in the way is neither moved nor joined by a new one.
  EXPECT_EQ(Names(), std::vector<std::string>{"data"});
}

// ---- the memory store's failure injection ---------------------------------

TEST(MemoryPreferences, AFailedSetKeepsTheOldValueAndIsLoggedWithoutTheValue) {
  core::ScopedLogCapture log;
  MemoryPreferences prefs;
  ASSERT_TRUE(prefs.SetString("token", "old"));
  prefs.SetFailSets(true);
  const IoStatus status = prefs.SetString("token", "secret-value");
  ASSERT_FALSE(status);
  EXPECT_EQ(status.Error().kind, IoErrorKind::NoSpace);
  EXPECT_EQ(prefs.GetString("token"), "old");
  ASSERT_EQ(log->Count(core::LogLevel::Error), 1u);
  EXPECT_TRUE(log->Contains("[PREFERENCES]  set 'token' failed"));
  // The log line is built from the key and the store's message, so the refused value must not
  // appear in it.
  EXPECT_FALSE(log->Contains("secret-value"));
}

TEST(MemoryPreferences, AFailedSaveKeepsChangesPendingUntilTheNextSave) {
  core::ScopedLogCapture log;
  MemoryPreferences prefs;
  ASSERT_TRUE(prefs.SetInt("count", 1));
  prefs.SetFailSaves(true);
  EXPECT_FALSE(prefs.Save());
  EXPECT_EQ(log->Count(core::LogLevel::Error), 1u);
  // The failed save made nothing durable, while the live value below is still 1.
  EXPECT_TRUE(prefs.SavedValues().empty());
  EXPECT_EQ(prefs.GetInt("count"), 1);

  prefs.SetFailSaves(false);
  ASSERT_TRUE(prefs.Save());
  // Two saves were asked for, but only the successful one counts.
  EXPECT_EQ(prefs.SaveCount(), 1);
  ASSERT_TRUE(prefs.SetInt("count", 2));
  // The 2 was set but not saved, so the restart goes back to the 1 of the last successful save.
  prefs.SimulateRestart();
  EXPECT_EQ(prefs.GetInt("count"), 1);
}

}  // namespace
}  // namespace engine::io
