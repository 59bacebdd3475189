/*
 * Checks that MakeShared and MakeSink give normal shared ownership at each object size tried, from
 * one byte of padding to sizes past the largest room. A live-object counter and weak pointers show
 * when an object is destroyed, and a sink must be able to get a pointer to itself that shares its
 * owner's count.
 */
#include "engine/rx/detail/room.h"
#include "engine/rx/detail/sink.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>

namespace engine::rx::detail {
namespace {

template <size_t Bytes>
struct Counted {
  explicit Counted(int* alive, bool fail = false) : alive(alive) {
    // Thrown before the increment: a constructor that throws gets no destructor call, so counting
    // first would leave the total one too high.
    if (fail) throw std::runtime_error("ctor");
    ++*alive;
  }
  ~Counted() { --*alive; }
  int* alive;
  unsigned char padding[Bytes] = {};
};

template <size_t Bytes>
void SharedUntilTheLastOwnerGoes() {
  int alive = 0;
  auto first = MakeShared<Counted<Bytes>>(&alive);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(first.get()) % alignof(Counted<Bytes>), 0u);
  std::weak_ptr<Counted<Bytes>> watch = first;
  auto second = first;
  first.reset();
  EXPECT_EQ(alive, 1);
  second.reset();
  EXPECT_EQ(alive, 0);
  EXPECT_TRUE(watch.expired());
  EXPECT_THROW(MakeShared<Counted<Bytes>>(&alive, true), std::runtime_error);
  EXPECT_EQ(alive, 0);
}

TEST(MakeShared, EachSizeOfRoomAndTheFallbackOwnsItsObjectUntilTheLastOwnerGoes) {
  SharedUntilTheLastOwnerGoes<1>();    // the smallest room
  SharedUntilTheLastOwnerGoes<100>();  // a middle one
  SharedUntilTheLastOwnerGoes<240>();  // the largest
  SharedUntilTheLastOwnerGoes<300>();  // past the rooms: make_shared
}

// Observer<int> comes first among its bases, so the sink core sits past the object's start.
template <size_t Bytes>
class PaddedSink final : public Sink<int> {
 public:
  using Sink<int>::Sink;
  void OnNext(const int&) override {}
  std::shared_ptr<PaddedSink> Self() { return this->template SelfPtr<PaddedSink>(); }

 private:
  unsigned char padding_[Bytes] = {};
};

template <size_t Bytes>
void SinkReachesItsOwnOwner() {
  // No value is pushed through the sink, so it needs no downstream observer.
  auto sink = MakeSink<PaddedSink<Bytes>>(nullptr);
  std::weak_ptr<PaddedSink<Bytes>> watch = sink;
  auto self = sink->Self();
  EXPECT_EQ(self.get(), sink.get());
  sink.reset();
  EXPECT_FALSE(watch.expired()) << "the sink's own pointer shares the owner's count";
  self.reset();
  EXPECT_TRUE(watch.expired());
}

TEST(MakeSink, ASinkInARoomOrPastTheRoomsReachesItsOwnOwner) {
  SinkReachesItsOwnOwner<8>();
  SinkReachesItsOwnOwner<300>();  // past the rooms: make_shared
}

TEST(MakeSink, ASinkMadeElsewhereHasNoOwnerToReach) {
  // Plain make_shared skips the step in MakeSink that ties a sink to its owner, so Self has
  // nothing to share and throws.
  auto sink = std::make_shared<PaddedSink<8>>(nullptr);
  EXPECT_THROW(sink->Self(), std::bad_weak_ptr);
}

}  // namespace
}  // namespace engine::rx::detail
