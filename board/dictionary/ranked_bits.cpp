#include "board/dictionary/ranked_bits.h"

#include <algorithm>
#include <stdexcept>

namespace Lettora::Scripts::Runtime::Board {

namespace {

constexpr size_t kBlocksPerSpan = 65536 / 512;
// The stored directory's block (trie_layout.h's kBlockBits, not included here).
constexpr uint64_t kBlockBitsForCheck = 255;

// Copies `copyLines` whole lines from `source` to `bits` while counting them
// (one pass over the asset's bytes), then counts the lines after those in
// place; fills the table for all `lines`.
template <bool kHardware>
[[gnu::always_inline]] inline void CopyAndCount(const uint8_t* source, size_t copyLines, uint8_t* bits, size_t lines,
                                                uint64_t* spans, uint16_t* middles) {
  uint64_t total = 0;
  for (size_t b = 0; b < lines; ++b) {
    if (b % kBlocksPerSpan == 0) spans[b / kBlocksPerSpan] = total;
    uint8_t* block = bits + 64 * b;
    // Counted from the words in hand (the source's, for the copied lines),
    // not read back from the copy just stored.
    uint64_t w[8];
    std::memcpy(w, b < copyLines ? source + 64 * b : block, sizeof w);
    if (b < copyLines) std::memcpy(block, w, sizeof w);
    const uint64_t low = (PopCount<kHardware>(w[0]) + PopCount<kHardware>(w[1])) +
                         (PopCount<kHardware>(w[2]) + PopCount<kHardware>(w[3]));
    const uint64_t high = (PopCount<kHardware>(w[4]) + PopCount<kHardware>(w[5])) +
                          (PopCount<kHardware>(w[6]) + PopCount<kHardware>(w[7]));
    // At most 65,280: the span's first 127 blocks and half of this one.
    middles[b] = static_cast<uint16_t>(total + low - spans[b / kBlocksPerSpan]);
    total += low + high;
  }
}

// Counts the bits in place as CopyAndCount does, and on the way compares
// the stored directory's blocks (255 bits each, two or three ending in every
// 512-bit line) with the bits, from the words in hand: each block's rank at
// its end is the line's start plus the whole words before it plus one masked
// word. Covers the blocks ending in the first `checkedLines` lines (all of
// them inside `blocks`); returns the blocks' mismatches OR-ed together (0
// when all agree) and the set bits in `total`.
template <bool kHardware>
[[gnu::always_inline]] inline uint64_t CountAndCheck(const uint8_t* bits, size_t lines, uint64_t* spans,
                                                     uint16_t* middles, const uint8_t* blocks, size_t checkedLines,
                                                     uint64_t& counted, uint64_t& nextBlockEnd, uint64_t& rankAtEnd) {
  using ranked_bits_detail::kBitMasks;
  // Locals, written out at the end: through the references they would be
  // stored and reloaded every line, as the tables written may alias them.
  uint64_t total = 0;
  uint64_t mismatch = 0;
  uint64_t q = 255;   // the next block's end, a bit position
  uint64_t m = 0;     // that block's index
  uint64_t previous = 0;  // rank at the block's start
  using ranked_bits_detail::LoadWord;
  for (size_t b = 0; b < lines; ++b) {
    if (b % kBlocksPerSpan == 0) spans[b / kBlocksPerSpan] = total;
    // Each word loaded and counted on its own: copied into a local array,
    // the words were counted in a loop whose sums ran through memory, one
    // dependent add after another, at twice this pass's cost.
    const uint8_t* line = bits + 64 * b;
    const uint64_t p0 = PopCount<kHardware>(LoadWord(line));
    const uint64_t p1 = PopCount<kHardware>(LoadWord(line + 8));
    const uint64_t p2 = PopCount<kHardware>(LoadWord(line + 16));
    const uint64_t p3 = PopCount<kHardware>(LoadWord(line + 24));
    const uint64_t p4 = PopCount<kHardware>(LoadWord(line + 32));
    const uint64_t p5 = PopCount<kHardware>(LoadWord(line + 40));
    const uint64_t p6 = PopCount<kHardware>(LoadWord(line + 48));
    const uint64_t p7 = PopCount<kHardware>(LoadWord(line + 56));
    const uint64_t p01 = p0 + p1;
    const uint64_t low = p01 + (p2 + p3);
    const uint64_t all = low + (p4 + p5) + (p6 + p7);
    middles[b] = static_cast<uint16_t>(total + low - spans[b / kBlocksPerSpan]);
    if (b < checkedLines) {
      // Set bits of the line before each word, from the line's start.
      const uint64_t before[8] = {0, p0, p01, p01 + p2, low, low + p4, low + p4 + p5, low + p4 + p5 + p6};
      const auto blockEnd = [&] {
        const uint64_t offset = q - 512 * b;
        const uint64_t k = offset >> 6;
        const uint64_t rank =
            total + before[k] + PopCount<kHardware>(LoadWord(line + 8 * k) & kBitMasks[offset & 63].before);
        mismatch |= (rank - previous) ^ blocks[m];
        previous = rank;
        ++m;
        q += 255;
      };
      // 512 bits hold two block ends, now and then three.
      blockEnd();
      blockEnd();
      if (q < 512 * (b + 1)) blockEnd();
    }
    total += all;
  }
  counted = total;
  nextBlockEnd = m;
  rankAtEnd = previous;
  return mismatch;
}

struct CheckState {
  uint64_t total = 0;     // set bits counted
  uint64_t nextBlock = 0; // the first block not compared yet
  uint64_t rankAt = 0;    // rank at that block's start
};

uint64_t CountAndCheckPortable(const uint8_t* bits, size_t lines, uint64_t* spans, uint16_t* middles,
                               const uint8_t* blocks, size_t checkedLines, CheckState& state) {
  return CountAndCheck<false>(bits, lines, spans, middles, blocks, checkedLines, state.total, state.nextBlock,
                              state.rankAt);
}

void CopyAndCountPortable(const uint8_t* source, size_t copyLines, uint8_t* bits, size_t lines, uint64_t* spans,
                          uint16_t* middles) {
  CopyAndCount<false>(source, copyLines, bits, lines, spans, middles);
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
[[gnu::target("popcnt")]] uint64_t CountAndCheckWithPopCount(const uint8_t* bits, size_t lines, uint64_t* spans,
                                                             uint16_t* middles, const uint8_t* blocks,
                                                             size_t checkedLines, CheckState& state) {
  return CountAndCheck<true>(bits, lines, spans, middles, blocks, checkedLines, state.total, state.nextBlock,
                             state.rankAt);
}

[[gnu::target("popcnt")]] void CopyAndCountWithPopCount(const uint8_t* source, size_t copyLines, uint8_t* bits,
                                                        size_t lines, uint64_t* spans, uint16_t* middles) {
  CopyAndCount<true>(source, copyLines, bits, lines, spans, middles);
}
#endif

}  // namespace

RankedBits::RankedBits(std::span<const uint8_t> binary) : byteCount_(binary.size()) {
  // Lines from the start of the bits: the line of the last bit (and of bit
  // BitCount(), where Rank may be asked) plus the zero lines after it.
  const size_t lines = binary.size() / 64 + 1 + kLinesAfter;
  paddedCount_ = 64 * (kLinesBefore + lines);
  // The rank table's per-line counts follow in the same block.
  storage_ = std::make_shared<Storage>(engine::io::AlignedBytes(paddedCount_ + lines * sizeof(uint16_t)));
  uint8_t* const padded = storage_->padded;
  // The whole lines of the bits are copied as they are counted; the last,
  // partial line and the padding are written here.
  const size_t head = 64 * kLinesBefore;
  const size_t copyLines = binary.size() / 64;
  uint8_t* bits = padded + head;
  std::memset(padded, 0, head);
  std::memset(bits + 64 * copyLines, 0, paddedCount_ - head - 64 * copyLines);
  if (binary.size() > 64 * copyLines) {
    std::memcpy(bits + 64 * copyLines, binary.data() + 64 * copyLines, binary.size() - 64 * copyLines);
  }
  Count(binary.data(), copyLines, lines);
}

RankedBits::RankedBits(engine::io::AlignedBytes buffer, size_t byteCount, std::span<const uint8_t> blocks)
    : byteCount_(byteCount) {
  const size_t head = 64 * kLinesBefore;
  const size_t lines = byteCount / 64 + 1 + kLinesAfter;
  paddedCount_ = 64 * (kLinesBefore + lines);
  // The buffer's zero tail covers the lines after the bits that its own
  // bytes do not (at most four lines past the last bit).
  static_assert(64 * (kLinesAfter + 1) <= engine::io::AlignedBytes::kZeroTail);
  if (buffer.size() < head + byteCount) throw std::invalid_argument("RankedBits: the buffer is shorter than its bits");
  std::memset(buffer.data(), 0, head);
  const size_t end = head + byteCount;
  std::memset(buffer.data() + end, 0, std::min(buffer.size(), paddedCount_) - std::min(buffer.size(), end));
  storage_ = std::make_shared<Storage>(std::move(buffer));
  PlaceTable(lines);
  Storage& st = *storage_;
  // Blocks ending in the first lines are compared as those are counted; the
  // few ending past them (beyond the bits, or in the last lines) afterwards.
  const uint64_t bitCount = BitCount();
  const size_t checkedLines = std::min<size_t>(lines, blocks.size() * kBlockBitsForCheck / 512);
  CheckState state;
  uint64_t mismatch = 0;
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  if (__builtin_cpu_supports("popcnt")) {
    mismatch = CountAndCheckWithPopCount(st.padded + head, lines, st.spans.data(), st.middles, blocks.data(),
                                         checkedLines, state);
  } else
#endif
  {
    mismatch = CountAndCheckPortable(st.padded + head, lines, st.spans.data(), st.middles, blocks.data(),
                                     checkedLines, state);
  }
  uint64_t previous = state.rankAt;
  uint64_t m = state.nextBlock;
  for (; m < blocks.size() && m * kBlockBitsForCheck < bitCount; ++m) {
    const uint64_t rank = Rank(std::min(bitCount, (m + 1) * kBlockBitsForCheck));
    mismatch |= (rank - previous) ^ blocks[m];
    previous = rank;
  }
  // Blocks wholly past the bits count nothing.
  for (; m < blocks.size(); ++m) mismatch |= blocks[m];
  blocksMatch_ = mismatch == 0;
  setBits_ = state.total;
}

void RankedBits::PlaceTable(size_t lines) {
  // The buffer's bytes past the zero lines (paddedCount_ on) are free.
  if (storage_->buffer.Capacity() >= paddedCount_ + lines * sizeof(uint16_t)) {
    storage_->middles = reinterpret_cast<uint16_t*>(storage_->padded + paddedCount_);
  } else {
    storage_->ownMiddles = std::make_unique_for_overwrite<uint16_t[]>(lines);
    storage_->middles = storage_->ownMiddles.get();
  }
  storage_->middleCount = lines;
  storage_->spans.resize((lines + kBlocksPerSpan - 1) / kBlocksPerSpan);
}

void RankedBits::Count(const uint8_t* source, size_t copyLines, size_t lines) {
  PlaceTable(lines);
  uint8_t* const bits = storage_->padded + 64 * kLinesBefore;
  uint16_t* const middles = storage_->middles;
  std::vector<uint64_t>& spans = storage_->spans;
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  if (__builtin_cpu_supports("popcnt")) {
    CopyAndCountWithPopCount(source, copyLines, bits, lines, spans.data(), middles);
    return;
  }
#endif
  CopyAndCountPortable(source, copyLines, bits, lines, spans.data(), middles);
}

namespace {

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
[[gnu::target("popcnt")]] uint64_t RankWithPopCount(const RankedBits::Tables& t, uint64_t index) {
  return RankAt<true>(t, index);
}
#endif

}  // namespace

uint64_t RankedBits::Rank(uint64_t index) const {
  // A load asks for a few hundred ranks (the reachable depths, the chunks'
  // ends): the instruction, where there is one, keeps them off its time.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  static const bool popCount = __builtin_cpu_supports("popcnt");
  if (popCount) return RankWithPopCount(View(), index);
#endif
  return RankAt<false>(View(), index);
}

}  // namespace Lettora::Scripts::Runtime::Board
