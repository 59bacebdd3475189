/*
 * Checks which element FirstOptional and RandomOptional pick, how much of the source they touch
 * and when the pick ends up as an empty optional. The first group runs over vectors, a list,
 * pointers to vectors and a sequence that counts its reads, so laziness is measured and not
 * assumed. The random group replaces the process-wide tick source with a fake clock, which makes
 * each pick depend on ticks the test sets itself.
 */
#include "foundations/optional/optional_extensions.h"

#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <cstddef>
#include <vector>

#include "engine/core/clocks.h"

namespace Common {
namespace {

using Brovik::Common::ArgumentNullException;
using engine::core::FakeSystemClock;
using Seq = OptionalEnumerableExtension;

/// The lazy sequence 1 … 99, counting the elements read through it (clang 14 cannot
/// compile the standard library's views).
class CountingSequence {
 public:
  struct Iterator {
    using value_type = int;
    using difference_type = std::ptrdiff_t;
    // Counts through the pointer, so copies of an iterator add to the same counter; comparing and
    // advancing leave it alone.
    int operator*() const { return ++*reads, value; }
    Iterator& operator++() { return ++value, *this; }
    Iterator operator++(int) { Iterator old = *this; ++value; return old; }
    bool operator==(const Iterator& other) const { return value == other.value; }
    int value = 0;
    int* reads = nullptr;
  };
  explicit CountingSequence(int& reads) : reads_(&reads) {}
  Iterator begin() const { return {1, reads_}; }
  // 100 is the position past the last element, so a full walk reads 1 to 99 and never dereferences
  // it.
  Iterator end() const { return {100, reads_}; }

 private:
  int* reads_;
};

TEST(OptionalEnumerableExtension, FirstOptionalIsOfNullableOfTheFirstElementOnly) {
  EXPECT_FALSE(Seq::FirstOptional(std::vector<int>{}).HasValue());
  EXPECT_FALSE(Seq::FirstOptional(std::vector<int>{0, 5}).HasValue());  // the first element is 0
  EXPECT_EQ(Seq::FirstOptional(std::list<int>{3, 5}), Optional<int>(3, true));
  // The null in front must give an empty optional; skipping ahead to the object behind it would be
  // wrong.
  const std::vector<std::shared_ptr<int>> nullThenObject{nullptr, std::make_shared<int>(1)};
  EXPECT_FALSE(Seq::FirstOptional(nullThenObject).HasValue());

  int reads = 0;
  const CountingSequence counted(reads);
  EXPECT_EQ(Seq::FirstOptional(counted).Value(), 1);
  EXPECT_EQ(reads, 1);  // nothing behind the first element is read
}

TEST(OptionalEnumerableExtension, FirstOptionalWithSelectorStopsAtTheFirstAcceptedElement) {
  const std::vector<int> values{1, 0, 2, 4};
  int calls = 0;
  // Traced over 1, 0, 2, 4: 1 is refused and 0 accepted, so two calls are made and 2 is never
  // tried, although the result is empty.
  auto even = [&](int v) { ++calls; return v % 2 == 0; };
  EXPECT_FALSE(Seq::FirstOptional(values, even).HasValue());  // 0 is accepted first, and is the default
  EXPECT_EQ(calls, 2);

  calls = 0;
  EXPECT_FALSE(Seq::FirstOptional(values, [&](int) { ++calls; return false; }).HasValue());
  EXPECT_EQ(calls, 4);
  EXPECT_EQ(Seq::FirstOptional(values, [](int v) { return v > 1; }), Optional<int>(2, true));

  calls = 0;
  EXPECT_FALSE(Seq::FirstOptional(std::vector<int>{}, [&](int) { return ++calls > 0; }).HasValue());
  EXPECT_EQ(calls, 0);
}

TEST(OptionalEnumerableExtension, AMissingSourceIsRefusedNamingIt) {
  const std::vector<int>* none = nullptr;
  std::shared_ptr<std::vector<int>> noneShared;
  // The unary plus turns each captureless lambda into a plain function pointer, giving both the
  // one type that the braced list needs.
  for (auto call : {+[](const std::vector<int>* s) { (void)Seq::FirstOptional(s); },
                    +[](const std::vector<int>* s) { (void)Seq::FirstOptional(s, [](int) { return true; }); }}) {
    try {
      call(none);
      ADD_FAILURE() << "a null source was accepted";
    } catch (const ArgumentNullException& e) {
      EXPECT_EQ(e.ParamName(), "source");
    }
  }
  EXPECT_THROW((void)Seq::FirstOptional(noneShared), ArgumentNullException);
  const auto shared = std::make_shared<std::vector<int>>(std::vector<int>{6});
  EXPECT_EQ(Seq::FirstOptional(shared).Value(), 6);
}

TEST(OptionalListExtension, RandomOptionalOfShortListsNeedsNoDraw) {
  EXPECT_FALSE(OptionalListExtension::RandomOptional(std::vector<int>{}).HasValue());
  EXPECT_EQ(OptionalListExtension::RandomOptional(std::vector<int>{4}), Optional<int>(4, true));
  EXPECT_FALSE(OptionalListExtension::RandomOptional(std::vector<int>{0}).HasValue());  // the default element
}

TEST(OptionalListExtension, RandomOptionalSeedsANewGeneratorFromTheTickCountAtEachCall) {
  auto clock = std::make_shared<FakeSystemClock>();
  // Declared before the first draw; its destructor puts the previous tick source back, so later
  // tests are unaffected.
  ScopedTickSource ticks(clock);
  const std::vector<int> ten{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

  clock->AdvanceMs(12345);
  const int first = OptionalListExtension::RandomOptional(ten).Value();
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(OptionalListExtension::RandomOptional(ten).Value(), first);  // same millisecond, same pick
  }

  // One pick per millisecond over a two-element list: each element about half the time.
  const std::vector<int> two{1, 2};
  int ones = 0;
  constexpr int kCalls = 4000;
  for (int i = 0; i < kCalls; ++i) {
    clock->AdvanceMs(1);
    ones += OptionalListExtension::RandomOptional(two).Value() == 1 ? 1 : 0;
  }
  // With 4000 calls the count of ones must lie strictly between 1800 and 2200. The ticks come from
  // the fake clock, so the outcome does not vary with real time.
  EXPECT_GT(ones, kCalls * 45 / 100);
  EXPECT_LT(ones, kCalls * 55 / 100);
}

}  // namespace
}  // namespace Common
