// The word graph: equal subtrees share one run, its answers equal the walk's,
// and a build that would outgrow its limit or is stopped gives nothing.
#include "board/dictionary/word_graph.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/dictionary/bit_byte_extensions.h"
#include "board/dictionary/bitwise_save.h"
#include "board/dictionary/lookup_test_util.h"
#include "board/dictionary/search_job.h"
#include "board/dictionary/trie_builder.h"

namespace Lettora::Scripts::Runtime::Board {
namespace {

// Never raised, so when GraphOf gives nothing, the bits or the edge limit are the reason and not a
// stop.
const std::atomic<bool> kGoOn{false};

std::optional<WordGraph> GraphOf(const RankedBits& bits, uint32_t maxEdges = WordGraph::kMaxEdges) {
  return WordGraph::Build(bits, kGoOn, maxEdges);
}

// The terminator is part of the path, so a mere prefix of a word is not held. With only "AB" in
// the graph, "A" is looked up as A, 0: the run behind A holds just B, and byte 0 is not found
// there.
bool Contains(const WordGraph& graph, const std::string& word) {
  std::vector<uint8_t> encoded;
  BitByteExtensions::EncodeWord(word, encoded);
  return graph.Contains(encoded.data(), encoded.size());
}

// Edges counted by hand, each word ending in its terminator edge (byte 0).
TEST(WordGraph, EqualSubtreesShareOneRun) {
  struct Case {
    const char* name;
    std::vector<std::string> words;
    size_t edges;
  };
  // The sums count edges run by run from the root. For "AS" and "BAS" the root run has A and B
  // (2), the run behind B has one A, and both A edges lead to the same S run (1), which leads to
  // the terminator (1): 5 edges. The root cannot merge with the run behind B, because it holds a B
  // edge as well.
  const std::vector<Case> cases = {
      {"one word: its letter and its terminator", {"A"}, 2},
      {"shared ending: three first letters, one A-T-S-end chain", {"CATS", "HATS", "RATS"}, 3 + 4},
      {"a word and its extension: the terminator beside the B", {"A", "AB"}, 1 + 2 + 1},
      {"two starts, one ending", {"AB", "CB"}, 2 + 1 + 1},
      {"the same ending at two depths", {"AS", "BAS"}, 2 + 1 + 1 + 1},
  };
  for (const Case& c : cases) {
    const RankedBits bits(BuildBitwiseSave(c.words).Binary);
    const std::optional<WordGraph> graph = GraphOf(bits);
    ASSERT_TRUE(graph.has_value()) << c.name;
    EXPECT_EQ(graph->EdgeCount(), c.edges) << c.name;
    for (const std::string& word : c.words) EXPECT_TRUE(Contains(*graph, word)) << c.name << ": " << word;
  }
}

TEST(WordGraph, AnswersAsTheWalkDoesOnWordsPrefixesAndNearMisses) {
  const std::vector<std::vector<std::string>> lists = {
      {},
      {""},
      {"", "AB"},
      {"CAF?", "CAFE", "\x7F\x7F", "ZZZZZZZZZZZZZZZZ"},
      {"A", "AB", "ABC", "ABCD", "B", "BA", "BAB"},
      {std::string(3000, 'A'), "AAB"},  // a path far deeper than any word list's
  };
  for (const auto& words : lists) {
    SearchJob job = SearchJobPatriciaWithoutPrefixFactory::CreateSearchJob(BuildBitwiseSave(words));
    std::vector<std::string> probes = {"", "A", "Q", "AAA"};
    for (const std::string& word : words) {
      probes.push_back(word);
      probes.push_back(word + "A");
      // An empty word has no last letter to cut off, and writing to its index 0 would overwrite
      // the string's own terminator.
      if (!word.empty()) {
        probes.push_back(word.substr(0, word.size() - 1));
        std::string changed = word;
        // Same length, one letter off in the middle: "ABCD" becomes "ABQD", so the lookup follows
        // real edges before it fails.
        changed[word.size() / 2] = 'Q';
        probes.push_back(changed);
      }
    }
    // No expected answer is stated per probe; the result is dropped here, and any comparing of the
    // ways is left to the helper.
    for (const std::string& probe : probes) (void)Testing::LookupAllWays(job, probe);
  }
}

TEST(WordGraph, NoBitsGiveNoGraphAndAWordlessTrieAnEmptyOne) {
  EXPECT_FALSE(GraphOf(RankedBits()).has_value());
  // Bits without a whole byte below the root: a graph with no edges holds no word.
  const std::optional<WordGraph> none = GraphOf(RankedBits(BuildBitwiseSave({}).Binary));
  ASSERT_TRUE(none.has_value());
  EXPECT_EQ(none->EdgeCount(), 0u);
  // The probe has to have at least one byte: Contains answers true for an empty path even on a
  // graph without edges.
  EXPECT_FALSE(Contains(*none, "A"));
}

TEST(WordGraph, GivesNothingPastItsEdgeLimitOrWhenStopped) {
  std::vector<std::string> words;
  for (int i = 0; i < 3000; ++i) words.push_back("W" + std::to_string(i * 7919) + "X");
  const RankedBits bits(BuildBitwiseSave(words).Binary);
  const std::optional<WordGraph> full = GraphOf(bits);
  ASSERT_TRUE(full.has_value());
  // The cast loses nothing, as a graph has at most kMaxEdges edges, which fits 23 bits.
  const auto edges = static_cast<uint32_t>(full->EdgeCount());
  EXPECT_TRUE(GraphOf(bits, edges).has_value()) << "exactly as many edges as it needs";
  // One edge short gives no graph at all, not a partial one that would deny words the trie holds.
  EXPECT_FALSE(GraphOf(bits, edges - 1).has_value());

  // Raised before the build starts. Build is called directly because GraphOf passes kGoOn.
  const std::atomic<bool> stop{true};
  EXPECT_FALSE(WordGraph::Build(bits, stop).has_value());
}

// Settling keeps the graph alone, and it answers as the walk did.
TEST(SearchJob, SettlingKeepsOnlyTheGraphWithTheWalksAnswers) {
  const std::vector<std::string> words = Testing::SpelledNumbers(40000);
  SearchJob job = SearchJobPatriciaWithoutPrefixFactory::CreateSearchJob(BuildBitwiseSave(words));
  std::vector<std::pair<std::string, bool>> answers;
  // The answers have to be collected before Settle, which empties the trie arrays that the walk
  // reads. The step of 37 samples the whole list without looking up every word.
  for (size_t i = 0; i < words.size(); i += 37) {
    for (const std::string& probe : {words[i], words[i] + "Q", words[i].substr(0, 4)}) {
      answers.emplace_back(probe, Testing::LookupAllWays(job, probe));
    }
  }
  job.Settle();
  ASSERT_NE(job.graph, nullptr);
  // Holds stays true although the trie is gone, since the graph alone can answer; it turns false
  // only after Dispose.
  EXPECT_TRUE(job.Holds());
  EXPECT_TRUE(job.nodesHasChildren.Empty());
  EXPECT_TRUE(job.Chunks.empty());
  EXPECT_TRUE(job.Blocks.empty());
  EXPECT_EQ(job.index.Depth(), 0u);
  for (const auto& [probe, found] : answers) {
    BitByteExtensions::EncodeWord(probe, job.word);
    job.Execute();
    // Execute reports through resultArray, where 0 means found.
    EXPECT_EQ(job.resultArray[0] == 0, found) << probe;
  }
  SearchJobPatriciaWithoutPrefixFactory::Dispose(job);
  EXPECT_FALSE(job.Holds());
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Board
