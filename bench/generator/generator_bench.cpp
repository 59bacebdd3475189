// The grid search of a level start as the game runs it, per level size: time
// and instructions per start, searches per start, rollouts per second, the
// share of one 16.7 ms frame a start's search takes, and heap allocations per
// rollout once the working buffers are warm; then whole level starts on the
// board's scene, the first of the process cold.
//
// Levels are the shipped level table's (assets/config/gameConfiguration-en_US.json),
// each iteration the next level of that word count. A start is searched as the
// board does it: the grid sized for a square words zone, the shipped constraint
// tables, top-down play and the "available at start" rule, and a search that
// does not place every word retried on a grid one larger with the next seed,
// until one does; the time is the whole start, failed searches included.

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

#include <nlohmann/json.hpp>

#include "bench/support/bench_report.h"
#include "board/generation/generation_test_kit.h"
#include "board/generation/grid_generation.h"
#include "engine/testing/alloc_counter.h"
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

struct TableLevel {
  std::string id;
  std::vector<std::string> words;
  int32_t coins = 0;
};

/// The shipped level table, in its order.
const std::vector<TableLevel>& LevelTable() {
  static const std::vector<TableLevel> table = [] {
    std::vector<TableLevel> levels;
    std::ifstream in(std::string(VELMORA_SOURCE_DIR) + "/assets/config/gameConfiguration-en_US.json");
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded()) return levels;
    for (const auto& entry : json.value("LevelConfigurations", nlohmann::json::array())) {
      const auto& data = entry.at("LevelConfigData");
      levels.push_back({entry.value("LevelId", ""), data.at("words").get<std::vector<std::string>>(),
                        data.value("treasureAmount", 0)});
    }
    return levels;
  }();
  return table;
}

/// The table's levels of `wordCount` words, and among them those with coins or without.
std::vector<const TableLevel*> LevelsOf(int32_t wordCount, bool withCoins) {
  std::vector<const TableLevel*> out;
  for (const auto& level : LevelTable()) {
    if (static_cast<int32_t>(level.words.size()) == wordCount && (level.coins > 0) == withCoins) out.push_back(&level);
  }
  return out;
}

struct Level {
  std::vector<char16_t> Words;
  std::vector<int32_t> WordsLength;
  std::vector<int32_t> WordsStartIndex;
  int32_t Width = 0, Height = 0;  // the first search's grid
  int32_t Coins = 0;
};

Level MakeLevel(const TableLevel& source) {
  Level level;
  std::vector<IdOrientationAndDirection> used;
  FakeWordFiller(source.words, level.Words, level.WordsLength, level.WordsStartIndex, used);
  int32_t longest = 0;
  for (const auto& word : source.words) longest = std::max(longest, static_cast<int32_t>(word.size()));
  const GridSize size = ComputeGridSize(static_cast<int32_t>(source.words.size()), longest, 1.0f, false);
  level.Width = size.width;
  level.Height = size.height;
  level.Coins = source.coins;
  return level;
}

const std::vector<int32_t> kPlayableAtStart{1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3};
const std::vector<int32_t> kTotalReversed{0, 0, 1, 1, 0, 1, 0, 1, 1, 1, 1, 2, 2, 2, 2, 2};
const std::vector<int32_t> kTotalReversedAtStart{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1};

struct Buffers {
  void Fit(int32_t width, int32_t height) {
    FinalResult.assign(static_cast<size_t>(width) * height, 0);
    FinalResultWordIds.assign(FinalResult.size(), 0);
  }
  std::vector<char16_t> FinalResult;
  std::vector<int32_t> FinalResultWordIds;
  std::vector<IdOrientationAndDirection> WordUsedIndices;
};

GenerateJob MakeJob(const Level& level, Buffers& buffers, int32_t width, int32_t height, uint32_t seed) {
  buffers.Fit(width, height);
  GenerateJob job;
  job.GridWidth = width;
  job.GridHeight = height;
  job.Words = level.Words;
  job.WordsLength = level.WordsLength;
  job.WordsStartIndex = level.WordsStartIndex;
  job.TotalReversedWordsConstraint = kTotalReversed;
  job.TotalReversedWordsAtStartConstraint = kTotalReversedAtStart;
  job.PlayableWordsAtStartConstraint = kPlayableAtStart;
  job.CoinsCount = level.Coins;
  job.EnforcePlayableWordsAtStartConstraint = true;
  job.Reversed = true;
  job.RandomGen = XorShiftStep(seed);
  job.FinalResult = buffers.FinalResult;
  job.FinalResultWordIds = buffers.FinalResultWordIds;
  job.WordUsedIndices = &buffers.WordUsedIndices;
  return job;
}

/// One level start's search as the board runs it: retried on a grid one larger,
/// with the next seed, until every word is placed. Returns the searches made
/// (0: none placed every word within the bound).
int32_t SearchLevelStart(const Level& level, Buffers& buffers, uint32_t seed, bool onWorker) {
  constexpr int32_t kMostSearches = 64;
  int32_t width = level.Width, height = level.Height;
  for (int32_t searches = 1; searches <= kMostSearches; ++searches, ++width, ++height) {
    GenerateJob job = MakeJob(level, buffers, width, height, seed);
    if (onWorker) {
      job.Run();
    } else {
      job.Execute();
    }
    benchmark::DoNotOptimize(buffers.FinalResult.data());
    if (buffers.WordUsedIndices.size() == level.WordsStartIndex.size()) return searches;
    // The clock's seed of a retry, stepped as the board steps it when it repeats.
    seed = NextRetrySeed(seed, seed);
  }
  return 0;
}

// --- Benchmarks ---------------------------------------------------------------

// Heap allocations per rollout after warm-up, measured on the same loop the
// search runs: reset the working state, roll out, keep it as the best.
double AllocationsPerRollout(const Level& level) {
  Buffers buffers;
  GenerateJob job = MakeJob(level, buffers, level.Width, level.Height, 1);
  const GridState initial(level.Words, level.WordsLength, level.WordsStartIndex, level.Width, level.Height, true,
                          level.Coins);
  GridState working = initial.Copy();
  GridState best = initial.Copy();
  AvailableActionCounts actions;
  const auto rollout = [&] {
    initial.CopyToSimilarGridState(working);
    job.RandomRollout(working, actions, level.Coins);
    working.CopyToSimilarGridState(best);
  };
  for (int i = 0; i < 100; ++i) rollout();
  constexpr int kRollouts = 1000;
  const bench_support::AllocationScope allocations;
  for (int i = 0; i < kRollouts; ++i) rollout();
  return allocations.PerIteration(kRollouts);
}

void BM_LevelStartSearch(benchmark::State& state) {
  const auto wordCount = static_cast<int32_t>(state.range(0));
  const bool withCoins = state.range(1) != 0;
  const bool onWorker = state.range(2) != 0;
  std::vector<Level> levels;
  for (const TableLevel* level : LevelsOf(wordCount, withCoins)) levels.push_back(MakeLevel(*level));
  if (levels.empty()) {
    state.SkipWithError("no level of that size in the table");
    return;
  }
  Buffers buffers;
  InstructionCounter instructions;
  uint32_t seed = 1;
  size_t next = 0;
  int64_t searches = 0;
  int64_t unplaced = 0;

  const auto start = std::chrono::steady_clock::now();
  instructions.Start();
  for (auto _ : state) {
    const int32_t made = SearchLevelStart(levels[next], buffers, seed++, onWorker);
    next = (next + 1) % levels.size();
    searches += made;
    unplaced += made == 0 ? 1 : 0;
  }
  const std::optional<uint64_t> counted = instructions.Stop();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (unplaced != 0) state.SkipWithError("a level start placed no grid");

  const double iterations = static_cast<double>(state.iterations());
  const double msPerStart = seconds * 1000.0 / iterations;
  state.counters["ms/start"] = msPerStart;
  state.counters["of_frame"] = msPerStart / kFrameMs;
  state.counters["searches/start"] = static_cast<double>(searches) / iterations;
  state.counters["rollouts/s"] = GenerateJob::RolloutCount * static_cast<double>(searches) / seconds;
  // On a worker thread the counter (this thread only) would miss the search.
  if (counted && !onWorker) state.counters["instr/start"] = static_cast<double>(*counted) / iterations;
  if (!onWorker) state.counters["allocs/rollout"] = AllocationsPerRollout(levels.front());
  state.SetLabel(std::to_string(levels.size()) + " levels, first grid " + std::to_string(levels.front().Width) + "x" +
                 std::to_string(levels.front().Height) + (onWorker ? ", worker" : ""));
}

BENCHMARK(BM_LevelStartSearch)
    ->ArgNames({"words", "coins", "worker"})
    ->ArgsProduct({{4, 8, 12, 15}, {0, 1}, {0}})
    ->Args({15, 1, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// --- Whole level start --------------------------------------------------------
// The table's 15-word levels pushed to the board on its scene, one after the
// other: the driver's set-up, the search on a worker of the shared pool (its
// retries included), and the cells, found-words tiles and completion marks made
// when the result comes back. The frame never waits for the search, so what
// can drop a frame is the longest main-thread frame. The first start of the
// process, on a heap and caches not yet warm, is kept apart.

struct LevelStartFigures {
  double longestFrameMs = 0;
  double mainThreadMs = 0;
  double wallMs = 0;
};

/// The first level start of the process.
std::optional<LevelStartFigures>& ColdStart() {
  static std::optional<LevelStartFigures> figures;
  return figures;
}

void BM_WholeLevelStart(benchmark::State& state) {
  const std::vector<const TableLevel*> levels = LevelsOf(15, false);
  if (levels.empty()) {
    state.SkipWithError("no 15-word level in the table");
    return;
  }
  testkit::GenerationBed t;
  int32_t index = 2;
  size_t next = 0;
  LevelStartFigures worst;
  for (auto _ : state) {
    const std::vector<std::string>& words = levels[next]->words;
    next = (next + 1) % levels.size();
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
    state.PauseTiming();
    // Let the entry animation end so the next level starts from a playable board.
    t.bed.RunUntil([&] { return !t.Board().Play().loadingNextLevel; }, 20000, std::chrono::microseconds(0));
    state.ResumeTiming();
    if (!ColdStart()) {
      ColdStart() = figures;
      continue;
    }
    if (figures.longestFrameMs > worst.longestFrameMs) worst = figures;
  }
  state.counters["longest_frame_of_frame"] = worst.longestFrameMs / kFrameMs;
  state.counters["main_thread_ms"] = worst.mainThreadMs;
  state.counters["push_to_cells_ms"] = worst.wallMs;
}

BENCHMARK(BM_WholeLevelStart)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Proto

int main(int argc, char** argv) {
  using namespace Lettora::Scripts::Runtime::Proto;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  bench_report::Recorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);
  benchmark::Shutdown();

  using bench_report::Goal;
  bench_report::Summary search("A level start's grid search as the board runs it (" +
                               std::to_string(GenerateJob::RolloutCount) +
                               " rollouts a search, retries included), share of one 16.7 ms frame");
  for (const std::string& name : recorder.Names()) {
    if (name.rfind("BM_LevelStartSearch/", 0) != 0) continue;
    const std::string level = name.substr(std::string("BM_LevelStartSearch/").size());
    // The goal is the largest levels': the search is on a worker, but the level waits for it.
    const bool judged = level.rfind("words:15/", 0) == 0 && level.find("worker:0") != std::string::npos;
    search.Row(level + ", of a frame", recorder.Counter(name, "of_frame"),
               judged ? Goal::AtMost(0.25) : Goal::None(), "");
    search.Row(level + ", searches per start", recorder.Counter(name, "searches/start"), Goal::None(), "");
    if (!recorder.Counter(name, "allocs/rollout").empty()) {
      search.Row(level + ", allocations per rollout", recorder.Counter(name, "allocs/rollout"), Goal::AtMost(0), "");
    }
    if (!recorder.Counter(name, "instr/start").empty()) {
      search.Row(level + ", instructions per start", recorder.Counter(name, "instr/start"), Goal::None(), "");
    }
  }
  search.Print();

  bench_report::Summary start("Whole level start, the table's 15-word levels: longest main-thread frame");
  std::vector<double> cold;
  if (const auto& first = ColdStart()) cold.push_back(first->longestFrameMs / kFrameMs);
  start.Row("first start of the process (cold), of a frame", cold, Goal::AtMost(0.25), "");
  start.Row("worst later start of a run, of a frame", recorder.Counter("BM_WholeLevelStart", "longest_frame_of_frame"),
            Goal::AtMost(0.25), "");
  start.Row("worst later start, main thread in all",
            recorder.Counter("BM_WholeLevelStart", "main_thread_ms"), Goal::None(), " ms");
  start.Row("worst later start, push to cells", recorder.Counter("BM_WholeLevelStart", "push_to_cells_ms"),
            Goal::None(), " ms");
  start.Print();
  return 0;
}
