// Sources: Return, Empty, Never, Throw, Create, FromEvent; and Debug.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/rx/basic_sources.h"
#include "engine/rx/create.h"
#include "engine/rx/debug.h"
#include "engine/rx/from_event.h"
#include "engine/rx/subject.h"
#include "engine/rx/test_kit.h"

namespace engine::rx {
namespace {

using testing::Recorder;

TEST(BasicSources, ReturnEmptyNeverAndThrowSayWhatTheirNamesSay) {
  Recorder<int> once(Return(7));
  EXPECT_EQ(once.Values(), std::vector<int>{7});
  EXPECT_TRUE(once.Completed());

  Recorder<int> empty(Empty<int>());
  EXPECT_TRUE(empty.Values().empty());
  EXPECT_TRUE(empty.Completed());

  // Neither completion nor an error may arrive; an empty value list alone would not tell this from
  // Empty.
  Recorder<int> never(Never<int>());
  EXPECT_FALSE(never.Ended());

  Recorder<int> fails(Throw<int>(std::make_exception_ptr(std::runtime_error("thrown"))));
  EXPECT_EQ(fails.ErrorMessage(), "thrown");
}

TEST(Create, RunsPerSubscriberAndKeepsTheGrammar) {
  int runs = 0;
  auto source = Create<int>([&](ObserverPtr<int> observer) {
    ++runs;
    observer->OnNext(1);
    observer->OnCompleted();
    observer->OnNext(2);  // after completion: dropped
    observer->OnError(std::make_exception_ptr(std::runtime_error("late")));
  });
  Recorder<int> a(source);
  Recorder<int> b(source);
  // Each subscription runs the function anew, so two recorders give two runs, and each sees its
  // own 1.
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(a.Values(), std::vector<int>{1});
  EXPECT_TRUE(a.Completed());
  EXPECT_FALSE(a.Failed());
}

// The test keeps the observer beyond the subscription to show that a late push through it is
// dropped. The counter shows that the returned disposable ran exactly once.
TEST(Create, TheReturnedDisposableEndsTheSubscriptionAndNothingPassesAfterIt) {
  ObserverPtr<int> kept;
  int ended = 0;
  auto source = Create<int>([&](ObserverPtr<int> observer) {
    kept = observer;
    return Disposable::Create([&] { ++ended; });
  });
  Recorder<int> recorder(source);
  kept->OnNext(1);
  recorder.Dispose();
  kept->OnNext(2);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(recorder.Values(), std::vector<int>{1});
}

TEST(Create, AnExceptionFromTheSubscribeFunctionBecomesTheError) {
  auto source = Create<int>([](ObserverPtr<int> observer) {
    observer->OnNext(1);
    throw std::runtime_error("could not start");
  });
  Recorder<int> recorder(source);
  // The value emitted before the throw stays delivered; the exception only adds the ending.
  EXPECT_EQ(recorder.Values(), std::vector<int>{1});
  EXPECT_EQ(recorder.ErrorMessage(), "could not start");
}

// The handler's exception passes out through the subscribe function, just as one of the function's
// own would. The two must be told apart: this one goes to the caller of Subscribe and does not
// become OnError.
TEST(Create, AHandlersExceptionWhileTheFunctionEmitsGoesOnToTheSubscriber) {
  auto source = Create<int>([](ObserverPtr<int> observer) {
    observer->OnNext(1);
    // Not reached in this test, since the OnNext above throws out of the function.
    observer->OnError(std::make_exception_ptr(std::runtime_error("not handled")));
  });
  int errors = 0;
  EXPECT_THROW((void)source.Subscribe([](int) { throw std::logic_error("handler"); },
                                      [&](std::exception_ptr) { ++errors; }),
               std::logic_error);
  EXPECT_EQ(errors, 0);  // not turned into the stream's error
  auto failing = Create<int>([](ObserverPtr<int> observer) {
    observer->OnError(std::make_exception_ptr(std::runtime_error("not handled")));
  });
  // With no error handler the error is rethrown inside OnError, leaves the subscribe function and
  // surfaces from Subscribe itself.
  EXPECT_THROW((void)failing.Subscribe([](int) {}), std::runtime_error);  // no handler: thrown again
}

// A callback-style event with connection ids, as components offer.
struct IdEvent {
  std::map<int, std::function<void(const std::string&)>> handlers;
  int nextId = 0;
  int Add(const std::function<void(const std::string&)>& h) {
    handlers[nextId] = h;
    // Returns the id just used, then advances: the first handler gets 0, the next 1. Ids are not
    // reused after a removal.
    return nextId++;
  }
  void Remove(int id) { handlers.erase(id); }
  void Fire(const std::string& v) {
    // Iterates over a copy, so a handler may add or remove handlers while the event fires without
    // invalidating the loop. A handler removed meanwhile is still called for this value.
    auto copy = handlers;
    for (auto& [id, h] : copy) h(v);
  }
};

TEST(FromEvent, AddsAHandlerPerSubscriptionAndRemovesItOnDispose) {
  IdEvent event;
  // The id returned by the add function is what the remove function receives on disposal.
  auto stream = FromEvent<std::string>([&](const auto& h) { return event.Add(h); }, [&](int id) { event.Remove(id); });
  Recorder<std::string> a(stream);
  Recorder<std::string> b(stream);
  event.Fire("x");
  a.Dispose();
  // Only b is still registered here, so "y" must be missing from a's values.
  event.Fire("y");
  EXPECT_EQ(a.Values(), std::vector<std::string>{"x"});
  EXPECT_EQ(b.Values(), (std::vector<std::string>{"x", "y"}));
  b.Dispose();
  EXPECT_TRUE(event.handlers.empty());
}

// With no id to go by, the handler's address is its identity: the list stores pointers, and
// removal finds the entry only if the very same object comes back.
TEST(FromEvent, AnAddWithoutAResultGetsTheSameHandlerObjectBackInRemove) {
  std::vector<const EventHandler<Unit>*> handlers;
  auto stream = FromEvent<Unit>([&](const EventHandler<Unit>& h) { handlers.push_back(&h); },
                                [&](const EventHandler<Unit>& h) { std::erase(handlers, &h); });
  int fired = 0;
  auto s = stream.Subscribe([&] { ++fired; });
  // An assertion that stops the test, because the next line indexes the first element.
  ASSERT_EQ(handlers.size(), 1u);
  (*handlers[0])();
  s.Dispose();
  EXPECT_EQ(fired, 1);
  EXPECT_TRUE(handlers.empty());
}

TEST(Debug, ForwardsEveryNotificationUnchangedAndLogsOnlyInDevelopmentBuilds) {
  // Capture starts before the recorder subscribes, as the subscription itself logs the first
  // expected line.
  core::ScopedLogCapture capture;
  Subject<int> source;
  Recorder<int> recorder(source | Debug("Stream"));
  source.OnNext(1);
  source.OnCompleted();
  EXPECT_EQ(recorder.Values(), std::vector<int>{1});
  EXPECT_TRUE(recorder.Completed());
  // Values and completion are checked in both builds; only the log differs, with three info
  // entries in one and none in the other.
  if (kRxDebugBuild) {
    EXPECT_EQ(capture->Messages(core::LogLevel::Info),
              (std::vector<std::string>{"Stream OnSubscribe", "Stream OnNext(1)", "Stream OnCompleted"}));
  } else {
    EXPECT_EQ(capture->Count(core::LogLevel::Info), 0u);
  }
}

TEST(Debug, NamesACancellationAndValuesThatCannotBePrinted) {
  // A type with no way to print it: the operator must still compile for it, name the notification
  // and pass the value on.
  struct Opaque {};
  core::ScopedLogCapture capture;
  Subject<Opaque> source;
  Recorder<Opaque> recorder(source | Debug("Opaque"));
  source.OnNext(Opaque{});
  // Disposing before the source has ended is what makes this a cancellation rather than a
  // completion.
  recorder.Dispose();
  EXPECT_EQ(recorder.Count(), 1u);
  if (kRxDebugBuild) {
    EXPECT_TRUE(capture->Contains("Opaque OnNext"));
    EXPECT_TRUE(capture->Contains("Opaque OnCancel"));
  }
}

}  // namespace
}  // namespace engine::rx
