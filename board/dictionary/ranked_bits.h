#pragma once
/// The trie's node bits as the lookup reads them: a 64-byte aligned,
/// zero-padded copy of `Binary` with a rank table built at load.
///
/// Table: one 64-bit running total per 65,536 bits and, per 512-bit block
/// (one cache line), a 16-bit count of the set bits before the block's middle
/// (bit 256), relative to its 65,536-bit span — 2 bytes per 64 bytes (3.1 %).
/// rank(i) is the middle count plus or minus the set bits between i and the
/// middle: at most four 64-bit words, all in the cache line that holds bit i,
/// so a step down the trie touches one line of bits and one table entry.
/// Every answer equals the stored directory's rank; only the cost differs.
///
/// RankStep is that step as the lookup runs it, inlined into each build of
/// the walk (search_job.cpp); Rank is the same arithmetic for loading and tests.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <span>
#include <vector>

#include "engine/io/aligned_bytes.h"

namespace Lettora::Scripts::Runtime::Board {

class RankedBits {
 public:
  /// Read-only pointers for the walk (see RankStep); valid while the owner lives.
  struct Tables {
    const uint8_t* bits = nullptr;     ///< the copy, 64-byte aligned, zero lines before and after
    const uint64_t* spans = nullptr;   ///< set bits before each 65,536-bit span
    const uint16_t* middles = nullptr; ///< per block: set bits before its bit 256, from its span's start

    bool Bit(uint64_t i) const { return ((bits[i >> 3] >> (7 - (i & 7))) & 1) != 0; }
  };

  RankedBits() = default;
  explicit RankedBits(std::span<const uint8_t> binary);
  /// The bits kept where they were read: `buffer` holds one line (64 bytes)
  /// and then the `byteCount` bytes of Binary. Whatever else it holds is
  /// cleared, so it becomes the zero lines around the bits (the rank table
  /// goes there too when it fits). The stored directory's `blocks` (255 bits
  /// each, as many as the bits imply) are compared with the bits in the same
  /// pass: BlocksMatch().
  RankedBits(engine::io::AlignedBytes buffer, size_t byteCount, std::span<const uint8_t> blocks);
  /// Whether every stored block given to the constructor above counts its bits (true otherwise).
  bool BlocksMatch() const { return blocksMatch_; }
  /// Set bits of the whole Binary, as counted by that constructor.
  uint64_t SetBits() const { return setBits_; }
  RankedBits(RankedBits&&) noexcept = default;
  RankedBits& operator=(RankedBits&&) noexcept = default;

  /// The original bytes (without the padding).
  std::span<const uint8_t> Bytes() const { return {Start(), byteCount_}; }
  uint64_t BitCount() const { return static_cast<uint64_t>(byteCount_) * 8; }
  bool Empty() const { return byteCount_ == 0; }

  bool Bit(uint64_t i) const { return ((Start()[i >> 3] >> (7 - (i & 7))) & 1) != 0; }

  /// Set bits among bits 0 .. index - 1; `index` at most BitCount(). For
  /// loading and tests; the lookup inlines RankStep instead.
  uint64_t Rank(uint64_t index) const;

  Tables View() const {
    return storage_ ? Tables{Start(), storage_->spans.data(), storage_->middles} : Tables{};
  }

  /// Keeps everything View() points to alive for as long as it is held, for
  /// work that may outlive this object, such as the index built on a worker.
  std::shared_ptr<const void> Keeper() const { return storage_; }

  /// Bytes held for the rank table (the padded copy of the bits not included).
  size_t RankTableBytes() const {
    return storage_ ? storage_->spans.size() * sizeof(uint64_t) + storage_->middleCount * sizeof(uint16_t) : 0;
  }
  /// Bytes held in all: padded bits plus the rank table.
  size_t MemoryBytes() const {
    if (!storage_) return 0;
    const size_t own = storage_->ownMiddles ? storage_->middleCount * sizeof(uint16_t) : 0;
    return storage_->buffer.Capacity() + storage_->spans.size() * sizeof(uint64_t) + own;
  }

  /// Zero 64-byte lines around the bits: one before, at least this many after
  /// the line of the last bit. Prefetch guesses (RankStep) and load-time
  /// 9-byte reads stay inside them.
  static constexpr size_t kLinesBefore = 1;
  static constexpr size_t kLinesAfter = 3;

 private:
  // The bits and their table in one shared block, so a worker holding it can
  // go on reading whatever happens to the RankedBits (moved, replaced, freed).
  struct Storage {
    explicit Storage(engine::io::AlignedBytes bytes) : buffer(std::move(bytes)), padded(buffer.data()) {}
    Storage(const Storage&) = delete;
    Storage& operator=(const Storage&) = delete;
    engine::io::AlignedBytes buffer;
    uint8_t* padded;
    std::vector<uint64_t> spans;
    // Every entry is written by the counting pass: left uninitialised, so
    // the load does not clear it first. In the buffer after the bits' zero
    // lines when it has room there (where a read asset's stored directory
    // was), else in an allocation of its own.
    uint16_t* middles = nullptr;
    std::unique_ptr<uint16_t[]> ownMiddles;
    size_t middleCount = 0;
  };

  // The rank table over `lines` lines of bits, the first `copyLines` of them
  // copied from `source` as they are counted.
  void Count(const uint8_t* source, size_t copyLines, size_t lines);
  // Where the table's per-line counts go (the buffer's free end, or their own block).
  void PlaceTable(size_t lines);

  const uint8_t* Start() const { return storage_ ? storage_->padded + 64 * kLinesBefore : nullptr; }

  std::shared_ptr<Storage> storage_;
  size_t byteCount_ = 0;
  bool blocksMatch_ = true;
  uint64_t setBits_ = 0;
  size_t paddedCount_ = 0;
};

/// Population count without the instruction: what `std::popcount` would
/// otherwise become on the default x86-64 target is a library call.
[[gnu::always_inline]] inline uint64_t PortablePopCount(uint64_t x) {
  x -= (x >> 1) & 0x5555555555555555u;
  x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
  x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
  return (x * 0x0101010101010101u) >> 56;
}

/// PopCount<true> is the instruction: only inside a function compiled for a
/// target that has it (see search_job.cpp).
template <bool kHardware>
[[gnu::always_inline]] inline uint64_t PopCount(uint64_t x) {
  if constexpr (kHardware) {
    return static_cast<uint64_t>(__builtin_popcountll(x));
  } else {
    return PortablePopCount(x);
  }
}

namespace ranked_bits_detail {

// Bits are numbered most significant first within each byte, so the first k
// bits of an 8-byte group are the top k bits of the group read big-endian.
// Words are loaded in native order and the masks converted instead, which
// keeps the byte swap off the path from one step to the next.
constexpr uint64_t ToNative(uint64_t bigEndianMask) {
  if constexpr (std::endian::native == std::endian::little) {
    return __builtin_bswap64(bigEndianMask);
  } else {
    return bigEndianMask;
  }
}

[[gnu::always_inline]] inline uint64_t LoadWord(const uint8_t* p) {
  uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return word;
}

// Rows of four masks, row 4h + w for a bit in word w of the lower (h = 0) or
// upper (h = 1) half of its block: which whole words of that half are
// counted. Upper half: the words before w, added to the middle count. Lower
// half: w and the words after it, taken from the middle count (the bits of w
// before the index are then added back). For bit i the row starts at entry
// 4 × ((i >> 6) & 7).
alignas(64) inline constexpr std::array<uint64_t, 32> kHalfMasks = [] {
  std::array<uint64_t, 32> masks{};
  for (unsigned w = 0; w < 4; ++w) {
    for (unsigned q = 0; q < 4; ++q) {
      masks[4 * w + q] = q >= w ? ~uint64_t{0} : 0;
      masks[16 + 4 * w + q] = q < w ? ~uint64_t{0} : 0;
    }
  }
  return masks;
}();

// For each bit offset s in a word, in native order: the bits before it and
// the bit itself. Loading them takes the load ports, which the step leaves
// idle, instead of three shifts and swaps each on the busy arithmetic ones.
struct BitMasks {
  uint64_t before;
  uint64_t at;
};
alignas(64) inline constexpr std::array<BitMasks, 64> kBitMasks = [] {
  std::array<BitMasks, 64> masks{};
  for (unsigned s = 0; s < 64; ++s) {
    const uint64_t before = s == 0 ? 0 : ~(~uint64_t{0} >> s);
    const uint64_t at = (uint64_t{1} << 63) >> s;
    masks[s] = BitMasks{ToNative(before), ToNative(at)};
  }
  return masks;
}();

}  // namespace ranked_bits_detail

/// One step of a lookup: whether bit `i` is set, and 2 × rank(i) + 2 + `next`
/// — the position of the bit the lookup tests next — in `following`.
/// `i` at most the bit count. Reads the half cache line of bit i, two table
/// entries and, with kPrefetch, the table entry of a guessed position.
template <bool kHardware, bool kPrefetch>
[[gnu::always_inline]] inline bool RankStep(const RankedBits::Tables& t, uint64_t i, uint64_t next,
                                            uint64_t& following) {
  using namespace ranked_bits_detail;
  const uint8_t* half = t.bits + ((i >> 3) & ~uint64_t{31});
  const uint64_t* masks = kHalfMasks.data() + ((i >> 4) & 0x1C);  // row 4h + w, four entries each
  const BitMasks& bitMasks = kBitMasks[i & 63];
  const uint64_t sign = ((i >> 8) & 1) - 1;  // 0 in the upper half, all ones in the lower
  const uint64_t middle = t.spans[i >> 16] + t.middles[i >> 9];
  if constexpr (kPrefetch) {
    // Deep in the trie a node's line is rarely in L1, and one step is too
    // short to bring it from L2 or L3: fetch the line two steps on. With one
    // child per node and half the bits set, the next position is about
    // 2 × middle + (i mod 512) − 254 (in that line 97 % of the time); the same
    // guess from there gives the line after it. Line indexes are taken plus
    // one, so the zero line in front of the bits catches the lowest guesses;
    // the highest stay within the lines after the bits as long as no child
    // position passes the end (2 × set bits + 2 ≤ bit count, as validated).
    const uint64_t g0 = 2 * middle + (i & 511) + next;
    const uint64_t guess = g0 > 254 ? g0 - 254 : 0;
    const uint64_t guessMiddle = t.spans[guess >> 16] + t.middles[guess >> 9];
    const uint64_t line = (2 * guessMiddle + (guess & 511) + 258) >> 9;
    __builtin_prefetch(t.bits + 64 * line - 64);
    __builtin_prefetch(t.middles + line);
  }
  const uint64_t word = LoadWord(half + 8 * ((i >> 6) & 3));
  const uint64_t pairA = PopCount<kHardware>(LoadWord(half) & masks[0]) +
                         PopCount<kHardware>(LoadWord(half + 8) & masks[1]);
  const uint64_t pairB = PopCount<kHardware>(LoadWord(half + 16) & masks[2]) +
                         PopCount<kHardware>(LoadWord(half + 24) & masks[3]);
  // rank = middle + partial ± whole; below the middle −whole is ~whole + 1,
  // so 2 × rank + 2 + next = base + 2 × (whole ^ sign) with the + 2 in base.
  const uint64_t base = 2 * (middle + PopCount<kHardware>(word & bitMasks.before)) + 2 + next + (2 & sign);
  following = base + 2 * ((pairA + pairB) ^ sign);
  return (word & bitMasks.at) != 0;
}

/// Set bits among bits 0 .. i - 1 through RankStep: `i` at most the bit count.
template <bool kHardware>
[[gnu::always_inline]] inline uint64_t RankAt(const RankedBits::Tables& t, uint64_t i) {
  uint64_t following = 0;
  RankStep<kHardware, false>(t, i, 0, following);
  return (following - 2) / 2;
}

}  // namespace Lettora::Scripts::Runtime::Board
