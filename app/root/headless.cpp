/*
 * Boots the game and ticks its loop directly for up to `frames` frames, with no pause between
 * them. The settings, preferences and assets must load in turn before the boot, and a failure in
 * any of them prints its reason and returns 1. The host lives in an inner block, so the scenes are
 * torn down before the preferences are saved and the summary is printed.
 */
#include "app/root/headless.h"

#include <cstdio>
#include <exception>

#include "app/root/game_boot.h"
#include "engine/host/host.h"
#include "engine/io/asset_loader.h"
#include "engine/io/data_paths.h"
#include "engine/io/sqlite_preferences.h"
#include "engine/scene/scene_manager.h"

namespace Lettora::Scripts::Runtime::Root {

int RunHeadless(const std::filesystem::path& persistentDataPath, const std::filesystem::path& assetFolder, long frames) {
  auto settings = Common::GameSettingsReader::Load(assetFolder / Common::GameSettingsReader::kFileName,
                                                   engine::io::SystemEnvironment());
  if (settings.IsErr()) {
    std::fprintf(stderr, "velmora: %s\n", settings.UnsafeGetErr().c_str());
    return 1;
  }
  auto preferences = engine::io::SqlitePreferences::Open(persistentDataPath / "preferences.sqlite");
  if (!preferences) {
    std::fprintf(stderr, "velmora: %s\n", preferences.Error().message.c_str());
    return 1;
  }
  // These three sit outside the host's block because the quit callback or the closing summary
  // needs them.
  BootReport report;
  bool quit = false;
  long ran = 0;
  {
    engine::Host host;
    auto assets = engine::io::AssetLoader::FromManifestFiles(engine::io::PackagedAssetManifests(), host.Loop());
    if (!assets) {
      std::fprintf(stderr, "velmora: %s\n", assets.Error().message.c_str());
      return 1;
    }
    GameBoot boot(host, {persistentDataPath, preferences.Value(), assets.Value(), settings.UnsafeUnwrap(), [&] { quit = true; },
                         engine::sdk::DeviceLanguage::FromEnvironment().Get()});
    try {
      boot.Start();
      // `quit` is checked before each tick, so a quit during the boot runs no frames, and neither
      // does a `frames` of 0 or less. Each tick advances a fixed step: 600 frames are 10 seconds
      // of game time, however long they really take.
      for (; ran < frames && !quit; ++ran) host.Loop().Tick(1.0 / 60.0);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "velmora: %s\n", e.what());
      return 1;
    }
    // Copied while the boot still exists, since the summary prints after it is gone.
    report = boot.Report();
    for (const std::string& gap : report.gaps) std::printf("velmora: main scene awaits: %s\n", gap.c_str());
  }
  preferences.Value()->Save();
  std::printf("velmora: ran %ld frames headless; scene %d; menu %s; start-up steps answered %d\n", ran,
              report.sceneIndex, report.menu.empty() ? "(none)" : report.menu.c_str(), report.stepsAnswered);
  return 0;
}

}  // namespace Lettora::Scripts::Runtime::Root
