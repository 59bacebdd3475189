// One-input operators: Select, Where, DistinctUntilChanged, Scan, Pairwise,
// StartWith, First, Take, Skip, SkipWhile.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/rx/distinct_until_changed.h"
#include "engine/rx/first.h"
#include "engine/rx/pairwise.h"
#include "engine/rx/scan.h"
#include "engine/rx/select.h"
#include "engine/rx/skip.h"
#include "engine/rx/skip_while.h"
#include "engine/rx/start_with.h"
#include "engine/rx/subject.h"
#include "engine/rx/take.h"
#include "engine/rx/test_kit.h"
#include "engine/rx/where.h"

namespace engine::rx {
namespace {

using testing::Recorder;
using Op = std::function<Observable<int>(const Observable<int>&)>;

struct Case {
  const char* name;
  Op op;
  std::vector<int> input;
  std::vector<int> expected;
  // Set for rows whose operator ends the stream itself, such as Take(2) at its second value. The
  // first test then checks the end before the source completes, and the error test skips the row.
  bool completesEarly = false;  // before the source completes
};

// Built on the first call and shared by reference between the tests. An op builds its pipeline
// from the source it is given, so one row can be applied to a fresh Subject in each test.
const std::vector<Case>& Cases() {
  // Scan seeded with 10 gives 10+1=11, 11+2=13, 13+3=16 and does not emit the seed; the unseeded
  // one starts from the first value and gives 1, 3, 6. SkipWhile lets the last 1 through although
  // it is below 3, because the 5 has already ended the skipping.
  static const std::vector<Case> cases = {
      {"Select", [](auto s) { return s | Select([](int x) { return x * 2; }); }, {1, 2, 3}, {2, 4, 6}},
      {"Where", [](auto s) { return s | Where([](int x) { return x % 2 == 0; }); }, {1, 2, 3, 4}, {2, 4}},
      {"DistinctUntilChanged", [](auto s) { return s | DistinctUntilChanged(); }, {1, 1, 2, 2, 1}, {1, 2, 1}},
      {"Scan seeded", [](auto s) { return s | Scan(10, [](int a, int x) { return a + x; }); }, {1, 2, 3}, {11, 13, 16}},
      {"Scan unseeded", [](auto s) { return s | Scan([](int a, int x) { return a + x; }); }, {1, 2, 3}, {1, 3, 6}},
      {"StartWith", [](auto s) { return s | StartWith(7, 8); }, {1}, {7, 8, 1}},
      {"Take(2)", [](auto s) { return s | Take(2); }, {1, 2, 3}, {1, 2}, true},
      {"Take(0)", [](auto s) { return s | Take(0); }, {1, 2}, {}, true},
      {"Skip(2)", [](auto s) { return s | Skip(2); }, {1, 2, 3, 4}, {3, 4}},
      {"SkipWhile", [](auto s) { return s | SkipWhile([](int x) { return x < 3; }); }, {1, 2, 5, 1}, {5, 1}},
      {"First", [](auto s) { return s | First(); }, {4, 5}, {4}, true},
      {"First(p)", [](auto s) { return s | First([](int x) { return x % 2 == 1; }); }, {2, 3, 5}, {3}, true},
  };
  return cases;
}

TEST(OneInputOperators, TransformTheValuesAndComplete) {
  for (const auto& c : Cases()) {
    SCOPED_TRACE(c.name);
    Subject<int> source;
    Recorder<int> recorder(c.op(source.AsObservable()));
    // The whole input is pushed even if the operator ends midway: Take(2) is offered a 3 here that
    // must not appear among the recorded values.
    for (int v : c.input) source.OnNext(v);
    // Checked before the source completes; afterwards a completion could come from the source and
    // would no longer show that the operator ended by itself.
    if (c.completesEarly) {
      EXPECT_TRUE(recorder.Completed());
      EXPECT_FALSE(source.HasObservers());  // the early end released the source
    }
    source.OnCompleted();
    EXPECT_EQ(recorder.Values(), c.expected);
    EXPECT_TRUE(recorder.Completed());
  }
}

TEST(OneInputOperators, PassTheSourceErrorOnAndStop) {
  for (const auto& c : Cases()) {
    SCOPED_TRACE(c.name);
    if (c.completesEarly) continue;
    Subject<int> source;
    Recorder<int> recorder(c.op(source.AsObservable()));
    // No value is pushed first, so the error also has to get through operators that have not yet
    // seen a value, such as the unseeded Scan.
    source.OnError(std::make_exception_ptr(std::runtime_error("source failed")));
    EXPECT_EQ(recorder.ErrorMessage(), "source failed");
  }
}

TEST(OneInputOperators, DisposingReleasesTheSource) {
  for (const auto& c : Cases()) {
    SCOPED_TRACE(c.name);
    Subject<int> source;
    Recorder<int> recorder(c.op(source.AsObservable()));
    // StartWith delivers 7 and 8 on subscription, so the count after disposal is compared with
    // this one and not with zero.
    const size_t before = recorder.Count();
    recorder.Dispose();
    EXPECT_FALSE(source.HasObservers());
    source.OnNext(1);
    EXPECT_EQ(recorder.Count(), before);
  }
}

// An exception from the operator's own function ends the pipeline with it.
TEST(OneInputOperators, AThrowingFunctionBecomesTheStreamsErrorAndReleasesTheSource) {
  // Throws on 2 alone, so the 1 pushed before it passes normally and the failure hits a pipeline
  // that is already running.
  const auto boom = [](int x) -> int {
    if (x == 2) throw std::runtime_error("bad value");
    return x;
  };
  // The conditions are chosen so that the 1 leaves the function still in use: 1 < 10 keeps
  // SkipWhile skipping, and 1 > 5 is false, so First(p) goes on searching. Had either been settled
  // by the 1, the 2 would not reach boom.
  const std::vector<std::pair<const char*, Op>> throwing = {
      {"Select", [boom](auto s) { return s | Select(boom); }},
      {"Where", [boom](auto s) { return s | Where([boom](int x) { return boom(x) > 0; }); }},
      {"Scan", [boom](auto s) { return s | Scan(0, [boom](int a, int x) { return a + boom(x); }); }},
      {"SkipWhile", [boom](auto s) { return s | SkipWhile([boom](int x) { return boom(x) < 10; }); }},
      {"First(p)", [boom](auto s) { return s | First([boom](int x) { return boom(x) > 5; }); }},
  };
  for (const auto& [name, op] : throwing) {
    SCOPED_TRACE(name);
    Subject<int> source;
    Recorder<int> recorder(op(source.AsObservable()));
    source.OnNext(1);
    source.OnNext(2);
    // Sent after the failure: the recorded error must still be the one from the 2.
    source.OnNext(3);
    EXPECT_EQ(recorder.ErrorMessage(), "bad value");
    EXPECT_FALSE(source.HasObservers());
  }
}

// Three values make two pairs, since the 1 has no predecessor and yields nothing alone. Pairwise
// changes the value type, so it does not fit the int-to-int Op of the table.
TEST(Pairwise, PairsEachValueWithThePreviousOne) {
  Subject<int> source;
  Recorder<Pair<int>> recorder(source | Pairwise());
  for (int v : {1, 2, 3}) source.OnNext(v);
  source.OnCompleted();
  EXPECT_EQ(recorder.Values(), (std::vector<Pair<int>>{{1, 2}, {2, 3}}));
  EXPECT_TRUE(recorder.Completed());
}

TEST(First, ASourceThatEndsWithoutAMatchFails) {
  Subject<int> source;
  Recorder<int> recorder(source | First([](int x) { return x > 10; }));
  source.OnNext(1);
  source.OnCompleted();
  // Has to be an ASSERT: rethrowing a null exception_ptr is undefined, so the test must stop here
  // if no error was recorded.
  ASSERT_TRUE(recorder.Failed());
  EXPECT_THROW(std::rethrow_exception(recorder.Error()), EmptySequenceError);
}

// The handler for 1 pushes 11 before it returns, and the handler for 11 pushes 21. Take must
// therefore use up a place before it emits: 1 and 11 fill both places and 21 is dropped. Counting
// after the emission would let the nested values through without end.
TEST(Take, AReentrantValueCountsAgainstWhatIsLeft) {
  Subject<int> source;
  std::vector<int> seen;
  auto s = (source | Take(2)).Subscribe([&](int v) {
    seen.push_back(v);
    source.OnNext(v + 10);
  });
  source.OnNext(1);
  EXPECT_EQ(seen, (std::vector<int>{1, 11}));
}

TEST(Select, MapsToAnotherType) {
  Subject<int> source;
  Recorder<std::string> recorder(source | Select([](int x) { return std::to_string(x) + "!"; }));
  source.OnNext(3);
  EXPECT_EQ(recorder.Values(), std::vector<std::string>{"3!"});
}

}  // namespace
}  // namespace engine::rx
