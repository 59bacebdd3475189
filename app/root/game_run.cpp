/*
 * Loads the settings, opens the preferences, then builds the host, the assets and the boot inside
 * an inner block, so all of these but the first two are gone before the final save. The caller
 * supplies the varying parts: `prepare` readies the host and `drive` runs the frames. A failure
 * before the boot returns 1 at once, while a standard exception from the boot or a frame still
 * fills the report and reaches the save.
 */
#include "app/root/game_run.h"

#include <cstdio>
#include <exception>

#include "engine/core/frame_loop.h"
#include "engine/io/asset_loader.h"
#include "engine/io/data_paths.h"
#include "engine/io/sqlite_preferences.h"
#include "engine/scene/scene_manager.h"
#include "shared/popups/popup_type.h"
#include "monetisation/consent/headless_consent_answerer.h"

namespace Lettora::Scripts::Runtime::Root {
int RunGame(const RunOptions& options, const HostPreparer& prepare, const FrameDriver& drive, RunReport& report) {
  auto settings = Common::GameSettingsReader::Load(options.assetFolder / Common::GameSettingsReader::kFileName,
                                                   engine::io::SystemEnvironment());
  if (settings.IsErr()) {
    std::fprintf(stderr, "velmora: %s\n", settings.UnsafeGetErr().c_str());
    return 1;
  }
  auto preferences = engine::io::SqlitePreferences::Open(options.persistentDataPath / "preferences.sqlite");
  if (!preferences) {
    std::fprintf(stderr, "velmora: %s\n", preferences.Error().message.c_str());
    return 1;
  }
  int exitCode = 0;
  {
    // Declared first in the block and so destroyed last: the assets, the boot and the answerer are
    // all built on it.
    engine::Host host;
    // An empty `prepare` is skipped; a false one ends the run without a message here.
    if (prepare && !prepare(host)) return 1;
    auto assets = engine::io::AssetLoader::FromManifestFiles(engine::io::PackagedAssetManifests(), host.Loop());
    if (!assets) {
      std::fprintf(stderr, "velmora: %s\n", assets.Error().message.c_str());
      return 1;
    }
    // Outlives the boot, whose quit callback writes it by reference; `drive` only sees it through
    // the function it is given.
    bool quit = false;
    GameBoot boot(host, {options.persistentDataPath, preferences.Value(), assets.Value(), settings.UnsafeUnwrap(),
                         [&] { quit = true; }, options.deviceLanguage});
    ::Gdpr::HeadlessConsentAnswerer<Popups::PopupType> answerer([&boot] { return boot.MainSceneContainer(); }, host.Scenes());
    engine::core::FrameCallbackHandle answering;
    if (options.answerConsent) answering = host.Loop().Add(engine::core::Phase::Update, [&] { answerer.Update(); });
    try {
      boot.Start();
      report.frames = drive(host, [&] { return quit; });
    } catch (const std::exception& e) {
      std::fprintf(stderr, "velmora: %s\n", e.what());
      exitCode = 1;
    }
    // Filled after the catch, so a run that threw still tells how far it got.
    report.boot = boot.Report();
    report.consentAnswered = answerer.Answered();
    // The host goes here: the front end, then the scenes and their controllers, then the engine's layers.
  }
  // Saved after the scenes are gone, so whatever they wrote on their way out is kept too.
  preferences.Value()->Save();
  return exitCode;
}

std::string DescribeReached(const BootReport& report) {
  // With scene 1, an empty menu, level 2 and 23 steps this gives "scene 1; menu (none); level 2;
  // start-up steps answered 23".
  return "scene " + std::to_string(report.sceneIndex) + "; menu " + (report.menu.empty() ? "(none)" : report.menu) +
         "; level " + std::to_string(report.level) + "; start-up steps answered " + std::to_string(report.stepsAnswered);
}

}  // namespace Lettora::Scripts::Runtime::Root
