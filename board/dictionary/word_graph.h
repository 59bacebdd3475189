#pragma once
/// The trie's words as a minimal graph of whole bytes, worked out from its
/// bits after a load.
///
/// Word lists share most of their endings as well as their beginnings, so
/// merging every pair of equal subtrees leaves a graph far smaller than the
/// trie (de_DE: some 194,000 edges of 4 bytes against 1.9 MB of trie) in
/// which a lookup reads one state's edges per byte instead of one rank per
/// bit. Each state is a run of edges sorted by byte; an edge holds its byte,
/// whether it ends its run, and where the run of the state it leads to
/// begins (0: a state with no edges).
///
/// The graph holds every whole-byte path of the trie, so Contains equals the
/// bit-by-bit walk on any asset that passed validation, whatever its bytes.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "board/dictionary/ranked_bits.h"

namespace Lettora::Scripts::Runtime::Board {

class WordGraph {
 public:
  /// Runs start at edge 1 and above (0 says "no edges") and their starts
  /// take 23 bits of an edge.
  static constexpr uint32_t kMaxEdges = (uint32_t{1} << 23) - 1;

  /// The graph of the trie in `bits` (`bitCount` bits of a validated
  /// asset's, with its rank table), or nothing when `stop` is raised first
  /// or the graph would take more than `maxEdges` edges (at most kMaxEdges).
  /// Reads every node of the trie once, in order.
  static std::optional<WordGraph> Build(const RankedBits::Tables& bits, uint64_t bitCount,
                                        const std::atomic<bool>& stop, uint32_t maxEdges = kMaxEdges);
  static std::optional<WordGraph> Build(const RankedBits& bits, const std::atomic<bool>& stop,
                                        uint32_t maxEdges = kMaxEdges) {
    return Build(bits.View(), bits.BitCount(), stop, maxEdges);
  }

  /// Whether the trie holds the byte path `word` (the encoded word with its
  /// terminator); an empty path is always held, as by the walk.
  bool Contains(const uint8_t* word, size_t size) const {
    uint32_t run = root_;
    const uint32_t* edges = edges_.data();
    for (size_t k = 0; k < size; ++k) {
      if (run == 0) return false;
      const uint32_t byte = word[k];
      uint32_t edge = edges[run];
      // Sorted by byte: stop at the first edge not below it.
      while ((edge & kByteMask) < byte) {
        if ((edge & kLastBit) != 0) return false;
        edge = edges[++run];
      }
      if ((edge & kByteMask) != byte) return false;
      run = edge >> kTargetShift;
    }
    return true;
  }

  size_t EdgeCount() const { return edges_.empty() ? 0 : edges_.size() - 1; }
  /// Bytes held (capacity, not size).
  size_t MemoryBytes() const { return edges_.capacity() * sizeof(uint32_t); }

 private:
  static constexpr uint32_t kByteMask = 0xFF;
  static constexpr uint32_t kLastBit = 0x100;
  static constexpr uint32_t kTargetShift = 9;
  friend class WordGraphBuilder;

  std::vector<uint32_t> edges_;  ///< edge 0 unused, so that a run's start is never 0
  uint32_t root_ = 0;
};

}  // namespace Lettora::Scripts::Runtime::Board
