// Start-up of the shipped game as a player meets it, in frames paced at 60 a
// second of real time as the program paces them (a worker thread's file reads
// take their real time, not as many back-to-back loop turns as fit in it):
//
// - a first launch on a fresh data folder, the consent popup answered in the
//   frame it opens, to level 1 laid out and playable;
// - a second launch on the same data, to the home screen open;
// - an idle frame of level 1 with every built feature bound, its CPU time set
//   against an empty frame loop's and its allocations counted.
//
// Each launch also marks the frame each phase ends in, so the start-up page
// can say where the frames go.

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/root/game_boot.h"
#include "bench/support/bench_report.h"
#include "board/state/data_oriented_letter_solver_script.h"
#include "engine/core/frame_loop.h"
#include "engine/io/asset_loader.h"
#include "engine/io/data_paths.h"
#include "engine/io/memory_preferences.h"
#include "engine/testing/alloc_counter.h"
#include "engine/testing/test_bed.h"

namespace {

using namespace Lettora::Scripts::Runtime::Root;
namespace Proto = Lettora::Scripts::Runtime::Proto;

constexpr int kRuns = 5;
constexpr int kMaxFrames = 3000;
constexpr int kIdleFrames = 600;
constexpr double kFrameMs = 1000.0 / 60.0;

double CpuMs() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

/// One frame of 1/60 s, then a sleep until the next is due, as the program runs them.
class Pacer {
 public:
  explicit Pacer(engine::testing::TestBed& bed) : bed_(bed), start_(std::chrono::steady_clock::now()) {}
  void Frame() {
    bed_.RunFrames(1);
    ++frames_;
    std::this_thread::sleep_until(start_ + frames_ * std::chrono::microseconds(16667));
  }
  int Frames() const { return frames_; }

 private:
  engine::testing::TestBed& bed_;
  std::chrono::steady_clock::time_point start_;
  int frames_ = 0;
};

/// The frame in which each phase of a launch ended (absent: not reached).
using Marks = std::map<std::string, int>;

struct Launch {
  bool reached = false;
  int frames = 0;
  double cpuMs = 0;
  Marks marks;
  std::string menu;
};

bool Has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

/// Runs paced frames until `done` holds, marking phases as the report shows them.
template <class Done>
Launch Drive(engine::testing::TestBed& bed, GameBoot& boot, Done done) {
  Launch launch;
  Pacer pacer(bed);
  const double start = CpuMs();
  int steps = 0;
  auto mark = [&](const std::string& name) { launch.marks.emplace(name, pacer.Frames()); };
  boot.Start();
  while (pacer.Frames() < kMaxFrames) {
    const BootReport report = boot.Report();
    if (report.sceneIndex == 1) mark("main scene loaded");
    if (Has(report.menu, "To LoadingMenu, state Done")) mark("loading menu open");
    for (; steps < report.stepsAnswered; ++steps) mark("step " + std::string(steps < 9 ? "0" : "") + std::to_string(steps + 1));
    if (Has(report.menu, "To InGameMenu, state Done")) mark("in-game menu open");
    if (Has(report.menu, "To SplashMenu, state Done")) mark("home screen open");
    if (done(report)) {
      launch.reached = true;
      break;
    }
    pacer.Frame();
  }
  launch.frames = pacer.Frames();
  launch.cpuMs = CpuMs() - start;
  launch.menu = boot.Report().menu;
  return launch;
}

struct Repetition {
  Launch first;
  Launch second;
  double idleFrameMs = 0;
  double emptyFrameMs = 0;
  double idleAllocationsPerFrame = 0;
};

GameBoot MakeBoot(engine::testing::TestBed& bed, const std::filesystem::path& data,
                  std::shared_ptr<engine::io::IPreferences> preferences,
                  std::shared_ptr<engine::io::IAssetLoader> assets) {
  return GameBoot(bed.GetHost(), BootOptions{data, std::move(preferences), std::move(assets),
                                             {"abcdefgh12345678", "12345678abcdefgh"}, {},
                                             engine::sdk::SystemLanguage::English});
}

double EmptyFrameMs(int frames) {
  engine::testing::TestBed bed;
  const double start = CpuMs();
  bed.RunFrames(frames);
  return (CpuMs() - start) / frames;
}

bool RunOnce(Repetition& out) {
  engine::testing::TempDir data;
  auto preferences = std::make_shared<engine::io::MemoryPreferences>();
  {
    engine::testing::TestBed bed;
    auto assets = engine::io::AssetLoader::FromManifestFiles(engine::io::PackagedAssetManifests(), bed.Loop());
    if (!assets) return false;
    GameBoot boot = MakeBoot(bed, data.Path(), preferences, assets.Value());
    // The player answers the consent popup in the frame it opens.
    const Boot::HeadlessConsent consent =
        ShippedGame().headlessConsent([&boot] { return boot.MainSceneContainer(); }, bed.Scenes());
    const engine::core::FrameCallbackHandle answering =
        bed.Loop().Add(engine::core::Phase::Update, [&consent] { consent.update(); });
    std::shared_ptr<Proto::DataOrientedLetterSolverScript> board;
    int laidOut = -1;
    int frame = 0;
    out.first = Drive(bed, boot, [&](const BootReport& report) {
      ++frame;
      if (!Has(report.menu, "To InGameMenu, state Done")) return false;
      if (!board) board = boot.MainSceneContainer()->Resolve<Proto::DataOrientedLetterSolverScript>(Proto::kBoardId);
      if (!board || board->Grid().chars.empty()) return false;
      if (laidOut < 0) laidOut = frame - 1;
      return !board->Play().loadingNextLevel;
    });
    if (!out.first.reached) return false;
    out.first.marks.emplace("grid laid out", laidOut);
    out.first.marks.emplace("level 1 playable", out.first.frames);

    bed.RunFrames(120);  // the entry's last tweens and waits end
    const double idleStart = CpuMs();
    bench_support::AllocationScope allocations;
    bed.RunFrames(kIdleFrames);
    out.idleAllocationsPerFrame = static_cast<double>(allocations.Count()) / kIdleFrames;
    out.idleFrameMs = (CpuMs() - idleStart) / kIdleFrames;
  }
  out.emptyFrameMs = EmptyFrameMs(kIdleFrames);
  preferences->Save();  // as the program does once its host is gone
  engine::testing::TestBed bed;
  auto assets = engine::io::AssetLoader::FromManifestFiles(engine::io::PackagedAssetManifests(), bed.Loop());
  if (!assets) return false;
  GameBoot boot = MakeBoot(bed, data.Path(), preferences, assets.Value());
  out.second = Drive(bed, boot, [](const BootReport& report) { return Has(report.menu, "To SplashMenu, state Done"); });
  return out.second.reached;
}

/// The median frame of each phase over the repetitions, with the frames it took.
void PrintPhases(const char* title, const std::vector<const Launch*>& launches) {
  std::map<std::string, std::vector<double>> frames;
  for (const Launch* launch : launches)
    for (const auto& [name, frame] : launch->marks) frames[name].push_back(frame);
  std::vector<std::pair<double, std::string>> ordered;
  for (const auto& [name, values] : frames) ordered.emplace_back(bench_report::Summarise(values).median, name);
  std::sort(ordered.begin(), ordered.end());
  std::printf("\n%s: the frame each phase ends in (median of %zu)\n", title, launches.size());
  double previous = 0;
  for (const auto& [frame, name] : ordered) {
    std::printf("  %-22s %7.0f  (+%.0f)\n", name.c_str(), frame, frame - previous);
    previous = frame;
  }
}

}  // namespace

int main(int argc, char** argv) {
  // --runs N: fewer repetitions while looking into one phase (3 at least for the figures).
  const int count = argc == 3 && std::string(argv[1]) == "--runs" ? std::max(1, std::atoi(argv[2])) : kRuns;
  std::vector<Repetition> runs(static_cast<size_t>(count));
  for (Repetition& run : runs) {
    if (!RunOnce(run)) {
      std::fprintf(stderr, "startup bench: a launch did not reach its screen in %d frames (menu %s; %s)\n", kMaxFrames,
                   run.first.menu.c_str(), run.second.menu.c_str());
      return 1;
    }
  }
  std::vector<double> first, second, firstCpu, idleShare, idleRatio, idleAllocations;
  std::vector<const Launch*> firsts, seconds;
  for (const Repetition& run : runs) {
    first.push_back(run.first.frames);
    second.push_back(run.second.frames);
    firstCpu.push_back(run.first.cpuMs);
    idleShare.push_back(run.idleFrameMs / kFrameMs * 100.0);
    idleRatio.push_back(run.emptyFrameMs > 0 ? run.idleFrameMs / run.emptyFrameMs : 0);
    idleAllocations.push_back(run.idleAllocationsPerFrame);
    firsts.push_back(&run.first);
    seconds.push_back(&run.second);
  }
  PrintPhases("First launch", firsts);
  PrintPhases("Second launch", seconds);

  bench_report::Summary summary("Start-up and the idle frame, frames paced at 60 a second");
  summary.Row("first launch to a playable level 1", first, bench_report::Goal::AtMost(180), " frames");
  summary.Row("second launch to the home screen", second, bench_report::Goal::AtMost(120), " frames");
  summary.Row("first launch, the process's CPU time", firstCpu, bench_report::Goal::None(), " ms");
  summary.Row("idle in-game frame, CPU share of a frame", idleShare, bench_report::Goal::AtMost(0.5), " %");
  summary.Row("idle in-game frame vs an empty frame", idleRatio, bench_report::Goal::None());
  summary.Row("idle in-game allocations per frame", idleAllocations, bench_report::Goal::AtMost(0), "");
  summary.Note("consent answered in the frame its popup opens; the second launch on the first one's data");
  summary.Print();
  return 0;
}
