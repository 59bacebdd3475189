/*
 * Checks each way a wait on a stream can end: a value, an error, completion, cancellation or the
 * end of the scheduler. The fixture's coroutine turns the outcome into one trace string. It runs
 * up to its first suspension when called and resumes inside the emitting or cancelling call, so
 * the tests compare the trace directly, without running a frame.
 */
#include "engine/tasks/observable_await.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/rx/behavior_subject.h"
#include "engine/rx/subject.h"
#include "engine/tasks/task.h"
#include "engine/tasks/test_support.h"

namespace engine::tasks {
namespace {

using engine::testing::TestBed;

struct FirstValueTest : ::testing::Test {
  TestBed f;
  std::vector<std::string> trace;
  rx::Subject<int> signals;

  // A temporary source is fine although taken by reference: FirstValue puts its own rx::Observable
  // into the awaiter before the coroutine suspends, and the reference is not used after that.
  template <class S, class... Rest>
  Task<> Take(const S& source, Rest... rest) {
    try {
      const int value = co_await FirstValue(source, rest...);
      trace.push_back("got " + std::to_string(value));
    } catch (const OperationCanceledException&) {
      trace.push_back("canceled");
    } catch (const rx::EmptySequenceError&) {
      trace.push_back("empty");
    } catch (const std::exception& e) {
      trace.push_back(e.what());
    }
  }
};

TEST_F(FirstValueTest, GoesOnInsideTheNextOnNextAndEndsTheSubscription) {
  auto task = Take(signals.AsObservable());
  EXPECT_TRUE(signals.HasObservers());
  signals.OnNext(4);
  EXPECT_EQ(trace, (std::vector<std::string>{"got 4"}));
  EXPECT_FALSE(signals.HasObservers());
  signals.OnNext(5);
  EXPECT_EQ(trace.size(), 1u);
}

TEST_F(FirstValueTest, AValueGivenOnSubscriptionEndsItWithoutSuspending) {
  rx::BehaviorSubject<int> current(9);
  auto task = Take(current);
  EXPECT_EQ(trace, (std::vector<std::string>{"got 9"}));
  EXPECT_TRUE(task.IsCompletedSuccessfully());
  // The value arrives inside Subscribe, so the wait is ready at once and never enters the
  // scheduler's parked list.
  EXPECT_EQ(f.Tasks().PendingCount(), 0u);
}

TEST_F(FirstValueTest, APredicateSkipsValuesUntilOneMatches) {
  auto task = Take(signals, [](int v) { return v > 10; });
  // 3 > 10 is false, so the wait stays subscribed; 12 ends it.
  signals.OnNext(3);
  signals.OnNext(12);
  EXPECT_EQ(trace, (std::vector<std::string>{"got 12"}));
}

TEST_F(FirstValueTest, ErrorsAndEmptyCompletionThrowAtTheAwait) {
  auto failing = Take(signals);
  signals.OnError(std::make_exception_ptr(std::runtime_error("stream broke")));
  rx::Subject<int> ending;
  auto empty = Take(ending);
  ending.OnCompleted();
  rx::Subject<int> odd;
  // The awaiter catches what the predicate throws and rethrows it at the await, so it does not
  // escape from OnNext below.
  auto throwing = Take(odd, [](int) -> bool { throw std::runtime_error("predicate broke"); });
  odd.OnNext(1);
  EXPECT_EQ(trace, (std::vector<std::string>{"stream broke", "empty", "predicate broke"}));
  EXPECT_FALSE(odd.HasObservers());
}

TEST_F(FirstValueTest, CancellationEndsTheWaitAndTheSubscription) {
  CancellationTokenSource source;
  auto task = Take(signals, source.Token());
  source.Cancel();
  EXPECT_EQ(trace, (std::vector<std::string>{"canceled"}));
  EXPECT_FALSE(signals.HasObservers());
  signals.OnNext(1);
  EXPECT_EQ(trace.size(), 1u);
}

TEST(FirstValue, AStreamThatNeverEmitsIsCancelledWhenTheSchedulerEnds) {
  // Both outlive the TestBed, whose destruction resumes the coroutine that writes to them.
  int live = 0;
  bool canceled = false;
  {
    TestBed f;
    auto subject = std::make_unique<rx::Subject<int>>();
    auto body = [&](rx::Observable<int> stream) -> Task<> {
      testkit::LiveCounter counter(live);
      try {
        co_await FirstValue(stream);
      } catch (const OperationCanceledException&) {
        canceled = true;
      }
    };
    body(subject->AsObservable()).Forget();
    subject.reset();  // ends without completing: the wait stays parked
    EXPECT_EQ(live, 1);
  }
  EXPECT_TRUE(canceled);
  EXPECT_EQ(live, 0);
}

}  // namespace
}  // namespace engine::tasks
