/*
 * Checks what subscribers of plain, behavior and replay subjects hear: live values, what a late
 * subscriber gets, how a stream ends, and what happens when a handler changes the subject during a
 * dispatch. Values are pushed by hand and compared with what a Recorder kept, or with a shared log
 * where the order between subscribers matters. Delivery is synchronous, so expectations directly
 * follow the pushes, with no loop or clock to run.
 */
#include "engine/rx/subject.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/rx/behavior_subject.h"
#include "engine/rx/replay_subject.h"
#include "engine/rx/test_kit.h"

namespace engine::rx {
namespace {

using testing::Recorder;

// A type of its own lets EXPECT_THROW tell the handler's exception from any other runtime_error.
struct TestError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::exception_ptr MakeError(const char* what = "boom") { return std::make_exception_ptr(TestError(what)); }

TEST(Subject, DeliversInSubscriptionOrderAndALateSubscriberMissesEarlierValues) {
  Subject<int> subject;
  std::vector<std::string> log;
  auto a = subject.Subscribe([&](int v) { log.push_back("a" + std::to_string(v)); });
  subject.OnNext(1);
  auto b = subject.Subscribe([&](int v) { log.push_back("b" + std::to_string(v)); });
  subject.OnNext(2);
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "a2", "b2"}));
  EXPECT_EQ(subject.ObserverCount(), 2u);
}

TEST(Subject, CompletionReachesCurrentAndLateSubscribersAndEndsTheStream) {
  Subject<int> subject;
  Recorder<int> early(subject);
  subject.OnNext(1);
  subject.OnCompleted();
  // The stream has ended, so 2 is dropped and `early` keeps just 1.
  subject.OnNext(2);
  Recorder<int> late(subject);
  EXPECT_EQ(early.Values(), std::vector<int>{1});
  EXPECT_TRUE(early.Completed());
  EXPECT_TRUE(late.Completed());
  EXPECT_TRUE(late.Values().empty());
  EXPECT_FALSE(subject.HasObservers());
}

TEST(Subject, ErrorReachesCurrentAndLateSubscribers) {
  Subject<int> subject;
  Recorder<int> early(subject);
  subject.OnError(MakeError("bad"));
  // The first ending wins: completing after the error changes nothing, and `late` still hears the
  // error.
  subject.OnCompleted();
  Recorder<int> late(subject);
  EXPECT_EQ(early.ErrorMessage(), "bad");
  EXPECT_FALSE(early.Completed());
  EXPECT_EQ(late.ErrorMessage(), "bad");
}

TEST(Subject, ASubscriptionDisposedDuringADispatchHearsNothingMore) {
  Subject<int> subject;
  std::vector<std::string> log;
  // Declared before the first handler, which captures it by reference and disposes it before the
  // second subscription has had its turn.
  Disposable second;
  auto first = subject.Subscribe([&](int v) {
    log.push_back("first" + std::to_string(v));
    second.Dispose();  // disposed before its turn in this dispatch
  });
  second = subject.Subscribe([&](int v) { log.push_back("second" + std::to_string(v)); });
  Disposable self;
  self = subject.Subscribe([&](int v) {
    log.push_back("self" + std::to_string(v));
    self.Dispose();
  });
  // For 1, the first handler removes the second before its turn, then the third logs once and
  // removes itself. Only the first is left to hear 2, where disposing `second` again does nothing.
  subject.OnNext(1);
  subject.OnNext(2);
  EXPECT_EQ(log, (std::vector<std::string>{"first1", "self1", "first2"}));
  EXPECT_EQ(subject.ObserverCount(), 1u);
}

TEST(Subject, ASubscriberAddedDuringADispatchStartsWithTheNextValue) {
  Subject<int> subject;
  std::vector<int> late;
  Disposable added;
  auto adder = subject.Subscribe([&](int) {
    // The guard makes only the first value add a subscriber. Added while 1 is being dispatched, it
    // misses 1 and starts with 2.
    if (added.IsEmpty()) added = subject.Subscribe([&](int v) { late.push_back(v); });
  });
  subject.OnNext(1);
  subject.OnNext(2);
  EXPECT_EQ(late, std::vector<int>{2});
}

TEST(Subject, ReentrantValueReachesEveryoneBeforeTheOuterDispatchGoesOn) {
  Subject<int> subject;
  std::vector<std::string> log;
  auto a = subject.Subscribe([&](int v) {
    log.push_back("a" + std::to_string(v));
    // Pushing 2 from inside the dispatch of 1 runs a2 and b2 to the end before b1. The test for 1
    // stops the handler from answering its own value without end.
    if (v == 1) subject.OnNext(2);
  });
  auto b = subject.Subscribe([&](int v) { log.push_back("b" + std::to_string(v)); });
  subject.OnNext(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "a2", "b2", "b1"}));
}

TEST(Subject, DestroyingTheSubjectInsideAHandlerFinishesTheDispatchSafely) {
  auto owner = std::make_unique<Subject<int>>();
  std::vector<int> second;
  // This handler frees the subject while its OnNext is still on the stack; the second handler must
  // still get 7 from the same dispatch.
  auto destroyer = owner->Subscribe([&](int) { owner.reset(); });
  auto other = owner->Subscribe([&](int v) { second.push_back(v); });
  owner->OnNext(7);
  EXPECT_EQ(owner, nullptr);
  EXPECT_EQ(second, std::vector<int>{7});
  destroyer.Dispose();  // the subject is gone; ending its subscriptions is harmless
  other.Dispose();
}

TEST(Subject, FeedsFromAnotherStreamAsAnObserver) {
  Subject<int> upstream;
  Subject<int> relay;
  Recorder<int> recorder(relay);
  // The relay's core itself is the observer here, so the upstream's completion ends the relay as
  // well as passing its values on.
  auto link = upstream.Subscribe(relay.AsObserver());
  upstream.OnNext(4);
  upstream.OnCompleted();
  EXPECT_EQ(recorder.Values(), std::vector<int>{4});
  EXPECT_TRUE(recorder.Completed());
}

TEST(Subject, UnitSubjectsEmitWithoutAnArgumentAndHandlersMayTakeNone) {
  Subject<Unit> clicked;
  int clicks = 0;
  auto s = clicked.Subscribe([&] { ++clicks; });
  clicked.OnNext();
  clicked.OnNext(Unit{});
  EXPECT_EQ(clicks, 2);
}

TEST(BehaviorSubject, GivesTheCurrentValueToNewSubscribersAndNotifiesEqualValues) {
  BehaviorSubject<int> subject(1);
  Recorder<int> early(subject);
  subject.OnNext(2);
  subject.OnNext(2);
  // Gets only the current 2 on subscribing, while `early` got the initial 1 and then both pushes.
  Recorder<int> late(subject);
  EXPECT_EQ(early.Values(), (std::vector<int>{1, 2, 2}));
  EXPECT_EQ(late.Values(), std::vector<int>{2});
  EXPECT_EQ(subject.Value(), 2);
}

TEST(BehaviorSubject, ACompletedSubjectGivesLateSubscribersOnlyTheCompletion) {
  BehaviorSubject<int> subject(1);
  subject.OnCompleted();
  Recorder<int> late(subject);
  EXPECT_TRUE(late.Values().empty());
  EXPECT_TRUE(late.Completed());
}

TEST(BehaviorSubject, ASubscriberThatThrowsOnTheFirstValueIsNotLeftAttached) {
  BehaviorSubject<int> subject(1);
  // The handler throws inside Subscribe, while the current value is being delivered. The caller
  // gets no Disposable to detach with, so the subject must not keep the observer.
  EXPECT_THROW((void)subject.Subscribe([](int) { throw TestError("no"); }), TestError);
  EXPECT_FALSE(subject.HasObservers());
}

// One row of the replay table. lateSees covers the replayed values and the 4 pushed after
// subscribing: a buffer of 2 after 1, 2, 3 gives 2, 3, 4, but only 2, 3 when the subject had
// completed.
struct ReplayCase {
  const char* name;
  size_t bufferSize;  // 0: every value
  std::vector<int> pushed;
  bool complete;
  std::vector<int> lateSees;
};

TEST(ReplaySubject, ReplaysTheKeptValuesToLateSubscribersThenTheLiveOnes) {
  const ReplayCase cases[] = {
      {"unbounded", 0, {1, 2, 3}, false, {1, 2, 3, 4}},
      {"last one", 1, {1, 2, 3}, false, {3, 4}},
      {"last two", 2, {1, 2, 3}, false, {2, 3, 4}},
      {"buffer larger than pushed", 5, {1}, false, {1, 4}},
      {"nothing pushed", 1, {}, false, {4}},
      {"ended: replay then completion", 2, {1, 2, 3}, true, {2, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ReplaySubject<int> subject(c.bufferSize);
    for (int v : c.pushed) subject.OnNext(v);
    if (c.complete) subject.OnCompleted();
    Recorder<int> late(subject);
    // Pushed in every case; a completed subject drops it.
    subject.OnNext(4);
    EXPECT_EQ(late.Values(), c.lateSees);
    EXPECT_EQ(late.Completed(), c.complete);
  }
}

TEST(ReplaySubject, AValuePushedDuringAReplayIsNotLost) {
  ReplaySubject<int> subject;
  subject.OnNext(1);
  std::vector<int> seen;
  auto s = subject.Subscribe([&](int v) {
    seen.push_back(v);
    // 2 arrives while Subscribe is still replaying 1. It must be seen exactly once, after 1,
    // neither lost between replay and live delivery nor given twice.
    if (v == 1) subject.OnNext(2);
  });
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace engine::rx
