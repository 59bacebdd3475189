#pragma once
/// The trie's node bits as the lookup reads them: an aligned, zero-padded copy
/// of `Binary` with a rank table built at load, so a rank costs two table reads
/// and the population count of one 64-byte block prefix instead of the stored
/// directory's hundreds of additions.
///
/// Table: one 64-bit running total per 65,536 bits and one 16-bit total per
/// 512 bits counted from the start of its 65,536-bit span — 2 bytes per
/// 64 bytes of `Binary` (3.1 %). Every answer equals the stored directory's
/// rank; only the cost differs.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <span>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Lettora::Scripts::Runtime::Board {

class RankedBits {
 public:
  RankedBits() = default;
  explicit RankedBits(std::span<const uint8_t> binary);
  RankedBits(RankedBits&&) noexcept = default;
  RankedBits& operator=(RankedBits&&) noexcept = default;

  /// The original bytes (without the padding).
  std::span<const uint8_t> Bytes() const { return {data_.get(), byteCount_}; }
  uint64_t BitCount() const { return static_cast<uint64_t>(byteCount_) * 8; }
  bool Empty() const { return byteCount_ == 0; }

  bool Bit(uint64_t i) const { return ((data_[i >> 3] >> (7 - (i & 7))) & 1) != 0; }

  /// Set bits among bits 0 .. index - 1; `index` at most BitCount().
  uint64_t Rank(uint64_t index) const {
    const uint8_t* block = data_.get() + ((index >> kSubShift) << (kSubShift - 3));
    const uint64_t base = super_[index >> kSuperShift] + sub_[index >> kSubShift];
    return base + CountPrefix(block, static_cast<unsigned>(index & ((1u << kSubShift) - 1)));
  }

  /// Bytes held for the rank table (the padded copy of the bits not included).
  size_t RankTableBytes() const { return super_.size() * sizeof(uint64_t) + sub_.size() * sizeof(uint16_t); }
  /// Bytes held in all: padded bits plus the rank table.
  size_t MemoryBytes() const { return paddedCount_ + RankTableBytes(); }

 private:
  static constexpr unsigned kSubShift = 9;     // 512-bit blocks: one 64-byte cache line
  static constexpr unsigned kSuperShift = 16;  // 65,536-bit spans keep block totals in 16 bits
  static constexpr std::align_val_t kAlignment{64};

  struct AlignedDelete {
    void operator()(uint8_t* p) const { ::operator delete[](p, kAlignment); }
  };

  // Set bits among the first `bits` (< 512) bits of a 64-byte block. No branch
  // depends on the position, so a walk down the trie mispredicts nothing here.
  static uint64_t CountPrefix(const uint8_t* block, unsigned bits) {
#if defined(__POPCNT__)
    // A target with a popcount instruction: eight of them over masked words.
    const unsigned words = bits >> 6;
    uint64_t count = 0;
    for (unsigned w = 0; w < 8; ++w) {
      uint64_t word;
      std::memcpy(&word, block + 8 * w, sizeof word);
      count += static_cast<uint64_t>(std::popcount(w < words ? word : 0));
    }
    uint64_t cut;
    std::memcpy(&cut, block + 8 * words, sizeof cut);
    // Bits run most significant first: the wanted ones lead the big-endian word.
    return count + static_cast<uint64_t>(std::popcount(__builtin_bswap64(cut) & ~(~uint64_t{0} >> (bits & 63))));
#elif defined(__SSE2__)
    // Every x86-64 target has SSE2 but not a popcount instruction: count bits
    // per byte with shifts and masks, keep the bytes before the cut and add
    // them up with one sum of absolute differences.
    const __m128i limit = _mm_set1_epi8(static_cast<char>(bits >> 3));
    const __m128i m1 = _mm_set1_epi8(0x55);
    const __m128i m2 = _mm_set1_epi8(0x33);
    const __m128i m4 = _mm_set1_epi8(0x0F);
    const __m128i sixteen = _mm_set1_epi8(16);
    __m128i index = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    __m128i total = _mm_setzero_si128();
    for (int k = 0; k < 4; ++k) {
      __m128i v = _mm_load_si128(reinterpret_cast<const __m128i*>(block) + k);
      v = _mm_sub_epi8(v, _mm_and_si128(_mm_srli_epi64(v, 1), m1));
      v = _mm_add_epi8(_mm_and_si128(v, m2), _mm_and_si128(_mm_srli_epi64(v, 2), m2));
      v = _mm_and_si128(_mm_add_epi8(v, _mm_srli_epi64(v, 4)), m4);
      total = _mm_add_epi8(total, _mm_and_si128(v, _mm_cmplt_epi8(index, limit)));
      index = _mm_add_epi8(index, sixteen);
    }
    const __m128i sums = _mm_sad_epu8(total, _mm_setzero_si128());
    const uint64_t whole = static_cast<uint64_t>(_mm_cvtsi128_si64(sums)) +
                           static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums)));
    return whole + CutByteCount(block, bits);
#else
    uint64_t whole = 0;
    for (unsigned byte = 0; byte < (bits >> 3); ++byte) whole += kBytePopCount[block[byte]];
    return whole + CutByteCount(block, bits);
#endif
  }

  // The leading bits of the byte the cut falls in (none on a byte boundary).
  static uint64_t CutByteCount(const uint8_t* block, unsigned bits) {
    return kBytePopCount[(block[bits >> 3] >> (8 - (bits & 7))) & 0xFF];
  }

  static constexpr std::array<uint8_t, 256> kBytePopCount = [] {
    std::array<uint8_t, 256> table{};
    for (unsigned i = 0; i < 256; ++i) table[i] = static_cast<uint8_t>(std::popcount(i));
    return table;
  }();

  std::unique_ptr<uint8_t[], AlignedDelete> data_;
  size_t byteCount_ = 0;
  size_t paddedCount_ = 0;
  std::vector<uint64_t> super_;
  std::vector<uint16_t> sub_;
};

}  // namespace Lettora::Scripts::Runtime::Board
