/*
 * Checks the channel without a frame loop: a reader coroutine starts when called and goes on
 * inside the call that wakes it. The fixture's reader notes what it gets in `trace`, so a test can
 * assert on it right after that call. Tests hold the returned task in a local and look at `trace`,
 * since the loop gives no result.
 */
#include "engine/tasks/channel.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/tasks/task.h"

namespace engine::tasks {
namespace {

struct ChannelTest : ::testing::Test {
  std::vector<std::string> trace;
  Channel<int> channel;  // after trace: its end resumes a waiting reader, which writes to trace

  // Reads until the channel ends, noting each value and how it ended.
  Task<> ReadAll(CancellationToken token = {}) {
    try {
      for (;;) trace.push_back(std::to_string(co_await channel.ReadAsync(token)));
    } catch (const ChannelClosedException&) {
      trace.push_back("closed");
    } catch (const OperationCanceledException&) {
      trace.push_back("canceled");
    } catch (const std::exception& e) {
      // Catches the logic_error of a second read and an error given to Complete(). The closed
      // handler must stand before this one, as ChannelClosedException is itself a
      // std::runtime_error.
      trace.push_back(e.what());
    }
  }
};

TEST_F(ChannelTest, QueuedValuesAreReadAtOnceInOrder) {
  channel.Write(1);
  channel.Write(2);
  auto reader = ReadAll();
  EXPECT_EQ(trace, (std::vector<std::string>{"1", "2"}));
  // The third read found the queue empty and suspended.
  EXPECT_TRUE(channel.HasWaitingReader());
}

TEST_F(ChannelTest, AWaitingReaderGetsTheNextValueInsideWrite) {
  auto reader = ReadAll();
  EXPECT_TRUE(trace.empty());
  EXPECT_TRUE(channel.Write(7));
  EXPECT_EQ(trace, (std::vector<std::string>{"7"}));
  EXPECT_EQ(channel.Count(), 0u);
}

TEST_F(ChannelTest, TryReadAndDrainTakeWithoutWaiting) {
  EXPECT_EQ(channel.TryRead(), std::nullopt);
  channel.Write(1);
  channel.Write(2);
  channel.Write(3);
  EXPECT_EQ(channel.TryRead(), std::optional<int>(1));
  EXPECT_EQ(channel.Drain(), 2u);
  auto reader = ReadAll();
  EXPECT_TRUE(trace.empty());
}

TEST_F(ChannelTest, CompleteLetsQueuedValuesOutThenCloses) {
  channel.Write(1);
  channel.Complete();
  EXPECT_FALSE(channel.Write(2));
  auto reader = ReadAll();
  EXPECT_EQ(trace, (std::vector<std::string>{"1", "closed"}));
}

TEST_F(ChannelTest, CompleteEndsAWaitingReaderWithTheGivenError) {
  auto reader = ReadAll();
  channel.Complete(std::make_exception_ptr(std::runtime_error("source failed")));
  EXPECT_EQ(trace, (std::vector<std::string>{"source failed"}));
}

TEST_F(ChannelTest, OnlyOneReadMayWait) {
  auto first = ReadAll();
  auto second = ReadAll();
  EXPECT_EQ(trace, (std::vector<std::string>{"Channel: a second read while one is waiting"}));
  // The second read threw in await_ready, before it could replace the registered reader, so the
  // first one still gets this value.
  channel.Write(3);
  EXPECT_EQ(trace.back(), "3");
}

TEST_F(ChannelTest, CancellingTheReadEndsItAndLeavesLaterValuesQueued) {
  CancellationTokenSource source;
  auto reader = ReadAll(source.Token());
  source.Cancel();
  EXPECT_EQ(trace, (std::vector<std::string>{"canceled"}));
  // Cancelling took the reader off the channel, so this value goes to the queue.
  channel.Write(5);
  EXPECT_EQ(channel.Count(), 1u);
}

TEST(Channel, DestroyingTheChannelCancelsAWaitingRead) {
  auto channel = std::make_unique<Channel<std::string>>();
  bool canceled = false;
  auto body = [&]() -> Task<> {
    try {
      co_await channel->ReadAsync();
    } catch (const OperationCanceledException&) {
      canceled = true;
    }
  };
  auto task = body();
  // The destructor marks the read cancelled and resumes it, so `canceled` is set before reset()
  // returns.
  channel.reset();
  EXPECT_TRUE(canceled);
}

}  // namespace
}  // namespace engine::tasks
