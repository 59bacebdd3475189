#pragma once
/// The dictionary trie's stored layout: bit numbering, the two-level rank
/// directory and the child position rule.
///
/// Nodes are numbered in level order (root 0; each level's children follow in
/// their parents' order, a 0-child before the 1-child). Node k owns bits 2k
/// (has a 0-child) and 2k + 1 (has a 1-child). Its first child's bits start
/// at 2 × rank(2k) + 2, where rank(i) counts the set bits before bit i.

#include <cstdint>
#include <span>
#include <vector>

namespace Lettora::Scripts::Runtime::Board {

inline constexpr uint64_t kChunkBits = 65535;
inline constexpr uint64_t kBlockBits = 255;
inline constexpr uint64_t kBlocksPerChunk = 257;
static_assert(kBlockBits * kBlocksPerChunk == kChunkBits);

/// Bit i of a byte array: weight 128 >> (i mod 8) of byte i div 8.
inline bool GetBit(std::span<const uint8_t> bytes, uint64_t i) {
  return ((bytes[i >> 3] >> (7 - (i & 7))) & 1) != 0;
}

/// Number of chunks (and so Chunks entries) for a Binary of that many bits.
inline uint64_t ChunkCountFor(uint64_t bitCount) { return (bitCount + kChunkBits - 1) / kChunkBits; }

/// rank(index) from the stored directory: whole chunks, whole blocks of the
/// index's chunk, then the remaining bits one by one. Slow and obviously
/// right: the reference every faster rank is checked against.
/// `index` may be at most the bit count of `binary`.
uint64_t GetRank(std::span<const uint8_t> binary, std::span<const uint16_t> chunks,
                 std::span<const uint8_t> blocks, uint64_t index);

/// Bit position of the first child of the node whose bits start at `index`.
inline uint64_t GetZeroChildIndex(uint64_t rankOfIndex) { return 2 * rankOfIndex + 2; }

struct RankDirectory {
  std::vector<uint16_t> Chunks;  ///< set bits per chunk of 65,535 bits
  std::vector<uint8_t> Blocks;   ///< set bits per block of 255 bits, 257 per chunk
};

/// Counts the directory of a Binary; blocks past its end count 0.
RankDirectory ComputeRankDirectory(std::span<const uint8_t> binary);

/// Set bits among bits [from, to).
uint64_t CountSetBits(std::span<const uint8_t> binary, uint64_t from, uint64_t to);

}  // namespace Lettora::Scripts::Runtime::Board
