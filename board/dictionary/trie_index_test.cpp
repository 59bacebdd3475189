// The letter index and the terminator shortcut: whatever the budget, the
// bytes of the words or damage the validator lets through, a lookup answers
// as the bit-by-bit walk over the stored directory does.
#include "board/dictionary/trie_index.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board/dictionary/bit_byte_extensions.h"
#include "board/dictionary/bitwise_save.h"
#include "board/dictionary/lookup_test_util.h"
#include "board/dictionary/search_job.h"
#include "board/dictionary/trie_builder.h"

namespace Lettora::Scripts::Runtime::Board {
namespace {

using Testing::LookupAllWays;

constexpr uint64_t kAlways = std::numeric_limits<uint64_t>::max();

// Small tries get no index from 5 % of their bits; these get `budget` bytes.
SearchJob JobWithIndex(const std::vector<std::string>& words, size_t budget) {
  SearchJob job = SearchJobPatriciaWithoutPrefixFactory::CreateSearchJob(BuildBitwiseSave(words));
  job.index = TrieIndex::Build(job.nodesHasChildren, budget);
  return job;
}

// Shared prefixes of many lengths, and bytes at and around the edges of the
// indexed block 0x40–0x5F: '?' 0x3F, '@' 0x40, '_' 0x5F, '`' 0x60, lower case,
// a digit, 0x01 and 0x7F.
const std::vector<std::string> kEdgeWords = {
    "",      "A",     "AB",     "ABC",     "ABCD",     "ABCDE",   "ABCDEFGHIJ", "ABD",    "ABDC", "B",
    "BA",    "BAD",   "BADGE",  "BADGER",  "CAF?",     "CAFE",    "A@B",        "@",      "Z[",   "Z_",
    "ZZZZ",  "ab",    "Ab",     "A1",      "\x7F",     "Q\x01",   "MIXED",      "MIxED",  "XYZ",  "XYZZY",
    "HOUSE", "HOUSES", "HOUSED", "HOUSEBOAT", "HOUSEWIFE", "ZEBRA", "ZEBRAS", "ZOO"};

std::vector<std::string> Probes(const std::vector<std::string>& words) {
  std::set<std::string> probes(words.begin(), words.end());
  for (const std::string& word : words) {
    for (size_t n = 0; n < word.size(); ++n) probes.insert(word.substr(0, n));
    probes.insert(word + "A");
    probes.insert(word + "?");
    for (size_t i = 0; i < word.size(); ++i) {
      for (const char c : {'A', 'Z', '@', '_', '`', '?', 'a', '\x01', '\0'}) {
        std::string changed = word;
        changed[i] = c;
        probes.insert(changed);
      }
    }
  }
  return {probes.begin(), probes.end()};
}

TEST(TrieIndex, AnswersAsTheBitWalkWhateverTheBudget) {
  const std::vector<std::string> probes = Probes(kEdgeWords);
  size_t previousDepth = 0;
  // From no index through partial last levels to every byte the words have.
  for (const size_t budget : {size_t{0}, size_t{20}, size_t{40}, size_t{100}, size_t{200}, size_t{400},
                              size_t{800}, size_t{1} << 20}) {
    SearchJob job = JobWithIndex(kEdgeWords, budget);
    EXPECT_LE(job.index.MemoryBytes(), budget);
    EXPECT_GE(job.index.Depth(), previousDepth) << budget;
    previousDepth = job.index.Depth();
    for (const std::string& probe : probes) {
      const bool stored = std::find(kEdgeWords.begin(), kEdgeWords.end(), probe) != kEdgeWords.end();
      ASSERT_EQ(LookupAllWays(job, probe), stored) << "budget " << budget << ", probe '" << probe << "'";
    }
  }
  EXPECT_GE(previousDepth, 4u);
}

TEST(TrieIndex, TerminatorShortcutOnlyWhereEveryByteStartingWithTwoZerosIsTheTerminator) {
  struct Case {
    const char* name;
    std::vector<std::string> words;
    uint64_t shortcutBytes;
    std::vector<std::pair<std::string, bool>> probes;
  };
  const std::vector<Case> cases = {
      {"letters only", {"CAT", "CATS", "DOG"}, kAlways, {{"CAT", true}, {"CA", false}, {"CATSS", false}}},
      // "CAT?" makes the node after CAT·00 exist with no terminator below it.
      {"question mark after a non-word", {"CAT?"}, 3, {{"CAT", false}, {"CAT?", true}, {"CA", false}}},
      {"question mark after a word", {"CAT", "CAT?"}, kAlways, {{"CAT", true}, {"CAT?", true}}},
      {"low byte after a non-word", {"AB\x01", "X"}, 2, {{"AB", false}, {"AB\x01", true}, {"X", true}}},
      {"low byte after a word", {"AB", "AB\x01"}, kAlways, {{"AB", true}, {"AB\x01", true}, {"A", false}}},
      {"low byte at the start", {"\x01"}, 0, {{"", false}, {"\x01", true}}},
      {"damage beyond the first byte", {"A", "B?C"}, 1, {{"A", true}, {"B", false}, {"B?C", true}, {"B?", false}}},
  };
  for (const Case& c : cases) {
    for (const size_t budget : {size_t{0}, size_t{1} << 20}) {
      SearchJob job = JobWithIndex(c.words, budget);
      EXPECT_EQ(job.index.TerminatorShortcutBytes(), c.shortcutBytes) << c.name;
      for (const auto& [probe, found] : c.probes) {
        EXPECT_EQ(LookupAllWays(job, probe), found) << c.name << ": '" << probe << "', budget " << budget;
      }
    }
  }
}

// What the validator cannot tell from a sound asset (a flipped length field,
// a flip that keeps every count) must not lead the index astray or out of
// bounds: the sanitizer build stops on a stray read.
TEST(TrieIndex, AssetsDamagedPastTheValidatorStillAnswerAsTheBitWalk) {
  const std::vector<uint8_t> good = SerializeBitwiseSave(BuildBitwiseSave(kEdgeWords));
  const std::vector<std::string> probes = Probes({"ABCD", "BADGER", "HOUSE", "CAF?", "Z_", ""});
  int accepted = 0;
  for (size_t i = 0; i < good.size(); ++i) {
    for (const uint8_t mask : {uint8_t{0x01}, uint8_t{0x80}, uint8_t{0xFF}}) {
      std::vector<uint8_t> bytes = good;
      bytes[i] ^= mask;
      std::string error;
      const auto save = ReadBitwiseSave(bytes, error);
      if (!save) continue;
      ++accepted;
      SearchJob job = SearchJobPatriciaWithoutPrefixFactory::CreateSearchJob(*save);
      job.index = TrieIndex::Build(job.nodesHasChildren, size_t{1} << 20);
      for (const std::string& probe : probes) LookupAllWays(job, probe);
    }
  }
  EXPECT_GT(accepted, 0);
}

// Large tries get their letter entries and check on a worker while the job is
// already in use: lookups meanwhile must answer as after, and a job ended,
// replaced or moved while the worker runs must neither be written to
// afterwards nor lose its answers (the sanitizer builds watch the latter).
TEST(TrieIndex, AJobEndedReplacedOrMovedWhileItsCheckRunsStaysSound) {
  const std::vector<std::string> words = Testing::SpelledNumbers(40000);
  const BitwiseSave save = BuildBitwiseSave(words);
  ASSERT_GE(save.Binary.size(), size_t{1} << 17) << "the trie should be large enough for the worker";

  // Straight after the load, while the worker may still be writing the
  // letter entries: the walk from the root answers the same.
  SearchJob fresh = SearchJobPatriciaWithoutPrefixFactory::CreateSearchJob(save);
  for (size_t i = 0; i < words.size(); i += 13) {
    for (const auto& [word, found] : {std::pair{words[i], true}, std::pair{words[i] + "Q", false}}) {
      BitByteExtensions::EncodeWord(word, fresh.word);
      fresh.Execute();
      ASSERT_EQ(fresh.resultArray[0] == 0, found) << word;
    }
  }

  SearchJob ended = SearchJobPatriciaWithoutPrefixFactory::CreateSearchJob(save);
  SearchJobPatriciaWithoutPrefixFactory::Dispose(ended);
  EXPECT_FALSE(ended.Holds());

  SearchJob replaced = SearchJobPatriciaWithoutPrefixFactory::CreateSearchJob(save);
  replaced = SearchJobPatriciaWithoutPrefixFactory::CreateSearchJob(save);
  SearchJob moved = std::move(replaced);
  EXPECT_EQ(moved.index.TerminatorShortcutBytes(), kAlways) << "every byte here is a letter or the terminator";
  for (size_t i = 0; i < words.size(); i += 97) {
    ASSERT_TRUE(LookupAllWays(moved, words[i])) << words[i];
    ASSERT_FALSE(LookupAllWays(moved, words[i] + "Q")) << words[i];
  }
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Board
