/*
 * Checks how connectable sources share one subscription, through Publish, Replay, RefCount and
 * Share. Most tests drive a CountingSource: they push values through its live subject and compare
 * its counters with what each Recorder received. The order of connecting, subscribing and emitting
 * is the point of each case, so moving one line can change the expected values.
 */
#include "engine/rx/connectable_observable.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/rx/create.h"
#include "engine/rx/publish.h"
#include "engine/rx/ref_count.h"
#include "engine/rx/replay.h"
#include "engine/rx/share.h"
#include "engine/rx/subject.h"
#include "engine/rx/test_kit.h"

namespace engine::rx {
namespace {

using testing::Recorder;

// A cold source over a subject that counts its subscriptions and emits
// `immediate` to each new subscriber at once.
struct CountingSource {
  Subject<int> live;
  int subscriptions = 0;
  int active = 0;
  std::vector<int> immediate;

  Observable<int> Observe() {
    // The lambdas capture this, so the CountingSource must outlive its subscriptions. The tests
    // declare it first, which destroys it last.
    return Create<int>([this](ObserverPtr<int> observer) {
      ++subscriptions;
      // Runs before active goes up and before live is subscribed, so an observer that throws here
      // leaves active as it was, while subscriptions has already counted the attempt.
      for (int v : immediate) observer->OnNext(v);
      ++active;
      Disposable inner = live.Subscribe(observer);
      auto held = std::make_shared<Disposable>(std::move(inner));
      return Disposable::Create([this, held] {
        --active;
        held->Dispose();
      });
    });
  }
};

TEST(Publish, NothingFlowsBeforeConnectAndOneSubscriptionServesEveryone) {
  CountingSource source;
  auto published = source.Observe() | Publish();
  Recorder<int> a(published);
  // Nothing is subscribed to live yet, so the 1 is lost and both recorders end with 2 alone.
  source.live.OnNext(1);
  EXPECT_EQ(source.subscriptions, 0);
  Disposable connection = published.Connect();
  Recorder<int> b(published);
  source.live.OnNext(2);
  EXPECT_EQ(source.subscriptions, 1);
  EXPECT_EQ(a.Values(), std::vector<int>{2});
  EXPECT_EQ(b.Values(), std::vector<int>{2});
}

TEST(Publish, DisconnectingStopsValuesWithoutCompletionAndReconnectingResubscribes) {
  CountingSource source;
  auto published = source.Observe() | Publish();
  Recorder<int> a(published);
  Disposable first = published.Connect();
  Disposable again = published.Connect();  // the same connection
  EXPECT_EQ(source.subscriptions, 1);
  // Uses the second handle while the first is still held, to show that one Dispose is enough:
  // active falls from 1 to 0.
  again.Dispose();
  EXPECT_EQ(source.active, 0);
  source.live.OnNext(1);
  EXPECT_FALSE(a.Completed());
  // Recorder a never left the subject, so it hears the 2 through the new connection without
  // subscribing again.
  Disposable second = published.Connect();
  source.live.OnNext(2);
  EXPECT_EQ(source.subscriptions, 2);
  EXPECT_EQ(a.Values(), std::vector<int>{2});
}

TEST(Publish, ValuesTheSourceEmitsOnConnectionReachOnlyThoseAlreadySubscribed) {
  CountingSource source;
  source.immediate = {7};
  auto published = source.Observe() | Publish();
  Recorder<int> first(published);
  // The 7 passes during this call. A plain subject keeps no values, so the recorder created next
  // finds nothing.
  Disposable connection = published.Connect();
  Recorder<int> second(published);
  EXPECT_EQ(first.Values(), std::vector<int>{7});
  EXPECT_TRUE(second.Values().empty());
}

TEST(Replay, ReplayOfOneConnectedAtOnceHandsTheLatestValueToLateSubscribers) {
  Subject<int> source;
  auto replayed = source | Replay(1);
  Disposable connection = replayed.Connect();
  Recorder<int> beforeAnyValue(replayed);
  source.OnNext(1);
  source.OnNext(2);
  source.OnNext(3);
  // The buffer of one holds only the 3 by now, so late starts with 3 and then hears 4 live.
  Recorder<int> late(replayed);
  source.OnNext(4);
  EXPECT_EQ(beforeAnyValue.Values(), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(late.Values(), (std::vector<int>{3, 4}));
}

TEST(Replay, UnboundedReplayGivesLateSubscribersEverything) {
  Subject<int> source;
  auto replayed = source | Replay();
  Disposable connection = replayed.Connect();
  source.OnNext(1);
  source.OnNext(2);
  Recorder<int> late(replayed);
  EXPECT_EQ(late.Values(), (std::vector<int>{1, 2}));
}

TEST(RefCount, ConnectsAtTheFirstSubscriberAndDisconnectsWithTheLast) {
  CountingSource source;
  auto shared = source.Observe() | Publish() | RefCount();
  EXPECT_EQ(source.subscriptions, 0);
  auto a = std::make_unique<Recorder<int>>(shared);
  auto b = std::make_unique<Recorder<int>>(shared);
  EXPECT_EQ(source.subscriptions, 1);
  source.live.OnNext(1);
  // The count goes from 2 to 1, which must keep the connection; only the second reset brings it to
  // 0 and ends it.
  a.reset();
  EXPECT_EQ(source.active, 1);
  b.reset();
  EXPECT_EQ(source.active, 0);
  Recorder<int> c(shared);
  source.live.OnNext(2);
  EXPECT_EQ(source.subscriptions, 2);
  EXPECT_EQ(c.Values(), std::vector<int>{2});
}

TEST(Share, AColdSourceRunsOnceForAllSubscribersWhileTheyLast) {
  CountingSource source;
  source.immediate = {5};
  auto cold = source.Observe();
  Recorder<int> coldA(cold);
  Recorder<int> coldB(cold);
  EXPECT_EQ(source.subscriptions, 2);  // cold: once per subscriber

  auto shared = cold | Share();
  Recorder<int> first(shared);
  Recorder<int> second(shared);
  // Two cold subscriptions plus one for the shared pair; without sharing it would be 4.
  EXPECT_EQ(source.subscriptions, 3);
  EXPECT_EQ(first.Values(), std::vector<int>{5});  // emitted on connection: the first only
  EXPECT_TRUE(second.Values().empty());
  source.live.OnNext(6);
  EXPECT_EQ(second.Values(), std::vector<int>{6});
}

TEST(RefCount, ASubscriberThatThrowsOnConnectionLeavesTheCountRight) {
  CountingSource source;
  source.immediate = {1};
  auto shared = source.Observe() | Share();
  // The 1 is emitted while this first subscriber is still connecting, so the exception leaves
  // through Subscribe. If the failed subscriber stayed counted, the next one would not connect and
  // subscriptions would stay at 1.
  EXPECT_THROW((void)shared.Subscribe([](int) { throw std::runtime_error("no"); }), std::runtime_error);
  EXPECT_EQ(source.active, 0);
  Recorder<int> next(shared);
  EXPECT_EQ(source.subscriptions, 2);
  EXPECT_EQ(next.Values(), std::vector<int>{1});
}

}  // namespace
}  // namespace engine::rx
