// The sample game's program: the loading scene, then the sample's main
// scene, in a window or headless for a number of frames; at the end it
// reports how far it got.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "engine/core/frame_loop.h"
#include "engine/host/host.h"
#include "engine/io/data_paths.h"
#include "engine/render/desktop_front_end.h"
#include "engine/sdk/application_pause.h"
#include "engine/sdk/audio_mixer.h"
#include "sample/app/sample_game_boot.h"

namespace {

namespace Root = SampleGame::Scripts::Root;

void PrintHelp() {
  std::puts(
      "Usage: velmora-sample [options]\n"
      "  --data-dir DIR   folder for saves and preferences (default $XDG_DATA_HOME/velmora-sample)\n"
      "  --headless       run without a window\n"
      "  --frames N       stop after N frames (default: until the window is closed; 600 headless)\n"
      "  --help           show this text");
}

void PrintGaps(const Root::RunReport& report) {
  for (const std::string& gap : report.boot.gaps) std::printf("velmora-sample: main scene awaits: %s\n", gap.c_str());
}

int RunWindow(const Root::RunOptions& options, long frames) {
  engine::sdk::AudioMixer mixer({{"MusicGroup_Volume", 0}, {"SoundEffectGroup_Volume", 0}});
  engine::sdk::ApplicationPauseEvents pauseEvents;
  engine::render::WindowOptions window;
  window.assetFolder = options.assetFolder;
  window.soundFolder = VELMORA_SOUND_DIR;
  window.mixer = &mixer;
  window.pauseEvents = &pauseEvents;
  engine::render::DesktopFrontEnd* frontEnd = nullptr;
  auto attach = [&](engine::Host& host) {
    try {
      auto created = std::make_unique<engine::render::DesktopFrontEnd>(window);
      frontEnd = created.get();
      host.AttachFrontEnd(std::move(created));
      return true;
    } catch (const std::exception& e) {
      std::fprintf(stderr, "velmora-sample: %s (try --headless)\n", e.what());
      return false;
    }
  };
  auto drive = [&](engine::Host& host, const std::function<bool()>& quit) {
    return engine::render::RunWindowed(host, *frontEnd, frames, {}, quit);
  };
  Root::RunReport report;
  const int code = Root::RunGame(options, attach, drive, report);
  PrintGaps(report);
  if (code != 0) return code;
  std::printf("velmora-sample: ran %ld frames in a window, closed cleanly; %s\n", report.frames,
              Root::DescribeReached(report.boot).c_str());
  return 0;
}

int RunHeadless(const Root::RunOptions& options, long frames) {
  // Paced at 60 frames per second of real time, as in the window: file reads
  // run on worker threads in real time.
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
  const int code = Root::RunGame(options, {}, drive, report);
  PrintGaps(report);
  if (code != 0) return code;
  if (report.consentAnswered) std::printf("velmora-sample: pressed the consent popup's accept button (no player headless)\n");
  std::printf("velmora-sample: ran %ld frames headless; %s\n", report.frames, Root::DescribeReached(report.boot).c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  long frames = -1;
  bool headless = false;
  std::string dataDir;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      PrintHelp();
      return 0;
    } else if (arg == "--headless") {
      headless = true;
    } else if (arg == "--frames" && i + 1 < argc) {
      char* end = nullptr;
      frames = std::strtol(argv[++i], &end, 10);
      if (*end != '\0' || frames < 0) {
        std::fprintf(stderr, "velmora-sample: --frames needs a whole number, got '%s'\n", argv[i]);
        return 2;
      }
    } else if (arg == "--data-dir" && i + 1 < argc) {
      dataDir = argv[++i];
    } else {
      std::fprintf(stderr, "velmora-sample: unknown option '%s' (try --help)\n", argv[i]);
      return 2;
    }
  }

  engine::io::DataPathOptions pathOptions{"velmora-sample", {}, {}};
  if (!dataDir.empty()) pathOptions.dataDirOverride = dataDir;
  auto paths = engine::io::ResolveDataPaths(pathOptions);
  if (!paths) {
    std::fprintf(stderr, "velmora-sample: %s\n", paths.Error().message.c_str());
    return 1;
  }
  if (auto prepared = engine::io::PreparePersistentDataPath(paths.Value()); !prepared) {
    std::fprintf(stderr, "velmora-sample: %s\n", prepared.Error().message.c_str());
    return 1;
  }
  std::printf("velmora-sample: persistent data path %s\n", paths.Value().persistentDataPath.c_str());
  Root::RunOptions options{paths.Value().persistentDataPath, VELMORA_ASSET_DIR,
                           engine::sdk::DeviceLanguage::FromEnvironment().Get()};
  if (!headless) return RunWindow(options, frames);
  options.answerConsent = true;
  return RunHeadless(options, frames < 0 ? 600 : frames);
}
