/*
 * Drives the back key stream and the quit controller frame by frame with a fake keyboard, a
 * switchable advert flag and a quitter that counts. Input changes between frames, and the counters
 * are read after RunFrames, because the stream looks at the keyboard on an update and the quit is
 * delayed by a frame. The last test calls the desktop quitter directly, without frames.
 */
#include "ui/flow/installer/back_and_quit.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/rx/reactive_property.h"
#include "engine/rx/subject.h"
#include "engine/testing/test_bed.h"
#include "foundations/scenes/scene_test_kit.h"

namespace Transitions {
namespace {

class RunningAd final : public AdsPackageToTemplateWrapper::IRunningAdController {
 public:
  const engine::rx::IReadOnlyReactiveProperty<bool>& IsPlayingAd() const override { return playing; }
  engine::rx::ReactiveProperty<bool> playing{false};
};

// The order of the members matters: the keyboard and the stream are built from bed, and the
// subscription needs both the stream and the values counter it increments.
struct BackBed {
  engine::testing::TestBed bed;
  std::shared_ptr<Common::testkit::FakeKeyboardInput> keyboard =
      std::make_shared<Common::testkit::FakeKeyboardInput>(bed.Loop());
  std::shared_ptr<RunningAd> ad = std::make_shared<RunningAd>();
  WantToBackStream stream{ad, keyboard,
                          bed.SharedRx()};
  int values = 0;
  engine::rx::Disposable subscription = stream.Subscribe([this](const engine::rx::Unit&) { ++values; });
};

TEST(WantToBackStream, OnePressGivesOneValueAndAPressDuringAnAdvertIsLost) {
  BackBed b;
  b.bed.RunFrames(1);
  b.keyboard->Hold(true);
  b.bed.RunFrames(1);
  EXPECT_EQ(b.values, 1) << "on the frame of the press";
  b.bed.RunFrames(5);
  EXPECT_EQ(b.values, 1) << "held down: still one";

  // The key is released first, so that the next Hold is a new press, this time with the advert
  // already playing.
  b.keyboard->Hold(false);
  b.ad->playing.SetValue(true);
  b.bed.RunFrames(1);
  b.keyboard->Hold(true);
  b.bed.RunFrames(1);
  // The advert ends while Escape is still down. A stream that tested for a held key would emit
  // now; this one needs the frame of the press, so the count stays 1.
  b.ad->playing.SetValue(false);
  b.bed.RunFrames(3);
  EXPECT_EQ(b.values, 1) << "pressed while the advert played, and not given later";

  b.keyboard->Hold(false);
  b.bed.RunFrames(1);
  b.keyboard->connected = false;
  b.keyboard->Hold(true);
  b.bed.RunFrames(2);
  EXPECT_EQ(b.values, 1) << "no keyboard, no back key";
  b.keyboard->connected = true;
  // Released for a frame after the keyboard is back, so the following Hold is a fresh press and
  // takes the count from 1 to 2.
  b.keyboard->Hold(false);
  b.bed.RunFrames(1);
  b.keyboard->Hold(true);
  b.bed.RunFrames(1);
  EXPECT_EQ(b.values, 2);
}

class Sheet final : public IBackKeyTaker {
 public:
  bool TakeBackKey() override {
    // Counts only the calls it answers with true, so taken equals the number of presses withheld
    // from the game.
    if (up) ++taken;
    return up;
  }
  bool up = false;
  int taken = 0;
};

TEST(WantToBackStream, APressWhileASheetIsUpIsTheSheetsAndTheGameHearsNone) {
  engine::testing::TestBed bed;
  auto keyboard = std::make_shared<Common::testkit::FakeKeyboardInput>(bed.Loop());
  auto sheet = std::make_shared<Sheet>();
  WantToBackStream stream{std::make_shared<RunningAd>(), keyboard, bed.SharedRx(), sheet};
  int values = 0;
  engine::rx::Disposable subscription = stream.Subscribe([&](const engine::rx::Unit&) { ++values; });
  // One frame down and one frame up, so that each call makes a new press instead of prolonging the
  // last one.
  const auto press = [&] {
    keyboard->Hold(true);
    bed.RunFrames(1);
    keyboard->Hold(false);
    bed.RunFrames(1);
  };
  bed.RunFrames(1);
  sheet->up = true;
  press();
  EXPECT_EQ(sheet->taken, 1);
  EXPECT_EQ(values, 0);
  sheet->up = false;
  press();
  EXPECT_EQ(values, 1) << "the sheet gone, the game hears the key again";
}

// Hands its observers to a subject, through which the test sends signals by hand.
class QuitSignals final : public Common::IObservable<WantToQuitApplicationSignal> {
 public:
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<WantToQuitApplicationSignal> observer) override {
    return subject.SubscribeObserver(std::move(observer));
  }
  engine::rx::Subject<WantToQuitApplicationSignal> subject;
};

TEST(QuitApplicationController, EachSignalQuitsOneFrameLaterAndNoFailureEscapes) {
  engine::testing::TestBed bed;
  bed.Log();
  auto signals = std::make_shared<QuitSignals>();
  auto quitter = std::make_shared<RecordingApplicationQuitter>();
  QuitApplicationController controller(signals, quitter,
                                       bed.SharedRx());
  controller.Initialize();

  bed.RunFrames(1);
  signals->subject.OnNext({});
  signals->subject.OnNext({});
  EXPECT_EQ(quitter->calls, 0) << "never inside the signal's frame";
  bed.RunFrames(1);
  EXPECT_EQ(quitter->calls, 2) << "two signals in one frame: two runs in the next";
  // Further frames add no calls: a delayed signal is delivered once.
  bed.RunFrames(3);
  EXPECT_EQ(quitter->calls, 2);

  // The recording quitter counts before it rethrows, so the failing call still raises calls to 3
  // while the controller catches and logs the error.
  quitter->failWith = std::make_exception_ptr(std::runtime_error("no window"));
  signals->subject.OnNext({});
  EXPECT_NO_THROW(bed.RunFrames(1));
  EXPECT_EQ(quitter->calls, 3);
  EXPECT_TRUE(bed.Log().Contains("QuitApplicationController: exit has exception no window"));
  controller.Dispose();
}

TEST(OrderlyApplicationQuitter, RunsTheProgramsQuit) {
  int quits = 0;
  OrderlyApplicationQuitter quitter([&] { ++quits; });
  quitter.Quit();
  EXPECT_EQ(quits, 1);
}

}  // namespace
}  // namespace Transitions
