/*
 * These tests check the searching, visiting and shuffling helpers against small sequences whose
 * results can be worked out by hand. Searches and visits count calls or collect the elements seen,
 * so a test can tell an early stop from a full walk. Shuffles mostly run on a scripted generator
 * that fixes the draws and records the bounds requested, which makes both the final order and the
 * number of draws checkable. The last test instead uses the process-wide generator, so it asserts
 * only properties that hold for any sequence of draws.
 */
#include "foundations/collections/enumerable_extensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/clocks.h"
#include "foundations/optional/tick_seed.h"

namespace Common {
namespace {

using Brovik::Common::ArgumentNullException;
using Brovik::Common::NullReferenceException;

/// A generator that answers from a script and records every bound it was asked for.
class ScriptedRandom final : public engine::core::IRandom {
 public:
  explicit ScriptedRandom(std::vector<int32_t> answers) : answers_(std::move(answers)) {}
  int32_t Next() override { return Next(0x7fffffff); }
  // Draw in ShuffleList calls this overload, so `bounds` ends up with one entry per draw, in
  // order. Once the script runs out the answer is 0, which is valid for any positive bound. The
  // check on the answer catches a script that would index past the part of the list still being
  // shuffled.
  int32_t Next(int32_t maxValue) override {
    bounds.push_back(maxValue);
    const int32_t answer = next_ < answers_.size() ? answers_[next_++] : 0;
    EXPECT_LT(answer, std::max(maxValue, 1));
    return answer;
  }
  int32_t Next(int32_t minValue, int32_t) override { return minValue; }
  double NextDouble() override { return 0; }
  void NextBytes(std::span<uint8_t>) override {}

  std::vector<int32_t> bounds;

 private:
  std::vector<int32_t> answers_;
  size_t next_ = 0;
};

// Only ArgumentNullException is caught here; an exception of another type leaves the helper and
// fails the calling test.
void ExpectParamName(const std::function<void()>& call, const char* name) {
  try {
    call();
    ADD_FAILURE() << "nothing raised";
  } catch (const ArgumentNullException& e) {
    EXPECT_EQ(e.ParamName(), name);
  }
}

TEST(IEnumerableExtensions, FindIndexStopsAtTheFirstMatch) {
  int calls = 0;
  auto isEven = [&](int v) { ++calls; return v % 2 == 0; };
  EXPECT_EQ(IEnumerableExtensions::FindIndex(std::vector<int>{}, isEven), -1);
  EXPECT_EQ(IEnumerableExtensions::FindIndex(std::list<int>{2, 3, 4}, isEven), 0);
  // The empty vector adds no calls and the list stops at its first element, 2, so one call is the
  // total for both searches.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(IEnumerableExtensions::FindIndex(std::vector<int>{1, 3, 4}, isEven), 2);
  EXPECT_EQ(IEnumerableExtensions::FindIndex(std::vector<int>{1, 3}, isEven), -1);
}

TEST(IEnumerableExtensions, FindAllIndexVisitsEveryElementOnce) {
  int calls = 0;
  auto isEven = [&](int v) { ++calls; return v % 2 == 0; };
  EXPECT_EQ(IEnumerableExtensions::FindAllIndex(std::vector<int>{2, 3, 4}, isEven), (std::vector<int32_t>{0, 2}));
  EXPECT_EQ(calls, 3);
  EXPECT_TRUE(IEnumerableExtensions::FindAllIndex(std::vector<int>{1, 3}, isEven).empty());
}

TEST(IEnumerableExtensions, SearchesTestTheSourceFirstThenThePredicate) {
  const std::vector<int>* noSource = nullptr;
  const std::vector<int> values{1};
  const std::function<bool(const int&)> noPredicate;
  // Both arguments are missing in these first two calls, so the reported name shows which one is
  // tested first.
  ExpectParamName([&] { (void)IEnumerableExtensions::FindIndex(noSource, noPredicate); }, "source");
  ExpectParamName([&] { (void)IEnumerableExtensions::FindAllIndex(noSource, noPredicate); }, "source");
  ExpectParamName([&] { (void)IEnumerableExtensions::FindIndex(values, noPredicate); }, "predicate");
  ExpectParamName([&] { (void)IEnumerableExtensions::FindAllIndex(values, noPredicate); }, "predicate");
}

TEST(IEnumerableExtensions, ForEachStopsAtAnActionErrorWhichReachesTheCaller) {
  std::vector<int> seen;
  auto action = [&](int v) {
    // The throw comes before the push, so 3 is not recorded, and 4 is missing from `seen` because
    // the walk has ended.
    if (v == 3) throw std::runtime_error("stop");
    seen.push_back(v);
  };
  EXPECT_THROW(IEnumerableExtensions::ForEach(std::vector<int>{1, 2, 3, 4}, action), std::runtime_error);
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
  const std::vector<int>* none = nullptr;
  // ForEach reaches its source through Dereference, so a null pointer raises a different exception
  // type from the searches' ArgumentNullException.
  EXPECT_THROW(IEnumerableExtensions::ForEach(none, action), NullReferenceException);
}

TEST(IEnumerableExtensions, ShuffleIsDescendingFisherYatesWithOneDrawPerElement) {
  struct Case {
    std::vector<int32_t> draws;
    std::vector<std::string> expected;
  };
  // With draws {0, 0}, i=1 swaps with 0 and gives b a; with {1, 0}, i=1 swaps with itself and the
  // order stays. The second draw has bound 1 and can only be 0, yet it still counts as a draw.
  const std::vector<Case> twoElements{{{0, 0}, {"b", "a"}}, {{1, 0}, {"a", "b"}}};
  for (const auto& c : twoElements) {
    std::vector<std::string> list{"a", "b"};
    ScriptedRandom random(c.draws);
    IEnumerableExtensions::ShuffleList(list, random);
    EXPECT_EQ(list, c.expected);
    EXPECT_EQ(random.bounds, (std::vector<int32_t>{2, 1}));  // j in [0, i]: bound i + 1, down to 0
  }

  std::deque<int> four{1, 2, 3, 4};
  ScriptedRandom random({0, 2, 0, 0});
  IEnumerableExtensions::ShuffleList(four, random);
  // i=3 swaps with 0: 4 2 3 1; i=2 with 2: unchanged; i=1 with 0: 2 4 3 1; i=0 with 0.
  EXPECT_EQ(four, (std::deque<int>{2, 4, 3, 1}));
  EXPECT_EQ(random.bounds, (std::vector<int32_t>{4, 3, 2, 1}));

  for (std::vector<int> shortList : {std::vector<int>{}, std::vector<int>{7}}) {
    ScriptedRandom none({});
    IEnumerableExtensions::ShuffleList(shortList, none);
    EXPECT_TRUE(none.bounds.empty());
  }
}

TEST(IEnumerableExtensions, ShufflesContinueOneSharedSequenceAndKeepTheElements) {
  // With the tick frozen, a generator per shuffle would repeat one order.
  ScopedTickSource ticks(std::make_shared<engine::core::FakeSystemClock>());
  const std::vector<int> original{1, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  std::vector<std::vector<int>> orders;
  for (int i = 0; i < 5; ++i) {
    auto list = original;
    IEnumerableExtensions::ShuffleList(list);
    EXPECT_TRUE(std::is_permutation(list.begin(), list.end(), original.begin()));  // duplicates included
    orders.push_back(list);
  }
  // Sorting brings equal orders together so that unique can count the distinct ones. More than one
  // is enough: two honest shuffles may coincide, so demanding five different orders would be
  // stricter than the contract.
  std::sort(orders.begin(), orders.end());
  EXPECT_GT(std::unique(orders.begin(), orders.end()) - orders.begin(), 1);

  std::vector<bool> flags{true, false, false};  // a list whose items are proxies
  IEnumerableExtensions::ShuffleList(flags);
  EXPECT_EQ(std::count(flags.begin(), flags.end(), true), 1);
}

}  // namespace
}  // namespace Common
