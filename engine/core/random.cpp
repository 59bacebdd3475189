/*
 * Produces repeatable pseudo-random numbers from a 32-bit seed. The constructor spreads the seed
 * over four state words, and NextUInt32 is the one place that advances them; the public draws
 * shape its outputs into ranges, fractions or bytes. Changing how many outputs a draw consumes, or
 * their order, changes the later results for a given seed.
 */
#include "engine/core/random.h"

#include <stdexcept>

#include "engine/core/clocks.h"

namespace engine::core {
namespace {

// Advances x in place, so consecutive calls on the same variable return different words.
uint64_t SplitMix64(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// k must lie in 1 to 31, because a shift by 32 is undefined; the callers pass 7 and 11.
uint32_t RotateLeft(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

}  // namespace

DefaultRandom::DefaultRandom(int32_t seed) {
  // Going through uint32_t prevents sign extension: seed -1 starts from 0xFFFFFFFF, not from 64
  // set bits.
  uint64_t x = static_cast<uint32_t>(seed);
  const uint64_t a = SplitMix64(x), b = SplitMix64(x);
  s_[0] = static_cast<uint32_t>(a);
  s_[1] = static_cast<uint32_t>(a >> 32);
  s_[2] = static_cast<uint32_t>(b);
  s_[3] = static_cast<uint32_t>(b >> 32);
  // SplitMix64 never yields four zero words from one seed in practice, but an
  // all-zero state would stick at zero forever.
  if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

uint32_t DefaultRandom::NextUInt32() {
  // The result and t both need the old s_[1], so they are taken before the state is mixed.
  const uint32_t result = RotateLeft(s_[1] * 5, 7) * 9;
  const uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = RotateLeft(s_[3], 11);
  return result;
}

uint32_t DefaultRandom::Below(uint64_t range) {
  uint64_t m = uint64_t{NextUInt32()} * range;
  uint32_t low = static_cast<uint32_t>(m);
  // The threshold is always below range, so a low word of at least range is accepted without
  // paying for the modulo. For range 10, 2^32 % 10 is 6, and low words 0 to 5 are drawn again.
  if (low < range) {
    const uint32_t threshold = static_cast<uint32_t>((uint64_t{1} << 32) % range);
    while (low < threshold) {
      m = uint64_t{NextUInt32()} * range;
      low = static_cast<uint32_t>(m);
    }
  }
  return static_cast<uint32_t>(m >> 32);
}

int32_t DefaultRandom::Next() { return static_cast<int32_t>(Below(0x7FFFFFFFu)); }

int32_t DefaultRandom::Next(int32_t maxValue) {
  if (maxValue < 0) throw std::out_of_range("maxValue: must not be negative");
  if (maxValue <= 1) {
    NextUInt32();
    return 0;
  }
  return static_cast<int32_t>(Below(static_cast<uint64_t>(maxValue)));
}

int32_t DefaultRandom::Next(int32_t minValue, int32_t maxValue) {
  if (minValue > maxValue) throw std::out_of_range("minValue: must not be greater than maxValue");
  // Subtracting in 64 bits keeps the full int32 span, 4294967295, from overflowing.
  const uint64_t range = static_cast<uint64_t>(int64_t{maxValue} - minValue);
  if (range <= 1) {
    NextUInt32();
    return minValue;
  }
  return static_cast<int32_t>(int64_t{minValue} + Below(range));
}

double DefaultRandom::NextDouble() {
  const uint64_t high = NextUInt32(), low = NextUInt32();
  // Dropping 11 of 64 bits leaves 53, which a double holds exactly, so the largest result is 1 -
  // 2^-53 and never rounds up to 1.
  return static_cast<double>(((high << 32) | low) >> 11) * 0x1.0p-53;
}

void DefaultRandom::NextBytes(std::span<uint8_t> out) {
  for (size_t i = 0; i < out.size(); i += 4) {
    // Bytes leave lowest first. A length of 5 uses two outputs and discards three bytes of the
    // second.
    uint32_t v = NextUInt32();
    for (size_t j = i; j < out.size() && j < i + 4; ++j, v >>= 8) out[j] = static_cast<uint8_t>(v);
  }
}

int32_t TickCountSeed(const ISystemClock& clock) {
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(clock.MonotonicMs())));
}

std::unique_ptr<IRandom> MakeTickSeededRandom(const ISystemClock& clock) {
  return std::make_unique<DefaultRandom>(TickCountSeed(clock));
}

}  // namespace engine::core
