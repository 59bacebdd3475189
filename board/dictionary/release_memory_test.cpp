// Memory promised back is given back: live bytes from the allocation counter
// of the benchmarks, which this test program links in place of the global
// operator new/delete.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/alloc_counter.h"
#include "board/dictionary/bitwise_save.h"
#include "board/dictionary/dictionary_test_kit.h"
#include "board/dictionary/search_job.h"
#include "board/dictionary/trie_builder.h"
#include "board/dictionary/words_dictionary_service.h"

namespace Lettora::Scripts::Runtime::Board {
namespace {

using bench_support::LiveBytes;

// What a released dictionary may still hold: bookkeeping, never its arrays.
constexpr int64_t kSlack = 4096;

std::vector<std::string> Words(int count = 20000) {
  std::vector<std::string> words;
  for (int i = 0; i < count; ++i) {
    std::string word;
    for (int n = i + 17; word.size() < 6; n /= 26) word += static_cast<char>('A' + n % 26);
    words.push_back(word);
  }
  return words;
}

TEST(SearchJob, DisposeGivesTheArraysBack) {
  const BitwiseSave save = BuildBitwiseSave(Words());
  const int64_t before = LiveBytes();
  SearchJob job = SearchJobPatriciaWithoutPrefixFactory::CreateSearchJob(save);
  job.word.assign(64, 1);
  const int64_t loaded = LiveBytes() - before;
  ASSERT_GT(loaded, static_cast<int64_t>(save.Binary.size() + save.Blocks.size() + 2 * save.Chunks.size()));
  SearchJobPatriciaWithoutPrefixFactory::Dispose(job);
  EXPECT_LE(LiveBytes() - before, kSlack) << "of " << loaded << " bytes loaded";
  EXPECT_FALSE(job.Holds());
}

// What a load adds to the asset's arrays for the walk (rank table, padding,
// and whatever the allocations round up to) stays within 5 % of them, the
// letter index within twice the bits on top; once the word graph is taken
// over, it is all the language holds.
TEST(ManualWordsDictionaryService, ALoadedLanguageHoldsItsArraysAndIndexThenOnlyItsGraph) {
  const BitwiseSave save = BuildBitwiseSave(Words(60000));
  const auto format = static_cast<double>(save.Binary.size() + 2 * save.Chunks.size() + save.Blocks.size());
  auto loader = std::make_shared<Testing::MemoryAssetLoader>();
  loader->Put("Bitwise_Dictionary_de_DE", SerializeBitwiseSave(save));
  {
    // The process's pools, made on first use with bookkeeping they keep, are not the dictionary's.
    ManualWordsDictionaryService warmUp(loader);
    ASSERT_TRUE(warmUp.TrySetCurrentLocale("de_DE"));
    warmUp.Settle();
  }
  ManualWordsDictionaryService service(loader);
  const int64_t before = LiveBytes();
  ASSERT_TRUE(service.TrySetCurrentLocale("de_DE"));
  (void)service.Job().index.TerminatorShortcutBytes();  // the load's worker gives its scratch back when done
  ASSERT_GE(service.Job().index.Depth(), 1u) << "the fixture should be large enough for a letter index";
  const WordGraph* graph = service.Job().index.GraphSoFar();
  ASSERT_NE(graph, nullptr);
  const auto graphBytes = static_cast<int64_t>(graph->MemoryBytes());
  const auto indexBytes = static_cast<double>(service.Job().index.MemoryBytes());
  EXPECT_LE(indexBytes, 2.0 * static_cast<double>(save.Binary.size()));
  const auto walking = static_cast<double>(LiveBytes() - before - graphBytes);
  EXPECT_LE(walking - indexBytes, 1.05 * format) << "format " << format << " bytes, index " << indexBytes;

  // The next lookup takes the graph over and frees the trie.
  ASSERT_TRUE(service.HasWordWithCurrentLocale(Words()[5], 2, 12));
  ASSERT_NE(service.Job().graph, nullptr);
  EXPECT_TRUE(service.Job().nodesHasChildren.Empty());
  EXPECT_LE(LiveBytes() - before, graphBytes + kSlack) << "of " << walking << " bytes before";
  EXPECT_LT(graphBytes, format) << "the graph should be smaller than the trie";
}

TEST(ManualWordsDictionaryService, UnloadingALanguageGivesItsMemoryBack) {
  auto loader = std::make_shared<Testing::MemoryAssetLoader>();
  loader->Put("Bitwise_Dictionary_de_DE", SerializeBitwiseSave(BuildBitwiseSave(Words())));
  ManualWordsDictionaryService service(loader);
  const int64_t before = LiveBytes();
  ASSERT_TRUE(service.TrySetCurrentLocale("de_DE"));
  ASSERT_TRUE(service.HasWordWithCurrentLocale(Words()[5], 2, 12));
  const int64_t loaded = LiveBytes() - before;
  ASSERT_TRUE(service.TryUnloadLocale("de_DE"));
  EXPECT_LE(LiveBytes() - before, kSlack) << "of " << loaded << " bytes loaded";
  EXPECT_TRUE(loader->AllReleased());
}

TEST(MemoryAssetLoader, ReleaseGivesTheBytesBack) {
  Testing::MemoryAssetLoader loader;
  loader.Put("blob", std::vector<uint8_t>(1 << 20, 7));
  const auto handle = loader.LoadAsync("blob");
  handle->WaitForCompletion();
  ASSERT_EQ(handle->Bytes().size(), 1u << 20);
  const int64_t loaded = LiveBytes();
  handle->Release();
  EXPECT_GE(loaded - LiveBytes(), 1 << 20);
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Board
