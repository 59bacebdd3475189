#include "board/dictionary/trie_layout.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "board/dictionary/ranked_bits.h"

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

namespace {

// Set bits before positions that only grow: whole 64-bit words are counted
// as the position passes them, the word it stops in up to the position.
template <bool kHardware>
class RunningRank {
 public:
  /// From a point already counted: `counted` set bits in the first `words` words.
  RunningRank(std::span<const uint8_t> binary, uint64_t words, uint64_t counted)
      : binary_(binary), word_(words), counted_(counted) {}

  uint64_t At(uint64_t position) {
    while (64 * (word_ + 1) <= position) counted_ += PopCount<kHardware>(Word(word_++));
    const unsigned inWord = position % 64;
    if (inWord == 0) return counted_;
    // Bit 0 of a word is the most significant bit of its first byte.
    uint64_t word = Word(word_);
    if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
    return counted_ + PopCount<kHardware>(word >> (64 - inWord));
  }

 private:
  uint64_t Word(uint64_t w) const {
    uint64_t word = 0;
    const size_t offset = 8 * w;
    if (offset + 8 <= binary_.size()) {
      std::memcpy(&word, binary_.data() + offset, 8);
    } else {
      std::memcpy(&word, binary_.data() + offset, binary_.size() - offset);
    }
    return word;
  }

  std::span<const uint8_t> binary_;
  uint64_t word_ = 0;
  uint64_t counted_ = 0;
};

template <bool kHardware>
[[gnu::always_inline]] inline void CountDirectory(std::span<const uint8_t> binary, RankDirectory& directory) {
  const uint64_t bitCount = static_cast<uint64_t>(binary.size()) * 8;
  const uint8_t* bytes = binary.data();
  const auto word = [bytes](uint64_t w) {
    uint64_t value;
    std::memcpy(&value, bytes + 8 * w, sizeof value);
    return value;
  };
  // Each block ends 3 or 4 words after the previous one's end: its rank is
  // the whole words before that word plus the bits of it before the end.
  // Written without branches (which way a block falls is hard to predict),
  // while every word read lies inside the array.
  uint64_t b = 0;
  uint64_t wordsCounted = 0;  // words before `counted` ends
  uint64_t counted = 0;       // set bits in those words
  uint64_t previous = 0;      // rank at the current block's start
  for (; 8 * (wordsCounted + 5) <= binary.size(); ++b) {
    const uint64_t end = (b + 1) * kBlockBits;
    const uint64_t endWord = end / 64;
    const uint64_t fourth = endWord - wordsCounted - 3;  // 0 or 1
    counted += PopCount<kHardware>(word(wordsCounted)) + PopCount<kHardware>(word(wordsCounted + 1)) +
               PopCount<kHardware>(word(wordsCounted + 2)) +
               (PopCount<kHardware>(word(wordsCounted + 3)) & (0 - fourth));
    wordsCounted = endWord;
    const uint64_t rank =
        counted + PopCount<kHardware>(word(endWord) & ranked_bits_detail::kBitMasks[end % 64].before);
    directory.Blocks[b] = static_cast<uint8_t>(rank - previous);
    previous = rank;
  }
  // The last few blocks, near the end of the array.
  RunningRank<kHardware> rank(binary, wordsCounted, counted);
  for (; b * kBlockBits < bitCount; ++b) {
    const uint64_t next = rank.At(std::min(bitCount, (b + 1) * kBlockBits));
    directory.Blocks[b] = static_cast<uint8_t>(next - previous);
    previous = next;
  }
  // A chunk is its blocks (summed afterwards: adding into the chunk's entry
  // block by block would chain every block through one memory location).
  for (size_t c = 0; c < directory.Chunks.size(); ++c) {
    unsigned sum = 0;
    for (size_t k = 0; k < kBlocksPerChunk; ++k) sum += directory.Blocks[c * kBlocksPerChunk + k];
    directory.Chunks[c] = static_cast<uint16_t>(sum);
  }
}

void CountDirectoryPortable(std::span<const uint8_t> binary, RankDirectory& directory) {
  CountDirectory<false>(binary, directory);
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
[[gnu::target("popcnt")]] void CountDirectoryWithPopCount(std::span<const uint8_t> binary, RankDirectory& directory) {
  CountDirectory<true>(binary, directory);
}
#endif

}  // namespace

RankDirectory ComputeRankDirectory(std::span<const uint8_t> binary) {
  const uint64_t bitCount = static_cast<uint64_t>(binary.size()) * 8;
  const uint64_t chunkCount = ChunkCountFor(bitCount);
  RankDirectory directory;
  directory.Chunks.assign(chunkCount, 0);
  directory.Blocks.assign(chunkCount * kBlocksPerChunk, 0);
  // Loading validates every asset with this count: a word at a time, with
  // the popcount instruction where the CPU has it.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  if (__builtin_cpu_supports("popcnt")) {
    CountDirectoryWithPopCount(binary, directory);
    return directory;
  }
#endif
  CountDirectoryPortable(binary, directory);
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
