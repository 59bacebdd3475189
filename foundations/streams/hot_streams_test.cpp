// The life of the shared stream bases: first subscription, Initialize, Dispose, failures.

#include "foundations/streams/hot_streams.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/rx/select.h"
#include "engine/rx/test_kit.h"
#include "foundations/streams/stream_test_kit.h"

namespace Common {
namespace {

using engine::rx::testing::Recorder;
using testkit::CountingSource;

// Runs each typed test against both bases over a source that counts its subscriptions. The source
// is declared first because the stream is built from it.
template <class Stream>
class SharedStreamBases : public ::testing::Test {
 protected:
  CountingSource source;
  std::shared_ptr<Stream> stream = std::make_shared<Stream>(source);
};

using Bases = ::testing::Types<testkit::HotStream, testkit::ReplayLastStream>;
class BaseNames {
 public:
  template <class T>
  static std::string GetName(int) {
    // Labels the two instantiations by name in the test output; a type added to Bases would need
    // its own branch, as anything but HotStream gets the second name.
    return std::is_same_v<T, testkit::HotStream> ? "AbstractHotStream" : "AbstractReplayLastStream";
  }
};
TYPED_TEST_SUITE(SharedStreamBases, Bases, BaseNames);

/// What the hot base gives, or what the replaying one gives.
template <class Stream>
std::vector<int> HotOrReplay(std::vector<int> hot, std::vector<int> replay) {
  return std::is_same_v<Stream, testkit::HotStream> ? hot : replay;
}

// The recorder is attached before Connect, so it hears both 1 and 2. Connecting first would leave
// it nothing on the hot base and only 2 on the replaying one.
TYPED_TEST(SharedStreamBases, ValuesGivenOnSubscriptionReachTheFirstSubscriberOnly) {
  this->source.atOnce = {1, 2};
  Recorder<int> first(*this->stream);
  EXPECT_EQ(first.Values(), (std::vector<int>{1, 2}));
  Recorder<int> second(*this->stream);
  // The hot base gives nothing; the replaying one only the last value.
  EXPECT_EQ(second.Values(), HotOrReplay<TypeParam>({}, {2}));
}

TYPED_TEST(SharedStreamBases, InitializeConnectsOnceWhoeverCameFirst) {
  Recorder<int> controller(*this->stream);  // a controller subscribed in its own set-up
  // The stream is already described, so Initialize only attaches one more observer and neither
  // count rises.
  this->stream->Initialize();
  EXPECT_EQ(this->stream->describes, 1);
  EXPECT_EQ(this->source.subscriptions, 1);

  auto alone = std::make_shared<TypeParam>(this->source);
  alone->Initialize();  // container start with no listener: the source runs anyway
  EXPECT_EQ(alone->describes, 1);
  EXPECT_EQ(this->source.subscriptions, 2);
  this->source.live.OnNext(5);
  // The 5 goes through both streams, but the recorder listens to one of them, so it holds a single
  // 5.
  EXPECT_EQ(controller.Values(), (std::vector<int>{5}));
}

TYPED_TEST(SharedStreamBases, DisposeSilencesEverySubscriberWithoutCompletion) {
  this->stream->Initialize();
  Recorder<int> first(*this->stream);
  this->source.live.OnNext(1);
  this->stream->Dispose();
  // One unsubscription for two subscribers, since they share the connection. The recorder attached
  // after Initialize, so its handle is not in the stream's composite; it falls silent because the
  // connection ends.
  EXPECT_EQ(this->source.unsubscriptions, 1);

  this->source.live.OnNext(2);
  Recorder<int> afterDispose(*this->stream);
  this->source.live.OnNext(3);
  EXPECT_EQ(first.Values(), (std::vector<int>{1}));
  EXPECT_FALSE(first.Ended());
  // A subscriber after Dispose hears nothing live (the replaying base hands it its buffer).
  EXPECT_EQ(afterDispose.Values(), HotOrReplay<TypeParam>({}, {1}));
  EXPECT_FALSE(afterDispose.Ended());
  // The described observable stays in place after Dispose, so the late subscriber attaches to it
  // without describing or connecting again.
  EXPECT_EQ(this->source.subscriptions, 1);
}

TYPED_TEST(SharedStreamBases, AFailedDescribeKeepsNothing) {
  this->stream->failNextDescribe = true;
  EXPECT_THROW(this->stream->Initialize(), std::runtime_error);
  EXPECT_EQ(this->source.subscriptions, 0);
  Recorder<int> recorder(*this->stream);
  // Describe threw before anything was stored, so the second subscription describes again; the
  // failed call is counted as well.
  EXPECT_EQ(this->stream->describes, 2);
  this->source.live.OnNext(4);
  EXPECT_EQ(recorder.Values(), (std::vector<int>{4}));
}

TYPED_TEST(SharedStreamBases, ASourceErrorReachesSubscribersAndIsRaisedByInitializesSubscription) {
  Recorder<int> recorder(*this->stream);
  this->stream->Initialize();
  // Initialize's subscriber throws the error again, so it comes back out of the emitting call,
  // while the recorder keeps it as a notification.
  EXPECT_THROW(this->source.live.OnError(std::make_exception_ptr(std::logic_error("source broke"))),
               std::logic_error);
  EXPECT_EQ(recorder.ErrorMessage(), "source broke");
}

TYPED_TEST(SharedStreamBases, TheFirstSubscribersHandleEndsItsOwnSubscription) {
  Recorder<int> first(*this->stream);
  // This handle is shared with the stream's composite and covers the first subscription alone; the
  // connection is a separate entry, so the source keeps running for the second recorder.
  first.Dispose();
  Recorder<int> second(*this->stream);
  this->source.live.OnNext(6);
  EXPECT_TRUE(first.Values().empty());
  EXPECT_EQ(second.Values(), (std::vector<int>{6}));
  EXPECT_EQ(this->source.unsubscriptions, 0);  // the connection stays
}

TEST(AbstractReplayLastStream, ALateSubscriberGetsTheLastValueAtOnceThenTheLiveOnes) {
  CountingSource source;
  auto stream = std::make_shared<testkit::ReplayLastStream>(source);
  stream->Initialize();
  Recorder<int> before(*stream);
  EXPECT_TRUE(before.Values().empty());  // nothing emitted yet: nothing replayed
  for (int v : {1, 2, 3}) source.live.OnNext(v);
  // The buffer holds one value, so of 1, 2 and 3 only the 3 is replayed.
  Recorder<int> late(*stream);
  EXPECT_EQ(late.Values(), (std::vector<int>{3}));
  source.live.OnNext(4);
  EXPECT_EQ(late.Values(), (std::vector<int>{3, 4}));
}

TEST(IObservable, AsObservableLetsOperatorsApplyToAStream) {
  CountingSource source;
  auto stream = std::make_shared<testkit::HotStream>(source);
  std::shared_ptr<IObservable<int>> contract = stream;
  Recorder<int> doubled(*contract | engine::rx::Select([](int v) { return v * 2; }));
  stream.reset();  // the observable keeps the shared stream alive
  source.live.OnNext(21);
  EXPECT_EQ(doubled.Values(), (std::vector<int>{42}));
}

}  // namespace
}  // namespace Common
