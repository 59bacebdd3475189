// The file service and the persistent cache, next to the bare system calls
// doing the same work, in the same run.
//
// Files: a write and a read of 1 KB, 50 KB and 500 KB through IoService,
// plain and encrypted, each write an atomic replace (temporary file, fsync,
// rename, folder fsync). The references make the same system calls without
// the service: open()+write()+fsync()+rename()+folder fsync() for a write,
// open()+fstat()+read() into one buffer of the file's size for a read; the
// encrypted references add the same AES-128-CBC and Base64 step. Cache: Set
// of a new key into a full cache of 1,000 (one eviction each) against an
// unordered_map with a FIFO of keys; Save of 1,000 items against the same
// JSON text built by hand from the same items (and encrypted, for the
// encrypted save) written the same durable way. Ratios are printed after the
// table; a ratio near 1 means the service adds little to the work itself.
//
// Run: build/<dir>/bench/platform_io/velmora_bench_platform_io
//        --benchmark_repetitions=3 --benchmark_enable_random_interleaving=true
// (the ratios use the medians of the repetitions; fsync times swing a lot on
// a shared disk).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/support/bench_report.h"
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

/// The reference write: what a durable replace needs and no more. The bytes
/// go to a temporary name, are synced, renamed over the file, and the folder
/// is synced so the rename survives a crash too.
void PlainWriteRename(const fs::path& path, const std::string& bytes) {
  const std::string temporary = path.string() + ".tmp";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::abort();
  if (::fsync(fd) != 0) std::abort();
  ::close(fd);
  if (::rename(temporary.c_str(), path.c_str()) != 0) std::abort();
  const int folder = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) std::abort();
  ::fsync(folder);
  ::close(folder);
}

/// The reference read: one buffer of the file's size, filled by read().
std::string PlainRead(const fs::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0) std::abort();
  std::string text(static_cast<size_t>(st.st_size), '\0');
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::read(fd, text.data() + done, text.size() - done);
    if (n <= 0) std::abort();
    done += static_cast<size_t>(n);
  }
  ::close(fd);
  return text;
}

std::string Encrypt(const std::string& text) { return Common::IO::IoService::EncryptString(text, kKey, kVector); }
std::string Decrypt(const std::string& text) { return Common::IO::IoService::DecryptString(text, kKey, kVector); }

void BM_Write_Reference(benchmark::State& state, bool encrypted) {
  const std::string text = Text(static_cast<size_t>(state.range(0)));
  const fs::path path = Dir().Path() / (encrypted ? "reference.enc" : "reference.txt");
  for (auto _ : state) PlainWriteRename(path, encrypted ? Encrypt(text) : text);
  if ((encrypted ? Decrypt(PlainRead(path)) : PlainRead(path)) != text) state.SkipWithError("the file differs");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void BM_Write_Service(benchmark::State& state, bool encrypted) {
  Common::IO::IoService io(kKey, kVector);
  const std::string text = Text(static_cast<size_t>(state.range(0)));
  const fs::path path = Dir().Path() / (encrypted ? "service.enc" : "service.txt");
  for (auto _ : state) {
    if (!io.SafeWriteText(path, text, encrypted).IsOk()) state.SkipWithError("write failed");
  }
  if ((encrypted ? Decrypt(PlainRead(path)) : PlainRead(path)) != text) state.SkipWithError("the file differs");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void BM_Read_Reference(benchmark::State& state, bool encrypted) {
  const fs::path path = Dir().Path() / (encrypted ? "reference-read.enc" : "reference-read.txt");
  const std::string text = Text(static_cast<size_t>(state.range(0)));
  PlainWriteRename(path, encrypted ? Encrypt(text) : text);
  if ((encrypted ? Decrypt(PlainRead(path)) : PlainRead(path)) != text) std::abort();
  for (auto _ : state) {
    std::string read = encrypted ? Decrypt(PlainRead(path)) : PlainRead(path);
    if (read.size() != text.size()) state.SkipWithError("read short");
    benchmark::DoNotOptimize(read);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void BM_Read_Service(benchmark::State& state, bool encrypted) {
  Common::IO::IoService io(kKey, kVector);
  const fs::path path = Dir().Path() / (encrypted ? "service-read.enc" : "service-read.txt");
  const std::string text = Text(static_cast<size_t>(state.range(0)));
  if (!io.SafeWriteText(path, text, encrypted).IsOk()) std::abort();
  if (io.SafeReadText(path, encrypted).UnsafeUnwrap() != text) std::abort();
  for (auto _ : state) {
    auto read = io.SafeReadText(path, encrypted);
    if (read.IsErr() || read.UnsafeUnwrap().size() != text.size()) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(read);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void BM_Write_Reference_Plain(benchmark::State& state) { BM_Write_Reference(state, false); }
void BM_Write_Reference_Encrypted(benchmark::State& state) { BM_Write_Reference(state, true); }
void BM_Read_Reference_Plain(benchmark::State& state) { BM_Read_Reference(state, false); }
void BM_Read_Reference_Encrypted(benchmark::State& state) { BM_Read_Reference(state, true); }
void BM_Write_Plain(benchmark::State& state) { BM_Write_Service(state, false); }
void BM_Write_Encrypted(benchmark::State& state) { BM_Write_Service(state, true); }
void BM_Read_Plain(benchmark::State& state) { BM_Read_Service(state, false); }
void BM_Read_Encrypted(benchmark::State& state) { BM_Read_Service(state, true); }

BENCHMARK(BM_Write_Reference_Plain)->Arg(1024)->Arg(50 * 1024)->Arg(500 * 1024);
BENCHMARK(BM_Write_Reference_Encrypted)->Arg(1024)->Arg(50 * 1024)->Arg(500 * 1024);
BENCHMARK(BM_Write_Plain)->Arg(1024)->Arg(50 * 1024)->Arg(500 * 1024);
BENCHMARK(BM_Write_Encrypted)->Arg(1024)->Arg(50 * 1024)->Arg(500 * 1024);
BENCHMARK(BM_Read_Reference_Plain)->Arg(1024)->Arg(50 * 1024)->Arg(500 * 1024);
BENCHMARK(BM_Read_Reference_Encrypted)->Arg(1024)->Arg(50 * 1024)->Arg(500 * 1024);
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

/// The same items in the same order as the cache holds them (the rig's last
/// 1,000, ids counting up), serialised by hand to the file's JSON form.
struct SavedItem {
  Item value;
  int32_t id;
  int64_t timestamp;
};

std::string SaveJson(const std::vector<SavedItem>& items) {
  std::string out = "{\"d\":[";
  for (size_t i = 0; i < items.size(); ++i) {
    if (i != 0) out += ',';
    out += "{\"v\":";
    out += nlohmann::json(items[i].value).dump();
    out += ",\"i\":";
    out += std::to_string(items[i].id);
    out += ",\"t\":";
    out += std::to_string(items[i].timestamp);
    out += '}';
  }
  out += "]}";
  return out;
}

void BM_CacheSave_Reference(benchmark::State& state, bool encrypted) {
  std::vector<SavedItem> items;
  for (int32_t i = 0; i < kItems; ++i) items.push_back({CacheRig::MakeItem(i), i, 1'700'000'000'000});
  const fs::path folder = Dir().Path() / "brovik-cache";
  fs::create_directories(folder);
  const fs::path path = folder / (encrypted ? "reference.enc" : "reference.json");
  int64_t next = kItems;
  for (auto _ : state) {
    state.PauseTiming();
    // a change, as for the cache: the oldest item makes way for a new one
    std::rotate(items.begin(), items.begin() + 1, items.end());
    items.back() = {CacheRig::MakeItem(next), static_cast<int32_t>(next), 1'700'000'000'000};
    ++next;
    state.ResumeTiming();
    const std::string json = SaveJson(items);
    PlainWriteRename(path, encrypted ? Encrypt(json) : json);
  }
}

void BM_CacheSave_Reference_Plain(benchmark::State& state) { BM_CacheSave_Reference(state, false); }
void BM_CacheSave_Reference_Encrypted(benchmark::State& state) { BM_CacheSave_Reference(state, true); }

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

BENCHMARK(BM_CacheSave_Reference_Plain);
BENCHMARK(BM_CacheSave_Reference_Encrypted);
BENCHMARK(BM_CacheSave_Plain);
BENCHMARK(BM_CacheSave_Encrypted);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  bench_report::Recorder recorder(benchmark::ConsoleReporter::OO_Tabular);
  benchmark::RunSpecifiedBenchmarks(&recorder);
  benchmark::Shutdown();

  using bench_report::Goal;
  bench_report::Summary files(
      "File service vs the same system calls by hand (write+fsync+rename+folder fsync; one read into one buffer;\n"
      "encrypted: the same AES and Base64), time ratio");
  for (const char* size : {"1024", "51200", "512000"}) {
    const std::string s = size;
    for (const char* kind : {"Write_Plain", "Write_Encrypted", "Read_Plain", "Read_Encrypted"}) {
      const std::string k = kind;
      const std::string reference = "BM_" + k.substr(0, k.find('_')) + "_Reference" + k.substr(k.find('_'));
      files.Row(k + " " + s + " B", recorder.Ratios("BM_" + k + "/" + s, reference + "/" + s), Goal::None());
    }
  }
  files.Print();
  bench_report::Summary cache("Cache of " + std::to_string(kItems) + " items, time ratio");
  cache.Row("Set at capacity vs unordered_map + FIFO eviction",
            recorder.Ratios("BM_CacheSet_AtCapacity", "BM_CacheSet_Reference"), Goal::None());
  cache.Row("Save plain vs the same JSON built and written by hand",
            recorder.Ratios("BM_CacheSave_Plain", "BM_CacheSave_Reference_Plain"), Goal::None());
  cache.Row("Save encrypted vs the same, encrypted by hand",
            recorder.Ratios("BM_CacheSave_Encrypted", "BM_CacheSave_Reference_Encrypted"), Goal::None());
  cache.Print();
  return 0;
}
