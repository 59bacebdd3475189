#include "board/dictionary/ranked_bits.h"

namespace Lettora::Scripts::Runtime::Board {

namespace {

constexpr size_t kBlocksPerSpan = 65536 / 512;

template <bool kHardware>
[[gnu::always_inline]] inline void CountTable(const uint8_t* bits, size_t lines, uint64_t* spans, uint16_t* middles) {
  uint64_t total = 0;
  for (size_t b = 0; b < lines; ++b) {
    if (b % kBlocksPerSpan == 0) spans[b / kBlocksPerSpan] = total;
    const uint8_t* block = bits + 64 * b;
    for (size_t w = 0; w < 4; ++w) total += PopCount<kHardware>(ranked_bits_detail::LoadWord(block + 8 * w));
    // At most 65,280: the span's first 127 blocks and half of this one.
    middles[b] = static_cast<uint16_t>(total - spans[b / kBlocksPerSpan]);
    for (size_t w = 4; w < 8; ++w) total += PopCount<kHardware>(ranked_bits_detail::LoadWord(block + 8 * w));
  }
}

void CountTablePortable(const uint8_t* bits, size_t lines, uint64_t* spans, uint16_t* middles) {
  CountTable<false>(bits, lines, spans, middles);
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
[[gnu::target("popcnt")]] void CountTableWithPopCount(const uint8_t* bits, size_t lines, uint64_t* spans,
                                                      uint16_t* middles) {
  CountTable<true>(bits, lines, spans, middles);
}
#endif

}  // namespace

RankedBits::RankedBits(std::span<const uint8_t> binary) : byteCount_(binary.size()) {
  // Lines from the start of the bits: the line of the last bit (and of bit
  // BitCount(), where Rank may be asked) plus the zero lines after it.
  const size_t lines = binary.size() / 64 + 1 + kLinesAfter;
  paddedCount_ = 64 * (kLinesBefore + lines);
  data_ = std::shared_ptr<uint8_t[]>(static_cast<uint8_t*>(::operator new[](paddedCount_, kAlignment)),
                                     AlignedDelete{});
  // Only the padding is zeroed; the bits are copied over the rest.
  const size_t head = 64 * kLinesBefore;
  std::memset(data_.get(), 0, head);
  if (!binary.empty()) std::memcpy(data_.get() + head, binary.data(), binary.size());
  std::memset(data_.get() + head + binary.size(), 0, paddedCount_ - head - binary.size());

  middles_.resize(lines);
  spans_.resize((lines + kBlocksPerSpan - 1) / kBlocksPerSpan);
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  if (__builtin_cpu_supports("popcnt")) {
    CountTableWithPopCount(Start(), lines, spans_.data(), middles_.data());
    return;
  }
#endif
  CountTablePortable(Start(), lines, spans_.data(), middles_.data());
}

uint64_t RankedBits::Rank(uint64_t index) const {
  uint64_t following = 0;
  RankStep<false, false>(View(), index, 0, following);
  return (following - 2) / 2;
}

}  // namespace Lettora::Scripts::Runtime::Board
