// The game's program. Until the game's scenes exist it boots the engine
// headless, runs an empty scene for a number of frames and reports.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/frame_loop.h"
#include "engine/core/log.h"
#include "engine/io/data_paths.h"

namespace {

void PrintHelp() {
  std::puts(
      "Usage: velmora [options]\n"
      "  --data-dir DIR   folder for saves and preferences (default $XDG_DATA_HOME/velmora)\n"
      "  --headless       run without a window\n"
      "  --frames N       stop after N frames (default 300)\n"
      "  --help           show this text");
}

}  // namespace

int main(int argc, char** argv) {
  long frames = 300;
  std::string dataDir;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      PrintHelp();
      return 0;
    } else if (arg == "--headless") {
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

  engine::core::FrameLoop loop;
  long updates = 0;
  auto counter = loop.Add(engine::core::Phase::Update, [&] { ++updates; });
  for (long f = 0; f < frames; ++f) loop.Tick(1.0 / 60.0);
  std::printf("velmora: ran %ld frames of an empty scene headless (%ld updates, %.2f s of game time)\n",
              static_cast<long>(loop.GetClocks().FrameCount()), updates, loop.GetClocks().Time());
  return 0;
}
