#pragma once
/// Opening the game's preferences so that the file never stops the game.
///
/// - A store that opens is used as it is.
/// - A file that is damaged or not a store (cut short, random bytes, another
///   program's database, a folder standing in its place) is moved aside, with
///   its journal files, to "<file>.bak", or "<file>.<n>.bak" with the first n
///   from 1 that is free, so no older copy is lost; a fresh store takes its place.
/// - When no store can be opened there (a read-only data folder, a file that
///   cannot be moved), the preferences live in memory for this run only.
///
/// Each fallback writes one error line to the log, tagged "[PREFERENCES]  ",
/// and is reported so the game can tell the player once.

#include <filesystem>
#include <memory>

#include "engine/io/preferences.h"

namespace engine::io {

enum class PreferencesFallback {
  None,        ///< the store opened as it was
  FreshStore,  ///< the damaged file was kept aside and a fresh store started
  InMemory,    ///< nothing will be kept after this run
};

struct OpenedPreferences {
  std::shared_ptr<IPreferences> store;
  PreferencesFallback fallback = PreferencesFallback::None;
  std::filesystem::path keptAs;  ///< where the damaged file went (FreshStore)
};

OpenedPreferences OpenPreferences(const std::filesystem::path& file);

/// "<file>.bak" when nothing stands there, else "<file>.<n>.bak" for the first free n.
std::filesystem::path FreeBackupPath(const std::filesystem::path& file);

}  // namespace engine::io
