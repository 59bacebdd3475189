#pragma once
/// The lookup job: follows an encoded word's bits down the loaded language's trie.
///
/// The job runs inline on the calling thread. A lookup is a fraction of a
/// microsecond of bit arithmetic on read-only arrays; handing it to a worker
/// and waiting for it at once would only add a thread hop and a wake-up per
/// swipe, and the board needs the answer in the same frame anyway.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/dictionary/ranked_bits.h"
#include "board/dictionary/trie_index.h"
#include "board/dictionary/word_graph.h"
#include "engine/io/aligned_bytes.h"

namespace Lettora::Scripts::Runtime::Board {

struct BitwiseSave;
struct BitwiseSaveView;

/// Which build of the fast walk runs: the default instruction set (counting
/// bits with shifts and masks), with the popcount instruction, or with it and
/// BMI2's shifts. Answers are identical; only the speed differs.
enum class WalkInstructions { Baseline, PopCount, PopCountAndBmi2 };

/// The fastest build this CPU runs (asked once per load; the program itself
/// targets the default instruction set). Baseline off x86-64.
WalkInstructions BestWalkInstructions();

struct SearchJob {
  RankedBits nodesHasChildren;   ///< the `Binary` bytes, with the rank table built at load
  TrieIndex index;               ///< leading letters and the terminator shortcut, built at load
  std::vector<uint16_t> Chunks;  ///< the loaded language's directory, read-only
  std::vector<uint8_t> Blocks;
  std::vector<uint8_t> word;             ///< the encoded word of the running lookup
  std::array<int32_t, 1> resultArray{};  ///< 0 found, -1 not found
  WalkInstructions instructions = WalkInstructions::Baseline;  ///< chosen at load; at most BestWalkInstructions()
  /// The word graph, once Settle took it over; the arrays above are freed then.
  std::unique_ptr<const WordGraph> graph;

  /// Looks `word` up and writes the result: in the word graph once it is
  /// built, else by the walk.
  void Execute();
  /// The walk: the letter index for the first bytes, then one rank per bit.
  void ExecuteWalk();
  /// The same walk with the stored directory's rank, bit by bit as the format
  /// defines it; the reference the fast walk is tested against.
  void ExecuteWithDirectoryRank();
  /// Waits for the work the load left to the pool; when it built the word
  /// graph, keeps only the graph (the trie's bits, rank table, letter index
  /// and directory are freed, and only Execute answers after that).
  void Settle();
  bool Holds() const { return graph != nullptr || !nodesHasChildren.Empty(); }
  /// Bytes added at load to speed lookups up: rank table and letter index.
  size_t AccelerationBytes() const { return nodesHasChildren.RankTableBytes() + index.MemoryBytes(); }
};

class SearchJobPatriciaWithoutPrefixFactory {
 public:
  /// Copies an asset's arrays into a long-lived job and builds its rank table
  /// (3.2 % of `Binary`) and plans its letter index (up to the size of
  /// `Binary`, written by a pool job; tiny assets get none). The asset must
  /// have passed ValidateBitwiseSave.
  /// The letter entries, the terminator shortcut's check and the word graph
  /// (TrieIndex) are worked out in the background; lookups walk until they are done.
  static SearchJob CreateSearchJob(const BitwiseSave& encodedTrie);
  static SearchJob CreateSearchJob(const BitwiseSaveView& encodedTrie);
  /// The same for `encodedTrie` read by ReadBitwiseSaveLayout from the
  /// packaged form in `asset`: the bits stay in the asset's buffer instead of
  /// being copied (the rest of it is cleared around them), and the stored
  /// directory is checked as the rank table is counted. Refuses what
  /// ValidateBitwiseSave refuses: nothing, and the reason in `error`.
  static std::optional<SearchJob> CreateSearchJob(engine::io::AlignedBytes asset, const BitwiseSaveView& encodedTrie,
                                                  std::string& error);
  /// Frees the job's arrays.
  static void Dispose(SearchJob& job);
};

}  // namespace Lettora::Scripts::Runtime::Board
