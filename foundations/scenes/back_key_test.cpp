/*
 * Drives the back-key stream frame by frame with a fake keyboard and counts what its subscribers
 * receive. The tests set the keyboard first and then run frames, since a press is noticed only
 * when a frame runs.
 */
#include "foundations/scenes/back_key.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/rx/test_kit.h"
#include "engine/testing/test_bed.h"
#include "foundations/scenes/scene_test_kit.h"

namespace Common {
namespace {

using engine::rx::Unit;
using engine::rx::testing::Recorder;

class NativeBackStreamTest : public ::testing::Test {
 protected:
  // Must stay the first member: the scheduler and keyboard initialisers below use it, and members
  // are built in declaration order.
  engine::testing::TestBed loop;
  std::shared_ptr<engine::rx::MainThreadScheduler> scheduler =
      std::make_shared<engine::rx::MainThreadScheduler>(loop.Loop());
  std::shared_ptr<testkit::FakeKeyboardInput> keyboard = std::make_shared<testkit::FakeKeyboardInput>(loop.Loop());
  std::shared_ptr<NativeBackStream> stream = std::make_shared<NativeBackStream>(scheduler, keyboard);
};

TEST_F(NativeBackStreamTest, APressReachesEverySubscriberOnceInItsFrame) {
  Recorder<Unit> a(*stream, &loop.Clocks()), b(*stream);
  loop.RunFrames(1);
  keyboard->Hold(true);
  loop.RunFrames(4);  // held over several frames
  EXPECT_EQ(a.Count(), 1u);
  EXPECT_EQ(b.Count(), 1u);
  // Frame 1 runs without a press and Hold comes before frame 2, so 2 is the only frame recorded.
  EXPECT_EQ(a.Frames(), (std::vector<int64_t>{2}));
}

TEST_F(NativeBackStreamTest, DisabledPressesAreDroppedUntilEnabledAgain) {
  Recorder<Unit> recorder(*stream);
  stream->Enable(false);
  keyboard->Hold(true);
  loop.RunFrames(1);
  // Releasing the key makes the later Hold a new press; a key still held would give no value.
  keyboard->Hold(false);
  loop.RunFrames(1);
  EXPECT_EQ(recorder.Count(), 0u);
  stream->Enable(true);
  keyboard->Hold(true);
  loop.RunFrames(1);
  EXPECT_EQ(recorder.Count(), 1u);
}

TEST_F(NativeBackStreamTest, PollsOnlyWhileSubscribedAndNeverWithoutAKeyboard) {
  loop.RunFrames(3);
  EXPECT_EQ(keyboard->reads, 0);  // no subscriber: not polled at all
  {
    Recorder<Unit> recorder(*stream);
    Recorder<Unit> other(*stream);
    loop.RunFrames(2);
    EXPECT_EQ(keyboard->reads, 2);  // once per frame for all subscribers
    keyboard->connected = false;
    keyboard->Hold(true);
    loop.RunFrames(1);
    EXPECT_EQ(recorder.Count(), 0u);
  }
  // Taken after both recorders are destroyed, so any increase would come from polling without a
  // subscriber.
  const int reads = keyboard->reads;
  loop.RunFrames(3);
  EXPECT_EQ(keyboard->reads, reads);  // idle again after the last one left
}

}  // namespace
}  // namespace Common
