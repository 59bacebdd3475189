// The level checkpoint written after a move, next to the system calls it
// stands on, in the same run.
//
// The board: a 15-word level on an 8 x 10 grid with its found-words display,
// one word found. "Save" is LevelCheckpoint::UpdateSaveDataOnDisk as the game
// runs it, with the checkpoint's background writer: the time is the game's
// thread's, which builds the record and queues it (the text, the temporary
// file, fsync, rename and folder fsync follow on the writer's thread).
// "Synchronous save" is the same call without a writer, all of it on the
// caller's thread. "Reference" writes the same bytes with
// open()+write()+close()+rename(); "Flushed reference" adds the fsync of the
// file and of the folder that make a replace survive a crash. Each benchmark
// checks its file holds the expected bytes once it is done (the writer's
// after a flush).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/support/bench_report.h"
#include "board/found/found_test_kit.h"
#include "board/testing/scripted_player.h"
#include "platform/io/background_writer.h"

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

/// The checkpoint's writer as the game makes it.
Common::IO::BackgroundWriter& Writer() {
  static auto* writer = new Common::IO::BackgroundWriter(Board().io);
  return *writer;
}

/// The game's checkpoint: the board's, writing through the background writer.
LevelCheckpoint& GameCheckpoint() {
  static auto* checkpoint = new LevelCheckpoint(LevelCheckpoint::Dependencies{
      Board().io, nullptr, nullptr, {}, nullptr,
      std::shared_ptr<Common::IO::BackgroundWriter>(&Writer(), [](Common::IO::BackgroundWriter*) {}), {}});
  return *checkpoint;
}

void BM_CheckpointSave(benchmark::State& state) {
  auto& t = Board();
  auto& checkpoint = GameCheckpoint();
  for (auto _ : state) {
    if (!checkpoint.UpdateSaveDataOnDisk(t.Board())) state.SkipWithError("write not queued");
  }
  Writer().Flush();  // after the timed loop; the next benchmark writes the same file
  Check(state, t.CheckpointPath());
  if (checkpoint.FailedWrites() != 0) state.SkipWithError("a background write failed");
  state.counters["bytes"] = static_cast<double>(Bytes().size());
}

void BM_SynchronousSave(benchmark::State& state) {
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
BENCHMARK(BM_SynchronousSave);
BENCHMARK(BM_RecordAndText);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  bench_report::Recorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);
  benchmark::Shutdown();
  std::vector<double> saveMs;
  for (const double ns : recorder.RealNs("BM_CheckpointSave")) saveMs.push_back(ns / 1e6);
  std::vector<double> synchronousMs;
  for (const double ns : recorder.RealNs("BM_SynchronousSave")) synchronousMs.push_back(ns / 1e6);
  bench_report::Summary summary("Checkpoint save after a move (" + std::to_string(Bytes().size()) + " bytes)");
  summary.Row("game's thread, save with the background writer", saveMs, bench_report::Goal::AtMost(0.1), " ms");
  summary.Row("  vs write()+rename() of the same bytes", recorder.Ratios("BM_CheckpointSave", "BM_Reference"),
              bench_report::Goal::None());
  summary.Row("synchronous save on the caller's thread", synchronousMs, bench_report::Goal::None(), " ms");
  summary.Row("  vs write()+rename() of the same bytes", recorder.Ratios("BM_SynchronousSave", "BM_Reference"),
              bench_report::Goal::None());
  summary.Row("  vs write()+fsync+rename()+folder fsync",
              recorder.Ratios("BM_SynchronousSave", "BM_FlushedReference"), bench_report::Goal::None());
  summary.Row("record and text alone vs write()+rename()", recorder.Ratios("BM_RecordAndText", "BM_Reference"),
              bench_report::Goal::None());
  summary.Print();
  return 0;
}
