/*
 * Pins the numeric contract of the placement kinds and of the xorshift generator. Tables of
 * literal cases run through each predicate or draw, so renumbering a kind or changing the
 * generator's arithmetic fails here.
 */
#include "board/generator/action_type.h"

#include <gtest/gtest.h>

#include "board/generator/generate_job.h"
#include "board/generator/xorshift.h"

namespace Lettora::Scripts::Runtime::Proto {
namespace {

struct ActionTypeCase {
  int32_t value;
  bool horizontal;
  bool reversed;
  bool coin;
  bool vertical;
};

TEST(ActionType, TestsFollowTheTableOfKinds) {
  const ActionTypeCase cases[] = {
      {0, false, true, false, true},    // VerticalDownwards
      {1, false, false, false, true},   // VerticalUpwards
      {2, true, false, false, false},   // HorizontalPushClassic
      {3, true, true, false, false},    // HorizontalPushReversed
      {4, true, false, false, false},   // HorizontalInsertClassic
      {5, true, true, false, false},    // HorizontalInsertReversed
      {6, true, false, false, false},   // FallFromTopClassic
      {7, true, true, false, false},    // FallFromTopReversed
      {8, false, false, false, true},   // VerticalInsertUpwards
      {9, false, true, false, true},    // VerticalInsertDownwards
      {10, false, false, true, false},  // CoinFallFromTop
      {11, false, false, false, false}, // outside the list
      {-1, false, false, false, false},
  };
  for (const auto& c : cases) {
    // The enum has a fixed underlying type, so casting 11 or -1 is well defined; -1 also catches a
    // range test that lacks its lower bound.
    const auto t = static_cast<ActionType>(c.value);
    SCOPED_TRACE(c.value);
    EXPECT_EQ(ActionTypeExtensions::IsHorizontal(t), c.horizontal);
    EXPECT_EQ(ActionTypeExtensions::IsReversed(t), c.reversed);
    EXPECT_EQ(ActionTypeExtensions::IsCoin(t), c.coin);
    EXPECT_EQ(GenerateJob::IsVertical(t), c.vertical);
  }
}

TEST(ActionType, ValuesAreTheStoredIntegers) {
  static_assert(sizeof(ActionType) == 4);
  EXPECT_EQ(static_cast<int32_t>(ActionType::VerticalDownwards), 0);
  EXPECT_EQ(static_cast<int32_t>(ActionType::FallFromTopReversed), 7);
  EXPECT_EQ(static_cast<int32_t>(ActionType::VerticalInsertDownwards), 9);
  EXPECT_EQ(static_cast<int32_t>(ActionType::CoinFallFromTop), 10);
}

TEST(XorShift, StepMatchesTheReferenceSequence) {
  // By hand: 1 ^ (1 << 13) = 8193, the right shift adds nothing, and 8193 ^ (8193 << 5) = 270369.
  EXPECT_EQ(XorShiftStep(1u), 270369u);
  EXPECT_EQ(XorShiftStep(2463534242u), 723471715u);
  EXPECT_EQ(XorShiftStep(0u), 0u);
}

struct DrawCase {
  uint32_t state;
  int32_t min;
  int32_t max;
  int32_t expected;
};

// The expected values follow min + ((state × (max - min)) >> 32), with max excluded. Half of the
// 32-bit range over [0, 10) gives 5; the largest state over [-3, 3) gives -3 + 5 = 2.
TEST(XorShift, DrawTakesTheHighBitsOfTheStateBeforeTheStep) {
  const DrawCase cases[] = {
      {0x80000000u, 0, 10, 5},
      {0u, 3, 9, 3},
      {0xFFFFFFFFu, 0, 6, 5},
      {0xFFFFFFFFu, -3, 3, 2},
      {0xFFFFFFFFu, INT32_MIN, INT32_MAX, INT32_MAX - 1},  // range needs all 32 unsigned bits
      {123456789u, 7, 8, 7},
  };
  for (const auto& c : cases) {
    uint32_t state = c.state;
    EXPECT_EQ(XorShiftDraw(state, c.min, c.max), c.expected) << c.state << " [" << c.min << "," << c.max << ")";
    // The draw advances the state by exactly one step, even when a range of one value leaves
    // nothing to choose.
    EXPECT_EQ(state, XorShiftStep(c.state));
  }
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Proto
