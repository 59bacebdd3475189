/*
 * Turns a command line into one run of a game and an exit code. `Main` reads the arguments into an
 * `Asked`, settles the data folder, then hands over to `RunWindow` or `RunHeadless`. Both give
 * `RunGame` a preparer, which sets up the host, and a drive callback, which runs the frames and
 * returns how many it ran; the outcome comes back in a `RunReport`, printed afterwards. The
 * callbacks refer to locals of those two functions, so these locals must stay alive until
 * `RunGame` returns.
 */
#include "boot/program/program.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <thread>

#include "engine/core/frame_loop.h"
#include "engine/io/data_paths.h"
#include "engine/render/desktop_front_end.h"
#include "engine/scene/scene_manager.h"
#include "engine/sdk/application_pause.h"
#include "engine/sdk/audio_mixer.h"
#include "boot/program/scene_dump.h"

namespace Boot {

std::string CommandLine::Value(std::string_view option) const {
  // The map's `std::less<>` allows a lookup by `string_view` without building a string. An option
  // given with an empty value reads the same as one left out.
  const auto it = values.find(option);
  return it == values.end() ? std::string() : it->second;
}

namespace {

/// What the program was asked, beside the options a game reads itself.
struct Asked {
  CommandLine line;
  // -1 stands for "not given": `Main` refuses negative counts, so a headless run can tell it from
  // an asked 0.
  long frames = -1;
  int windowWidth = 540, windowHeight = 960;
};

/// "WxH" with both sides whole numbers a desktop can show; false otherwise.
bool ReadWindowSize(const std::string& text, int& width, int& height) {
  const auto x = text.find('x');
  // Each side needs a character: "x960" fails because x is 0, "540x" because x + 1 is 4, the whole
  // length.
  if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
  const std::string w = text.substr(0, x), h = text.substr(x + 1);
  // Checked before `std::stoi`, which would accept a sign and throw on a number too large; five
  // digits end at 99999. A second 'x', as in "540x960x2", lands in `h` and fails here too.
  if (w.find_first_not_of("0123456789") != std::string::npos || h.find_first_not_of("0123456789") != std::string::npos ||
      w.size() > 5 || h.size() > 5)
    return false;
  // Written before the range is tested, so a false return can leave them changed: "100x960" stores
  // 100 and 960. `Main` exits in that case and doesn't use them.
  width = std::stoi(w);
  height = std::stoi(h);
  // The window's own least size; above 4000 no desktop shows it.
  return width >= 180 && height >= 320 && width <= 4000 && height <= 4000;
}

std::string WithName(std::string_view text, std::string_view name) {
  std::string out(text);
  // 9 is the length of "{program}". Just the first occurrence is replaced; a text without it comes
  // back unchanged.
  if (const auto at = out.find("{program}"); at != std::string::npos) out.replace(at, 9, name);
  return out;
}

void PrintHelp(const Program& program) {
  const std::string name(program.game.name);
  std::string text = "Usage: " + name + " [options]";
  for (const Option& option : program.options) {
    std::string head(option.name);
    if (!option.value.empty()) head += " " + std::string(option.value);
    // Help texts start 17 characters in, or one space past a longer head: "--headless" (10) gets 7
    // spaces, while "--window-size WxH" (17) grows to 18.
    head.resize(std::max<size_t>(head.size() + 1, 17), ' ');
    text += "\n  " + head + WithName(option.help, name);
  }
  std::puts(text.c_str());
}

/// Prints the pointer and key events the scene's input took this frame.
void LogInput(const engine::scene::Input& input, const std::string& name) {
  using Kind = engine::scene::InputEvent::Kind;
  for (const engine::scene::InputEvent& e : input.FrameEvents()) {
    const char* kind = e.kind == Kind::PointerDown ? "pointer down"
                       : e.kind == Kind::PointerMove ? "pointer move"
                       : e.kind == Kind::PointerUp   ? "pointer up"
                       : e.kind == Kind::KeyDown     ? "key down"
                       : e.kind == Kind::KeyUp       ? "key up"
                                                     : "text";
    if (e.kind == Kind::KeyDown || e.kind == Kind::KeyUp)
      std::printf("%s: input %s %d\n", name.c_str(), kind, static_cast<int>(e.key));
    else if (e.kind == Kind::Text)
      std::printf("%s: input text %s\n", name.c_str(), e.text.c_str());
    else
      std::printf("%s: input %s %.0f %.0f\n", name.c_str(), kind, e.position.x, e.position.y);
  }
  // Output to a pipe is usually held back in blocks; flushing lets a reader follow the events
  // frame by frame.
  std::fflush(stdout);
}

/// Logs the scene's input each frame when asked to.
HostPreparer WithInputLog(bool logInput, std::string name, engine::core::FrameCallbackHandle& handle,
                          HostPreparer next = {}) {
  return [logInput, name = std::move(name), &handle, next = std::move(next)](engine::Host& host) {
    // An empty `next` counts as success, which is what the headless run relies on, having no front
    // end to attach. A failing one stops the chain before any callback is added.
    if (next && !next(host)) return false;
    if (logInput) {
      // Kept in the caller's variable, as this lambda's own locals end with the preparer while the
      // callback has to go on for the whole run.
      handle = host.Loop().Add(engine::core::Phase::Update,
                               [&host, name] { LogInput(host.Scenes().GetInput(), name); });
    }
    return true;
  };
}

void PrintGaps(const std::string& name, const RunReport& report) {
  for (const std::string& gap : report.boot.gaps) std::printf("%s: main scene awaits: %s\n", name.c_str(), gap.c_str());
}

int RunWindow(const Program& program, const Asked& asked, const RunOptions& options) {
  const std::string name(program.game.name);
  const std::string screenshot = asked.line.Value(Options::kScreenshot.name);
  // Shared with the game, whose music and effect switches set its two levels.
  auto mixer = std::make_shared<engine::sdk::AudioMixer>(
      std::vector<std::pair<std::string, float>>{{"MusicGroup_Volume", 0}, {"SoundEffectGroup_Volume", 0}});
  // The window gets raw pointers to the mixer and the focus events; `mixer` and this copy own
  // them, and both outlast the run.
  RunOptions withMixer = options;
  withMixer.mixer = mixer;
  withMixer.focus = std::make_shared<engine::sdk::ApplicationFocusEvents>();
  engine::sdk::ApplicationPauseEvents pauseEvents;
  engine::render::WindowOptions window;
  window.assetFolder = options.assetFolder;
  window.soundFolder = program.soundFolder;
  window.mixer = mixer.get();
  window.pauseEvents = &pauseEvents;
  window.focusEvents = withMixer.focus.get();
  // The screen follows the window's shape, so the layout meets each aspect a device has; at the
  // default size it is the 1080 by 1920 the scenes are laid out for.
  window.windowWidth = asked.windowWidth;
  window.windowHeight = asked.windowHeight;
  window.designWidth = 2 * asked.windowWidth;
  window.designHeight = 2 * asked.windowHeight;
  // Set by `attach` and dereferenced by `drive`, so attaching must have succeeded before any frame
  // is driven.
  engine::render::DesktopFrontEnd* frontEnd = nullptr;
  // Starts true so that a run without a screenshot isn't counted as a failed capture.
  bool captured = true;
  engine::core::FrameCallbackHandle inputLog;
  auto attach = [&](engine::Host& host) {
    try {
      auto created = std::make_unique<engine::render::DesktopFrontEnd>(window);
      // Taken before the move, which leaves `created` empty; from then on the host holds the front
      // end.
      frontEnd = created.get();
      host.AttachFrontEnd(std::move(created));
      return true;
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s: %s (try --headless)\n", name.c_str(), e.what());
      return false;
    }
  };
  auto drive = [&](engine::Host& host, const std::function<bool()>& quit) {
    const long ran = engine::render::RunWindowed(host, *frontEnd, asked.frames, screenshot, quit);
    if (!screenshot.empty()) {
      // Asked while the host is still at hand; nothing uses `frontEnd` once `RunGame` has
      // returned.
      captured = frontEnd->CaptureDone();
      if (!captured)
        std::fprintf(stderr, "%s: screenshot not written: %s\n", name.c_str(), frontEnd->CaptureError().c_str());
    }
    return ran;
  };
  // Each step wraps the preparer built so far. The input log calls `attach` first and is added
  // only if that succeeded; the program's own preparer then receives this pair as its `next`.
  HostPreparer prepare = WithInputLog(asked.line.Has(Options::kLogInput.name), name, inputLog, attach);
  if (program.window) prepare = program.window(asked.line, std::move(prepare));
  prepare = WithSceneDump(asked.line.Value(Options::kDumpLayout.name), DescribeLayout, std::move(prepare));
  RunReport report;
  const int code = RunGame(program.game, withMixer, prepare, drive, report);
  // Comes before the exit code is looked at, so a failed run still tells what its main scene
  // awaits.
  PrintGaps(name, report);
  if (code != 0) return code;
  std::printf("%s: ran %ld frames in a window, closed cleanly; %s\n", name.c_str(), report.frames,
              DescribeReached(report.boot).c_str());
  // A run that went well but lost its screenshot still exits with 1.
  return captured ? 0 : 1;
}

int RunHeadless(const Program& program, const Asked& asked, RunOptions options) {
  const std::string name(program.game.name);
  const long frames = asked.frames < 0 ? 600 : asked.frames;
  // `options` is this function's own copy, so the caller's stays as it was.
  options.answerConsent = true;
  engine::core::FrameCallbackHandle inputLog;
  // Frames are paced at 60 per second of real time, as in the window: file
  // reads and requests run on worker threads in real time, so a run that raced
  // ahead would see them take many more frames than a player does.
  auto drive = [frames](engine::Host& host, const std::function<bool()>& quit) {
    const auto start = std::chrono::steady_clock::now();
    long ran = 0;
    // `quit` is asked before each tick, so a quit raised during one ends the run before the next,
    // and `ran` counts finished ticks. With 0 frames the loop body doesn't run.
    for (; ran < frames && !quit(); ++ran) {
      host.Loop().Tick(1.0 / 60.0);
      // The deadline counts from `start`, not from the last frame, so small delays don't add up:
      // frame 600 is due at 600 × 16667 µs, about 10 s. After a slow frame the next ones don't
      // sleep until they've caught up.
      std::this_thread::sleep_until(start + (ran + 1) * std::chrono::microseconds(16667));
    }
    return ran;
  };
  RunReport report;
  const int code = RunGame(program.game, options, WithInputLog(asked.line.Has(Options::kLogInput.name), name, inputLog),
                           drive, report);
  PrintGaps(name, report);
  if (report.consentAnswered)
    std::printf("%s: pressed the consent popup's accept button (no player headless)\n", name.c_str());
  if (code != 0) return code;
  std::printf("%s: ran %ld frames headless; %s\n", name.c_str(), report.frames, DescribeReached(report.boot).c_str());
  return 0;
}

}  // namespace

int Main(int argc, char** argv, const Program& program) {
  const std::string name(program.game.name);
  Asked asked;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      PrintHelp(program);
      return 0;
    }
    const Option* option = nullptr;
    for (const Option& offered : program.options)
      if (offered.name == arg) option = &offered;
    // An option counts only if the program lists it, even one of those in `Options`.
    if (!option) {
      std::fprintf(stderr, "%s: unknown option '%s' (try --help)\n", name.c_str(), argv[i]);
      return 2;
    }
    if (!option->value.empty() && i + 1 >= argc) {
      std::fprintf(stderr, "%s: option '%s' needs a value %s (try --help)\n", name.c_str(), argv[i],
                   std::string(option->value).c_str());
      return 2;
    }
    if (option->value.empty()) {
      asked.line.switches.emplace(option->name);
      continue;
    }
    // Stepping `i` keeps the value from being read as an option. When an option is repeated, the
    // last value stands.
    asked.line.values[std::string(option->name)] = argv[++i];
    if (option->name == Options::kFrames.name) {
      char* end = nullptr;
      asked.frames = std::strtol(argv[i], &end, 10);
      // `end` stops at the first character that isn't part of the number, so "12a" is refused at
      // 'a'.
      if (*end != '\0' || asked.frames < 0) {
        std::fprintf(stderr, "%s: --frames needs a whole number, got '%s'\n", name.c_str(), argv[i]);
        return 2;
      }
    }
    if (option->name == Options::kWindowSize.name &&
        !ReadWindowSize(argv[i], asked.windowWidth, asked.windowHeight)) {
      std::fprintf(stderr, "%s: --window-size needs WxH, from 180x320 to 4000x4000, got '%s'\n", name.c_str(), argv[i]);
      return 2;
    }
  }

  engine::io::DataPathOptions pathOptions{name, {}, {}};
  if (const std::string dataDir = asked.line.Value(Options::kDataDir.name); !dataDir.empty())
    pathOptions.dataDirOverride = dataDir;
  auto paths = engine::io::ResolveDataPaths(pathOptions);
  if (!paths) {
    std::fprintf(stderr, "%s: %s\n", name.c_str(), paths.Error().message.c_str());
    return 1;
  }
  if (auto prepared = engine::io::PreparePersistentDataPath(paths.Value()); !prepared) {
    std::fprintf(stderr, "%s: %s\n", name.c_str(), prepared.Error().message.c_str());
    return 1;
  }
  std::printf("%s: persistent data path %s\n", name.c_str(), paths.Value().persistentDataPath.c_str());

  // Tested after the loop because the two options may come in either order. Below 1 covers both a
  // missing `--frames` (-1) and an asked 0.
  if (!asked.line.Value(Options::kScreenshot.name).empty() && asked.frames < 1) {
    std::fprintf(stderr, "%s: --screenshot needs --frames N (N at least 1)\n", name.c_str());
    return 2;
  }
  // The values go by position, so they must follow the order of the fields in `RunOptions`.
  // `RunWindow` sets the mixer and focus events on its own copy.
  const RunOptions options{paths.Value().persistentDataPath, program.assetFolder,
                           engine::sdk::DeviceLanguage::FromEnvironment().Get(), false, nullptr, nullptr};
  if (!asked.line.Has(Options::kHeadless.name)) return RunWindow(program, asked, options);
  return RunHeadless(program, asked, options);
}

}  // namespace Boot
