// The level checkpoint written after a move, next to the system calls it
// stands on, in the same run.
//
// The board: a 15-word level on an 8 x 10 grid with its found-words display,
// one word found. "Save" is LevelCheckpoint::UpdateSaveDataOnDisk: the record
// built from the board, its JSON text, and the file service's atomic replace
// (temporary file, fsync, rename, folder fsync). "Reference" writes the same
// bytes with open()+write()+close()+rename(); "Flushed reference" adds the
// fsync of the file and of the folder that make a replace survive a crash.
// Each benchmark checks its file holds the expected bytes once it is done.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "board/found/found_test_kit.h"
#include "board/testing/scripted_player.h"

namespace {

namespace fs = std::filesystem;
using namespace Lettora::Scripts::Runtime::Proto;

const std::vector<std::string> kWords{"BISON", "CAMEL", "EAGLE", "HERON", "HORSE", "LLAMA", "MOOSE", "OTTER",
                                      "PANDA", "RAVEN", "SHEEP", "SKUNK", "TIGER", "WHALE", "ZEBRA"};

std::vector<std::string> Rows() {
  std::vector<std::string> rows;
  for (size_t i = 0; i < 10; ++i) rows.push_back(kWords[i].substr(0, 5) + kWords[i + 5].substr(0, 3));
  return rows;
}

/// The board after its first move, made once.
foundkit::FoundBed& Board() {
  static auto* bed = [] {
    auto* t = new foundkit::FoundBed;
    if (!t->Start(foundkit::MakeLevel(40, kWords), Rows())) std::abort();
    Lettora::Scripts::Runtime::Proto::testing::ScriptedPlayer player(t->bed, t->Board());
    if (!player.SwipeWord("BISON") || !t->Settle()) std::abort();
    return t;
  }();
  return *bed;
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

/// The same bytes the save writes.
const std::string& Bytes() {
  static const std::string bytes = SerializeProtoSaveData(LevelCheckpoint::CreateCheckpoint(Board().Board()));
  return bytes;
}

void WriteRename(const fs::path& path, const std::string& bytes, bool flush) {
  const std::string temporary = path.string() + ".tmp";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::abort();
  if (flush && ::fsync(fd) != 0) std::abort();
  ::close(fd);
  if (::rename(temporary.c_str(), path.c_str()) != 0) std::abort();
  if (flush) {
    const int folder = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0 || ::fsync(folder) != 0) std::abort();
    ::close(folder);
  }
}

void Check(benchmark::State& state, const fs::path& path) {
  if (ReadAll(path) != Bytes()) state.SkipWithError("the file does not hold the record");
}

void BM_CheckpointSave(benchmark::State& state) {
  auto& t = Board();
  for (auto _ : state) {
    if (!t.checkpoint->UpdateSaveDataOnDisk(t.Board())) state.SkipWithError("write failed");
  }
  Check(state, t.CheckpointPath());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Bytes().size()));
  state.counters["bytes"] = static_cast<double>(Bytes().size());
}

void BM_Reference(benchmark::State& state) {
  const fs::path path = Board().CheckpointPath().parent_path() / "reference.json";
  for (auto _ : state) WriteRename(path, Bytes(), false);
  Check(state, path);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Bytes().size()));
}

void BM_FlushedReference(benchmark::State& state) {
  const fs::path path = Board().CheckpointPath().parent_path() / "flushed.json";
  for (auto _ : state) WriteRename(path, Bytes(), true);
  Check(state, path);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Bytes().size()));
}

/// The record and its text alone, without the file.
void BM_RecordAndText(benchmark::State& state) {
  auto& board = Board().Board();
  for (auto _ : state) benchmark::DoNotOptimize(SerializeProtoSaveData(LevelCheckpoint::CreateCheckpoint(board)));
}

BENCHMARK(BM_Reference);
BENCHMARK(BM_FlushedReference);
BENCHMARK(BM_CheckpointSave);
BENCHMARK(BM_RecordAndText);

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& run : runs) {
      if (run.run_type == Run::RT_Iteration) times[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
  }
  double Ratio(const std::string& name, const std::string& reference) const {
    const auto a = times.find(name);
    const auto b = times.find(reference);
    return a == times.end() || b == times.end() || b->second <= 0 ? 0 : a->second / b->second;
  }
  std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::printf("\nCheckpoint save after a move (%zu bytes), time ratio:\n", Bytes().size());
  std::printf("  vs write()+rename() of the same bytes                 %6.2fx (goal <= 2x)\n",
              reporter.Ratio("BM_CheckpointSave", "BM_Reference"));
  std::printf("  vs write()+fsync+rename()+folder fsync of the bytes   %6.2fx\n",
              reporter.Ratio("BM_CheckpointSave", "BM_FlushedReference"));
  std::printf("  record and text alone vs write()+rename()             %6.2fx\n",
              reporter.Ratio("BM_RecordAndText", "BM_Reference"));
  return 0;
}
