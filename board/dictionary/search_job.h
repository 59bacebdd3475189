#pragma once
/// The lookup job: follows an encoded word's bits down the loaded language's trie.
///
/// The job runs inline on the calling thread. A lookup is about a microsecond
/// of bit arithmetic on read-only arrays; handing it to a worker and waiting
/// for it at once would only add a thread hop and a wake-up per swipe, and the
/// board needs the answer in the same frame anyway.

#include <array>
#include <cstdint>
#include <vector>

#include "board/dictionary/ranked_bits.h"

namespace Lettora::Scripts::Runtime::Board {

struct BitwiseSave;

struct SearchJob {
  RankedBits nodesHasChildren;   ///< the `Binary` bytes, with the rank table built at load
  std::vector<uint16_t> Chunks;  ///< the loaded language's directory, read-only
  std::vector<uint8_t> Blocks;
  std::vector<uint8_t> word;             ///< the encoded word of the running lookup
  std::array<int32_t, 1> resultArray{};  ///< 0 found, -1 not found

  /// Follows `word` bit by bit and writes the result.
  void Execute();
  /// The same walk with the stored directory's rank, bit by bit as the format
  /// defines it; the reference the fast walk is tested against.
  void ExecuteWithDirectoryRank();
  bool Holds() const { return !nodesHasChildren.Empty(); }
};

class SearchJobPatriciaWithoutPrefixFactory {
 public:
  /// Copies an asset's arrays into a long-lived job and builds its rank table.
  /// The asset must have passed ValidateBitwiseSave.
  static SearchJob CreateSearchJob(const BitwiseSave& encodedTrie);
  /// Frees the job's arrays.
  static void Dispose(SearchJob& job);
};

}  // namespace Lettora::Scripts::Runtime::Board
