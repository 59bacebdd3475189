// Grid generation per level size: time and instructions per generation,
// rollouts per second, the share of one 16.7 ms frame a generation takes, and
// heap allocations per rollout once the working buffers are warm.
//
// Levels are made up from the system word list (upper-cased A–Z words of 3 to
// 8 letters; a small built-in list when it is missing), laid out in a square
// grid the way the board sizes a level in a square words zone, with the
// shipped constraint tables, top-down play and the "available at start" rule.

#include <benchmark/benchmark.h>
#include <linux/perf_event.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/testing/alloc_counter.h"
#include "board/generation/generation_test_kit.h"
#include "board/generator/generate_job.h"
#include "board/generator/xorshift.h"

namespace Lettora::Scripts::Runtime::Proto {
namespace {

constexpr double kFrameMs = 1000.0 / 60.0;

// --- Instruction counter (user space, this thread) ---------------------------

class InstructionCounter {
 public:
  InstructionCounter() {
    perf_event_attr attr{};
    attr.type = PERF_TYPE_HARDWARE;
    attr.size = sizeof(attr);
    attr.config = PERF_COUNT_HW_INSTRUCTIONS;
    attr.disabled = 1;
    attr.exclude_kernel = 1;
    attr.exclude_hv = 1;
    fd_ = static_cast<int>(syscall(SYS_perf_event_open, &attr, 0, -1, -1, 0));
  }
  ~InstructionCounter() {
    if (fd_ >= 0) close(fd_);
  }
  InstructionCounter(const InstructionCounter&) = delete;
  InstructionCounter& operator=(const InstructionCounter&) = delete;
  bool Available() const { return fd_ >= 0; }
  void Start() {
    if (fd_ < 0) return;
    ioctl(fd_, PERF_EVENT_IOC_RESET, 0);
    ioctl(fd_, PERF_EVENT_IOC_ENABLE, 0);
  }
  std::optional<uint64_t> Stop() {
    if (fd_ < 0) return std::nullopt;
    ioctl(fd_, PERF_EVENT_IOC_DISABLE, 0);
    uint64_t count = 0;
    if (read(fd_, &count, sizeof(count)) != static_cast<ssize_t>(sizeof(count))) return std::nullopt;
    return count;
  }

 private:
  int fd_ = -1;
};

// --- Levels -------------------------------------------------------------------

const std::vector<std::string>& Dictionary() {
  static const std::vector<std::string> words = [] {
    std::vector<std::string> out;
    std::ifstream in("/usr/share/dict/american-english");
    std::string line;
    while (std::getline(in, line)) {
      if (line.size() < 3 || line.size() > 8) continue;
      if (!std::all_of(line.begin(), line.end(), [](char c) { return c >= 'a' && c <= 'z'; })) continue;
      for (char& c : line) c = static_cast<char>(c - 'a' + 'A');
      out.push_back(line);
    }
    if (out.size() < 100) {
      out = {"CAT",    "HOUSE", "TREE",    "SUN",    "PLANET", "RIVER",  "MOON",   "GARDEN", "APPLE",
             "BRIDGE", "CLOUD", "DESERT",  "FOREST", "GUITAR", "ISLAND", "JUNGLE", "KETTLE", "LEMON",
             "MARKET", "NIGHT", "ORANGE",  "PENCIL", "QUIET",  "ROCKET", "SILVER", "TABLE",  "VALLEY",
             "WINDOW", "YELLOW", "ZEBRA",  "ANCHOR", "BASKET", "CANDLE", "DRAGON", "EAGLE",  "FEATHER"};
    }
    return out;
  }();
  return words;
}

struct Level {
  std::u16string Words;
  std::vector<int32_t> WordsLength;
  std::vector<int32_t> WordsStartIndex;
  int32_t Size = 0;  // square grid: the larger of the word count and the longest word
};

Level MakeLevel(int32_t wordCount, uint32_t seed) {
  const auto& dictionary = Dictionary();
  Level level;
  uint32_t random = XorShiftStep(seed);
  int32_t longest = 0;
  for (int32_t i = 0; i < wordCount; ++i) {
    const std::string& word = dictionary[XorShiftDraw(random, 0, static_cast<int32_t>(dictionary.size()))];
    level.WordsStartIndex.push_back(static_cast<int32_t>(level.Words.size()));
    level.WordsLength.push_back(static_cast<int32_t>(word.size()));
    for (char c : word) level.Words.push_back(static_cast<char16_t>(c));
    longest = std::max(longest, static_cast<int32_t>(word.size()));
  }
  level.Size = std::max(wordCount, longest);
  return level;
}

const std::vector<int32_t> kPlayableAtStart{1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3};
const std::vector<int32_t> kTotalReversed{0, 0, 1, 1, 0, 1, 0, 1, 1, 1, 1, 2, 2, 2, 2, 2};
const std::vector<int32_t> kTotalReversedAtStart{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1};

struct Buffers {
  explicit Buffers(const Level& level)
      : FinalResult(static_cast<size_t>(level.Size) * level.Size), FinalResultWordIds(FinalResult.size()) {}
  std::vector<char16_t> FinalResult;
  std::vector<int32_t> FinalResultWordIds;
  std::vector<IdOrientationAndDirection> WordUsedIndices;
};

GenerateJob MakeJob(const Level& level, Buffers& buffers, int32_t coins, uint32_t seed) {
  GenerateJob job;
  job.GridWidth = level.Size;
  job.GridHeight = level.Size;
  job.Words = level.Words;
  job.WordsLength = level.WordsLength;
  job.WordsStartIndex = level.WordsStartIndex;
  job.TotalReversedWordsConstraint = kTotalReversed;
  job.TotalReversedWordsAtStartConstraint = kTotalReversedAtStart;
  job.PlayableWordsAtStartConstraint = kPlayableAtStart;
  job.CoinsCount = coins;
  job.EnforcePlayableWordsAtStartConstraint = true;
  job.Reversed = true;
  job.RandomGen = XorShiftStep(seed);
  job.FinalResult = buffers.FinalResult;
  job.FinalResultWordIds = buffers.FinalResultWordIds;
  job.WordUsedIndices = &buffers.WordUsedIndices;
  return job;
}

// --- Benchmarks ---------------------------------------------------------------

struct Summary {
  std::string name;
  double msPerGeneration;
  std::optional<double> instructionsPerGeneration;
  double rolloutsPerSecond;
  double allocationsPerRollout;
  double placedShare;
};
std::vector<Summary>& Summaries() {
  static std::vector<Summary> s;
  return s;
}

// Heap allocations per rollout after warm-up, measured on the same loop the
// search runs: reset the working state, roll out, keep it as the best.
double AllocationsPerRollout(const Level& level, int32_t coins) {
  Buffers buffers(level);
  GenerateJob job = MakeJob(level, buffers, coins, 1);
  const GridState initial(level.Words, level.WordsLength, level.WordsStartIndex, level.Size, level.Size, true, coins);
  GridState working = initial.Copy();
  GridState best = initial.Copy();
  AvailableActionCounts actions;
  const auto rollout = [&] {
    initial.CopyToSimilarGridState(working);
    job.RandomRollout(working, actions, coins);
    working.CopyToSimilarGridState(best);
  };
  for (int i = 0; i < 100; ++i) rollout();
  constexpr int kRollouts = 1000;
  const bench_support::AllocationScope allocations;
  for (int i = 0; i < kRollouts; ++i) rollout();
  return allocations.PerIteration(kRollouts);
}

void BM_Generate(benchmark::State& state) {
  const auto wordCount = static_cast<int32_t>(state.range(0));
  const auto coins = static_cast<int32_t>(state.range(1));
  const bool onWorker = state.range(2) != 0;
  const Level level = MakeLevel(wordCount, 1000 + wordCount);
  Buffers buffers(level);
  InstructionCounter instructions;
  uint32_t seed = 1;
  int64_t placedAll = 0;

  const auto start = std::chrono::steady_clock::now();
  instructions.Start();
  for (auto _ : state) {
    GenerateJob job = MakeJob(level, buffers, coins, seed++);
    if (onWorker) {
      job.Run();
    } else {
      job.Execute();
    }
    benchmark::DoNotOptimize(buffers.FinalResult.data());
    placedAll += buffers.WordUsedIndices.size() == level.WordsStartIndex.size() ? 1 : 0;
  }
  const std::optional<uint64_t> counted = instructions.Stop();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  const double iterations = static_cast<double>(state.iterations());
  const double msPerGeneration = seconds * 1000.0 / iterations;
  state.counters["ms/gen"] = msPerGeneration;
  state.counters["of_frame"] = msPerGeneration / kFrameMs;
  state.counters["rollouts/s"] = GenerateJob::RolloutCount * iterations / seconds;
  std::optional<double> perGeneration;
  // On a worker thread the counter (this thread only) would miss the search.
  if (counted && !onWorker) {
    perGeneration = static_cast<double>(*counted) / iterations;
    state.counters["instr/gen"] = *perGeneration;
  }
  state.SetLabel(std::to_string(level.Size) + "x" + std::to_string(level.Size) + (onWorker ? " worker" : ""));
  // The benchmark body runs once per trial iteration count; keep the last run.
  const std::string name = std::to_string(wordCount) + " words, " + std::to_string(coins) + " coins, " +
                           std::to_string(level.Size) + "x" + std::to_string(level.Size) +
                           (onWorker ? ", on a worker" : "");
  auto& summaries = Summaries();
  summaries.erase(std::remove_if(summaries.begin(), summaries.end(), [&](const Summary& s) { return s.name == name; }),
                  summaries.end());
  summaries.push_back({name, msPerGeneration, perGeneration, GenerateJob::RolloutCount * iterations / seconds,
                       onWorker ? -1.0 : AllocationsPerRollout(level, coins), placedAll / iterations});
}

BENCHMARK(BM_Generate)
    ->ArgNames({"words", "coins", "worker"})
    ->ArgsProduct({{4, 8, 12, 15}, {0, 3}, {0}})
    ->Args({15, 3, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// --- Whole level start --------------------------------------------------------
// A 15-word level pushed to the board on its scene: the driver's set-up, the
// search on a worker of the shared pool, and the cells, found-words tiles and
// completion marks made when the result comes back. The frame never waits for
// the search, so what can drop a frame is the longest main-thread frame.

struct LevelStartFigures {
  double longestFrameMs = 0;
  double mainThreadMs = 0;
  double wallMs = 0;
  int32_t width = 0, height = 0;
};
std::optional<LevelStartFigures>& LevelStart() {
  static std::optional<LevelStartFigures> figures;
  return figures;
}

std::vector<std::string> LevelWords(int32_t count, uint32_t seed) {
  const auto& dictionary = Dictionary();
  std::vector<std::string> words;
  uint32_t random = XorShiftStep(seed);
  while (static_cast<int32_t>(words.size()) < count) {
    std::string word = dictionary[XorShiftDraw(random, 0, static_cast<int32_t>(dictionary.size()))];
    if (word.size() > 7) continue;
    if (std::find(words.begin(), words.end(), word) == words.end()) words.push_back(word);
  }
  return words;
}

void BM_WholeLevelStart(benchmark::State& state) {
  const auto words = LevelWords(15, 4242);
  testkit::GenerationBed t;
  int32_t index = 2;
  LevelStartFigures worst;
  for (auto _ : state) {
    t.loads->Push({testkit::MakeLevel(index++, words, 0), {}});
    LevelStartFigures figures;
    const auto start = std::chrono::steady_clock::now();
    // The old level's cells stay until the new grid replaces them: the start
    // is over once a running generation has placed every word of this level.
    bool started = false;
    for (int frame = 0; frame < 200000; ++frame) {
      started = started || t.parts->IsGenerating();
      if (started && t.Board().Grid().wordsUsedIndices.size() == words.size()) break;
      const auto before = std::chrono::steady_clock::now();
      t.bed.RunFrames(1);
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before).count();
      figures.mainThreadMs += ms;
      figures.longestFrameMs = std::max(figures.longestFrameMs, ms);
    }
    figures.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (t.Board().Grid().wordsUsedIndices.size() != words.size()) {
      state.SkipWithError("the level started without every word placed");
      return;
    }
    figures.width = t.Board().Grid().actualWidth;
    figures.height = t.Board().Grid().actualHeight;
    state.PauseTiming();
    // Let the entry animation end so the next level starts from a playable board.
    t.bed.RunUntil([&] { return !t.Board().Play().loadingNextLevel; }, 20000, std::chrono::microseconds(0));
    state.ResumeTiming();
    if (figures.longestFrameMs > worst.longestFrameMs) worst = figures;
  }
  state.counters["longest_frame_of_frame"] = worst.longestFrameMs / kFrameMs;
  LevelStart() = worst;
}

BENCHMARK(BM_WholeLevelStart)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Proto

int main(int argc, char** argv) {
  using namespace Lettora::Scripts::Runtime::Proto;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  std::printf("\nGrid generation (%d rollouts each; reference: one %.1f ms frame)\n", GenerateJob::RolloutCount,
              kFrameMs);
  std::printf("%-36s %10s %10s %16s %14s %12s %8s\n", "level", "ms/gen", "of frame", "instructions", "rollouts/s",
              "allocs/roll", "placed");
  for (const auto& s : Summaries()) {
    char instructions[32] = "n/a";
    if (s.instructionsPerGeneration) {
      std::snprintf(instructions, sizeof(instructions), "%.3g", *s.instructionsPerGeneration);
    }
    char allocations[32] = "-";
    if (s.allocationsPerRollout >= 0) std::snprintf(allocations, sizeof(allocations), "%.2f", s.allocationsPerRollout);
    std::printf("%-36s %10.3f %10.3f %16s %14.0f %12s %7.0f%%\n", s.name.c_str(), s.msPerGeneration,
                s.msPerGeneration / kFrameMs, instructions, s.rolloutsPerSecond, allocations, s.placedShare * 100.0);
  }
  if (const auto& start = LevelStart()) {
    std::printf("\nWhole level start (15 words, %dx%d grid; worst of the runs; goal: longest frame <= 1/4 frame)\n",
                start->width, start->height);
    std::printf("longest main-thread frame %.3f ms = %.3f of a frame; main thread in all %.3f ms; "
                "push to cells %.3f ms\n",
                start->longestFrameMs, start->longestFrameMs / kFrameMs, start->mainThreadMs, start->wallMs);
  }
  return 0;
}
