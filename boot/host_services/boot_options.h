#pragma once
/// What a game's boot is given: where its files go, its preferences, its
/// packaged assets as it reads them, its settings, the orderly quit, the
/// device's language, what the player is to be told about the game's files, the
/// audio mixer and the application's focus.
#include <filesystem>
#include <functional>
#include <memory>

#include "engine/io/assets.h"
#include "engine/io/preferences.h"
#include "engine/sdk/application_focus.h"
#include "engine/sdk/audio_mixer.h"
#include "engine/sdk/system_language.h"
#include "platform/common/game_settings.h"
#include "shared/user/storage_notices.h"

namespace Boot {

struct BootOptions {
  std::filesystem::path persistentDataPath;
  std::shared_ptr<engine::io::IPreferences> preferences;
  /// The packaged assets as the game reads them.
  std::shared_ptr<engine::io::IAssetLoader> assets;
  Common::GameSettings settings;
  /// Called for an orderly quit (the platform's quitter).
  std::function<void()> quit;
  /// The language the device reports (the program reads it from the environment).
  engine::sdk::SystemLanguage deviceLanguage = engine::sdk::SystemLanguage::English;
  /// Shared by the boot (the preferences' fallback) and the game (its save
  /// writers, its notice popup); made empty when not given.
  std::shared_ptr<::User::StorageNotices> notices = nullptr;
  /// The mixer the sound output reads (a window's); a run without one gets a
  /// mixer of its own, so the game's music and effect switches still apply.
  std::shared_ptr<engine::sdk::AudioMixer> mixer = nullptr;
  /// The application's focus as the window reports it; a run without one
  /// gets its own, which only tests move.
  std::shared_ptr<engine::sdk::ApplicationFocusEvents> focus = nullptr;
};

}  // namespace Boot
