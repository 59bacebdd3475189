#include "board/dictionary/ranked_bits.h"

namespace Lettora::Scripts::Runtime::Board {

RankedBits::RankedBits(std::span<const uint8_t> binary) : byteCount_(binary.size()) {
  // Lines from the start of the bits: the line of the last bit (and of bit
  // BitCount(), where Rank may be asked) plus the zero lines after it.
  const size_t lines = binary.size() / 64 + 1 + kLinesAfter;
  paddedCount_ = 64 * (kLinesBefore + lines);
  data_.reset(static_cast<uint8_t*>(::operator new[](paddedCount_, kAlignment)));
  std::memset(data_.get(), 0, paddedCount_);
  if (!binary.empty()) std::memcpy(data_.get() + 64 * kLinesBefore, binary.data(), binary.size());

  constexpr size_t kBlocksPerSpan = 65536 / 512;
  middles_.resize(lines);
  spans_.resize((lines + kBlocksPerSpan - 1) / kBlocksPerSpan);
  const uint8_t* bits = Start();
  uint64_t total = 0;
  for (size_t b = 0; b < lines; ++b) {
    if (b % kBlocksPerSpan == 0) spans_[b / kBlocksPerSpan] = total;
    const uint8_t* block = bits + 64 * b;
    for (size_t w = 0; w < 4; ++w) total += PortablePopCount(ranked_bits_detail::LoadWord(block + 8 * w));
    // At most 65,280: the span's first 127 blocks and half of this one.
    middles_[b] = static_cast<uint16_t>(total - spans_[b / kBlocksPerSpan]);
    for (size_t w = 4; w < 8; ++w) total += PortablePopCount(ranked_bits_detail::LoadWord(block + 8 * w));
  }
}

uint64_t RankedBits::Rank(uint64_t index) const {
  uint64_t following = 0;
  RankStep<false, false>(View(), index, 0, following);
  return (following - 2) / 2;
}

}  // namespace Lettora::Scripts::Runtime::Board
