// Start-up cost: from GameBoot::Start (scene 0) to the first menu the player
// sees, on a fresh data folder whose consent is already stored (so no popup
// waits for a player). Frames run back to back in virtual time, so a step that
// waits for a worker thread (the configuration assets) counts as many frames as
// the loop turns meanwhile; the CPU time is the process's around the frame loop,
// set against the same number of frames of an empty loop in the same process.

#include <sys/resource.h>

#include <cstdio>
#include <string>

#include "app/root/game_boot.h"
#include "engine/testing/alloc_counter.h"
#include "board/state/data_oriented_letter_solver_script.h"
#include "engine/io/asset_loader.h"
#include "engine/io/data_paths.h"
#include "engine/testing/test_bed.h"

namespace {

double CpuMs() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

struct Figures {
  int frames = 0;
  double cpuMs = 0;
  bool reached = false;
  std::string menu;
  // Idle frames in the level once it is playable (every road feature bound).
  int idleFrames = 0;
  double idleCpuMs = 0;
  uint64_t idleAllocations = 0;
};

constexpr int kIdleFrames = 600;

Figures StartOnce() {
  using namespace Lettora::Scripts::Runtime::Root;
  engine::testing::TestBed bed;
  bed.Preferences()->SetInt("gdpr_consent_type", 2);  // consent from an earlier launch: no popup
  auto assets = engine::io::AssetLoader::FromManifestFiles(engine::io::PackagedAssetManifests(), bed.Loop());
  if (!assets) return {};
  GameBoot boot(bed.GetHost(), BootOptions{bed.DataFolder(), bed.Preferences(), assets.Value(),
                                           {"abcdefgh12345678", "12345678abcdefgh"}, {},
                                           engine::sdk::SystemLanguage::English});
  Figures figures;
  const double start = CpuMs();
  boot.Start();
  for (; figures.frames < 20000; ++figures.frames) {
    const BootReport report = boot.Report();
    if (report.stepsAnswered == 23 && report.menu.find("To LoadingMenu") == std::string::npos &&
        report.menu.find("state Done") != std::string::npos) {
      figures.reached = true;
      figures.menu = report.menu;
      break;
    }
    bed.RunFrames(1);
  }
  figures.cpuMs = CpuMs() - start;
  if (!figures.reached) return figures;
  auto board = boot.MainSceneContainer()->Resolve<Lettora::Scripts::Runtime::Proto::DataOrientedLetterSolverScript>(
      Lettora::Scripts::Runtime::Proto::kBoardId);
  if (!bed.RunUntil([&] { return !board->Grid().chars.empty() && !board->Play().loadingNextLevel; }, 20000)) {
    figures.reached = false;
    return figures;
  }
  bed.RunFrames(120);  // let the entry's last tweens and waits end
  const double idleStart = CpuMs();
  bench_support::AllocationScope allocations;
  bed.RunFrames(kIdleFrames);
  figures.idleAllocations = allocations.Count();
  figures.idleCpuMs = CpuMs() - idleStart;
  figures.idleFrames = kIdleFrames;
  return figures;
}

double EmptyFramesCpuMs(int frames) {
  engine::testing::TestBed bed;
  const double start = CpuMs();
  bed.RunFrames(frames);
  return CpuMs() - start;
}

}  // namespace

int main() {
  constexpr int kRuns = 5;
  Figures best;
  for (int run = 0; run < kRuns; ++run) {
    const Figures figures = StartOnce();
    if (!figures.reached) {
      std::fprintf(stderr, "startup bench: the first menu was not reached in %d frames\n", figures.frames);
      return 1;
    }
    if (run == 0 || figures.cpuMs < best.cpuMs) best = figures;
  }
  const double empty = EmptyFramesCpuMs(best.frames);
  std::printf("Start-up to the first menu (best of %d; consent stored; goal: CPU <= 50 ms in all)\n", kRuns);
  std::printf("menu reached: %s\n", best.menu.c_str());
  std::printf("%-28s %10s %12s %14s\n", "", "frames", "CPU ms", "CPU ms/frame");
  std::printf("%-28s %10d %12.2f %14.4f\n", "boot to first menu", best.frames, best.cpuMs, best.cpuMs / best.frames);
  std::printf("%-28s %10d %12.2f %14.4f\n", "empty frame loop (reference)", best.frames, empty, empty / best.frames);
  std::printf("ratio to the reference: %.1fx\n", empty > 0 ? best.cpuMs / empty : 0.0);
  const double idleEmpty = EmptyFramesCpuMs(best.idleFrames);
  const double idlePerFrame = best.idleCpuMs / best.idleFrames;
  std::printf("\nIdle frame in level 1 with every road feature bound (goal: <= 1%% of a 16.7 ms frame, 0 allocations)\n");
  std::printf("%-28s %10d %12.2f %14.4f %10.3f%% %8.2f allocs/frame\n", "idle in-game frames", best.idleFrames,
              best.idleCpuMs, idlePerFrame, idlePerFrame / 16.7 * 100.0,
              static_cast<double>(best.idleAllocations) / best.idleFrames);
  std::printf("%-28s %10d %12.2f %14.4f\n", "empty frame loop (reference)", best.idleFrames, idleEmpty,
              idleEmpty / best.idleFrames);
  return 0;
}
