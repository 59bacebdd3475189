/*
 * Exercises the seeded generator, the clock-derived seed and the half-to-even rounding helpers.
 * The generator tests use fixed seeds, so their statistical checks give the same outcome on each
 * run, and the seed tests move a fake clock by hand instead of waiting.
 */
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <array>
#include <stdexcept>
#include <vector>

#include "engine/core/clocks.h"
#include "engine/core/rounding.h"

namespace engine::core {
namespace {

TEST(DefaultRandom, SameSeedSameSequenceWhateverTheCalls) {
  DefaultRandom a(12345), b(12345), c(12346);
  std::vector<int64_t> fromA, fromB, fromC;
  for (int i = 0; i < 20; ++i) {
    // The bound starts at 0 and 1, which covers the draws whose result is fixed in advance.
    fromA.push_back(a.Next(i));
    fromB.push_back(b.Next(i));
    fromC.push_back(c.Next(1000));
    fromA.push_back(a.Next(-5, 5));
    fromB.push_back(b.Next(-5, 5));
  }
  EXPECT_EQ(fromA, fromB);
  // fromC holds half as many values as fromA, so only the first ten of each are compared.
  EXPECT_NE(std::vector<int64_t>(fromA.begin(), fromA.begin() + 10), std::vector<int64_t>(fromC.begin(), fromC.begin() + 10));
}

TEST(DefaultRandom, DrawsStayInRangeAndCoverIt) {
  DefaultRandom r(7);
  // 20,000 draws over ten values average 2,000 each. The allowed 300 either way is about seven
  // standard deviations, so a failure points to bias and not to chance.
  std::array<int, 10> counts{};
  for (int i = 0; i < 20'000; ++i) {
    const int32_t n = r.Next(10);
    ASSERT_GE(n, 0);
    ASSERT_LT(n, 10);
    ++counts[static_cast<size_t>(n)];
  }
  for (int count : counts) {
    EXPECT_GT(count, 1700);
    EXPECT_LT(count, 2300);
  }
  for (int i = 0; i < 1000; ++i) {
    const int32_t n = r.Next(-3, 3);
    ASSERT_GE(n, -3);
    ASSERT_LT(n, 3);
    const double d = r.NextDouble();
    ASSERT_GE(d, 0.0);
    ASSERT_LT(d, 1.0);
    ASSERT_GE(r.Next(), 0);
    ASSERT_LT(r.Next(), INT32_MAX);
  }
  // The full int32 span is a valid range.
  const int32_t wide = r.Next(INT32_MIN, INT32_MAX);
  EXPECT_LT(wide, INT32_MAX);
  EXPECT_EQ(r.Next(0), 0);
  EXPECT_EQ(r.Next(1), 0);
  EXPECT_EQ(r.Next(4, 4), 4);
  EXPECT_EQ(r.Next(4, 5), 4);
}

TEST(DefaultRandom, BadBoundsNameTheirParameter) {
  DefaultRandom r(1);
  try {
    r.Next(-1);
    // Reached only if the call above did not throw.
    FAIL();
  } catch (const std::out_of_range& e) {
    EXPECT_NE(std::string(e.what()).find("maxValue"), std::string::npos);
  }
  try {
    r.Next(5, 4);
    FAIL();
  } catch (const std::out_of_range& e) {
    EXPECT_NE(std::string(e.what()).find("minValue"), std::string::npos);
  }
}

TEST(TickCountSeed, IsTheMonotonicMillisecondsCutTo32Bits) {
  FakeSystemClock clock;
  clock.AdvanceMs(1234);
  EXPECT_EQ(TickCountSeed(clock), 1234);
  clock.AdvanceMs((int64_t{1} << 32) - 1234 + 5);  // wraps past 2^32
  // The clock now stands at 2^32 + 5, and the low 32 bits are 5.
  EXPECT_EQ(TickCountSeed(clock), 5);
  clock.AdvanceMs(int64_t{0x7FFFFFFF});
  // 5 + 0x7FFFFFFF is 2^31 + 4, which sets the sign bit and reads as INT32_MIN + 4.
  EXPECT_EQ(TickCountSeed(clock), INT32_MIN + 4);
  // Two generators made in the same millisecond draw alike.
  auto first = MakeTickSeededRandom(clock), second = MakeTickSeededRandom(clock);
  EXPECT_EQ(first->Next(1000), second->Next(1000));
}

TEST(RoundHalfToEven, HalvesGoToTheEvenNeighbour) {
  struct Case {
    double value;
    int32_t expected;
  };
  // Negative halves test the floor-based method: -2.5 has floor -3, which is odd, so the result is
  // -2. The values of 1e10 in size test saturation.
  const Case cases[] = {{2.5, 2},   {3.5, 4},   {-2.5, -2}, {-3.5, -4}, {0.5, 0},      {1.5, 2},
                        {2.4999, 2}, {2.5001, 3}, {-0.5, 0},  {0.0, 0},   {1e10, INT32_MAX}, {-1e10, INT32_MIN}};
  for (const auto& c : cases) {
    EXPECT_EQ(RoundToInt32(c.value), c.expected) << c.value;
  }
  EXPECT_EQ(RoundToInt32(std::nan("")), 0);
  // This is 2^52 - 0.5, the largest double below 2^52; its floor is odd, so it goes up.
  EXPECT_EQ(RoundToInt64(4503599627370495.5), 4503599627370496);
  EXPECT_EQ(RoundToInt64(1e300), INT64_MAX);
  EXPECT_EQ(RoundHalfToEven(-2.5), -2.0);
  EXPECT_EQ(RoundToInt32(2.5f), 2);
}

}  // namespace
}  // namespace engine::core
