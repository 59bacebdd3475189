// The trie as built, laid out and walked: exact layout on tiny cases, every
// word / prefix / near miss on larger ones, and the load-time rank against the
// stored directory's rank. Every walk is checked in each build the CPU runs.
#include "board/dictionary/search_job.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "board/dictionary/bit_byte_extensions.h"
#include "board/dictionary/bitwise_save.h"
#include "board/dictionary/lookup_test_util.h"
#include "board/dictionary/trie_builder.h"
#include "board/dictionary/trie_layout.h"

namespace Lettora::Scripts::Runtime::Board {
namespace {

// `count` lets a caller stop at the last node's bits or go on through the padding of the last
// byte.
std::string BitString(const std::vector<uint8_t>& bytes, size_t count) {
  std::string out;
  for (size_t i = 0; i < count; ++i) out += GetBit(bytes, i) ? '1' : '0';
  return out;
}

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

bool Lookup(SearchJob& job, const std::string& word) { return Testing::LookupAllWays(job, word); }

TEST(TrieLayout, OneWordIsAChainOfSingleChildrenEndingInALeaf) {
  // "A\0" = 01000001 00000000: each bit is a node with one child, then a leaf.
  const BitwiseSave save = BuildBitwiseSave({"A"});
  // A node is two bits, zero child then one child, so a 0 in the word gives "10" and a 1 gives
  // "01". The word's 16 bits make 16 pairs and the leaf "00" the 17th: 34 bits, kept in 5 bytes
  // with 6 zero bits at the end.
  const std::string expected = "10" "01" "1010101010" "01" + Repeat("10", 8) + "00";
  // Fatal on purpose: the next line subtracts the expected length from the stored bit count, which
  // would wrap around if the array were shorter.
  ASSERT_EQ(save.Binary.size(), (expected.size() + 7) / 8);
  EXPECT_EQ(BitString(save.Binary, save.Binary.size() * 8), expected + std::string(save.Binary.size() * 8 - expected.size(), '0'));
  // The terminator is walked like a letter but does not count towards the lengths.
  EXPECT_EQ(save.minWordLength, 1);
  EXPECT_EQ(save.maxWordLength, 1);
}

TEST(TrieLayout, NodesOfOneLevelFollowTheirParentsZeroChildFirst) {
  // "A" = 01000001, "B" = 01000010: six shared bits, a fork, then two chains
  // whose nodes alternate level by level (A's, then B's).
  const BitwiseSave save = BuildBitwiseSave({"B", "A", "B"});
  // The input is unsorted and holds "B" twice, yet each word appears once and in bit order. The
  // fork's pair is bits 12 and 13, with 6 and 7 set bits before them, so by 2 × rank + 2 its
  // children sit at 14 (A) and 16 (B). In all 54 bits, or 7 bytes.
  const std::string expected = "10" "01" "10" "10" "10" "10"  // shared 010000
                               "11"                           // fork at bit 6
                               "01" "10"                      // A goes 1, B goes 0
                               + Repeat("1010", 8)            // both terminators
                               + "0000";                      // two leaves
  EXPECT_EQ(BitString(save.Binary, expected.size()), expected);
  EXPECT_EQ(save.Binary.size(), (expected.size() + 7) / 8);
}

TEST(TrieLayout, DirectoryEntriesCountTheirOwnChunkAndBlockOnly) {
  // All ones drives each count to its limit: a full block holds 255, the most a byte can store,
  // and a full chunk 65,535, the most 16 bits can.
  std::vector<uint8_t> ones(20000, 0xFF);  // 160,000 bits: three chunks, the last partial
  const RankDirectory directory = ComputeRankDirectory(ones);
  ASSERT_EQ(directory.Chunks.size(), 3u);
  ASSERT_EQ(directory.Blocks.size(), 3u * kBlocksPerChunk);
  EXPECT_EQ(directory.Chunks[0], 65535);
  EXPECT_EQ(directory.Chunks[1], 65535);
  EXPECT_EQ(directory.Chunks[2], 160000 - 2 * 65535);
  EXPECT_EQ(directory.Blocks[0], 255);
  EXPECT_EQ(directory.Blocks[kBlocksPerChunk], 255);  // first block of chunk 1, not a running total
  // Block 627 is the one the data ends in: 627 × 255 = 159,885, which leaves 115 bits. The blocks
  // after it exist only to fill up the third chunk and count nothing.
  EXPECT_EQ(directory.Blocks[160000 / 255], 160000 % 255);
  EXPECT_EQ(directory.Blocks.back(), 0);
}

// The directory is counted a word at a time; each entry must still be the
// count of its own bits, for arrays ending anywhere in a word or block.
TEST(TrieLayout, DirectoryMatchesCountingEachBlockBitByBit) {
  std::mt19937 random(4242);
  // The sizes around 8,192 bytes straddle the first chunk's end at bit 65,535: 8,191 bytes stop 7
  // bits short of it, and 8,192 bytes put a single bit into a second chunk.
  for (const size_t size : {size_t{1}, size_t{7}, size_t{8}, size_t{31}, size_t{32}, size_t{33}, size_t{255},
                            size_t{8191}, size_t{8192}, size_t{8193}, size_t{24577}}) {
    std::vector<uint8_t> binary(size);
    // Stretches of 500 bytes alternate between noise and ones, so the larger arrays also have
    // completely full blocks.
    for (size_t i = 0; i < size; ++i) binary[i] = (i / 500) % 2 == 0 ? static_cast<uint8_t>(random()) : 0xFF;
    const RankDirectory directory = ComputeRankDirectory(binary);
    const uint64_t bitCount = 8 * static_cast<uint64_t>(size);
    ASSERT_EQ(directory.Chunks.size(), ChunkCountFor(bitCount)) << size;
    ASSERT_EQ(directory.Blocks.size(), directory.Chunks.size() * kBlocksPerChunk) << size;
    for (size_t b = 0; b < directory.Blocks.size(); ++b) {
      // Both ends are clamped because the last chunk always has its full set of blocks; one that
      // lies past the data becomes an empty range and must be stored as 0.
      const uint64_t from = std::min(bitCount, b * kBlockBits);
      const uint64_t to = std::min(bitCount, (b + 1) * kBlockBits);
      ASSERT_EQ(directory.Blocks[b], CountSetBits(binary, from, to)) << size << " bytes, block " << b;
    }
    for (size_t c = 0; c < directory.Chunks.size(); ++c) {
      const uint64_t to = std::min(bitCount, (c + 1) * kChunkBits);
      ASSERT_EQ(directory.Chunks[c], CountSetBits(binary, c * kChunkBits, to)) << size << " bytes, chunk " << c;
    }
  }
}

TEST(TrieLayout, CountsSetBitsOfAnyRangeIncludingRaggedEnds) {
  std::mt19937 random(99);
  std::vector<uint8_t> binary(300);
  for (auto& byte : binary) byte = static_cast<uint8_t>(random());
  for (int i = 0; i < 5000; ++i) {
    const uint64_t from = random() % 2400;
    // The modulus is at least 2, as `from` stops at 2,399. `to` can equal `from`, an empty range,
    // or reach 2,400, the end of the array.
    const uint64_t to = from + random() % (2401 - from);
    uint64_t expected = 0;
    for (uint64_t bit = from; bit < to; ++bit) expected += GetBit(binary, bit) ? 1 : 0;
    ASSERT_EQ(CountSetBits(binary, from, to), expected) << from << ".." << to;
  }
}

TEST(RankedBits, RankMatchesTheStoredDirectoryEverywhere) {
  std::mt19937 random(12345);
  std::vector<uint8_t> binary(41000);  // 328,000 bits: five chunks and a partial one
  // Runs of zeros and ones as well as noise, so no count hides behind an average.
  for (size_t i = 0; i < binary.size(); ++i) {
    const size_t zone = i / 3000;
    binary[i] = zone % 3 == 0 ? static_cast<uint8_t>(random()) : zone % 3 == 1 ? 0xFF : 0x00;
  }
  const RankDirectory directory = ComputeRankDirectory(binary);
  const RankedBits bits(binary);
  const uint64_t bitCount = bits.BitCount();
  std::vector<uint64_t> positions;
  // Seven shares no factor with 64, so the stride lands on every bit offset of a word. The bit
  // count itself is a valid index: its rank is the total.
  for (uint64_t i = 0; i <= bitCount; i += 7) positions.push_back(i);
  // Edges of words, of block halves (the table counts from bit 256), of
  // blocks, of the stored directory's blocks and chunks, and of spans.
  for (uint64_t step : {uint64_t{64}, uint64_t{255}, uint64_t{256}, uint64_t{512}, kChunkBits, uint64_t{65536}}) {
    for (uint64_t b = step; b <= bitCount; b += step) {
      for (uint64_t d = 0; d < 3; ++d) {
        positions.push_back(b - d);
        // Only the upper side needs a guard: `b` is at least 64, but 328,000 is a multiple of 64,
        // so the last edge is the end of the bits.
        if (b + d <= bitCount) positions.push_back(b + d);
      }
    }
  }
  positions.push_back(bitCount);
  for (const uint64_t i : positions) {
    // The two sides share no block size, 512-bit lines in 65,536-bit spans against 255-bit blocks
    // in 65,535-bit chunks, so a slip at an edge of one does not cancel out in the other.
    ASSERT_EQ(bits.Rank(i), GetRank(binary, directory.Chunks, directory.Blocks, i)) << "at bit " << i;
  }
  // Two bytes per 64 and eight per 8,192 come to about 3.2 %; the rest of the 5 % leaves room for
  // rounding up at the end.
  EXPECT_LT(static_cast<double>(bits.RankTableBytes()), 0.05 * static_cast<double>(binary.size()));
}

TEST(RankedBits, RankOfTinyArraysAndPartialLastWordsStaysInsideThePadding) {
  // Sizes ending inside a word, on a word, inside and on a block half and a block.
  for (size_t size : {1u, 7u, 8u, 9u, 31u, 32u, 33u, 63u, 64u, 65u, 100u, 127u, 128u, 129u}) {
    std::vector<uint8_t> binary(size, 0xA5);
    const RankDirectory directory = ComputeRankDirectory(binary);
    const RankedBits bits(binary);
    // The end index matters most when the bytes fill a line: for 64 bytes it is 512, which already
    // belongs to the next block, beyond the data.
    for (uint64_t i = 0; i <= bits.BitCount(); ++i) {
      ASSERT_EQ(bits.Rank(i), GetRank(binary, directory.Chunks, directory.Blocks, i)) << size << " bytes, bit " << i;
    }
  }
}

class SmallTrie : public ::testing::Test {
 protected:
  const std::vector<std::string> words = {"A",    "AN",   "AND", "ANT",   "ANTS", "BE",  "BEE",
                                          "BEES", "CAT",  "DOG", "HOUSE", "HOUSES", "ZEBRA", "ZZZ"};
  // Declared after `words`, which it reads while being initialised. The save is a temporary that
  // ends with this line, so the job must own copies of its arrays.
  SearchJob job = SearchJobPatriciaWithoutPrefixFactory::CreateSearchJob(BuildBitwiseSave(words));
  std::set<std::string> stored{words.begin(), words.end()};
};

TEST_F(SmallTrie, FindsEveryWord) {
  for (const auto& word : words) EXPECT_TRUE(Lookup(job, word)) << word;
}

// The terminator is what refuses these: after "HOUS" the trie expects E (01000101), and the zero
// byte leaves that path at its second bit. Some prefixes are words themselves, such as "AN" of
// "AND", so the set decides the answer.
TEST_F(SmallTrie, FindsNoPrefixThatIsNotItselfAWord) {
  for (const auto& word : words) {
    for (size_t n = 0; n < word.size(); ++n) {
      const std::string prefix = word.substr(0, n);
      EXPECT_EQ(Lookup(job, prefix), stored.count(prefix) == 1) << "prefix " << prefix;
    }
  }
}

TEST_F(SmallTrie, RefusesNearMisses) {
  // "@" and "[" share their top three bits with the capital letters, so they fall in the letter
  // index's range without being stored. "AND\x01" differs from the stored "AND" only in the
  // terminator's last bit, which the terminator shortcut must still tell apart.
  for (const std::string miss : {"B", "AT", "ANTZ", "ANTSS", "CATS", "COT", "DOGE", "HOUSEX", "ZEBRAS", "ZZ",
                                 "ZZZZ", "a", "cat", "Cat", "@", "[", "AND\x01", "\xFF", "BEES "}) {
    EXPECT_FALSE(Lookup(job, miss)) << miss;
  }
}

TEST(TrieBuilder, StoresEncodedWordsSoOnlyAQuestionMarkMatchesAUnitAbove127) {
  SearchJob withMark = SearchJobPatriciaWithoutPrefixFactory::CreateSearchJob(BuildBitwiseSave({"CAF?"}));
  EXPECT_TRUE(Lookup(withMark, "CAF\xC3\x89"));  // CAFÉ
  // Three UTF-8 bytes but one UTF-16 unit, hence one question mark, just like the two bytes of É
  // above.
  EXPECT_TRUE(Lookup(withMark, "CAF\xE2\x82\xAC"));
  SearchJob plain = SearchJobPatriciaWithoutPrefixFactory::CreateSearchJob(BuildBitwiseSave({"CAFE"}));
  EXPECT_FALSE(Lookup(plain, "CAF\xC3\x89"));
  EXPECT_TRUE(Lookup(plain, "CAFE"));
}

TEST(TrieBuilder, RecordsLengthsInUtf16UnitsAndHandlesEdgeLists) {
  // In UTF-16 units the words measure 3, 2 and 3, the emoji being a surrogate pair; counted in
  // UTF-8 bytes the longest would be 5.
  const BitwiseSave mixed = BuildBitwiseSave({"\xC3\x89T\xC3\x89", "AB", "\xF0\x9F\x98\x80X"});
  EXPECT_EQ(mixed.minWordLength, 2);
  EXPECT_EQ(mixed.maxWordLength, 3);

  const BitwiseSave empty = BuildBitwiseSave({});
  // A root without children is the pair "00", padded to one byte. The array is therefore not
  // empty, and a lookup fails on its first bit, not on the check for a job without bits.
  EXPECT_EQ(empty.Binary, std::vector<uint8_t>{0x00});
  EXPECT_EQ(ValidateBitwiseSave(empty), "");
  SearchJob none = SearchJobPatriciaWithoutPrefixFactory::CreateSearchJob(empty);
  EXPECT_FALSE(Lookup(none, ""));
  EXPECT_FALSE(Lookup(none, "A"));

  // The empty word is stored as its terminator alone, a path of eight zero bits from the root.
  SearchJob withEmpty = SearchJobPatriciaWithoutPrefixFactory::CreateSearchJob(BuildBitwiseSave({"", "AB"}));
  EXPECT_TRUE(Lookup(withEmpty, ""));
  EXPECT_FALSE(Lookup(withEmpty, "A"));

  // The explicit length keeps the zero byte in the string. Inside a word it could not be told from
  // the terminator, so the builder has to reject it.
  EXPECT_THROW(BuildBitwiseSave({std::string("A\0B", 3)}), std::invalid_argument);
}

TEST(TrieBuilder, LargeListSpanningChunksIsFoundWordForWordAndNothingElse) {
  std::mt19937 random(777);
  std::set<std::string> stored;
  while (stored.size() < 4000) {
    std::string word(1 + random() % 12, 'A');
    for (char& c : word) c = static_cast<char>('A' + random() % 8);  // few letters: deep shared prefixes
    stored.insert(word);
  }
  const std::vector<std::string> words(stored.begin(), stored.end());
  const BitwiseSave save = BuildBitwiseSave(words);
  ASSERT_GT(save.Binary.size() * 8, 3 * kChunkBits) << "the list should span several chunks";
  ASSERT_EQ(ValidateBitwiseSave(save), "");
  SearchJob job = SearchJobPatriciaWithoutPrefixFactory::CreateSearchJob(save);
  // Tiny tries get no letter index, so this makes sure the lookups below have one to go through.
  EXPECT_GE(job.index.Depth(), 1u) << "the budget should leave room for some letter index";
  EXPECT_LT(static_cast<double>(job.nodesHasChildren.RankTableBytes()), 0.05 * static_cast<double>(save.Binary.size()));
  // The bound is the budget the factory hands to the index: 20,000 per 10,000 bytes of `Binary`.
  EXPECT_LE(job.index.MemoryBytes(), 2 * save.Binary.size());
  for (const auto& word : words) ASSERT_TRUE(Lookup(job, word)) << word;
  int misses = 0;
  for (int i = 0; i < 4000; ++i) {
    // Probes may be one letter longer than any stored word and may contain I, which no stored word
    // has. Short ones often hit, so the set gives the expected answer.
    std::string probe(1 + random() % 13, 'A');
    for (char& c : probe) c = static_cast<char>('A' + random() % 9);
    ASSERT_EQ(Lookup(job, probe), stored.count(probe) == 1) << probe;
    misses += stored.count(probe) == 0 ? 1 : 0;
  }
  // Guards the test itself: with few misses, the loop would say little about refusals.
  EXPECT_GT(misses, 1000);
}

TEST(SearchJobPatriciaWithoutPrefixFactory, CopiesTheArraysAndDisposeFreesThem) {
  const BitwiseSave save = BuildBitwiseSave({"CAT"});
  SearchJob job = SearchJobPatriciaWithoutPrefixFactory::CreateSearchJob(save);
  EXPECT_TRUE(job.Holds());
  // `Bytes()` leaves out the zero lines around the copy, so even the length must equal that of
  // `Binary`.
  EXPECT_EQ(std::vector<uint8_t>(job.nodesHasChildren.Bytes().begin(), job.nodesHasChildren.Bytes().end()),
            save.Binary);
  // The directory is still there because nothing has called `Settle`, which frees it once the word
  // graph takes over.
  EXPECT_EQ(job.Chunks, save.Chunks);
  EXPECT_EQ(job.Blocks, save.Blocks);
  SearchJobPatriciaWithoutPrefixFactory::Dispose(job);
  EXPECT_FALSE(job.Holds());
  EXPECT_TRUE(job.Chunks.empty());
  EXPECT_TRUE(job.Blocks.empty());
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Board
