// The preferences file: the input is the whole file, opened by the store as
// at start-up and then through the game's fallback. Promises checked:
//   - only an IoError comes out of opening, and a file that is refused is
//     left byte for byte as it was;
//   - a store that opens reads its keys (listed from the file apart from the
//     store) and writes each value back so that a new store over the file
//     reads the same values, of the same types;
//   - the game's opening always gives a store, keeping a refused file aside
//     with its bytes unchanged.
#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/io/files.h"
#include "engine/io/preferences_recovery.h"
#include "engine/io/sqlite_preferences.h"
#include "fuzz/fuzz_support.h"

namespace {

namespace fs = std::filesystem;
using engine::io::PreferenceValue;

const fs::path& Folder() {
  static const velmora::fuzz::ScratchFolder folder("preferences");
  return folder.Path();
}

std::string Bytes(const fs::path& file) {
  const auto read = engine::io::ReadWholeFile(file);
  if (!read) return "<unreadable>";
  return std::string(read.Value().begin(), read.Value().end());
}

bool Same(const PreferenceValue& a, const PreferenceValue& b) {
  if (a.index() != b.index()) return false;
  if (const auto* f = std::get_if<float>(&a)) {
    const float g = std::get<float>(b);
    return std::isnan(*f) ? std::isnan(g) : std::memcmp(f, &g, sizeof g) == 0;
  }
  return a == b;
}

/// Every key the store holds, as it reads them.
std::map<std::string, PreferenceValue> Values(const engine::io::SqlitePreferences& store,
                                              const std::vector<std::string>& keys) {
  std::map<std::string, PreferenceValue> values;
  for (const std::string& key : keys) {
    if (auto value = store.Find(key)) values.emplace(key, *value);
  }
  return values;
}

/// The keys of the file's table, read apart from the store.
std::vector<std::string> KeysInFile(const fs::path& file) {
  std::vector<std::string> keys;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key FROM preferences", -1, &select, nullptr) == SQLITE_OK) {
      while (sqlite3_step(select) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        keys.emplace_back(text == nullptr ? "" : std::string(text, static_cast<size_t>(sqlite3_column_bytes(select, 0))));
      }
    }
    sqlite3_finalize(select);
  }
  sqlite3_close(db);
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  velmora::fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  fs::remove_all(Folder());
  fs::create_directories(Folder());
  const fs::path file = Folder() / engine::io::SqlitePreferences::kFileName;
  if (!engine::io::WriteTextFileAtomically(file, input)) velmora::fuzz::Broken("the input could not be written");

  std::vector<std::string> keys;
  {
    auto opened = engine::io::SqlitePreferences::Open(file);
    if (!opened) {
      if (opened.Error().kind == engine::io::IoErrorKind::InvalidData && Bytes(file) != input) {
        velmora::fuzz::Broken("a refused preferences file was changed");
      }
    } else {
      auto store = opened.Value();
      keys = KeysInFile(file);
      const auto held = Values(*store, keys);
      for (const auto& [key, value] : held) {
        if (std::holds_alternative<int32_t>(value)) store->SetInt(key, std::get<int32_t>(value));
        if (std::holds_alternative<float>(value)) store->SetFloat(key, std::get<float>(value));
        if (std::holds_alternative<std::string>(value)) store->SetString(key, std::get<std::string>(value));
      }
      if (store->Save()) {
        store.reset();
        auto again = engine::io::SqlitePreferences::Open(file);
        if (!again) velmora::fuzz::Broken("a store that was saved does not open again");
        const auto reread = Values(*again.Value(), keys);
        if (reread.size() != held.size()) velmora::fuzz::Broken("a saved store reads back other keys");
        for (const auto& [key, value] : held) {
          if (!Same(reread.at(key), value)) velmora::fuzz::Broken("a saved value reads back as another");
        }
      }
    }
  }

  fs::remove_all(Folder());
  fs::create_directories(Folder());
  if (!engine::io::WriteTextFileAtomically(file, input)) velmora::fuzz::Broken("the input could not be written");
  const auto game = engine::io::OpenPreferences(file);
  if (!game.store) velmora::fuzz::Broken("the game's opening gave no store");
  if (game.fallback == engine::io::PreferencesFallback::FreshStore && Bytes(game.keptAs) != input) {
    velmora::fuzz::Broken("the kept file is not the file that was refused");
  }
  return 0;
}
