#pragma once
/// The `main` every game's program shares: its options, its data folder, and
/// one run of the game in a window or headless, reporting at the end how far
/// it got. A game lists the options it offers (`--help` shows them in that
/// order) and may add options of its own, which a window run reads.
///
///   velmora: persistent data path /home/ada/.local/share/velmora
///   velmora: ran 600 frames headless; scene 1; menu …; level 1; start-up steps answered 23
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "boot/game_boot.h"
#include "boot/game_run.h"

namespace Boot {

/// One command-line option: its name, the name of its value (empty for a
/// switch) and its line in `--help` ("{program}" stands for the program's name).
struct Option {
  std::string_view name;
  std::string_view value;
  std::string_view help;
};

/// The options the skeleton itself reads; a game lists those it offers.
namespace Options {
inline constexpr Option kDataDir{"--data-dir", "DIR",
                                 "folder for saves and preferences (default $XDG_DATA_HOME/{program})"};
inline constexpr Option kHeadless{"--headless", "", "run without a window"};
inline constexpr Option kFrames{"--frames", "N",
                                "stop after N frames (default: until the window is closed; 600 headless)"};
inline constexpr Option kScreenshot{"--screenshot", "F",
                                    "write a PNG of the window after the last frame (with --frames)"};
inline constexpr Option kWindowSize{"--window-size", "WxH",
                                    "open the window W by H pixels, the screen twice that (default 540x960)"};
inline constexpr Option kDumpLayout{"--dump-layout", "F",
                                    "keep F up to date with every rectangle drawn, its parent and its kind (for tools)"};
inline constexpr Option kLogInput{"--log-input", "", "print the pointer and key events the scene receives"};
inline constexpr Option kHelp{"--help", "", "show this text"};
}  // namespace Options

/// The options given: the switches and the values, by option name.
struct CommandLine {
  std::set<std::string, std::less<>> switches;
  std::map<std::string, std::string, std::less<>> values;
  bool Has(std::string_view option) const { return switches.contains(option); }
  /// The option's value, "" when it was not given.
  std::string Value(std::string_view option) const;
};

struct Program {
  Game game;
  /// The options in the order `--help` lists them; `-h` is `--help` too.
  std::vector<Option> options;
  std::filesystem::path assetFolder;  ///< VELMORA_ASSET_DIR
  std::filesystem::path soundFolder;  ///< VELMORA_SOUND_DIR
  /// What a window run prepares besides the front end, from the options (the
  /// shipped game's board dump); it calls `next` first. Empty: nothing.
  std::function<HostPreparer(const CommandLine& line, HostPreparer next)> window;
};

/// The program's exit code: 0, 1 when the game could not run, 2 for options it does not take.
int Main(int argc, char** argv, const Program& program);

}  // namespace Boot
