// What early and late subscribers of each stream base class receive.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/rx/test_kit.h"
#include "foundations/streams/stream_test_kit.h"

namespace Common {
namespace {

using engine::rx::testing::Recorder;
using testkit::CountingSource;

// One stream kind with the values its early and late subscribers should receive and the number of
// source subscriptions this should cost.
struct KindCase {
  const char* name;
  std::function<std::shared_ptr<IObservable<int>>(CountingSource&)> make;
  /// Pushes a live value: into the described source, or into the subject stream.
  std::function<void(IObservable<int>&, CountingSource&, int)> push;
  std::vector<int> first;
  std::vector<int> late;
  int sourceSubscriptions;
};
// GoogleTest finds this by argument-dependent lookup and prints the case by name in its messages.
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

void PushToSource(IObservable<int>&, CountingSource& source, int value) { source.live.OnNext(value); }

class StreamKinds : public ::testing::TestWithParam<KindCase> {};

// Scenario: the source gives 1 to each new subscriber at once; 2 is pushed
// between the first and the late subscription, 3 after both.
TEST_P(StreamKinds, EarlyAndLateSubscribersReceiveWhatTheirKindPromises) {
  const KindCase& c = GetParam();
  CountingSource source;
  source.atOnce = {1};
  // The stream keeps a pointer to the source, so the source is declared first and outlives it.
  auto stream = c.make(source);

  Recorder<int> first(*stream);
  c.push(*stream, source, 2);
  Recorder<int> late(*stream);
  c.push(*stream, source, 3);

  EXPECT_EQ(first.Values(), c.first);
  EXPECT_EQ(late.Values(), c.late);
  EXPECT_EQ(source.subscriptions, c.sourceSubscriptions);
}

// The hot stream shares one connection, so the late subscriber misses both 1 and 2 and gets 3.
// Replay-last also connects once but hands over the stored 2 first. The basic stream subscribes
// the source again for the late one, which gets its own 1, misses 2 and then sees 3. The subject
// stream leaves the source alone, hence no 1 and zero subscriptions.
INSTANTIATE_TEST_SUITE_P(
    StreamBases, StreamKinds,
    ::testing::Values(
        KindCase{"AbstractHotStream", [](CountingSource& s) { return std::make_shared<testkit::HotStream>(s); },
                 PushToSource, {1, 2, 3}, {3}, 1},
        KindCase{"AbstractReplayLastStream",
                 [](CountingSource& s) { return std::make_shared<testkit::ReplayLastStream>(s); }, PushToSource,
                 {1, 2, 3}, {2, 3}, 1},
        KindCase{"AbstractBasicStream", [](CountingSource& s) { return std::make_shared<testkit::BasicStream>(s); },
                 PushToSource, {1, 2, 3}, {1, 3}, 2},
        KindCase{"SubjectStream", [](CountingSource&) { return std::make_shared<testkit::PushedStream>(); },
                 [](IObservable<int>& stream, CountingSource&, int value) {
                   // IObservable is a virtual base, and a static_cast cannot go down from one; the
                   // dynamic cast throws std::bad_cast if the stream is of another class.
                   dynamic_cast<testkit::PushedStream&>(stream).OnNext(value);
                 },
                 {2, 3}, {3}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AbstractBasicStream, DescribesOnceForAllSubscribers) {
  CountingSource source;
  auto stream = std::make_shared<testkit::BasicStream>(source);
  Recorder<int> a(*stream), b(*stream);
  // The description is made once and kept, while each recorder still subscribes the described
  // source itself, giving 1 and 2.
  EXPECT_EQ(stream->describes, 1);
  EXPECT_EQ(source.subscriptions, 2);

  stream = std::make_shared<testkit::BasicStream>(source);
  stream->failNextDescribe = true;
  // The exception from Describe leaves through the subscription and so through the recorder's
  // constructor.
  EXPECT_THROW(Recorder<int>{*stream}, std::runtime_error);
  Recorder<int> c(*stream);  // nothing was kept: described again
  // The counter rises before the throw, so the failed attempt and the successful one make 2.
  EXPECT_EQ(stream->describes, 2);
}

TEST(SubjectStream, PushesReachOnlyCurrentSubscribersAndEndTheirStream) {
  auto stream = std::make_shared<testkit::PushedStream>();
  stream->OnNext(1);  // nobody listens yet
  Recorder<int> a(*stream);
  stream->OnNext(2);
  a.Dispose();
  stream->OnNext(3);
  Recorder<int> b(*stream);
  stream->OnCompleted();
  // 1 was pushed before this recorder subscribed and 3 after it was disposed, which leaves 2.
  EXPECT_EQ(a.Values(), (std::vector<int>{2}));
  EXPECT_TRUE(b.Values().empty());
  EXPECT_TRUE(b.Completed());
}

TEST(SubjectStream, TheDevelopmentTraceForwardsEverythingAndNamesTheClass) {
  // Opened before the first push, so that the trace lines written during the test are captured.
  engine::core::ScopedLogCapture capture;
  auto stream = std::make_shared<testkit::PushedStream>();
  Recorder<int> recorder(*stream);
  stream->OnNext(7);
  stream->OnError(std::make_exception_ptr(std::runtime_error("bad")));
  EXPECT_EQ(recorder.Values(), (std::vector<int>{7}));
  EXPECT_EQ(recorder.ErrorMessage(), "bad");
  // Only development builds add the trace, and it names the run-time class.
  EXPECT_EQ(capture->Contains("PushedStream OnNext(7)"), kDevelopmentBuild);
}

}  // namespace
}  // namespace Common
