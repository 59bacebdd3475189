/*
 * Drives tasks frame by frame to check how several of them combine into one result, and how a
 * cancellation can be turned into a value. The small coroutines below end, or fail, after a chosen
 * number of frames, so the frame counts passed in fix the order in which inputs finish. Tests then
 * run frames in steps and look at the combined task between them. The log capture shows whether a
 * failure that the combined task swallowed was still reported.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/log.h"
#include "engine/tasks/completion_source.h"
#include "engine/tasks/suppress.h"
#include "engine/tasks/test_support.h"
#include "engine/tasks/waits.h"
#include "engine/tasks/when_all.h"
#include "engine/tasks/when_any.h"

namespace engine::tasks {
namespace {

using engine::testing::TestBed;

// A cancelled `token` makes the wait throw, so the task ends as cancelled and `value` is not
// returned.
Task<int> ValueAfterFrames(int frames, int value, CancellationToken token = {}) {
  co_await DelayFrame(frames, token);
  co_return value;
}

// `message` is taken by value so that it lives in the coroutine frame until the throw, after the
// caller's temporary is gone.
Task<> FailAfterFrames(int frames, std::string message) {
  co_await DelayFrame(frames);
  throw std::runtime_error(message);
}

// `ended` is kept by reference across the wait, so the vector must outlive the task.
Task<> VoidAfterFrames(int frames, std::vector<int>& ended, int id) {
  co_await DelayFrame(frames);
  ended.push_back(id);
}

struct Combinators : ::testing::Test {
  TestBed f;
  core::ScopedLogCapture capture;
};

TEST_F(Combinators, WhenAllGivesResultsInInputOrderWhateverOrderTheyEndIn) {
  std::vector<Task<int>> tasks;
  tasks.push_back(ValueAfterFrames(3, 30));
  tasks.push_back(ValueAfterFrames(1, 10));
  tasks.push_back(ValueAfterFrames(2, 20));
  auto all = WhenAll(std::move(tasks));
  // After two frames the inputs of 1 and 2 frames have ended; the first, with 3, holds the whole
  // back.
  f.RunFrames(2);
  EXPECT_FALSE(all.IsCompleted());
  f.RunFrames(1);
  EXPECT_EQ(all.Result(), (std::vector<int>{30, 10, 20}));

  auto tuple = WhenAll(ValueAfterFrames(2, 1), FromResult(std::string("now")));
  f.RunFrames(2);
  EXPECT_EQ(tuple.Result(), std::make_tuple(1, std::string("now")));

  std::vector<int> ended;
  auto voids = WhenAll(VoidAfterFrames(2, ended, 1), Delay(0.0), NextFrame(), VoidAfterFrames(1, ended, 2));
  f.RunFrames(2);
  EXPECT_TRUE(voids.IsCompletedSuccessfully());
  // This records the order of ending, not of input: id 2 ends on frame 1, id 1 on frame 2.
  EXPECT_EQ(ended, (std::vector<int>{2, 1}));
}

TEST_F(Combinators, WhenAllOfEndedTasksHasEndedToo) {
  std::vector<Task<>> none;
  // No frame is run in this test, so both calls must give a task that has already ended.
  EXPECT_TRUE(WhenAll(std::move(none)).IsCompletedSuccessfully());
  EXPECT_EQ(WhenAll(FromResult(1), FromResult(2)).Result(), std::make_tuple(1, 2));
}

TEST_F(Combinators, WhenAllWaitsForAllThenFailsWithTheFirstFailureInInputOrder) {
  CancellationTokenSource source;
  std::vector<int> ended;
  std::vector<Task<>> tasks;
  tasks.push_back(VoidAfterFrames(5, ended, 1));
  tasks.push_back(AsTask(Delay(10, source.Token())));  // cancelled: a failure outranks it
  tasks.push_back(FailAfterFrames(3, "third"));
  tasks.push_back(FailAfterFrames(1, "fourth"));
  // The inputs end out of order: the second on Cancel(), the fourth on frame 1, the third on frame
  // 3 and the first on frame 5. The result is "third", because it is the earliest failure by
  // position, though "fourth" failed two frames sooner.
  auto all = WhenAll(std::move(tasks));
  source.Cancel();
  f.RunFrames(4);
  EXPECT_FALSE(all.IsCompleted());  // the first is still running
  f.RunFrames(1);
  ASSERT_TRUE(all.IsFaulted());
  try {
    all.Result();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "third");
  }
  EXPECT_EQ(capture->Count(core::LogLevel::Exception), 0u);  // "fourth" counts as observed
}

TEST_F(Combinators, WhenAllEndsCancelledWhenOneWasCancelledAndNoneFailed) {
  CancellationTokenSource source;
  auto all = WhenAll(ValueAfterFrames(1, 1), ValueAfterFrames(5, 2, source.Token()));
  source.Cancel();
  // The cancelled input has ended already; this frame is for the other one, which the combined
  // task still waits for.
  f.RunFrames(1);
  EXPECT_TRUE(all.IsCanceled());
}

TEST_F(Combinators, WhenAnyGivesTheWinnerAndTheCallerCancelsTheLosers) {
  CancellationTokenSource lifetime;
  std::vector<std::string> trace;
  auto loser = [&](CancellationToken token) -> Task<> {
    try {
      co_await Delay(10, token);
      trace.push_back("loser ended");
    } catch (const OperationCanceledException&) {
      trace.push_back("loser canceled");
    }
  };
  auto race = [&]() -> Task<size_t> {
    auto linked = CancellationTokenSource::CreateLinkedTokenSource(lifetime.Token());
    const size_t index = co_await WhenAny(loser(linked.Token()), DelayFrame(2, linked.Token()));
    trace.push_back("winner " + std::to_string(index));
    // WhenAny left the loser running. Cancelling resumes it inside this call, which is why "loser
    // canceled" comes before "after cancel" in the trace.
    linked.Cancel();
    trace.push_back("after cancel");
    co_return index;
  };
  auto task = race();
  f.RunFrames(2);
  EXPECT_EQ(task.Result(), 1u);
  EXPECT_EQ(trace, (std::vector<std::string>{"winner 1", "loser canceled", "after cancel"}));
}

TEST_F(Combinators, WhenAnyTakesTheFirstEndedInInputOrderAndDropsLaterFailures) {
  auto ready = WhenAny(ValueAfterFrames(1, 0), FromResult(1), FromResult(2));
  // Input 0 is still waiting, and inputs 1 and 2 have both ended, so the lower index of those two
  // wins.
  EXPECT_EQ(ready.Result(), 1u);

  auto lateFailure = WhenAny(NextFrame(), FailAfterFrames(2, "late loser"));
  // The winner ends on frame 1 and the loser throws on frame 2, so three frames take in the late
  // failure before the log is checked.
  f.RunFrames(3);
  EXPECT_EQ(lateFailure.Result(), 0u);
  EXPECT_EQ(capture->Count(core::LogLevel::Exception), 0u);

  std::vector<Task<int>> values;
  values.push_back(ValueAfterFrames(3, 30));
  values.push_back(ValueAfterFrames(1, 10));
  auto withValue = WhenAny(std::move(values));
  f.RunFrames(1);
  EXPECT_EQ(withValue.Result(), (std::pair<size_t, int>{1, 10}));
  // Lets the 3-frame loser finish before the test ends.
  f.RunFrames(3);
}

TEST_F(Combinators, AWinnerThatFailsOrIsCancelledEndsWhenAnyTheSameWay) {
  auto failed = WhenAny(FailAfterFrames(1, "winner broke"), DelayFrame(5));
  f.RunFrames(1);
  EXPECT_TRUE(failed.IsFaulted());
  CancellationTokenSource source;
  auto canceled = WhenAny(Delay(5, source.Token()), DelayFrame(5));
  source.Cancel();
  // No frame has run since the race began: the cancelled wait ends it inside Cancel().
  EXPECT_TRUE(canceled.IsCanceled());
  std::vector<Task<>> none;
  EXPECT_THROW(WhenAny(std::move(none)).Result(), std::invalid_argument);
  f.RunFrames(5);
}

TEST_F(Combinators, SuppressCancellationThrowOnTasks) {
  CancellationTokenSource source;
  std::optional<bool> voidCanceled;
  // The outer optional tells whether the body got that far, the inner one whether there was a
  // value or a cancellation.
  std::optional<std::optional<int>> value, canceledValue;
  auto body = [&]() -> Task<> {
    value = co_await SuppressCancellationThrow(ValueAfterFrames(1, 7));
    voidCanceled = co_await SuppressCancellationThrow(AsTask(Delay(5, source.Token())));
    canceledValue = co_await SuppressCancellationThrow(ValueAfterFrames(5, 1, source.Token()));
    co_await SuppressCancellationThrow(FailAfterFrames(0, "not a cancellation"));
  };
  auto task = body();
  f.RunFrames(1);
  EXPECT_EQ(value, std::optional<std::optional<int>>(7));
  // One call carries the body through two steps: the pending delay ends as cancelled, then the
  // next task starts with a token already cancelled and ends at once.
  source.Cancel();
  EXPECT_EQ(voidCanceled, std::optional<bool>(true));
  // An outer optional that holds an empty inner one; comparing with plain nullopt would instead
  // mean that the body never got here.
  EXPECT_EQ(canceledValue, std::make_optional(std::optional<int>()));
  f.RunFrames(1);
  EXPECT_TRUE(task.IsFaulted());  // other exceptions still throw
  EXPECT_EQ(capture->Count(core::LogLevel::Exception), 0u);
}

}  // namespace
}  // namespace engine::tasks
