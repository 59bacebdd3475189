// The game's program. In a window it shows a placeholder loading scene until
// the game's scenes can be drawn; headless, it boots the loading scene and the
// main scene for a number of frames and reports how far they got.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "app/root/headless.h"
#include "engine/core/frame_loop.h"
#include "engine/core/log.h"
#include "engine/host/host.h"
#include "engine/io/data_paths.h"
#include "engine/render/desktop_front_end.h"
#include "engine/scene/audio.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_manager.h"
#include "engine/sdk/application_pause.h"
#include "engine/sdk/audio_mixer.h"

namespace {

void PrintHelp() {
  std::puts(
      "Usage: velmora [options]\n"
      "  --data-dir DIR   folder for saves and preferences (default $XDG_DATA_HOME/velmora)\n"
      "  --headless       run without a window\n"
      "  --frames N       stop after N frames (default: until the window is closed; 300 headless)\n"
      "  --screenshot F   write a PNG of the window after the last frame (with --frames)\n"
      "  --log-input      print the pointer and key events the scene receives\n"
      "  --help           show this text");
}

/// What the window shows until the game's own scenes replace it.
void BuildLoadingScene(engine::scene::SceneBuilder& b) {
  using namespace engine::scene;
  Canvas& canvas = b.AddCanvas("Loading");
  GameObject& root = canvas.GetGameObject();
  b.AddImage(root, "Background", UiRect::Stretch(), {}, {0.16f, 0.22f, 0.38f, 1});
  b.AddImage(root, "Panel", UiRect::At({0, 80}, {760, 420}), {}, {0.96f, 0.94f, 0.88f, 1});
  Text& title = b.AddText(root, "Title", UiRect::At({0, 160}, {700, 160}), "<b>Velmora</b>", 110);
  title.SetColor({0.2f, 0.25f, 0.45f, 1});
  Text& status = b.AddText(root, "Status", UiRect::At({0, 10}, {700, 100}), "Loading<color=#E08A1E>...</color>", 56);
  status.SetColor({0.3f, 0.3f, 0.3f, 1});
  AudioSource& music = b.Object("Music").AddComponent<AudioSource>();
  music.SetClip(std::make_shared<AudioClip>(AudioClip{"music/loop", 8}));
  music.SetLoop(true);
  music.SetVolume(0.6f);
  music.SetPlayOnAwake(true);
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

int RunWindow(long frames, const std::string& screenshot, bool logInput) {
  engine::sdk::AudioMixer mixer({{"MusicGroup_Volume", 0}, {"SoundEffectGroup_Volume", 0}});
  engine::sdk::ApplicationPauseEvents pauseEvents;
  engine::render::WindowOptions options;
  options.assetFolder = VELMORA_ASSET_DIR;
  options.soundFolder = VELMORA_SOUND_DIR;
  options.mixer = &mixer;
  options.pauseEvents = &pauseEvents;
  long ran = 0;
  bool captured = true;
  {
    engine::Host host;
    std::unique_ptr<engine::render::DesktopFrontEnd> window;
    try {
      window = std::make_unique<engine::render::DesktopFrontEnd>(options);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "velmora: %s (try --headless)\n", e.what());
      return 1;
    }
    engine::render::DesktopFrontEnd& frontEnd = *window;
    host.AttachFrontEnd(std::move(window));
    host.Scenes().LoadSceneNow({"Loading", BuildLoadingScene, {}});
    engine::core::FrameCallbackHandle inputLog;
    if (logInput)
      inputLog = host.Loop().Add(engine::core::Phase::Update, [&] { LogInput(host.Scenes().GetInput()); });
    ran = engine::render::RunWindowed(host, frontEnd, frames, screenshot);
    if (!screenshot.empty()) {
      captured = frontEnd.CaptureDone();
      if (!captured) std::fprintf(stderr, "velmora: screenshot not written: %s\n", frontEnd.CaptureError().c_str());
    }
    // The host goes here: the front end first, then the scene's controllers, then the layers.
  }
  std::printf("velmora: ran %ld frames in a window, closed cleanly\n", ran);
  return captured ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  long frames = -1;
  bool headless = false;
  bool logInput = false;
  std::string screenshot;
  std::string dataDir;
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
  if (!headless) return RunWindow(frames, screenshot, logInput);
  if (frames < 0) frames = 300;

  return Lettora::Scripts::Runtime::Root::RunHeadless(paths.Value().persistentDataPath, VELMORA_ASSET_DIR, frames);
}
