// The game's program: the loading scene, then the main scene, in a window or
// headless for a number of frames; at the end it reports how far it got. The
// skeleton is every game's (boot/program.h); the shipped game adds the board
// dump for tools.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>

#include "app/root/game_boot.h"
#include "app/scene_description/board_dump.h"
#include "boot/program/program.h"
#include "engine/core/frame_loop.h"
#include "engine/host/host.h"
#include "engine/scene/scene_manager.h"

namespace {

constexpr Boot::Option kDumpBoard{"--dump-board", "F",
                                  "keep F up to date with the board's words and cells in screen points (for tools)"};

/// Rewrites `file` whenever the board's description changes (whole, through a rename).
Boot::HostPreparer WithBoardDump(std::string file, Boot::HostPreparer next) {
  auto handle = std::make_shared<engine::core::FrameCallbackHandle>();
  return [file = std::move(file), handle, next = std::move(next)](engine::Host& host) {
    if (next && !next(host)) return false;
    if (file.empty()) return true;
    auto last = std::make_shared<std::string>();
    *handle = host.Loop().Add(engine::core::Phase::EndOfFrame, [&host, file, last] {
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

}  // namespace

int main(int argc, char** argv) {
  using namespace Boot::Options;
  const Boot::Program program{
      Lettora::Scripts::Runtime::Root::ShippedGame(),
      {kDataDir, kHeadless, kFrames, kScreenshot, kLogInput, kDumpBoard, kHelp},
      VELMORA_ASSET_DIR,
      VELMORA_SOUND_DIR,
      [](const Boot::CommandLine& line, Boot::HostPreparer next) {
        return WithBoardDump(line.Value(kDumpBoard.name), std::move(next));
      },
  };
  return Boot::Main(argc, argv, program);
}
