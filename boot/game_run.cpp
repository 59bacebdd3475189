/*
 * Runs one game from its settings file to an exit code. Settings and preferences are opened first;
 * the host, the assets and the boot then live in an inner block whose end tears them down before
 * the preferences are saved. The caller's driver runs the frames and is handed a function that
 * reads a flag set by the boot's quit callback. A failure before the boot starts returns 1 at
 * once, while an exception from the start or a frame is printed and the run still fills the report
 * and saves.
 */
#include "boot/game_run.h"

#include <cstdio>
#include <exception>

#include "engine/core/frame_loop.h"
#include "engine/io/asset_loader.h"
#include "engine/io/data_paths.h"
#include "engine/io/preferences_recovery.h"
#include "engine/io/sqlite_preferences.h"
#include "engine/scene/scene_manager.h"
#include "shared/user/storage_notices.h"

namespace Boot {

int RunGame(const Game& game, const RunOptions& options, const HostPreparer& prepare, const FrameDriver& drive,
            RunReport& report) {
  const std::string name(game.name);
  const std::filesystem::path settingsFile = options.assetFolder / game.settingsFile;
  auto settings = game.settingsFromEnvironment
                      ? Common::GameSettingsReader::Load(settingsFile, engine::io::SystemEnvironment())
                      : Common::GameSettingsReader::Read(settingsFile);
  if (settings.IsErr()) {
    std::fprintf(stderr, "%s: %s\n", name.c_str(), settings.UnsafeGetErr().c_str());
    return 1;
  }
  // Never a reason not to start: a damaged file is kept aside, an unwritable folder keeps them in memory.
  const auto preferences =
      engine::io::OpenPreferences(options.persistentDataPath / engine::io::SqlitePreferences::kFileName);
  // Raised before the boot exists; the same shared object is handed to it below, so the game finds
  // these notices already waiting.
  auto notices = std::make_shared<::User::StorageNotices>();
  if (preferences.fallback == engine::io::PreferencesFallback::FreshStore) {
    notices->Raise(::User::StorageNotice::PreferencesReset);
  } else if (preferences.fallback == engine::io::PreferencesFallback::InMemory) {
    notices->Raise(::User::StorageNotice::PreferencesNotKept);
  }
  int exitCode = 0;
  {
    // Declared first in this block and so destroyed last: the boot and the answerer hold on to the
    // host or its scenes and must go before it.
    engine::Host host;
    if (prepare && !prepare(host)) return 1;
    auto packaged = engine::io::AssetLoader::FromManifestFiles(engine::io::PackagedAssetManifests(), host.Loop());
    if (!packaged) {
      std::fprintf(stderr, "%s: %s\n", name.c_str(), packaged.Error().message.c_str());
      return 1;
    }
    std::shared_ptr<engine::io::IAssetLoader> assets = packaged.Value();
    if (game.assets) assets = game.assets(std::move(assets));
    bool quit = false;
    // The quit callback captures the flag by reference, so the flag must stay declared above the
    // boot.
    GameBoot boot(host, game, {options.persistentDataPath, preferences.store, std::move(assets),
                               settings.UnsafeUnwrap(), [&] { quit = true; }, options.deviceLanguage, notices,
                               options.mixer, options.focus});
    // The container is passed as a function, since the boot has not started at this point.
    const HeadlessConsent answerer = game.headlessConsent([&boot] { return boot.MainSceneContainer(); }, host.Scenes());
    engine::core::FrameCallbackHandle answering;
    if (options.answerConsent) answering = host.Loop().Add(engine::core::Phase::Update, [&] { answerer.update(); });
    try {
      boot.Start();
      // If the driver throws, this assignment never happens and the caller's frame count stays as
      // it was.
      report.frames = drive(host, [&] { return quit; });
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s: %s\n", name.c_str(), e.what());
      exitCode = 1;
    }
    // Read after the catch, so a failed run reports too, and before the brace that destroys both
    // objects.
    report.boot = boot.Report();
    report.consentAnswered = answerer.answered();
    // The host goes here: the front end, then the scenes and their controllers, then the engine's layers.
  }
  // Saved after the scenes are gone, so whatever they wrote on their way out is kept too.
  preferences.store->Save();
  return exitCode;
}

std::string DescribeReached(const BootReport& report) {
  return "scene " + std::to_string(report.sceneIndex) + "; menu " + (report.menu.empty() ? "(none)" : report.menu) +
         "; level " + std::to_string(report.level) +
         "; start-up steps answered " + std::to_string(report.stepsAnswered);
}

}  // namespace Boot
