// The game's program: the loading scene, then the main scene, in a window or
// headless for a number of frames; at the end it reports how far it got.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "app/root/game_run.h"
#include "app/scene_description/board_dump.h"
#include "engine/core/frame_loop.h"
#include "engine/core/log.h"
#include "engine/host/host.h"
#include "engine/io/data_paths.h"
#include "engine/render/desktop_front_end.h"
#include "engine/scene/scene_manager.h"
#include "engine/sdk/application_pause.h"
#include "engine/sdk/audio_mixer.h"

namespace {

void PrintHelp() {
  std::puts(
      "Usage: velmora [options]\n"
      "  --data-dir DIR   folder for saves and preferences (default $XDG_DATA_HOME/velmora)\n"
      "  --headless       run without a window\n"
      "  --frames N       stop after N frames (default: until the window is closed; 600 headless)\n"
      "  --screenshot F   write a PNG of the window after the last frame (with --frames)\n"
      "  --log-input      print the pointer and key events the scene receives\n"
      "  --dump-board F   keep F up to date with the board's words and cells in screen points (for tools)\n"
      "  --help           show this text");
}

/// Prints the pointer and key events the scene's input took this frame.
void LogInput(const engine::scene::Input& input) {
  using Kind = engine::scene::InputEvent::Kind;
  for (const engine::scene::InputEvent& e : input.FrameEvents()) {
    const char* name = e.kind == Kind::PointerDown ? "pointer down"
                       : e.kind == Kind::PointerMove ? "pointer move"
                       : e.kind == Kind::PointerUp   ? "pointer up"
                       : e.kind == Kind::KeyDown     ? "key down"
                       : e.kind == Kind::KeyUp       ? "key up"
                                                     : "text";
    if (e.kind == Kind::KeyDown || e.kind == Kind::KeyUp)
      std::printf("velmora: input %s %d\n", name, static_cast<int>(e.key));
    else if (e.kind == Kind::Text)
      std::printf("velmora: input text %s\n", e.text.c_str());
    else
      std::printf("velmora: input %s %.0f %.0f\n", name, e.position.x, e.position.y);
  }
  std::fflush(stdout);
}

namespace Root = Lettora::Scripts::Runtime::Root;

/// Logs the scene's input each frame when asked to.
Root::HostPreparer WithInputLog(bool logInput, engine::core::FrameCallbackHandle& handle, Root::HostPreparer next = {}) {
  return [logInput, &handle, next = std::move(next)](engine::Host& host) {
    if (next && !next(host)) return false;
    if (logInput)
      handle = host.Loop().Add(engine::core::Phase::Update, [&host] { LogInput(host.Scenes().GetInput()); });
    return true;
  };
}

/// Rewrites `file` whenever the board's description changes (whole, through a rename).
Root::HostPreparer WithBoardDump(std::string file, engine::core::FrameCallbackHandle& handle, Root::HostPreparer next) {
  return [file = std::move(file), &handle, next = std::move(next)](engine::Host& host) {
    if (next && !next(host)) return false;
    if (file.empty()) return true;
    auto last = std::make_shared<std::string>();
    handle = host.Loop().Add(engine::core::Phase::EndOfFrame, [&host, file, last] {
      const engine::scene::Scene* scene = host.Scenes().ActiveScene();
      std::string text = scene ? Lettora::Scripts::Runtime::SceneDescription::DescribeBoard(*scene) : std::string();
      if (text == *last) return;
      const std::string partial = file + ".part";
      std::ofstream(partial, std::ios::trunc) << text;
      std::error_code ignored;
      std::filesystem::rename(partial, file, ignored);
      *last = std::move(text);
    });
    return true;
  };
}

int RunWindow(Root::RunOptions options, long frames, const std::string& screenshot, bool logInput,
              const std::string& boardDump) {
  engine::sdk::AudioMixer mixer({{"MusicGroup_Volume", 0}, {"SoundEffectGroup_Volume", 0}});
  engine::sdk::ApplicationPauseEvents pauseEvents;
  engine::render::WindowOptions window;
  window.assetFolder = options.assetFolder;
  window.soundFolder = VELMORA_SOUND_DIR;
  window.mixer = &mixer;
  window.pauseEvents = &pauseEvents;
  engine::render::DesktopFrontEnd* frontEnd = nullptr;
  bool captured = true;
  engine::core::FrameCallbackHandle inputLog, dump;
  auto attach = [&](engine::Host& host) {
    try {
      auto created = std::make_unique<engine::render::DesktopFrontEnd>(window);
      frontEnd = created.get();
      host.AttachFrontEnd(std::move(created));
      return true;
    } catch (const std::exception& e) {
      std::fprintf(stderr, "velmora: %s (try --headless)\n", e.what());
      return false;
    }
  };
  auto drive = [&](engine::Host& host, const std::function<bool()>& quit) {
    const long ran = engine::render::RunWindowed(host, *frontEnd, frames, screenshot, quit);
    if (!screenshot.empty()) {
      captured = frontEnd->CaptureDone();
      if (!captured) std::fprintf(stderr, "velmora: screenshot not written: %s\n", frontEnd->CaptureError().c_str());
    }
    return ran;
  };
  Root::RunReport report;
  const int code =
      Root::RunGame(options, WithBoardDump(boardDump, dump, WithInputLog(logInput, inputLog, attach)), drive, report);
  if (code != 0) return code;
  std::printf("velmora: ran %ld frames in a window, closed cleanly; %s\n", report.frames,
              Root::DescribeReached(report.boot).c_str());
  return captured ? 0 : 1;
}

int RunHeadless(Root::RunOptions options, long frames, bool logInput) {
  options.answerConsent = true;
  engine::core::FrameCallbackHandle inputLog;
  // Frames are paced at 60 per second of real time, as in the window: file
  // reads and requests run on worker threads in real time, so a run that raced
  // ahead would see them take many more frames than a player does.
  auto drive = [frames](engine::Host& host, const std::function<bool()>& quit) {
    const auto start = std::chrono::steady_clock::now();
    long ran = 0;
    for (; ran < frames && !quit(); ++ran) {
      host.Loop().Tick(1.0 / 60.0);
      std::this_thread::sleep_until(start + (ran + 1) * std::chrono::microseconds(16667));
    }
    return ran;
  };
  Root::RunReport report;
  const int code = Root::RunGame(options, WithInputLog(logInput, inputLog), drive, report);
  for (const std::string& gap : report.boot.gaps) std::printf("velmora: main scene awaits: %s\n", gap.c_str());
  if (report.consentAnswered) std::printf("velmora: pressed the consent popup's accept button (no player headless)\n");
  if (code != 0) return code;
  std::printf("velmora: ran %ld frames headless; %s\n", report.frames, Root::DescribeReached(report.boot).c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  long frames = -1;
  bool headless = false;
  bool logInput = false;
  std::string screenshot;
  std::string dataDir;
  std::string boardDump;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      PrintHelp();
      return 0;
    } else if (arg == "--headless") {
      headless = true;
    } else if (arg == "--log-input") {
      logInput = true;
    } else if (arg == "--screenshot" && i + 1 < argc) {
      screenshot = argv[++i];
    } else if (arg == "--frames" && i + 1 < argc) {
      char* end = nullptr;
      frames = std::strtol(argv[++i], &end, 10);
      if (*end != '\0' || frames < 0) {
        std::fprintf(stderr, "velmora: --frames needs a whole number, got '%s'\n", argv[i]);
        return 2;
      }
    } else if (arg == "--dump-board" && i + 1 < argc) {
      boardDump = argv[++i];
    } else if (arg == "--data-dir" && i + 1 < argc) {
      dataDir = argv[++i];
    } else {
      std::fprintf(stderr, "velmora: unknown option '%s' (try --help)\n", argv[i]);
      return 2;
    }
  }

  engine::io::DataPathOptions pathOptions{"velmora", {}, {}};
  if (!dataDir.empty()) pathOptions.dataDirOverride = dataDir;
  auto paths = engine::io::ResolveDataPaths(pathOptions);
  if (!paths) {
    std::fprintf(stderr, "velmora: %s\n", paths.Error().message.c_str());
    return 1;
  }
  if (auto prepared = engine::io::PreparePersistentDataPath(paths.Value()); !prepared) {
    std::fprintf(stderr, "velmora: %s\n", prepared.Error().message.c_str());
    return 1;
  }
  std::printf("velmora: persistent data path %s\n", paths.Value().persistentDataPath.c_str());

  if (!screenshot.empty() && frames < 1) {
    std::fprintf(stderr, "velmora: --screenshot needs --frames N (N at least 1)\n");
    return 2;
  }
  const Root::RunOptions options{paths.Value().persistentDataPath, VELMORA_ASSET_DIR,
                                 engine::sdk::DeviceLanguage::FromEnvironment().Get()};
  if (!headless) return RunWindow(options, frames, screenshot, logInput, boardDump);
  return RunHeadless(options, frames < 0 ? 600 : frames, logInput);
}
