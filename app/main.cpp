// The game's program: the loading scene, then the main scene, in a window or
// headless for a number of frames; at the end it reports how far it got. The
// skeleton is every game's (boot/program.h); the shipped game adds the board
// dump for tools and the debug panel for testers.
#include <string_view>
#include <utility>

#include "app/root/game_boot.h"
#include "app/scene_description/board_dump.h"
#include "boot/program/program.h"
#include "boot/program/scene_dump.h"

namespace {

constexpr Boot::Option kDumpBoard{"--dump-board", "F",
                                  "keep F up to date with the board's words and cells in screen points (for tools)"};
constexpr Boot::Option kDebug{"--debug", "",
                              "install the debug panel (cheats, resets, fake leaderboard players); Tab opens and closes it"};

/// The panel is part of the main scene, which is chosen before the skeleton reads the options.
bool AskedForDebugPanel(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == kDebug.name) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace Boot::Options;
  const Boot::Program program{
      Lettora::Scripts::Runtime::Root::ShippedGame(AskedForDebugPanel(argc, argv)),
      {kDataDir, kHeadless, kFrames, kScreenshot, kWindowSize, kLogInput, kDumpBoard, kDumpLayout, kDebug, kHelp},
      VELMORA_ASSET_DIR,
      VELMORA_SOUND_DIR,
      [](const Boot::CommandLine& line, Boot::HostPreparer next) {
        return Boot::WithSceneDump(line.Value(kDumpBoard.name), Lettora::Scripts::Runtime::SceneDescription::DescribeBoard,
                                   std::move(next));
      },
  };
  return Boot::Main(argc, argv, program);
}
