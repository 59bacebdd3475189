// The sample game's program: the loading scene, then the sample's main
// scene, in a window or headless for a number of frames; at the end it
// reports how far it got. The skeleton is every game's (boot/program.h); the
// sample adds the labels' dump for its window test.
#include <utility>

#include "boot/program/program.h"
#include "boot/program/scene_dump.h"
#include "sample/app/sample_game_boot.h"

namespace {

constexpr Boot::Option kDumpLabels{"--dump-labels", "F",
                                   "keep F up to date with every label drawn and its box in screen points (for tools)"};

}  // namespace

int main(int argc, char** argv) {
  using namespace Boot::Options;
  const Boot::Program program{
      SampleGame::Scripts::Root::Sample(),
      {kDataDir, kHeadless, kFrames, kScreenshot, kWindowSize, kLogInput, kDumpLabels, kDumpLayout, kHelp},
      VELMORA_ASSET_DIR,
      VELMORA_SOUND_DIR,
      [](const Boot::CommandLine& line, Boot::HostPreparer next) {
        return Boot::WithSceneDump(line.Value(kDumpLabels.name), Boot::DescribeLabels, std::move(next));
      },
  };
  return Boot::Main(argc, argv, program);
}
