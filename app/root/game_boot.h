#pragma once
/// The shipped game's tables for the boot every game shares (boot/game_boot.h):
/// its settings file (assets/settings.json, or the file VELMORA_SETTINGS
/// names), its main scene (the scene description, MainSceneInstaller's 82 rows
/// and the installers the scene carries after row 82), the loading timeline's
/// watchdog in scene 0, the level laid out on the board and its consent popup's
/// kinds. The board's components start at the scene's Start pass, one frame
/// after the controllers' Initialize.
#include <memory>

#include "boot/game_boot.h"
#include "engine/di/container.h"
#include "engine/host/host.h"

namespace Lettora::Scripts::Runtime::Root {

using Boot::BootOptions;
using Boot::BootReport;

/// The shipped game as the boot, the run and the program read it; with
/// `debugPanel` (velmora --debug) the main scene also carries the debug panel,
/// its feeders and its options, opened by the Tab key. Without it nothing of
/// the panel is installed.
const Boot::Game& ShippedGame(bool debugPanel = false);

/// The boot of the shipped game.
class GameBoot final : public Boot::GameBoot {
 public:
  GameBoot(engine::Host& host, BootOptions options, bool debugPanel = false)
      : Boot::GameBoot(host, ShippedGame(debugPanel), std::move(options)) {}
};

}  // namespace Lettora::Scripts::Runtime::Root
