#pragma once
/// One run of a game on a host of the program's own, in a window or headless:
/// the game's settings file, the preferences file and the packaged assets, the
/// boot of scene 0 and scene 1, the frames, and the preferences saved at the
/// end, after the scenes are torn down (whether the window was closed, the
/// frame limit was reached or the game quit by itself).
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "boot/game_boot.h"
#include "engine/host/host.h"
#include "engine/sdk/application_focus.h"
#include "engine/sdk/audio_mixer.h"
#include "engine/sdk/system_language.h"
#include "monetisation/consent/headless_consent_answerer.h"

namespace Boot {

struct RunOptions {
  std::filesystem::path persistentDataPath;
  std::filesystem::path assetFolder;  ///< holds manifest.json and the game's settings file
  engine::sdk::SystemLanguage deviceLanguage = engine::sdk::SystemLanguage::English;
  /// A run without a window has no player to answer the first launch's
  /// consent popup, and the start-up chain waits for that answer for good:
  /// such a run presses the popup's accept button itself, through the scene's
  /// pointer input, as a player would.
  bool answerConsent = false;
  /// The mixer the window's sound output reads; none: the boot makes one.
  std::shared_ptr<engine::sdk::AudioMixer> mixer;
  /// The window's focus events; none: the boot makes them.
  std::shared_ptr<engine::sdk::ApplicationFocusEvents> focus;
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

/// The program's exit code: 0, or 1 with the reason on stderr ("<name>: ...")
/// when the game could not boot or a frame threw. `report` holds how far it got.
int RunGame(const Game& game, const RunOptions& options, const HostPreparer& prepare, const FrameDriver& drive,
            RunReport& report);

/// "scene 1; menu …; level 2; start-up steps answered 23", the end of a run's last line.
std::string DescribeReached(const BootReport& report);

/// The headless consent answerer over a game's popup kinds, for `Game::headlessConsent`.
template <class TPopupType>
HeadlessConsent HeadlessConsentFor(MainSceneContainer mainScene, engine::scene::SceneManager& scenes) {
  auto answerer = std::make_shared<::Gdpr::HeadlessConsentAnswerer<TPopupType>>(std::move(mainScene), scenes);
  return {[answerer] { answerer->Update(); }, [answerer] { return answerer->Answered(); }};
}

}  // namespace Boot
