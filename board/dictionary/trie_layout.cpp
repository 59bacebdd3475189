#include "board/dictionary/trie_layout.h"

#include <algorithm>
#include <array>
#include <bit>

namespace Lettora::Scripts::Runtime::Board {

uint64_t GetRank(std::span<const uint8_t> binary, std::span<const uint16_t> chunks,
                 std::span<const uint8_t> blocks, uint64_t index) {
  const uint64_t c = index / kChunkBits;
  const uint64_t r = index % kChunkBits;
  const uint64_t b = r / kBlockBits;
  uint64_t rank = 0;
  for (uint64_t i = 0; i < c; ++i) rank += chunks[i];
  for (uint64_t i = 0; i < b; ++i) rank += blocks[kBlocksPerChunk * c + i];
  for (uint64_t i = kChunkBits * c + kBlockBits * b; i < index; ++i) rank += GetBit(binary, i) ? 1 : 0;
  return rank;
}

RankDirectory ComputeRankDirectory(std::span<const uint8_t> binary) {
  const uint64_t bitCount = static_cast<uint64_t>(binary.size()) * 8;
  const uint64_t chunkCount = ChunkCountFor(bitCount);
  RankDirectory directory;
  directory.Chunks.assign(chunkCount, 0);
  directory.Blocks.assign(chunkCount * kBlocksPerChunk, 0);
  for (uint64_t b = 0; b * kBlockBits < bitCount; ++b) {
    const uint64_t count = CountSetBits(binary, b * kBlockBits, std::min(bitCount, (b + 1) * kBlockBits));
    directory.Blocks[b] = static_cast<uint8_t>(count);
    directory.Chunks[b / kBlocksPerChunk] = static_cast<uint16_t>(directory.Chunks[b / kBlocksPerChunk] + count);
  }
  return directory;
}

uint64_t CountSetBits(std::span<const uint8_t> binary, uint64_t from, uint64_t to) {
  static constexpr auto kBytePopCount = [] {
    std::array<uint8_t, 256> table{};
    for (unsigned i = 0; i < 256; ++i) table[i] = static_cast<uint8_t>(std::popcount(i));
    return table;
  }();
  if (from >= to) return 0;
  const uint64_t firstByte = from >> 3;
  const uint64_t lastByte = (to - 1) >> 3;
  // Masks keep the bits of the first and last byte that lie inside [from, to).
  const unsigned head = 0xFFu >> (from & 7);
  const unsigned tail = (0xFF00u >> (((to - 1) & 7) + 1)) & 0xFFu;
  if (firstByte == lastByte) return kBytePopCount[binary[firstByte] & head & tail];
  uint64_t count = kBytePopCount[binary[firstByte] & head] + kBytePopCount[binary[lastByte] & tail];
  for (uint64_t byte = firstByte + 1; byte < lastByte; ++byte) count += kBytePopCount[binary[byte]];
  return count;
}

}  // namespace Lettora::Scripts::Runtime::Board
