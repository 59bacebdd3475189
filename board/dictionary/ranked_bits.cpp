#include "board/dictionary/ranked_bits.h"

namespace Lettora::Scripts::Runtime::Board {

RankedBits::RankedBits(std::span<const uint8_t> binary) : byteCount_(binary.size()) {
  // One whole 64-byte block beyond the last bit keeps Rank(BitCount()) and the
  // word loads of the last block inside the allocation; the padding is zero.
  const size_t blocks = binary.size() / 64 + 1;
  paddedCount_ = blocks * 64;
  data_.reset(static_cast<uint8_t*>(::operator new[](paddedCount_, kAlignment)));
  std::memset(data_.get(), 0, paddedCount_);
  if (!binary.empty()) std::memcpy(data_.get(), binary.data(), binary.size());

  constexpr size_t kBlocksPerSuper = size_t{1} << (kSuperShift - kSubShift);
  sub_.resize(blocks);
  super_.resize((blocks + kBlocksPerSuper - 1) / kBlocksPerSuper);
  uint64_t total = 0;
  for (size_t b = 0; b < blocks; ++b) {
    if (b % kBlocksPerSuper == 0) super_[b / kBlocksPerSuper] = total;
    sub_[b] = static_cast<uint16_t>(total - super_[b / kBlocksPerSuper]);
    for (size_t i = 0; i < 64; ++i) total += kBytePopCount[data_[b * 64 + i]];
  }
}

}  // namespace Lettora::Scripts::Runtime::Board

