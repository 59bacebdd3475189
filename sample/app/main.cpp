// The sample game's program: the loading scene, then the sample's main
// scene, in a window or headless for a number of frames; at the end it
// reports how far it got. The skeleton is every game's (boot/program.h).
#include "boot/program/program.h"
#include "sample/app/sample_game_boot.h"

int main(int argc, char** argv) {
  using namespace Boot::Options;
  const Boot::Program program{
      SampleGame::Scripts::Root::Sample(),
      {kDataDir, kHeadless, kFrames, kHelp},
      VELMORA_ASSET_DIR,
      VELMORA_SOUND_DIR,
      {},
  };
  return Boot::Main(argc, argv, program);
}
