// Dictionary benchmark: lookups per second (hits and near misses of 3 to 10
// letters), bytes in memory and load time for each language, the bit-trie
// dictionary side by side with marisa-trie and std::unordered_set<std::string>
// built from the same normalised word list, and with the same trie walked
// using the stored directory's rank. Prints ratios at the end, and what the
// load adds to speed lookups up (rank table, letter index) as a share of
// Binary; the goal is at least marisa-trie's rate with that under 5 %.
//
// Run: build/<dir>/bench/dictionary/velmora_bench_dictionary [benchmark flags]
// On a shared machine: --benchmark_repetitions=5
// --benchmark_enable_random_interleaving=true (the tables use medians).
// The assets come from the build (VELMORA_BUILD_DIR/assets or the build that
// compiled this program); the word lists from /usr/share/dict.
#include <benchmark/benchmark.h>
#include <marisa.h>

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

#include "board/dictionary/bit_byte_extensions.h"
#include "board/dictionary/bitwise_save.h"
#include "board/dictionary/dictionary_test_kit.h"
#include "board/dictionary/search_job.h"
#include "board/dictionary/word_normalizer.h"
#include "board/dictionary/words_dictionary_service.h"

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

std::vector<uint8_t> ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::error_code ec;
  std::vector<uint8_t> bytes(static_cast<size_t>(std::filesystem::file_size(path, ec)));
  if (ec || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) return {};
  return bytes;
}

// Counts what the hash set allocates: buckets and nodes.
size_t gSetBytes = 0;
template <typename T>
struct CountingAllocator {
  using value_type = T;
  CountingAllocator() = default;
  template <typename U>
  CountingAllocator(const CountingAllocator<U>&) {}
  T* allocate(size_t n) {
    gSetBytes += n * sizeof(T);
    return std::allocator<T>().allocate(n);
  }
  void deallocate(T* p, size_t n) {
    gSetBytes -= n * sizeof(T);
    std::allocator<T>().deallocate(p, n);
  }
  template <typename U>
  bool operator==(const CountingAllocator<U>&) const { return true; }
};
using WordSet = std::unordered_set<std::string, std::hash<std::string>, std::equal_to<>, CountingAllocator<std::string>>;

size_t SetBytes(const WordSet& set, size_t allocated) {
  size_t heap = 0;  // strings too long for the small-string buffer own a heap block
  for (const auto& word : set) {
    if (word.capacity() > std::string().capacity()) heap += word.capacity() + 1;
  }
  return allocated + heap;
}

struct Language {
  std::string locale;
  std::vector<std::string> words;
  std::vector<uint8_t> asset;
  std::shared_ptr<Board::Testing::MemoryAssetLoader> loader = std::make_shared<Board::Testing::MemoryAssetLoader>();
  std::unique_ptr<Board::ManualWordsDictionaryService> bitwise;
  Board::SearchJob directoryJob;  // the same arrays, walked with the stored directory's rank
  marisa::Trie marisa;
  std::filesystem::path marisaFile;
  std::unique_ptr<WordSet> set;
  size_t setBytes = 0;
  std::vector<std::string> hits;
  std::vector<std::string> misses;
};

std::vector<std::unique_ptr<Language>> gLanguages;

std::unique_ptr<Language> Prepare(const LanguageSource& source) {
  auto language = std::make_unique<Language>();
  language->locale = source.locale;
  std::ifstream in(source.list);
  std::set<std::string> unique;
  for (std::string line; std::getline(in, line);) {
    if (auto word = Board::NormalizeDictionaryEntry(line, source.locale)) unique.insert(*word);
  }
  language->words.assign(unique.begin(), unique.end());

  language->asset = ReadAll(AssetPath(source.locale));
  language->loader->Put("Bitwise_Dictionary_" + language->locale, language->asset);
  language->bitwise = std::make_unique<Board::ManualWordsDictionaryService>(language->loader);
  if (language->asset.empty() || !language->bitwise->TrySetCurrentLocale(language->locale)) {
    std::cerr << "cannot load " << AssetPath(source.locale) << "\n";
    std::exit(1);
  }

  std::string error;
  language->directoryJob =
      Board::SearchJobPatriciaWithoutPrefixFactory::CreateSearchJob(*Board::ReadBitwiseSave(language->asset, error));

  marisa::Keyset keyset;
  for (const auto& word : language->words) keyset.push_back(word.c_str(), word.size());
  language->marisa.build(keyset);
  language->marisaFile = std::filesystem::temp_directory_path() / ("velmora-bench-marisa-" + language->locale);
  language->marisa.save(language->marisaFile.c_str());

  gSetBytes = 0;
  language->set = std::make_unique<WordSet>(language->words.begin(), language->words.end());
  language->setBytes = SetBytes(*language->set, gSetBytes);

  // Queries: 512 hits and 512 near misses of each length 3 .. 10, shuffled.
  std::mt19937 random(42);
  std::map<size_t, std::vector<const std::string*>> byLength;
  for (const auto& word : language->words) byLength[word.size()].push_back(&word);
  for (size_t length = 3; length <= 10; ++length) {
    const auto& pool = byLength[length];
    for (int i = 0; i < 512; ++i) language->hits.push_back(*pool[random() % pool.size()]);
    for (int i = 0; i < 512;) {
      std::string probe = *pool[random() % pool.size()];
      probe[random() % length] = static_cast<char>('A' + random() % 26);
      if (unique.count(probe) != 0) continue;
      language->misses.push_back(probe);
      ++i;
    }
  }
  std::shuffle(language->hits.begin(), language->hits.end(), random);
  std::shuffle(language->misses.begin(), language->misses.end(), random);
  return language;
}

const std::vector<std::string>& Queries(const Language& language, bool hits) {
  return hits ? language.hits : language.misses;
}

void LookupBitwise(benchmark::State& state, Language* language, bool hits) {
  const auto& queries = Queries(*language, hits);
  size_t i = 0;
  size_t found = 0;
  for (auto _ : state) {
    const bool has = language->bitwise->HasWordWithCurrentLocale(queries[i], 0, INT32_MAX);
    benchmark::DoNotOptimize(has);
    found += has ? 1 : 0;
    if (++i == queries.size()) i = 0;
  }
  if (state.iterations() > 0 && (found == 0) == hits) state.SkipWithError("wrong answers");
  state.SetItemsProcessed(state.iterations());
}

// The stored directory's rank, as the format defines it: what the load-time table saves.
void LookupDirectory(benchmark::State& state, Language* language, bool hits) {
  const auto& queries = Queries(*language, hits);
  Board::SearchJob& job = language->directoryJob;
  size_t i = 0;
  size_t found = 0;
  for (auto _ : state) {
    Board::BitByteExtensions::EncodeWord(queries[i], job.word);
    job.ExecuteWithDirectoryRank();
    const bool has = job.resultArray[0] == 0;
    benchmark::DoNotOptimize(has);
    found += has ? 1 : 0;
    if (++i == queries.size()) i = 0;
  }
  if (state.iterations() > 0 && (found == 0) == hits) state.SkipWithError("wrong answers");
  state.SetItemsProcessed(state.iterations());
}

void LookupMarisa(benchmark::State& state, Language* language, bool hits) {
  const auto& queries = Queries(*language, hits);
  marisa::Agent agent;
  size_t i = 0;
  size_t found = 0;
  for (auto _ : state) {
    agent.set_query(queries[i].data(), queries[i].size());
    const bool has = language->marisa.lookup(agent);
    benchmark::DoNotOptimize(has);
    found += has ? 1 : 0;
    if (++i == queries.size()) i = 0;
  }
  if (state.iterations() > 0 && (found == 0) == hits) state.SkipWithError("wrong answers");
  state.SetItemsProcessed(state.iterations());
}

void LookupSet(benchmark::State& state, Language* language, bool hits) {
  const auto& queries = Queries(*language, hits);
  size_t i = 0;
  size_t found = 0;
  for (auto _ : state) {
    const bool has = language->set->find(queries[i]) != language->set->end();
    benchmark::DoNotOptimize(has);
    found += has ? 1 : 0;
    if (++i == queries.size()) i = 0;
  }
  if (state.iterations() > 0 && (found == 0) == hits) state.SkipWithError("wrong answers");
  state.SetItemsProcessed(state.iterations());
}

// Load: from the file to a dictionary ready to answer.
void LoadBitwise(benchmark::State& state, Language* language) {
  for (auto _ : state) {
    auto loader = std::make_shared<Board::Testing::MemoryAssetLoader>();
    loader->Put("Bitwise_Dictionary_" + language->locale, ReadAll(AssetPath(language->locale)));
    Board::ManualWordsDictionaryService service(loader);
    benchmark::DoNotOptimize(service.TrySetCurrentLocale(language->locale));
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

// Keeps every run's time per iteration for the ratio tables: the median over
// repetitions (--benchmark_repetitions, best with
// --benchmark_enable_random_interleaving=true on a busy machine).
class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& run : runs) {
      if (!run.error_occurred && run.run_type == Run::RT_Iteration) {
        samples_[run.run_name.str()].push_back(run.GetAdjustedRealTime() * Scale(run.time_unit));
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  double Nanoseconds(const std::string& name) const {
    const auto it = samples_.find(name);
    if (it == samples_.end()) return 0;
    std::vector<double> sorted = it->second;
    std::sort(sorted.begin(), sorted.end());
    return sorted[sorted.size() / 2];
  }

 private:
  static double Scale(benchmark::TimeUnit unit) {
    switch (unit) {
      case benchmark::kSecond: return 1e9;
      case benchmark::kMillisecond: return 1e6;
      case benchmark::kMicrosecond: return 1e3;
      default: return 1;
    }
  }
  std::map<std::string, std::vector<double>> samples_;
};

size_t BitwiseBytes(const Language& language) {
  const Board::SearchJob& job = language.bitwise->Job();
  return job.nodesHasChildren.MemoryBytes() + job.index.MemoryBytes() + job.Chunks.size() * sizeof(uint16_t) +
         job.Blocks.size();
}

void PrintSummary(const RecordingReporter& reporter) {
  const auto ns = [&](const std::string& name) { return reporter.Nanoseconds(name); };
  std::printf("\nLookups per second (millions), lengths 3..10\n");
  std::printf("%-6s %-5s %10s %10s %10s %10s %12s %12s %12s\n", "lang", "kind", "bitwise", "directory", "marisa",
              "hash set", "bit/dir", "bit/marisa", "bit/hash");
  for (const auto& language : gLanguages) {
    for (const char* kind : {"hit", "miss"}) {
      const std::string prefix = "Lookup/" + language->locale + "/" + kind + "/";
      const double bit = ns(prefix + "bitwise");
      const double directory = ns(prefix + "directory");
      const double marisa = ns(prefix + "marisa");
      const double set = ns(prefix + "hashset");
      if (bit == 0 || directory == 0 || marisa == 0 || set == 0) continue;
      std::printf("%-6s %-5s %10.3f %10.3f %10.3f %10.3f %12.2f %12.2f %12.2f\n", language->locale.c_str(), kind,
                  1e3 / bit, 1e3 / directory, 1e3 / marisa, 1e3 / set, directory / bit, marisa / bit, set / bit);
    }
  }
  std::printf("\nBytes in memory\n");
  std::printf("%-6s %12s %12s %12s %11s %12s %11s %11s %11s %6s\n", "lang", "bitwise", "marisa", "hash set",
              "bit/marisa", "bit/hash", "rank table", "index", "added", "depth");
  for (const auto& language : gLanguages) {
    const double bit = static_cast<double>(BitwiseBytes(*language));
    const double marisa = static_cast<double>(language->marisa.total_size());
    const double set = static_cast<double>(language->setBytes);
    const Board::SearchJob& job = language->bitwise->Job();
    const double binary = static_cast<double>(job.nodesHasChildren.Bytes().size());
    std::printf("%-6s %12.0f %12.0f %12.0f %11.2f %12.2f %10.3f%% %10.3f%% %10.3f%% %6zu\n", language->locale.c_str(),
                bit, marisa, set, bit / marisa, bit / set,
                100.0 * static_cast<double>(job.nodesHasChildren.RankTableBytes()) / binary,
                100.0 * static_cast<double>(job.index.MemoryBytes()) / binary,
                100.0 * static_cast<double>(job.AccelerationBytes()) / binary, job.index.Depth());
  }
  std::printf("\nLoad time (ms)\n");
  std::printf("%-6s %10s %10s %10s %12s %12s\n", "lang", "bitwise", "marisa", "hash set", "bit/marisa", "bit/hash");
  for (const auto& language : gLanguages) {
    const std::string prefix = "Load/" + language->locale + "/";
    const double bit = ns(prefix + "bitwise");
    const double marisa = ns(prefix + "marisa");
    const double set = ns(prefix + "hashset");
    if (bit == 0 || marisa == 0 || set == 0) continue;
    std::printf("%-6s %10.2f %10.2f %10.2f %12.2f %12.2f\n", language->locale.c_str(), bit / 1e6, marisa / 1e6,
                set / 1e6, bit / marisa, bit / set);
  }
  std::printf("\n(bit/x above 1 means the bit trie is faster for rates, larger for bytes, slower for loads)\n");
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  for (const auto& source : kLanguages) gLanguages.push_back(Prepare(source));
  for (const auto& language : gLanguages) {
    Language* l = language.get();
    for (const bool hits : {true, false}) {
      const std::string prefix = "Lookup/" + l->locale + (hits ? "/hit/" : "/miss/");
      benchmark::RegisterBenchmark((prefix + "bitwise").c_str(), LookupBitwise, l, hits);
      benchmark::RegisterBenchmark((prefix + "directory").c_str(), LookupDirectory, l, hits);
      benchmark::RegisterBenchmark((prefix + "marisa").c_str(), LookupMarisa, l, hits);
      benchmark::RegisterBenchmark((prefix + "hashset").c_str(), LookupSet, l, hits);
    }
  }
  for (const auto& language : gLanguages) {
    Language* l = language.get();
    const std::string prefix = "Load/" + l->locale + "/";
    benchmark::RegisterBenchmark((prefix + "bitwise").c_str(), LoadBitwise, l)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((prefix + "marisa").c_str(), LoadMarisa, l)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((prefix + "hashset").c_str(), LoadSet, l)->Unit(benchmark::kMillisecond);
  }
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintSummary(reporter);
  for (const auto& language : gLanguages) std::filesystem::remove(language->marisaFile);
  benchmark::Shutdown();
  return 0;
}
