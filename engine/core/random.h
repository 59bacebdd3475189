#pragma once
/// Seedable pseudo-random numbers with the platform's ranges, and the seed the
/// game uses for them: the monotonic millisecond tick as a 32-bit integer.
///
/// Not for secrets: identifiers that must be unique across devices take their
/// bytes from the operating system (guid.h).

#include <cstdint>
#include <memory>
#include <span>

namespace engine::core {

class ISystemClock;

/// A source of uniform draws. Out-of-range arguments are programmer errors and
/// throw std::out_of_range naming the parameter ("maxValue", "minValue").
class IRandom {
 public:
  virtual ~IRandom() = default;
  /// 0 ≤ n < 2^31 − 1.
  virtual int32_t Next() = 0;
  /// 0 ≤ n < maxValue; 0 when maxValue is 0 or 1. maxValue < 0 throws.
  virtual int32_t Next(int32_t maxValue) = 0;
  /// minValue ≤ n < maxValue; minValue when they are equal. minValue > maxValue throws.
  virtual int32_t Next(int32_t minValue, int32_t maxValue) = 0;
  /// 0 ≤ x < 1.
  virtual double NextDouble() = 0;
  virtual void NextBytes(std::span<uint8_t> out) = 0;
};

/// xoshiro128** (Blackman and Vigna, 2018): 128 bits of state filled from the
/// 32-bit seed by SplitMix64, 32-bit outputs, period 2^128 − 1. Bounded draws
/// use Lemire's multiply-and-reject method, so every value of a range is equally
/// likely; NextDouble takes 53 bits of two outputs. Every call consumes at least
/// one output, also Next(0) and Next(1), so a sequence of calls is reproducible
/// per seed whatever their arguments.
class DefaultRandom final : public IRandom {
 public:
  explicit DefaultRandom(int32_t seed);
  int32_t Next() override;
  int32_t Next(int32_t maxValue) override;
  int32_t Next(int32_t minValue, int32_t maxValue) override;
  double NextDouble() override;
  void NextBytes(std::span<uint8_t> out) override;

 private:
  uint32_t NextUInt32();
  /// Uniform in [0, range) for range ≥ 1.
  uint32_t Below(uint64_t range);
  uint32_t s_[4];
};

/// The monotonic clock's milliseconds cut to 32 bits (wrapping, like the
/// platform's tick count). Two seeds taken in the same millisecond are equal.
int32_t TickCountSeed(const ISystemClock& clock);

/// A new DefaultRandom seeded with TickCountSeed(clock).
std::unique_ptr<IRandom> MakeTickSeededRandom(const ISystemClock& clock);

}  // namespace engine::core
