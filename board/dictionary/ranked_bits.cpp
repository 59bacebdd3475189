#include "board/dictionary/ranked_bits.h"

namespace Lettora::Scripts::Runtime::Board {

namespace {

constexpr size_t kBlocksPerSpan = 65536 / 512;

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

void CopyAndCountPortable(const uint8_t* source, size_t copyLines, uint8_t* bits, size_t lines, uint64_t* spans,
                          uint16_t* middles) {
  CopyAndCount<false>(source, copyLines, bits, lines, spans, middles);
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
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
  storage_ = std::make_shared<Storage>(paddedCount_);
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

  storage_->middles.reset(new uint16_t[lines]);
  storage_->middleCount = lines;
  uint16_t* const middles = storage_->middles.get();
  std::vector<uint64_t>& spans = storage_->spans;
  spans.resize((lines + kBlocksPerSpan - 1) / kBlocksPerSpan);
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  if (__builtin_cpu_supports("popcnt")) {
    CopyAndCountWithPopCount(binary.data(), copyLines, bits, lines, spans.data(), middles);
    return;
  }
#endif
  CopyAndCountPortable(binary.data(), copyLines, bits, lines, spans.data(), middles);
}

uint64_t RankedBits::Rank(uint64_t index) const {
  return RankAt<false>(View(), index);
}

}  // namespace Lettora::Scripts::Runtime::Board
