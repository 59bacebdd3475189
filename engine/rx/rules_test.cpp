// The layer's rules (rx.h): exceptions, re-entrancy, disposal during dispatch,
// the frame loop as the last catcher, and lifetimes.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/rx/rx.h"
#include "engine/rx/test_kit.h"
#include "engine/testing/test_bed.h"

namespace engine::rx {
namespace {

using namespace std::chrono_literals;
using engine::testing::TestBed;
using rx::testing::Recorder;

// A type of its own lets EXPECT_THROW show that the exception arrives with its type intact, not as
// a plain std::out_of_range.
struct IntentError : std::out_of_range {
  using std::out_of_range::out_of_range;
};

TEST(ExceptionRule, AHandlersExceptionReachesTheEmitterThroughOperatorsAndTheSubscriptionStays) {
  Subject<int> intents;
  std::vector<int> handled;
  std::vector<int> later;
  auto machine = (intents | Where([](int v) { return v >= 0; }) | Select([](int v) { return v * 10; }))
                     .Subscribe([&](int v) {
                       // Select turns 2 into 20, so this throws for the second intent, before
                       // push_back, and 20 never enters the list.
                       if (v == 20) throw IntentError("Unknown intent type 2");
                       handled.push_back(v);
                     });
  auto after = intents.Subscribe([&](int v) { later.push_back(v); });
  intents.OnNext(1);
  EXPECT_THROW(intents.OnNext(2), IntentError);
  // Delivery of 3 shows that the subscription outlived its handler's throw.
  intents.OnNext(3);
  EXPECT_EQ(handled, (std::vector<int>{10, 30}));
  // The throw stopped that value's dispatch: the later subscriber never saw 2.
  EXPECT_EQ(later, (std::vector<int>{1, 3}));
}

TEST(ExceptionRule, AnErrorWithoutAHandlerIsThrownAgainToTheEmitter) {
  Subject<int> source;
  auto s = source.Subscribe([](int) {});
  EXPECT_THROW(source.OnError(std::make_exception_ptr(IntentError("failed"))), IntentError);
}

TEST(ExceptionRule, AnOperatorsThrowingFunctionEndsThePipelineAndReachesTheEmitterWithoutAHandler) {
  Subject<int> source;
  int seen = 0;
  auto s = (source | Select([](int v) {
              // Here the throw comes from the operator's function, not from the final handler, so
              // it counts as an error of the stream: the pipeline ends, and with no error handler
              // the exception goes back to the emitter.
              if (v == 2) throw IntentError("bad selector");
              return v;
            }))
               .Subscribe([&](int) { ++seen; });
  source.OnNext(1);
  EXPECT_THROW(source.OnNext(2), IntentError);
  EXPECT_FALSE(source.HasObservers());  // the pipeline ended
  EXPECT_NO_THROW(source.OnNext(3));
  EXPECT_EQ(seen, 1);
}

TEST(ExceptionRule, OneNobodyCatchesReachesTheFrameLoopWhichLogsItAndGoesOn) {
  // Declared before the test bed, so it is destroyed after it and is still in place during the
  // bed's teardown.
  core::ScopedLogCapture capture;
  TestBed t;
  MainThreadScheduler& scheduler = t.Rx();
  Subject<int> source;
  auto throwing = source.Subscribe([](int) { throw IntentError("from a handler"); });
  auto emitter = t.Loop().Add(core::Phase::Update, [&] { source.OnNext(1); });
  auto failingTimer = Timer(100ms, scheduler).Subscribe([](int64_t) { throw IntentError("from a timer"); });
  int otherTimerFired = 0;
  // Due at the same time as the throwing timer, so it shows that one failing callback doesn't stop
  // the other.
  auto otherTimer = Timer(100ms, scheduler).Subscribe([&](int64_t) { ++otherTimerFired; });
  int updates = 0;
  auto failingPerFrame = EveryUpdate(scheduler).Subscribe([](int64_t) { throw IntentError("every frame"); });
  auto perFrame = EveryUpdate(scheduler).Subscribe([&](int64_t) { ++updates; });
  t.Advance(0.1);
  EXPECT_EQ(otherTimerFired, 1);
  EXPECT_EQ(updates, 6);
  // A tenth of a second runs six frames: the Update callback throws in each, the timer throws
  // once, and the per-frame handler throws in each, 13 in all.
  EXPECT_EQ(capture->Count(core::LogLevel::Exception), 6u + 1u + 6u);
  EXPECT_TRUE(capture->Contains("from a timer"));
}

TEST(ExceptionRule, AThrowInsideADeliveryOnTheMainThreadIsLoggedAndTheRestStillArrive) {
  core::ScopedLogCapture capture;
  TestBed t;
  MainThreadScheduler& scheduler = t.Rx();
  Subject<int> source;
  std::vector<int> delivered;
  auto s = (source | ObserveOnMainThread(scheduler)).Subscribe([&](int v) {
    delivered.push_back(v);
    if (v == 1) throw IntentError("first");
  });
  // Neither OnNext throws here, since the handler runs later, when the frame does.
  source.OnNext(1);
  source.OnNext(2);
  t.RunFrames(1);
  EXPECT_EQ(delivered, (std::vector<int>{1, 2}));
  EXPECT_EQ(capture->Count(core::LogLevel::Exception), 1u);
}

// The menu state machine's shape: a handler of the published state emits a
// new intent; it is handled at once, against the state held at that moment,
// before the outer handling goes on.
TEST(ReentrancyRule, AnIntentEmittedWhileAStateIsPublishedIsHandledBeforeTheOuterCallReturns) {
  Subject<int> intents;
  ReactiveProperty<int> state(0);
  std::vector<std::string> log;
  auto machine = intents.Subscribe([&](int menu) {
    log.push_back("handle " + std::to_string(menu) + " from " + std::to_string(state.Value()));
    state.SetValue(menu);
    log.push_back("after set " + std::to_string(menu) + " holds " + std::to_string(state.Value()));
  });
  auto follower = state.Subscribe([&](int s) {
    // Subscribed ahead of watcher, so when state becomes 1 the intent 2 is handled first; it sets
    // state to 2 and watcher hears 2. The outer round is then superseded, which is why the log has
    // no "watch 1" and the outer call finds 2 held.
    if (s == 1) intents.OnNext(2);
  });
  auto watcher = state.Subscribe([&](int s) { log.push_back("watch " + std::to_string(s)); });
  // Drops the "watch 0" logged on subscribing.
  log.clear();
  intents.OnNext(1);
  EXPECT_EQ(log, (std::vector<std::string>{"handle 1 from 0", "handle 2 from 1", "watch 2", "after set 2 holds 2",
                                           "after set 1 holds 2"}));
}

TEST(DisposalRule, AControllerDisposedInsideAHandlerGetsNoFurtherCallbacks) {
  struct Controller {
    explicit Controller(Subject<int>& s, std::vector<int>& seen) {
      // The handler captures seen and not the controller; AddTo ties the subscription to
      // disposables, so destroying the controller ends it.
      s.Subscribe([&seen](int v) { seen.push_back(v); }).AddTo(disposables);
    }
    CompositeDisposable disposables;
  };
  Subject<int> source;
  std::vector<int> seen;
  std::unique_ptr<Controller> controller;
  auto killer = source.Subscribe([&](int v) {
    // Destroys the other subscription while the source is still going through its observers for
    // this value.
    if (v == 1) controller.reset();
  });
  controller = std::make_unique<Controller>(source, seen);
  // The killer comes first in the order: the controller it destroys must not hear 1.
  source.OnNext(1);
  source.OnNext(2);
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(source.ObserverCount(), 1u);
}

TEST(LifetimeRule, APipelineIsFreedWhenItsSubscriptionEndsOrItsSourcesGo) {
  // Moved into the handler below, which then holds the sole strong reference, so the weak pointer
  // tells when the handler is freed.
  auto sentinel = std::make_shared<int>(0);
  std::weak_ptr<int> watch = sentinel;
  {
    Subject<int> a;
    ReactiveProperty<int> b(1);
    TestBed t;
    MainThreadScheduler& scheduler = t.Rx();
    Disposable s = (CombineLatest(a, b) | Delay(1s, scheduler) | Share())
                       .Subscribe([keep = std::move(sentinel)](const std::tuple<int, int>&) {});
    // The property already holds 1, so this completes the pair (1, 1), which Delay keeps pending
    // as time never advances. Disposal must free the handler even with a value in flight, while
    // the sources still exist.
    a.OnNext(1);
    s.Dispose();
    EXPECT_TRUE(watch.expired());
  }
  auto second = std::make_shared<int>(0);
  std::weak_ptr<int> watchSecond = second;
  {
    // Declared outside the inner block so that it outlives the subject.
    Disposable s;
    {
      Subject<int> a;
      s = (a | Select([](int v) { return v; }) | Select([](int) { return Unit{}; })).Subscribe([keep = std::move(second)](Unit) {});
    }
    EXPECT_FALSE(watchSecond.expired());  // the subscription still holds its handler
  }
  EXPECT_TRUE(watchSecond.expired());
}

}  // namespace
}  // namespace engine::rx
