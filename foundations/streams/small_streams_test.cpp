/*
 * Checks how often the small stream classes and DoAfterSubscribe subscribe to and leave their
 * source, and in what order values arrive. A counting source stands behind each stream: it records
 * subscriptions and unsubscriptions, gives the values in atOnce during the subscription, and
 * passes on later pushes to its live subject.
 */
#include "foundations/streams/small_streams.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/rx/basic_sources.h"
#include "engine/rx/test_kit.h"
#include "foundations/streams/do_after_subscribe.h"
#include "foundations/streams/rx_extensions.h"
#include "foundations/streams/stream_test_kit.h"

namespace Common {
namespace {

using engine::rx::testing::Recorder;
using testkit::CountingSource;

// Gives a stream base a public way to receive its observable, since SetObservable is protected
// there.
template <class Base>
class Fed final : public Base {
 public:
  // The explicit this is needed because Base depends on the template parameter, so an unqualified
  // name would not be looked up in it.
  explicit Fed(const engine::rx::Observable<int>& observable) { this->SetObservable(observable); }
};

TEST(SharedStream, ConnectsAtTheFirstSubscriberAndDisconnectsWithTheLast) {
  CountingSource source;
  Fed<SharedStream<int>> stream(source.Observable());
  auto a = stream.Subscribe([](int) {});
  auto b = stream.Subscribe([](int) {});
  EXPECT_EQ(source.subscriptions, 1);
  a.Dispose();
  b.Dispose();
  // The subscriber count goes from 2 to 1 to 0 over the two disposals, and the shared connection
  // ends once, at zero.
  EXPECT_EQ(source.unsubscriptions, 1);
  auto c = stream.Subscribe([](int) {});
  EXPECT_EQ(source.subscriptions, 2);
}

TEST(SimpleStream, EachSubscriberSubscribesTheObservableItself) {
  CountingSource source;
  source.atOnce = {9};
  Fed<SimpleStream<int>> stream(source.Observable());
  std::vector<int> seen;
  auto a = stream.Subscribe([&](int v) { seen.push_back(v); });
  auto b = stream.Subscribe([&](int v) { seen.push_back(v); });
  // Nothing is shared, so each subscription gets its own 9 from the source.
  EXPECT_EQ(seen, (std::vector<int>{9, 9}));
  EXPECT_EQ(source.subscriptions, 2);
}

TEST(RepeatableStream, ConnectsOnceAtTheFirstSubscriptionAndReplaysTheLastValue) {
  CountingSource source;
  auto stream = std::make_unique<Fed<RepeatableStream<int>>>(source.Observable());
  // SetObservable merely stores the observable; the connection waits for the first subscriber.
  EXPECT_EQ(source.subscriptions, 0);
  {
    // This handle goes out of scope before the late subscriber arrives, yet the stream's own
    // connection keeps the replay buffer filled.
    auto first = stream->Subscribe([](int) {});
    source.live.OnNext(1);
    source.live.OnNext(2);
  }
  std::vector<int> late;
  auto second = stream->Subscribe([&](int v) { late.push_back(v); });
  // The buffer holds one value, so 2 has replaced 1.
  EXPECT_EQ(late, (std::vector<int>{2}));
  EXPECT_EQ(source.subscriptions, 1);
  stream.reset();  // the connection lives as long as the object
  EXPECT_EQ(source.unsubscriptions, 1);
}

TEST(DoAfterSubscribeObservable, RunsTheActionAfterTheSubscription) {
  CountingSource source;
  source.atOnce = {1};
  std::vector<int> order;
  auto observable = RxExtensions::DoAfterSubscribe(source.Observable(), [&] { order.push_back(0); });
  auto subscription = observable.Subscribe([&](int v) { order.push_back(v); });
  source.live.OnNext(2);
  // The source sends 1 while it is being subscribed, the action then adds 0, and the live 2 comes
  // last.
  EXPECT_EQ(order, (std::vector<int>{1, 0, 2}));
}

TEST(DoAfterSubscribeObservable, AFailingActionEndsTheSubscriberWithItsErrorAndNothingAfter) {
  CountingSource source;
  source.atOnce = {1};
  auto observable = RxExtensions::DoAfterSubscribe(source.Observable(), [] { throw std::runtime_error("after"); });
  Recorder<int> recorder(observable);
  source.live.OnNext(2);
  EXPECT_EQ(recorder.Values(), (std::vector<int>{1}));
  EXPECT_EQ(recorder.ErrorMessage(), "after");
  // The source was already subscribed when the action threw, so that subscription has to be ended
  // as well; this is also why the live 2 is not recorded.
  EXPECT_EQ(source.unsubscriptions, 1);  // not left open
}

}  // namespace
}  // namespace Common
