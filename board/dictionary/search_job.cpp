#include "board/dictionary/search_job.h"

#include "board/dictionary/bitwise_save.h"
#include "board/dictionary/trie_layout.h"

namespace Lettora::Scripts::Runtime::Board {

void SearchJob::Execute() {
  const RankedBits& bits = nodesHasChildren;
  uint64_t p = 0;
  for (const uint8_t byte : word) {
    for (int shift = 7; shift >= 0; --shift) {
      const uint64_t x = (byte >> shift) & 1;
      if (!bits.Bit(p + x)) {
        resultArray[0] = -1;
        return;
      }
      // 2 × rank(p) + 2, two further for a 1-child beside a 0-child: that is
      // 2 × rank(p + x) + 2 in one rank.
      p = 2 * bits.Rank(p + x) + 2;
    }
  }
  resultArray[0] = 0;
}

void SearchJob::ExecuteWithDirectoryRank() {
  const std::span<const uint8_t> binary = nodesHasChildren.Bytes();
  uint64_t p = 0;
  for (const uint8_t byte : word) {
    for (int shift = 7; shift >= 0; --shift) {
      const uint64_t x = (byte >> shift) & 1;
      if (!GetBit(binary, p + x)) {
        resultArray[0] = -1;
        return;
      }
      uint64_t next = GetZeroChildIndex(GetRank(binary, Chunks, Blocks, p));
      if (x == 1 && GetBit(binary, p)) next += 2;
      p = next;
    }
  }
  resultArray[0] = 0;
}

SearchJob SearchJobPatriciaWithoutPrefixFactory::CreateSearchJob(const BitwiseSave& encodedTrie) {
  SearchJob job;
  job.nodesHasChildren = RankedBits(encodedTrie.Binary);
  job.Chunks = encodedTrie.Chunks;
  job.Blocks = encodedTrie.Blocks;
  return job;
}

void SearchJobPatriciaWithoutPrefixFactory::Dispose(SearchJob& job) {
  job.nodesHasChildren = RankedBits();
  job.Chunks = {};
  job.Blocks = {};
  job.word = {};
}

}  // namespace Lettora::Scripts::Runtime::Board
