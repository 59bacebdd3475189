/*
 * Drives the controller in a test scene whose time is advanced by hand, so a fade can be checked
 * on both sides of its end. A TaskCompletionSource plays the awaited call and is ended at a chosen
 * moment of the fade.
 */
#include "game/foreground/foreground_busy_controller.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/scene/test_kit.h"
#include "engine/tasks/completion_source.h"
#include "game/foreground/foreground_test_kit.h"

namespace Lettora::Scripts::Runtime::Foreground {
namespace {

using engine::core::Seconds;
using engine::tasks::Task;
using engine::tasks::TaskCompletionSource;
using engine::tasks::TaskStatus;
using testkit::ForegroundBed;

bool Shown(const ForegroundBed& t) { return t.busyGrey->ActiveSelf() && t.spinner->ActiveSelf(); }
// Stricter than not Shown: both alphas must be 0 too, as SetBusyInternal(false) leaves them, so it
// fails while a fade-out is under way.
bool Hidden(const ForegroundBed& t) {
  return !t.busyGrey->ActiveSelf() && !t.spinner->ActiveSelf() && t.busyGreyGroup->Alpha() == 0 &&
         t.spinnerGroup->Alpha() == 0;
}

TEST(ForegroundBusyController, AFadeLastsHalfASecondForTheWholeAlphaRange) {
  ForegroundBed t(0.01);
  TaskCompletionSource<void> call;
  Task<> busy = t.busy->BusyWhile(call.GetTask());
  EXPECT_TRUE(Shown(t));
  t.bed.Advance(Seconds(0.45));
  EXPECT_LT(t.busyGreyGroup->Alpha(), 1.0f);
  // 0.45 + 0.07 = 0.52 s, just past the 0.5 s of a fade from 0 to 1.
  t.bed.Advance(Seconds(0.07));
  EXPECT_EQ(t.busyGreyGroup->Alpha(), 1.0f);
  EXPECT_EQ(t.spinnerGroup->Alpha(), 1.0f);

  // From 0.4 the fade-out takes 0.2 s.
  t.busyGreyGroup->SetAlpha(0.4f);
  call.SetResult();
  EXPECT_EQ(busy.Status(), TaskStatus::Succeeded) << "the caller does not wait for the fade";
  // 0.17 s lies inside the 0.2 s fade; the next step makes it 0.22 s, just past the end.
  t.bed.Advance(Seconds(0.17));
  EXPECT_TRUE(Shown(t));
  t.bed.Advance(Seconds(0.05));
  EXPECT_TRUE(Hidden(t));
}

TEST(ForegroundBusyController, BusyWhilePassesTheOutcomeOnAndHidesInEveryCase) {
  enum class End { Result, Failure, Cancel };
  for (const End end : {End::Result, End::Failure, End::Cancel}) {
    SCOPED_TRACE(static_cast<int>(end));
    ForegroundBed t;
    TaskCompletionSource<int> call;
    Task<int> busy = t.busy->BusyWhile(call.GetTask());
    // Stops part way through the 0.5 s fade-in, so each ending also has to turn a running fade
    // round.
    t.bed.Advance(Seconds(0.2));
    switch (end) {
      case End::Result: call.SetResult(4); break;
      case End::Failure: call.SetException(std::make_exception_ptr(std::runtime_error("refused"))); break;
      case End::Cancel: call.SetCanceled(); break;
    }
    // Indexed by End, so both lists must keep the same order.
    const TaskStatus expected[] = {TaskStatus::Succeeded, TaskStatus::Faulted, TaskStatus::Canceled};
    ASSERT_EQ(busy.Status(), expected[static_cast<int>(end)]);
    if (end == End::Result) {
      EXPECT_EQ(busy.Result(), 4);
    }
    t.bed.Advance(Seconds(0.6));
    EXPECT_TRUE(Hidden(t));
  }
}

TEST(ForegroundBusyController, OverACallThatHasAlreadyEndedItEndsHidden) {
  ForegroundBed t;
  // The fade-out replaces the fade-in before a frame has passed: alpha is still 0, so the fade has
  // no length and two frames are enough.
  Task<> busy = t.busy->BusyWhile(engine::tasks::CompletedTask());
  EXPECT_EQ(busy.Status(), TaskStatus::Succeeded);
  t.bed.RunFrames(2);
  EXPECT_TRUE(Hidden(t));
}

TEST(ForegroundBusyController, OverlappingCallsAreNotCounted) {
  ForegroundBed t;
  TaskCompletionSource<void> first;
  TaskCompletionSource<void> second;
  Task<> a = t.busy->BusyWhile(first.GetTask());
  Task<> b = t.busy->BusyWhile(second.GetTask());
  t.bed.Advance(Seconds(0.6));
  // Starts the fade-out although the second call is pending; the 0.6 s that follow cover its full
  // 0.5 s.
  first.SetResult();
  t.bed.Advance(Seconds(0.6));
  EXPECT_TRUE(Hidden(t)) << "hidden while the second call still runs";
  EXPECT_EQ(b.Status(), TaskStatus::Pending);
  second.SetResult();
  t.bed.RunFrames(2);
  EXPECT_TRUE(Hidden(t));
}

TEST(ForegroundBusyController, SetBusyStopsAFadeAndShowsAtOnce) {
  ForegroundBed t;
  Task<> busy = t.busy->BusyWhile(engine::tasks::CompletedTask());
  // The fade-out left by BusyWhile must be cancelled here; otherwise its last step would switch
  // both objects off again.
  t.busy->SetBusy(true);
  EXPECT_TRUE(Shown(t));
  EXPECT_EQ(t.busyGreyGroup->Alpha(), 1.0f);
  t.bed.Advance(Seconds(1));
  EXPECT_TRUE(Shown(t));
  EXPECT_EQ(t.spinnerGroup->Alpha(), 1.0f);
  t.busy->SetBusy(false);
  EXPECT_TRUE(Hidden(t));
}

TEST(ForegroundBusyController, WhileShownTheMenuUnderneathTakesNoTouch) {
  ForegroundBed t;
  int clicks = 0;
  auto subscription = t.underneath->OnClick().Subscribe([&clicks](engine::rx::Unit) { ++clicks; });
  engine::scene::testkit::InputSimulator input(t.bed);
  t.busy->SetBusy(true);
  input.TapOn(*t.underneath);
  EXPECT_EQ(clicks, 0);
  t.busy->SetBusy(false);
  // The same tap now counts, which shows that the first one was blocked and did not simply miss
  // the button.
  input.TapOn(*t.underneath);
  EXPECT_EQ(clicks, 1);
}

TEST(ForegroundBusyController, DisposeStopsAFadeWithoutItsLastStep) {
  ForegroundBed t;
  TaskCompletionSource<void> call;
  Task<> busy = t.busy->BusyWhile(call.GetTask());
  t.bed.Advance(Seconds(0.2));
  t.busy->Dispose();
  const float alpha = t.busyGreyGroup->Alpha();
  t.bed.Advance(Seconds(1));
  EXPECT_EQ(t.busyGreyGroup->Alpha(), alpha);
  // The fade-out is skipped because the source is disposed, yet the call's outcome still reaches
  // the caller.
  call.SetResult();
  EXPECT_EQ(busy.Status(), TaskStatus::Succeeded);
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Foreground
