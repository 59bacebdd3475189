// The parameter-list pool and the recording logger that stands in for the analytics client.

#include <gtest/gtest.h>

#include "engine/di/container.h"
#include "telemetry/analytics/recording_event_logger.h"

namespace Analytics {
namespace {

// The fresh list stays with the test and is never freed, so the pool holds just what the later
// FreeItem calls put there.
TEST(ParameterListPool, HandsBackTheLastFreedListEmptiedAndFillsGetInArgumentOrder) {
  ParameterListPool pool;
  auto fresh = pool.GetItem();
  EXPECT_TRUE(fresh->empty());
  EXPECT_GE(fresh->capacity(), ParameterListPool::kInitialCapacity);

  // The type of the second value selects the constructor: int64_t{3} fills LongValue and "daily"
  // fills StringValue, each leaving the other field empty.
  auto a = pool.Get({"level", int64_t{3}}, {"mode", "daily"});
  auto b = pool.Get({"x", int64_t{1}}, {"y", int64_t{2}}, {"z", "three"}, {"w", int64_t{4}});
  ASSERT_EQ(a->size(), 2u);
  EXPECT_EQ((*a)[0].Name, "level");
  EXPECT_EQ((*a)[0].LongValue, 3);
  EXPECT_FALSE((*a)[0].StringValue.has_value());
  EXPECT_EQ((*a)[1].StringValue, "daily");
  EXPECT_FALSE((*a)[1].LongValue.has_value());
  ASSERT_EQ(b->size(), 4u);
  EXPECT_EQ((*b)[3].Name, "w");

  // Freed in the order a, b, so b lies on top and comes back first. The test still holds both
  // pointers, which is why they can be seen to be empty.
  pool.FreeItem(a);
  pool.FreeItem(b);
  EXPECT_TRUE(a->empty() && b->empty());
  EXPECT_EQ(pool.GetItem(), b) << "last in, first out";
  EXPECT_EQ(pool.GetItem(), a);
  // Because a is still alive, a new list cannot reuse its address, so the inequality does prove a
  // separate object.
  EXPECT_NE(pool.GetItem(), a) << "an empty pool makes a new list";
  // A null list is ignored; after the two lists were taken out again the count therefore stays at
  // 0.
  pool.FreeItem(nullptr);
  EXPECT_EQ(pool.Pooled(), 0u);
}

TEST(RecordingEventLogger, KeepsEachCallWithItsArgumentsAndACopyOfItsParameters) {
  auto container = engine::di::Container::Create();
  container->Install<AnalyticsStandInInstaller>();
  auto logger = container->Resolve<IEventLogger>();
  auto pool = container->Resolve<IParameterListPool>();
  auto recorder = container->Resolve<RecordingEventLogger>();
  // Both lookups must reach one object, or calls made through the interface would not show up in
  // the recorder.
  ASSERT_EQ(logger.get(), static_cast<IEventLogger*>(recorder.get()));

  auto list = pool->Get({"reason", "button"}, {"step", int64_t{2}});
  logger->CustomEvent("att_prepopup_display", false, list.get());
  pool->FreeItem(list);  // callers hand the list back right after the call
  logger->SetTrackingStatus(AttResponseType::Unavailable);
  logger->GameEnded("L7", 7, "square", 1234, nullptr);

  ASSERT_EQ(recorder->Events().size(), 3u);
  const auto& custom = recorder->Events()[0];
  EXPECT_EQ(custom.arguments, (std::vector<std::string>{"att_prepopup_display", "false"}));
  ASSERT_EQ(custom.parameters.size(), 2u) << "the freed list does not empty what was recorded";
  EXPECT_EQ(custom.parameters[1].LongValue, 2);
  // The status is recorded by its enum number, and Unavailable is 4.
  EXPECT_EQ(recorder->Of("SetTrackingStatus")[0].arguments, std::vector<std::string>{"4"});
  EXPECT_EQ(recorder->Of("GameEnded")[0].arguments, (std::vector<std::string>{"L7", "7", "square", "1234"}));
  EXPECT_TRUE(recorder->Of("GameEnded")[0].parameters.empty());
}

}  // namespace
}  // namespace Analytics

namespace Analytics {
namespace {

// Moves are numbered from 0, so after n evictions the oldest call left carries the number n. That
// is why the front entry's last argument equals the dropped count.
TEST(RecordingEventLoggerBound, TenThousandMovesKeepOnlyTheLatestCalls) {
  RecordingEventLogger logger;
  for (int move = 0; move < 10000; ++move) logger.UserPlay("L1", 1, "normal", "found", std::to_string(move), nullptr);
  ASSERT_EQ(logger.Events().size(), RecordingEventLogger::kLimit);
  EXPECT_EQ(logger.Dropped(), 10000u - RecordingEventLogger::kLimit);
  EXPECT_EQ(logger.Events().back().arguments.back(), "9999");
  EXPECT_EQ(logger.Events().front().arguments.back(), std::to_string(10000 - RecordingEventLogger::kLimit));
}

}  // namespace
}  // namespace Analytics
