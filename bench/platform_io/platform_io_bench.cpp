// The file service and the persistent cache, next to the bare system calls
// they replace, in the same run.
//
// Files: a write and a read of 1 KB, 50 KB and 500 KB through IoService,
// plain and encrypted, each write an atomic replace (temporary file, fsync,
// rename, folder fsync), against open()+write()+close()+rename() of the
// same bytes and open()+read() back. Cache: Set of a new key into a full
// cache of 1,000 (one eviction each) against an unordered_map with a FIFO of
// keys; Save of 1,000 items (JSON, optional encryption, atomic write) against
// write()+rename() of the same JSON text. Ratios are printed after the table.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <deque>
#include <filesystem>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/rx/scheduler.h"
#include "engine/testing/test_bed.h"
#include "platform/io/cache.h"
#include "platform/io/io_service.h"

namespace bench_platform_io {

struct Item {
  std::string id;
  int32_t score = 0;
  std::string name;
  std::string GetCacheKey() const { return id; }
  NLOHMANN_DEFINE_TYPE_INTRUSIVE(Item, id, score, name)
};

}  // namespace bench_platform_io

namespace {

namespace fs = std::filesystem;
using bench_platform_io::Item;
using Brovik::Common::Cache::LocalCache::Cache;
using Brovik::Common::Cache::LocalCache::ICacheConfig;

// Benchmark values only.
constexpr const char* kKey = "BenchKey01234567";
constexpr const char* kVector = "BenchIv765432100";

engine::testing::TempDir& Dir() {
  static engine::testing::TempDir dir;
  return dir;
}

std::string Text(size_t bytes) {
  std::string text;
  text.reserve(bytes);
  while (text.size() < bytes) text += R"({"level":12,"stars":3,"words":["alpha","beta"]},)";
  text.resize(bytes);
  return text;
}

/// The reference: the bytes written to a temporary name and renamed over the file, no flush.
void PlainWriteRename(const fs::path& path, const std::string& bytes) {
  const std::string temporary = path.string() + ".tmp";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::abort();
  ::close(fd);
  if (::rename(temporary.c_str(), path.c_str()) != 0) std::abort();
}

std::string PlainRead(const fs::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) std::abort();
  std::string text;
  char buffer[65536];
  ssize_t n = 0;
  while ((n = ::read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
  ::close(fd);
  return text;
}

void BM_Write_Reference(benchmark::State& state) {
  const std::string text = Text(static_cast<size_t>(state.range(0)));
  const fs::path path = Dir().Path() / "reference.txt";
  for (auto _ : state) PlainWriteRename(path, text);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void BM_Write_Service(benchmark::State& state, bool encrypted) {
  Common::IO::IoService io(kKey, kVector);
  const std::string text = Text(static_cast<size_t>(state.range(0)));
  const fs::path path = Dir().Path() / (encrypted ? "service.enc" : "service.txt");
  for (auto _ : state) {
    if (!io.SafeWriteText(path, text, encrypted).IsOk()) state.SkipWithError("write failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void BM_Read_Reference(benchmark::State& state) {
  const fs::path path = Dir().Path() / "reference-read.txt";
  PlainWriteRename(path, Text(static_cast<size_t>(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(PlainRead(path));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void BM_Read_Service(benchmark::State& state, bool encrypted) {
  Common::IO::IoService io(kKey, kVector);
  const fs::path path = Dir().Path() / (encrypted ? "service-read.enc" : "service-read.txt");
  if (!io.SafeWriteText(path, Text(static_cast<size_t>(state.range(0))), encrypted).IsOk()) std::abort();
  for (auto _ : state) {
    auto read = io.SafeReadText(path, encrypted);
    if (read.IsErr()) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(read);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void BM_Write_Plain(benchmark::State& state) { BM_Write_Service(state, false); }
void BM_Write_Encrypted(benchmark::State& state) { BM_Write_Service(state, true); }
void BM_Read_Plain(benchmark::State& state) { BM_Read_Service(state, false); }
void BM_Read_Encrypted(benchmark::State& state) { BM_Read_Service(state, true); }

BENCHMARK(BM_Write_Reference)->Arg(1024)->Arg(50 * 1024)->Arg(500 * 1024);
BENCHMARK(BM_Write_Plain)->Arg(1024)->Arg(50 * 1024)->Arg(500 * 1024);
BENCHMARK(BM_Write_Encrypted)->Arg(1024)->Arg(50 * 1024)->Arg(500 * 1024);
BENCHMARK(BM_Read_Reference)->Arg(1024)->Arg(50 * 1024)->Arg(500 * 1024);
BENCHMARK(BM_Read_Plain)->Arg(1024)->Arg(50 * 1024)->Arg(500 * 1024);
BENCHMARK(BM_Read_Encrypted)->Arg(1024)->Arg(50 * 1024)->Arg(500 * 1024);

// ------------------------------------------------------------ cache

constexpr int32_t kItems = 1000;

struct BenchConfig final : ICacheConfig<Item> {
  bool encryption = false;
  int32_t Size() const override { return kItems; }
  engine::core::TimeSpan ItemLifetime() const override { return engine::core::TimeSpan::FromSecondsExact(3600); }
  fs::path PersistentFilePath() const override {
    return Dir().Path() / "brovik-cache" / (encryption ? "items.enc" : "items.json");
  }
  bool PersistenceEnabled() const override { return true; }
  engine::core::TimeSpan SaveInterval() const override { return engine::core::TimeSpan::FromSecondsExact(10); }
  bool EncryptionEnabled() const override { return encryption; }
};

struct CacheRig {
  explicit CacheRig(bool encrypted) {
    config->encryption = encrypted;
    for (int32_t i = 0; i < kItems; ++i) cache.Set(MakeItem(i));
  }
  static Item MakeItem(int64_t i) { return {"user-" + std::to_string(i), static_cast<int32_t>(i % 977), "Player"}; }

  engine::testing::TestBed loop;
  std::shared_ptr<engine::rx::MainThreadScheduler> scheduler =
      std::make_shared<engine::rx::MainThreadScheduler>(loop.Loop());
  std::shared_ptr<BenchConfig> config = std::make_shared<BenchConfig>();
  Cache<Item> cache{config, std::make_shared<Common::IO::IoService>(kKey, kVector), scheduler};
};

void BM_CacheSet_Reference(benchmark::State& state) {
  std::unordered_map<std::string, Item> map;
  std::deque<std::string> order;
  for (int32_t i = 0; i < kItems; ++i) {
    Item item = CacheRig::MakeItem(i);
    order.push_back(item.id);
    map.emplace(item.id, std::move(item));
  }
  int64_t next = kItems;
  for (auto _ : state) {
    Item item = CacheRig::MakeItem(next++);
    map.erase(order.front());
    order.pop_front();
    order.push_back(item.id);
    map.insert_or_assign(item.id, std::move(item));
  }
}

void BM_CacheSet_AtCapacity(benchmark::State& state) {
  CacheRig rig(false);
  int64_t next = kItems;
  for (auto _ : state) rig.cache.Set(CacheRig::MakeItem(next++));
}

BENCHMARK(BM_CacheSet_Reference);
BENCHMARK(BM_CacheSet_AtCapacity);

void BM_CacheSave_Reference(benchmark::State& state) {
  CacheRig rig(false);
  rig.cache.Save();
  const std::string json = PlainRead(rig.config->PersistentFilePath());
  for (auto _ : state) PlainWriteRename(Dir().Path() / "brovik-cache" / "reference.json", json);
}

void BM_CacheSave(benchmark::State& state, bool encrypted) {
  CacheRig rig(encrypted);
  int64_t next = kItems;
  for (auto _ : state) {
    state.PauseTiming();
    rig.cache.Set(CacheRig::MakeItem(next++));  // a change, so Save writes
    state.ResumeTiming();
    rig.cache.Save();
  }
}

void BM_CacheSave_Plain(benchmark::State& state) { BM_CacheSave(state, false); }
void BM_CacheSave_Encrypted(benchmark::State& state) { BM_CacheSave(state, true); }

BENCHMARK(BM_CacheSave_Reference);
BENCHMARK(BM_CacheSave_Plain);
BENCHMARK(BM_CacheSave_Encrypted);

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

  std::printf("\nFile service vs write()+rename() / open()+read() of the same bytes (time ratio):\n");
  for (const char* size : {"1024", "51200", "512000"}) {
    const std::string s = size;
    std::printf("  %7s B  write plain %6.2fx  write encrypted %6.2fx  read plain %6.2fx  read encrypted %6.2fx\n",
                size, reporter.Ratio("BM_Write_Plain/" + s, "BM_Write_Reference/" + s),
                reporter.Ratio("BM_Write_Encrypted/" + s, "BM_Write_Reference/" + s),
                reporter.Ratio("BM_Read_Plain/" + s, "BM_Read_Reference/" + s),
                reporter.Ratio("BM_Read_Encrypted/" + s, "BM_Read_Reference/" + s));
  }
  std::printf("Cache of %d items (time ratio):\n", kItems);
  std::printf("  Set at capacity vs unordered_map + FIFO eviction   %6.2fx\n",
              reporter.Ratio("BM_CacheSet_AtCapacity", "BM_CacheSet_Reference"));
  std::printf("  Save plain vs write()+rename() of the same JSON     %6.2fx\n",
              reporter.Ratio("BM_CacheSave_Plain", "BM_CacheSave_Reference"));
  std::printf("  Save encrypted vs write()+rename() of the JSON      %6.2fx\n",
              reporter.Ratio("BM_CacheSave_Encrypted", "BM_CacheSave_Reference"));
  return 0;
}
