#pragma once
/// One run of the game on a host of the program's own, in a window or
/// headless: the settings, the preferences file and the packaged assets, the
/// boot of scene 0 and scene 1, the frames, and the preferences saved at the
/// end, after the scenes are torn down (whether the window was closed, the
/// frame limit was reached or the game quit by itself).
#include <filesystem>
#include <functional>
#include <string>

#include "app/root/game_boot.h"
#include "engine/host/host.h"
#include "engine/sdk/system_language.h"

namespace Lettora::Scripts::Runtime::Root {

struct RunOptions {
  std::filesystem::path persistentDataPath;
  std::filesystem::path assetFolder;  ///< holds manifest.json and settings.json
  engine::sdk::SystemLanguage deviceLanguage = engine::sdk::SystemLanguage::English;
  /// A run without a window has no player to answer the first launch's
  /// consent popup, and the start-up chain waits for that answer for good:
  /// such a run presses the popup's accept button itself, through the scene's
  /// pointer input, as a player would.
  bool answerConsent = false;
};

struct RunReport {
  long frames = 0;
  BootReport boot;
  bool consentAnswered = false;  ///< the run pressed the consent popup's accept button
};

/// Readies the host before the boot (the window attaches its front end);
/// false stops the run (the reason already printed).
using HostPreparer = std::function<bool(engine::Host& host)>;
/// Runs the frames of the booted game and returns how many ran; `quit`
/// answers true once the game has asked to quit.
using FrameDriver = std::function<long(engine::Host& host, const std::function<bool()>& quit)>;

/// The program's exit code: 0, or 1 with the reason on stderr when the game
/// could not boot or a frame threw. `report` holds how far it got.
int RunGame(const RunOptions& options, const HostPreparer& prepare, const FrameDriver& drive, RunReport& report);

/// "scene 1; menu …; level 2; start-up steps answered 23", the end of a run's last line.
std::string DescribeReached(const BootReport& report);

}  // namespace Lettora::Scripts::Runtime::Root
