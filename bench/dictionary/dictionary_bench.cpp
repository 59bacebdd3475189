// Dictionary benchmark, the bit-trie dictionary side by side with marisa-trie
// and std::unordered_set<std::string> built from the same normalised word
// list, and with the same trie walked using the stored directory's rank:
//
// - Lookups per second, in both states a loaded dictionary answers in: the
//   walk over the trie's bits (from the load until the word graph is built)
//   and the word graph (once settled). Probes follow each list's own length
//   mix: hits are words drawn uniformly from the list, misses are such words
//   with one letter changed (and not in the list). Beside the mixed figure, a
//   table per word length (lengths of 16 and more together). Every answer is
//   checked against list membership; one wrong answer fails the benchmark.
//   Goals: hits and misses at least marisa-trie's rate, the walk's hits too.
// - Memory: the process's resident set kept after a language loads, from a
//   fresh process of this program that loads only that language (so nothing
//   else of the benchmark's shares its pages), against the same for
//   marisa-trie; both once it answers and once settled. Goal: at most 1.5
//   times marisa-trie's. Beside it the bytes allocated and still live after a
//   settled load (the allocation counter of engine/testing, so capacities
//   and allocator rounding count) against the format's bytes (Binary + Chunks
//   + Blocks), goal at most 5 % over, and the peak during the load.
// - Load: from the file to a dictionary ready to answer, against a plain
//   read() of the same file into one buffer. Goal: at most 3 times the read.
//   Beside it the settled load, until the work the load hands to a pool
//   worker is done as well.
//
// The goal lines are printed at the end: medians of the repetitions with
// their min-max (the resident set: of three fresh processes each).
//
// Run: build/<dir>/bench/dictionary/velmora_bench_dictionary
//        --benchmark_repetitions=3 --benchmark_enable_random_interleaving=true
// (--benchmark_filter=Lookup/ or =Load/ for one part; the per-length rows
// are Length/..., each timed shortly). The assets come from the build
// (VELMORA_BUILD_DIR/assets or the build that compiled this program); the
// word lists from /usr/share/dict.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <marisa.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "bench/support/bench_report.h"
#include "engine/testing/alloc_counter.h"
#include "board/dictionary/bit_byte_extensions.h"
#include "board/dictionary/bitwise_save.h"
#include "board/dictionary/dictionary_test_kit.h"
#include "board/dictionary/search_job.h"
#include "board/dictionary/word_normalizer.h"
#include "board/dictionary/words_dictionary_service.h"
#include "engine/core/thread_pool.h"
#include "engine/io/files.h"

namespace Board = Lettora::Scripts::Runtime::Board;

namespace {

struct LanguageSource {
  const char* locale;
  const char* list;
};
constexpr LanguageSource kLanguages[] = {{"en_US", "/usr/share/dict/american-english"},
                                         {"fr_FR", "/usr/share/dict/french"},
                                         {"de_DE", "/usr/share/dict/ngerman"},
                                         {"it_IT", "/usr/share/dict/italian"}};

std::filesystem::path AssetPath(const std::string& locale) {
  std::filesystem::path folder = VELMORA_ASSETS_DIR;
  if (const char* build = std::getenv("VELMORA_BUILD_DIR"); build != nullptr && *build != '\0') {
    folder = std::filesystem::path(build) / "assets";
  }
  return folder / ("Bitwise_Dictionary_" + locale + ".bin");
}

/// The plain read the load is measured against: one buffer of the file's size, filled by read().
std::vector<uint8_t> ReadAll(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0) return {};
  std::vector<uint8_t> bytes(static_cast<size_t>(st.st_size));
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  ::close(fd);
  if (done != bytes.size()) return {};
  return bytes;
}

/// Serves each key's file, read when it is loaded, as the game's loader
/// does (without its worker thread): the handle owns the bytes it read; a
/// load to take over reads them with the game loader's own aligned read.
class FileAssetLoader final : public engine::io::IAssetLoader {
 public:
  void Add(std::string key, std::filesystem::path file) { files_[std::move(key)] = std::move(file); }

  std::shared_ptr<engine::io::AssetHandle> LoadAsync(std::string_view key) override {
    auto handle = std::make_shared<Handle>(std::string(key));
    const auto file = files_.find(std::string(key));
    if (file != files_.end()) handle->bytes_ = ReadAll(file->second);
    if (handle->bytes_.empty()) handle->error_ = "cannot read " + std::string(key);
    return handle;
  }
  std::shared_ptr<engine::io::AssetHandle> LoadToTakeAsync(std::string_view key) override {
    auto handle = std::make_shared<Handle>(std::string(key));
    const auto file = files_.find(std::string(key));
    if (file != files_.end()) {
      if (auto read = engine::io::ReadWholeFileAligned(file->second)) handle->taken_ = std::move(read).Value();
    }
    if (handle->taken_.empty()) handle->error_ = "cannot read " + std::string(key);
    return handle;
  }
  bool Has(std::string_view key) const override { return files_.count(std::string(key)) != 0; }

 private:
  class Handle final : public engine::io::AssetHandle {
   public:
    explicit Handle(std::string key) : key_(std::move(key)) {}
    const std::string& Key() const override { return key_; }
    engine::io::AssetKind Kind() const override { return engine::io::AssetKind::Binary; }
    bool IsDone() const override { return true; }
    bool Succeeded() const override { return error_.empty(); }
    bool Failed() const override { return !error_.empty(); }
    const std::string& Error() const override { return error_; }
    const std::vector<uint8_t>& Bytes() const override { return bytes_; }
    std::string_view Text() const override { return {reinterpret_cast<const char*>(bytes_.data()), bytes_.size()}; }
    const nlohmann::json& Json() const override { throw std::logic_error("not a Json asset"); }
    void OnCompleted(std::function<void(engine::io::AssetHandle&)> callback) override { callback(*this); }
    void WaitForCompletion() override {}
    void Release() override {
      released_ = true;
      std::vector<uint8_t>().swap(bytes_);
      taken_ = engine::io::AlignedBytes();
    }
    bool Released() const override { return released_; }
    engine::io::AlignedBytes TakeBytes() override {
      if (taken_.empty()) return AssetHandle::TakeBytes();
      engine::io::AlignedBytes bytes = std::move(taken_);
      Release();
      return bytes;
    }

   private:
    friend class FileAssetLoader;
    std::string key_;
    std::vector<uint8_t> bytes_;
    engine::io::AlignedBytes taken_;
    std::string error_;
    bool released_ = false;
  };
  std::map<std::string, std::filesystem::path> files_;
};

using WordSet = std::unordered_set<std::string>;

/// A lookup and the answer the list gives.
struct Probe {
  std::string word;
  bool member;
};

/// Probes of one kind (hits or misses) of one length group, or of the natural mix.
struct ProbeSet {
  std::vector<Probe> probes;
};

constexpr size_t kLongLength = 16;  // lengths from here on share one row

struct Language {
  std::string locale;
  std::vector<std::string> words;
  std::vector<uint8_t> asset;
  std::shared_ptr<FileAssetLoader> loader = std::make_shared<FileAssetLoader>();
  std::unique_ptr<Board::ManualWordsDictionaryService> bitwise;
  Board::SearchJob directoryJob;  // the same arrays, walked with the stored directory's rank or the fast walk
  marisa::Trie marisa;
  std::filesystem::path marisaFile;
  std::unique_ptr<WordSet> set;
  int64_t bitwiseLiveBytes = 0;
  int64_t bitwisePeakBytes = 0;  ///< the most held during the load, over the bytes before it
  int64_t marisaLiveBytes = 0;
  int64_t setLiveBytes = 0;
  size_t formatBytes = 0;  // Binary + Chunks + Blocks
  ProbeSet hits;
  ProbeSet misses;
  std::map<size_t, std::pair<ProbeSet, ProbeSet>> byLength;  // length group -> hits, misses
};

std::vector<std::unique_ptr<Language>> gLanguages;

size_t LengthGroup(size_t length) { return std::min(length, kLongLength); }

// `count` probes of words from `pool` (uniformly, so the pool's length mix
// carries over), as hits or as near misses: one letter changed to another
// of the alphabet, kept only when the result is not a word.
ProbeSet MakeProbes(const std::vector<const std::string*>& pool, const WordSet& words, bool hits, size_t count,
                    std::mt19937& random) {
  ProbeSet set;
  if (pool.empty()) return set;
  size_t attempts = 0;
  while (set.probes.size() < count && attempts++ < 100 * count) {
    std::string probe = *pool[random() % pool.size()];
    if (!hits) probe[random() % probe.size()] = static_cast<char>('A' + random() % 26);
    const bool member = words.count(probe) != 0;
    if (member != hits) continue;
    set.probes.push_back({std::move(probe), member});
  }
  return set;
}

std::unique_ptr<Language> Prepare(const LanguageSource& source) {
  auto language = std::make_unique<Language>();
  language->locale = source.locale;
  std::ifstream in(source.list);
  std::set<std::string> unique;
  for (std::string line; std::getline(in, line);) {
    if (auto word = Board::NormalizeDictionaryEntry(line, source.locale)) unique.insert(*word);
  }
  language->words.assign(unique.begin(), unique.end());

  const std::filesystem::path assetPath = AssetPath(source.locale);
  const std::string key = "Bitwise_Dictionary_" + language->locale;
  language->asset = ReadAll(assetPath);
  language->loader->Add(key, assetPath);
  language->bitwise = std::make_unique<Board::ManualWordsDictionaryService>(language->loader);
  {
    // Once per process the first thread start leaves some bookkeeping of
    // the runtime's behind; it is not the dictionary's.
    static const bool warmedUp = [&] {
      Board::ManualWordsDictionaryService warmUp(language->loader);
      const bool loaded = warmUp.TrySetCurrentLocale(language->locale);
      warmUp.Settle();
      return loaded;
    }();
    (void)warmedUp;
  }
  const int64_t beforeLoad = bench_support::LiveBytes();
  bench_support::ResetPeakLiveBytes();
  if (language->asset.empty() || !language->bitwise->TrySetCurrentLocale(language->locale)) {
    std::cerr << "cannot load " << assetPath << "\n";
    std::exit(1);
  }
  // What the dictionary keeps once the load has settled: the worker's word
  // graph taken over, the trie and the worker's scratch given back.
  language->bitwise->Settle();
  language->bitwiseLiveBytes = bench_support::LiveBytes() - beforeLoad;
  language->bitwisePeakBytes = bench_support::PeakLiveBytes() - beforeLoad;

  std::string error;
  const std::optional<Board::BitwiseSave> save = Board::ReadBitwiseSave(language->asset, error);
  language->formatBytes = save->Binary.size() + save->Chunks.size() * sizeof(uint16_t) + save->Blocks.size();
  language->directoryJob = Board::SearchJobPatriciaWithoutPrefixFactory::CreateSearchJob(*save);
  (void)language->directoryJob.index.TerminatorShortcutBytes();  // the walk's shortcut and letter entries

  {
    marisa::Keyset keyset;
    for (const auto& word : language->words) keyset.push_back(word.c_str(), word.size());
    marisa::Trie built;
    built.build(keyset);
    language->marisaFile = std::filesystem::temp_directory_path() / ("velmora-bench-marisa-" + language->locale);
    built.save(language->marisaFile.c_str());
  }
  const int64_t beforeMarisa = bench_support::LiveBytes();
  language->marisa.load(language->marisaFile.c_str());
  language->marisaLiveBytes = bench_support::LiveBytes() - beforeMarisa;

  const int64_t beforeSet = bench_support::LiveBytes();
  language->set = std::make_unique<WordSet>(language->words.begin(), language->words.end());
  language->setLiveBytes = bench_support::LiveBytes() - beforeSet;

  std::mt19937 random(42);
  std::vector<const std::string*> all;
  std::map<size_t, std::vector<const std::string*>> pools;
  for (const auto& word : language->words) {
    all.push_back(&word);
    pools[LengthGroup(word.size())].push_back(&word);
  }
  language->hits = MakeProbes(all, *language->set, true, 8192, random);
  language->misses = MakeProbes(all, *language->set, false, 8192, random);
  for (const auto& [length, pool] : pools) {
    if (pool.size() < 16) continue;  // too few words for a row of their own
    auto sets = std::make_pair(MakeProbes(pool, *language->set, true, 1024, random),
                               MakeProbes(pool, *language->set, false, 1024, random));
    // Lengths where nearly every changed letter makes a word give no misses.
    if (sets.second.probes.size() < 256) continue;
    language->byLength[length] = std::move(sets);
  }
  return language;
}

// Each lookup's answer is compared with the list's; the comparison costs the
// same for every implementation.
template <class Lookup>
void RunLookups(benchmark::State& state, const ProbeSet& set, Lookup&& lookup) {
  const std::vector<Probe>& probes = set.probes;
  if (probes.empty()) {
    state.SkipWithError("no probes");
    return;
  }
  size_t i = 0;
  size_t wrong = 0;
  for (auto _ : state) {
    const Probe& probe = probes[i];
    const bool has = lookup(probe.word);
    benchmark::DoNotOptimize(has);
    wrong += has != probe.member ? 1 : 0;
    if (++i == probes.size()) i = 0;
  }
  if (wrong != 0) state.SkipWithError("wrong answers");
  state.SetItemsProcessed(state.iterations());
}

// Lookups straight on a job, by one of its walks.
void RunJobLookups(benchmark::State& state, const ProbeSet& set, Board::SearchJob& job,
                   void (Board::SearchJob::*walk)()) {
  RunLookups(state, set, [&](const std::string& word) {
    Board::BitByteExtensions::EncodeWord(word, job.word);
    (job.*walk)();
    return job.resultArray[0] == 0;
  });
}

enum class Kind { Bitwise, Walk, Directory, Marisa, HashSet };
constexpr const char* kKindNames[] = {"bitwise", "walk", "directory", "marisa", "hashset"};

void Lookup(benchmark::State& state, Language* language, const ProbeSet* set, Kind kind) {
  switch (kind) {
    case Kind::Bitwise:
      RunLookups(state, *set, [&](const std::string& word) {
        return language->bitwise->HasWordWithCurrentLocale(word, 0, INT32_MAX);
      });
      break;
    case Kind::Walk:
      // The walk over the trie's bits, which answers until the word graph is built.
      RunJobLookups(state, *set, language->directoryJob, &Board::SearchJob::ExecuteWalk);
      break;
    case Kind::Directory:
      // The stored directory's rank, as the format defines it: what the load-time table saves.
      RunJobLookups(state, *set, language->directoryJob, &Board::SearchJob::ExecuteWithDirectoryRank);
      break;
    case Kind::Marisa: {
      marisa::Agent agent;
      RunLookups(state, *set, [&](const std::string& word) {
        agent.set_query(word.data(), word.size());
        return language->marisa.lookup(agent);
      });
      break;
    }
    case Kind::HashSet:
      RunLookups(state, *set, [&](const std::string& word) { return language->set->count(word) != 0; });
      break;
  }
}

// Load: from the file to a dictionary ready to answer.
void LoadBitwise(benchmark::State& state, Language* language) {
  for (auto _ : state) {
    Board::ManualWordsDictionaryService service(language->loader);
    if (!service.TrySetCurrentLocale(language->locale)) state.SkipWithError("load failed");
  }
}

// The same until the work the load leaves to a pool worker (the letter
// entries, the terminator check, the word graph) is done and taken over:
// the whole cost of a load.
void LoadBitwiseSettled(benchmark::State& state, Language* language) {
  for (auto _ : state) {
    Board::ManualWordsDictionaryService service(language->loader);
    if (!service.TrySetCurrentLocale(language->locale)) state.SkipWithError("load failed");
    service.Settle();
    benchmark::DoNotOptimize(service.Job().graph.get());
  }
}

void LoadPlainRead(benchmark::State& state, Language* language) {
  const std::filesystem::path path = AssetPath(language->locale);
  for (auto _ : state) {
    std::vector<uint8_t> bytes = ReadAll(path);
    if (bytes.size() != language->asset.size()) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(bytes.data());
  }
}

void LoadMarisa(benchmark::State& state, Language* language) {
  for (auto _ : state) {
    marisa::Trie trie;
    trie.load(language->marisaFile.c_str());
    benchmark::DoNotOptimize(trie.num_keys());
  }
}

void LoadSet(benchmark::State& state, Language* language) {
  for (auto _ : state) {
    WordSet set(language->words.begin(), language->words.end());
    benchmark::DoNotOptimize(set.size());
  }
}

// ---- resident set, measured in fresh processes ------------------------------

constexpr const char* kResidentFlag = "--resident-of";
constexpr int kResidentRuns = 3;

/// The resident bytes a fresh process adds by loading one language: run as
/// `<this program> --resident-of <locale> <bitwise|marisa> <marisa file>`, prints
/// "<answering> <settled>" (marisa-trie: its load, twice).
int ResidentChild(const std::string& locale, const std::string& kind, const std::string& marisaFile) {
  if (kind == "marisa") {
    const int64_t before = bench_report::ResidentBytes();
    marisa::Trie trie;
    trie.load(marisaFile.c_str());
    const int64_t loaded = bench_report::ResidentBytes() - before;
    std::printf("%lld %lld\n", static_cast<long long>(loaded), static_cast<long long>(loaded));
    return trie.num_keys() > 0 ? 0 : 1;
  }
  auto loader = std::make_shared<FileAssetLoader>();
  loader->Add("Bitwise_Dictionary_" + locale, AssetPath(locale));
  Board::ManualWordsDictionaryService service(loader);
  // The game's pool is running long before a language loads: its threads are not the dictionary's.
  for (size_t i = 0; i < engine::core::ThreadPool::Shared().ThreadCount(); ++i) {
    engine::core::ThreadPool::Shared().Schedule([] {}).Complete();
  }
  const int64_t before = bench_report::ResidentBytes();
  if (!service.TrySetCurrentLocale(locale)) return 1;
  const int64_t answering = bench_report::ResidentBytes() - before;
  service.Settle();
  const int64_t settled = bench_report::ResidentBytes() - before;
  std::printf("%lld %lld\n", static_cast<long long>(answering), static_cast<long long>(settled));
  return 0;
}

struct Resident {
  std::vector<double> answering, settled;  // MB, one per process
};

Resident MeasureResident(const Language& language, const char* kind) {
  Resident resident;
  for (int run = 0; run < kResidentRuns; ++run) {
    // The shell of popen() would read /proc/self/exe as itself: the program's own path first.
    static const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string command = "'" + self + "' " + kResidentFlag + " " + language.locale + " " + kind + " '" +
                                language.marisaFile.string() + "'";
    std::FILE* child = ::popen(command.c_str(), "r");
    long long answering = 0, settled = 0;
    const bool read = child != nullptr && std::fscanf(child, "%lld %lld", &answering, &settled) == 2;
    const int status = child != nullptr ? ::pclose(child) : -1;
    if (!read || status != 0) continue;  // a figure not measured stays out
    resident.answering.push_back(static_cast<double>(answering) / 1e6);
    resident.settled.push_back(static_cast<double>(settled) / 1e6);
  }
  return resident;
}

std::vector<double> Divided(const std::vector<double>& values, const std::vector<double>& by) {
  return bench_report::Ratios(values, by);
}

void PrintSummary(const bench_report::Recorder& r) {
  using bench_report::Goal;
  // Rates: the reference's time over the dictionary's, per repetition (above 1 is faster).
  const auto faster = [&](const std::string& name, const std::string& reference) {
    return r.Ratios(reference, name);
  };
  bench_report::Summary lookups(
      "Lookups, each list's own length mix: rate against marisa-trie (above 1 is faster)\n"
      "(walk: the trie's bits, answering from the loaded asset until the word graph is built; graph: settled)");
  for (const auto& language : gLanguages) {
    for (const char* kind : {"hit", "miss"}) {
      const std::string prefix = "Lookup/" + language->locale + "/" + kind + "/";
      const std::string what = language->locale + (std::string(kind) == "hit" ? " hits" : " misses");
      lookups.Row(what + ", walk / marisa", faster(prefix + "walk", prefix + "marisa"), Goal::AtLeast(1));
      lookups.Row(what + ", graph / marisa", faster(prefix + "bitwise", prefix + "marisa"), Goal::AtLeast(1));
      lookups.Row(what + ", graph / hash set", faster(prefix + "bitwise", prefix + "hashset"), Goal::None());
    }
  }
  lookups.Print();

  bench_report::Summary lengths("By word length: settled dictionary / marisa-trie rate (above 1 is faster)");
  for (const auto& language : gLanguages) {
    std::map<size_t, size_t> counts;
    for (const auto& word : language->words) ++counts[LengthGroup(word.size())];
    for (const auto& [length, sets] : language->byLength) {
      const std::string prefix = "Length/" + language->locale + "/" + std::to_string(length) + "/";
      const std::string label = length == kLongLength ? std::to_string(length) + "+" : std::to_string(length);
      char share[32];
      std::snprintf(share, sizeof(share), " (%.1f%% of the list)",
                    100.0 * static_cast<double>(counts[length]) / static_cast<double>(language->words.size()));
      lengths.Row(language->locale + " length " + label + share + ", hits",
                  faster(prefix + "hit/bitwise", prefix + "hit/marisa"), Goal::None());
      lengths.Row(language->locale + " length " + label + share + ", misses",
                  faster(prefix + "miss/bitwise", prefix + "miss/marisa"), Goal::None());
    }
  }
  lengths.Print();

  bench_report::Summary memory(
      "Memory after a language loads: resident set of a fresh process that loads only it (MB, three processes),\n"
      "and live bytes counted by the allocator");
  for (const auto& language : gLanguages) {
    const Resident bitwise = MeasureResident(*language, "bitwise");
    const Resident marisa = MeasureResident(*language, "marisa");
    memory.Row(language->locale + " resident, settled / marisa", Divided(bitwise.settled, marisa.settled),
               Goal::AtMost(1.5));
    memory.Row(language->locale + " resident, answering / marisa", Divided(bitwise.answering, marisa.answering),
               Goal::None());
    memory.Row(language->locale + " resident, settled", bitwise.settled, Goal::None(), " MB");
    memory.Row(language->locale + " resident, marisa-trie", marisa.settled, Goal::None(), " MB");
    const double format = static_cast<double>(language->formatBytes);
    memory.Row(language->locale + " live bytes over the format, settled",
               {100.0 * (static_cast<double>(language->bitwiseLiveBytes) / format - 1)}, Goal::AtMost(5), " %");
    memory.Row(language->locale + " peak during the load over the format",
               {100.0 * (static_cast<double>(language->bitwisePeakBytes) / format - 1)}, Goal::None(), " %");
    memory.Row(language->locale + " live bytes / marisa-trie's",
               {static_cast<double>(language->bitwiseLiveBytes) / static_cast<double>(language->marisaLiveBytes)},
               Goal::None());
  }
  memory.Print();

  bench_report::Summary load("Load, from the file to a dictionary ready to answer, against a plain read of the file");
  for (const auto& language : gLanguages) {
    const std::string prefix = "Load/" + language->locale + "/";
    load.Row(language->locale + " until it answers / read", r.Ratios(prefix + "bitwise", prefix + "read"),
             Goal::AtMost(3));
    load.Row(language->locale + " the loading thread's CPU / read's",
             bench_report::Ratios(r.CpuNs(prefix + "bitwise"), r.CpuNs(prefix + "read")), Goal::None());
    load.Row(language->locale + " settled / read", r.Ratios(prefix + "settled", prefix + "read"), Goal::None());
    std::vector<double> ms;
    for (const double ns : r.RealNs(prefix + "bitwise")) ms.push_back(ns / 1e6);
    load.Row(language->locale + " until it answers", ms, Goal::None(), " ms");
    load.Row(language->locale + " until it answers / marisa-trie's load", r.Ratios(prefix + "bitwise", prefix + "marisa"),
             Goal::None());
  }
  load.Note("(settled: until the work it leaves to a pool worker, the letter entries, the terminator check and the");
  load.Note(" word graph, is done and taken over; lookups meanwhile walk the trie)");
  load.Print();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::string(argv[1]) == kResidentFlag) return ResidentChild(argv[2], argv[3], argv[4]);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  for (const auto& source : kLanguages) gLanguages.push_back(Prepare(source));
  for (const auto& language : gLanguages) {
    Language* l = language.get();
    for (const bool hits : {true, false}) {
      const std::string prefix = "Lookup/" + l->locale + (hits ? "/hit/" : "/miss/");
      for (const Kind kind : {Kind::Bitwise, Kind::Walk, Kind::Directory, Kind::Marisa, Kind::HashSet}) {
        benchmark::RegisterBenchmark((prefix + kKindNames[static_cast<int>(kind)]).c_str(), Lookup, l,
                                     hits ? &l->hits : &l->misses, kind);
      }
    }
  }
  for (const auto& language : gLanguages) {
    Language* l = language.get();
    for (const auto& [length, sets] : l->byLength) {
      for (const bool hits : {true, false}) {
        const std::string prefix = "Length/" + l->locale + "/" + std::to_string(length) + (hits ? "/hit/" : "/miss/");
        for (const Kind kind : {Kind::Bitwise, Kind::Marisa}) {
          benchmark::RegisterBenchmark((prefix + kKindNames[static_cast<int>(kind)]).c_str(), Lookup, l,
                                       hits ? &sets.first : &sets.second, kind)
              ->MinTime(0.02);
        }
      }
    }
  }
  for (const auto& language : gLanguages) {
    Language* l = language.get();
    const std::string prefix = "Load/" + l->locale + "/";
    benchmark::RegisterBenchmark((prefix + "bitwise").c_str(), LoadBitwise, l)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((prefix + "settled").c_str(), LoadBitwiseSettled, l)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((prefix + "read").c_str(), LoadPlainRead, l)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((prefix + "marisa").c_str(), LoadMarisa, l)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((prefix + "hashset").c_str(), LoadSet, l)->Unit(benchmark::kMillisecond);
  }
  bench_report::Recorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);
  PrintSummary(recorder);
  for (const auto& language : gLanguages) std::filesystem::remove(language->marisaFile);
  benchmark::Shutdown();
  return 0;
}
