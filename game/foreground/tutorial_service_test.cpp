/*
 * Runs the service in a foreground test bed and checks what is on screen and how each tip's task
 * ends. Lifetimes are mostly completion sources that the test sets by hand, so it picks the moment
 * a tip ends, and it runs the timelines itself, as a rule once to open the box and once more to
 * close it. One table test covers the normal course of the non-generic forms. The others take the
 * special cases: tips that are replaced, cancelled, failed or still pending when their scene goes.
 */
#include "game/foreground/tutorial_service.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/scene/test_kit.h"
#include "engine/tasks/completion_source.h"
#include "engine/tasks/suppress.h"
#include "engine/tasks/waits.h"
#include "game/foreground/foreground_test_kit.h"

namespace Lettora::Scripts::Runtime::Foreground {
namespace {

using engine::core::LogLevel;
using engine::tasks::CancellationToken;
using engine::tasks::CancellationTokenSource;
using engine::tasks::Task;
using engine::tasks::TaskCompletionSource;
using engine::tasks::TaskStatus;
using testkit::ForegroundBed;

// A lifetime that ends when its source is set and, like a caller's own task, when its token is cancelled.
TaskCreator<> Until(const TaskCompletionSource<void>& source) {
  // The source is captured by reference, so it has to outlive the tip that uses it.
  return [&source](CancellationToken token) { return source.GetTask(std::move(token)); };
}

// A lifetime that looks at its token only when it ends by itself.
TaskCreator<> Ignoring(const TaskCompletionSource<void>& source) {
  return [&source](CancellationToken) { return source.GetTask(CancellationToken::None()); };
}

// Counts messages, not hits: a message that holds the text twice still adds 1, as find is asked
// only once for each.
size_t ErrorsContaining(ForegroundBed& t, const std::string& text) {
  size_t n = 0;
  for (const auto& message : t.bed.Log().Messages(LogLevel::Error)) n += message.find(text) != std::string::npos;
  return n;
}

// Which buttons a form must bring. The test checks both sets each time, so None also demands that
// neither is left on.
enum class Group { None, GotIt, Answers };
enum class Ending { Lifetime, GotIt, Confirm, Decline };

struct Form {
  const char* name;
  std::function<Task<bool>(ForegroundBed&, const TaskCompletionSource<void>&, bool highlight)> show;
  Group group;
  Ending ending;
  bool result;
};

// Lets the forms without a result share the table with the bool ones: success becomes true, while
// an exception from the awaited task still passes through.
Task<bool> True(Task<> task) {
  co_await std::move(task);
  co_return true;
}

TEST(TutorialService, EachFormShowsItsButtonsOverItsBackgroundAndEndsWithNothingShown) {
  // Six rows, each run over the grey background and over a highlight, make 12 runs.
  const Form forms[] = {
      {"lifetime", [](ForegroundBed& t, const TaskCompletionSource<void>& life, bool highlight) {
         auto& s = *t.service;
         return True(highlight ? s.ShowTutorial("Tip", s.BottomContext(), Until(life), {t.target, t.menuCamera}, true, {})
                               : s.ShowTutorial("Tip", s.BottomContext(), Until(life), {}));
       }, Group::None, Ending::Lifetime, true},
      {"got it", [](ForegroundBed& t, const TaskCompletionSource<void>&, bool highlight) {
         auto& s = *t.service;
         return True(highlight ? s.ShowTutorialWithGotItButton("Tip", s.BottomContext(), {t.target, t.menuCamera}, true, {})
                               : s.ShowTutorialWithGotItButton("Tip", s.BottomContext(), {}));
       }, Group::GotIt, Ending::GotIt, true},
      {"got it or lifetime, lifetime first", [](ForegroundBed& t, const TaskCompletionSource<void>& life, bool highlight) {
         auto& s = *t.service;
         return highlight ? s.ShowTutorialWithGotItButton("Tip", s.BottomContext(), Until(life), {t.target, t.menuCamera}, true, {})
                          : s.ShowTutorialWithGotItButton("Tip", s.BottomContext(), Until(life), {});
       }, Group::GotIt, Ending::Lifetime, true},
      {"got it or lifetime, got it first", [](ForegroundBed& t, const TaskCompletionSource<void>& life, bool highlight) {
         auto& s = *t.service;
         return highlight ? s.ShowTutorialWithGotItButton("Tip", s.BottomContext(), Until(life), {t.target, t.menuCamera}, true, {})
                          : s.ShowTutorialWithGotItButton("Tip", s.BottomContext(), Until(life), {});
       }, Group::GotIt, Ending::GotIt, false},
      {"confirm", [](ForegroundBed& t, const TaskCompletionSource<void>&, bool highlight) {
         auto& s = *t.service;
         return highlight ? s.ShowTutorialWithConfirmOrDecline("Tip", s.BottomContext(), {t.target, t.menuCamera}, true, {})
                          : s.ShowTutorialWithConfirmOrDecline("Tip", s.BottomContext(), {});
       }, Group::Answers, Ending::Confirm, true},
      {"decline", [](ForegroundBed& t, const TaskCompletionSource<void>&, bool highlight) {
         auto& s = *t.service;
         return highlight ? s.ShowTutorialWithConfirmOrDecline("Tip", s.BottomContext(), {t.target, t.menuCamera}, true, {})
                          : s.ShowTutorialWithConfirmOrDecline("Tip", s.BottomContext(), {});
       }, Group::Answers, Ending::Decline, false},
  };
  for (const Form& form : forms) {
    for (const bool highlight : {false, true}) {
      SCOPED_TRACE(std::string(form.name) + (highlight ? ", highlight" : ", grey"));
      ForegroundBed t;
      // Declared before the tip, so it is destroyed after the task whose creator refers to it.
      TaskCompletionSource<void> life;
      Task<bool> tip = form.show(t, life, highlight);
      // The box and its background come in the frame of the call.
      EXPECT_TRUE(t.BoxShown());
      EXPECT_EQ(t.box->Text->GetText(), "Tip");
      EXPECT_EQ(t.GreyShown(), !highlight);
      EXPECT_EQ(t.HighlightShown(), highlight);
      EXPECT_EQ(t.GotItShown(), form.group == Group::GotIt);
      EXPECT_EQ(t.AnswersShown(), form.group == Group::Answers);
      // The box must sit where its context says: both centres are measured on screen and may
      // differ by at most half a unit on each axis.
      const auto boxAt = engine::scene::testkit::ScreenCenterOf(*t.box->Root.Get());
      const auto zoneAt = engine::scene::testkit::ScreenCenterOf(*t.service->BottomContext().targetTransform.Get());
      EXPECT_NEAR(boxAt.x, zoneAt.x, 0.5f);
      EXPECT_NEAR(boxAt.y, zoneAt.y, 0.5f);
      t.RunTimeline();
      switch (form.ending) {
        case Ending::Lifetime: life.SetResult(); break;
        case Ending::GotIt: t.Press(*t.gotIt); break;
        case Ending::Confirm: t.Press(*t.confirm); break;
        case Ending::Decline: t.Press(*t.decline); break;
      }
      t.bed.RunFrames(1);
      EXPECT_TRUE(t.BoxShown()) << "the closing timeline plays first";
      t.RunTimeline();
      // Stops the test here if the tip has not succeeded, so Result is not read from an unfinished
      // task; the rows after it are then not run.
      ASSERT_EQ(tip.Status(), TaskStatus::Succeeded);
      EXPECT_EQ(tip.Result(), form.result);
      EXPECT_TRUE(t.NothingShown());
    }
  }
}

TEST(TutorialService, AGenericTipHandsBackItsTasksResult) {
  ForegroundBed t;
  TaskCompletionSource<int> life;
  Task<int> tip = t.service->ShowTutorial<int>(
      "Tip", t.service->TopContext(), [&life](CancellationToken token) { return life.GetTask(std::move(token)); }, {});
  t.RunTimeline();
  // The 7 has to pass from the lifetime through the box and WithBackground to the caller's task.
  life.SetResult(7);
  t.RunTimeline();
  ASSERT_EQ(tip.Status(), TaskStatus::Succeeded);
  EXPECT_EQ(tip.Result(), 7);
  EXPECT_TRUE(t.NothingShown());
}

// The lifetime is over before the box opens. The tip still opens and then closes, which is why two
// timeline runs are needed, and the result is true because the lifetime ended first.
TEST(TutorialService, GotItWithALifetimeThatHasAlreadyEndedIsTrueOnceOpened) {
  ForegroundBed t;
  Task<bool> tip = t.service->ShowTutorialWithGotItButton(
      "Tip", t.service->MiddleContext(), [](CancellationToken) { return engine::tasks::CompletedTask(); }, {});
  t.RunTimeline();
  EXPECT_TRUE(t.BoxShown()) << "opened, now closing";
  t.RunTimeline();
  ASSERT_EQ(tip.Status(), TaskStatus::Succeeded);
  EXPECT_TRUE(tip.Result());
  EXPECT_TRUE(t.NothingShown());
}

TEST(TutorialService, PressingGotItCancelsTheCallersTaskThroughItsToken) {
  ForegroundBed t;
  bool lifetimeCancelled = false;
  Task<bool> tip = t.service->ShowTutorialWithGotItButton(
      "Tip", t.service->MiddleContext(),
      [&lifetimeCancelled](CancellationToken token) -> Task<> {
        // Never ends only through its token. The cancel comes back as a bool instead of an
        // exception, so the next line still runs and records it.
        const bool cancelled = co_await engine::tasks::SuppressCancellationThrow(engine::tasks::Never(token));
        lifetimeCancelled = cancelled;
      },
      {});
  t.RunTimeline();
  t.Press(*t.gotIt);
  // Checked before the closing timeline is run: the task is told at the press, not when the box
  // has gone.
  EXPECT_TRUE(lifetimeCancelled);
  t.RunTimeline();
  ASSERT_EQ(tip.Status(), TaskStatus::Succeeded);
  EXPECT_FALSE(tip.Result());
}

TEST(TutorialService, TheFirstAnswerWins) {
  ForegroundBed t;
  Task<bool> tip = t.service->ShowTutorialWithConfirmOrDecline("Tip", t.service->MiddleContext(), {});
  t.RunTimeline();
  t.Press(*t.confirm);
  // Comes while the box is still closing after confirm; it must not turn the answer into false.
  t.Press(*t.decline);
  t.RunTimeline();
  ASSERT_EQ(tip.Status(), TaskStatus::Succeeded);
  EXPECT_TRUE(tip.Result());
}

TEST(TutorialService, ATipAskedForWhileAnotherWaitsTakesTheOtherDown) {
  ForegroundBed t;
  Task<> first = t.service->ShowTutorialWithGotItButton("First", t.service->TopContext(), {});
  t.RunTimeline();
  TaskCompletionSource<void> life;
  // The second tip uses the other kind of background, so a grey left over from the first would
  // show in the checks below.
  Task<> second = t.service->ShowTutorial("Second", t.service->BottomContext(), Until(life),
                                          {t.target, t.menuCamera}, true, {});
  // The first task is already cancelled when the second call returns, with no frame run in
  // between.
  EXPECT_EQ(first.Status(), TaskStatus::Canceled);
  EXPECT_EQ(ErrorsContaining(t, "Trying to open Tutorial message box when a message box is already opened"), 1u);
  EXPECT_EQ(ErrorsContaining(t, "button wasn't active"), 0u);
  EXPECT_TRUE(t.BoxShown());
  EXPECT_EQ(t.box->Text->GetText(), "Second");
  EXPECT_FALSE(t.GotItShown()) << "the second tip has no buttons";
  EXPECT_FALSE(t.GreyShown()) << "the first tip's background went with it";
  EXPECT_TRUE(t.HighlightShown());
  t.RunTimeline();
  life.SetResult();
  t.RunTimeline();
  EXPECT_EQ(second.Status(), TaskStatus::Succeeded);
  EXPECT_TRUE(t.NothingShown());
}

// A replaced tip whose lifetime notices the cancel only when it ends must
// clean up after itself alone, not take down the tip that replaced it.
TEST(TutorialService, AReplacedTipThatEndsLateLeavesItsSuccessorShown) {
  ForegroundBed t;
  TaskCompletionSource<void> late;
  Task<> first = t.service->ShowTutorial("First", t.service->TopContext(), Ignoring(late), {});
  t.RunTimeline();
  Task<> second = t.service->ShowTutorialWithGotItButton("Second", t.service->BottomContext(), {});
  t.RunTimeline();
  late.SetResult();
  t.bed.RunFrames(2);
  EXPECT_EQ(first.Status(), TaskStatus::Canceled);
  EXPECT_EQ(second.Status(), TaskStatus::Pending);
  EXPECT_TRUE(t.BoxShown());
  EXPECT_TRUE(t.GotItShown());
  // Both tips use the same grey object. Numbered 1 and 2, the first finds tip_ at 2 in its End and
  // leaves the object on; without that check the grey would go off under the second tip.
  EXPECT_TRUE(t.GreyShown());
  t.Press(*t.gotIt);
  t.RunTimeline();
  EXPECT_EQ(second.Status(), TaskStatus::Succeeded);
  EXPECT_TRUE(t.NothingShown());
}

TEST(TutorialService, ACancelledCallerGetsACancelledTaskAndNothingStaysShown) {
  for (const bool before : {true, false}) {
    SCOPED_TRACE(before ? "cancelled before the call" : "cancelled while open");
    ForegroundBed t;
    CancellationTokenSource caller;
    // The token is cancelled before the service sees it, so the background goes up and down again
    // within the one call.
    if (before) caller.Cancel();
    Task<bool> tip = t.service->ShowTutorialWithConfirmOrDecline("Tip", t.service->BottomContext(),
                                                                {t.target, t.menuCamera}, true, caller.Token());
    if (!before) {
      t.RunTimeline();
      caller.Cancel();
    }
    // Hidden at once, in the same frame: no closing timeline.
    EXPECT_EQ(tip.Status(), TaskStatus::Canceled);
    EXPECT_TRUE(t.NothingShown());
  }
}

// The lifetime's exception passes through the box to WithBackground, which takes the background
// down before rethrowing. No timeline or frame is run after the failure, so the clean-up has to
// happen at once.
TEST(TutorialService, ALifetimeThatFailsReachesTheCallerAndNothingStaysShown) {
  ForegroundBed t;
  TaskCompletionSource<void> life;
  Task<> tip = t.service->ShowTutorial("Tip", t.service->BottomContext(), Until(life), {});
  t.RunTimeline();
  life.SetException(std::make_exception_ptr(std::runtime_error("lost")));
  EXPECT_EQ(tip.Status(), TaskStatus::Faulted);
  EXPECT_TRUE(t.NothingShown());
}

TEST(TutorialService, AnInactiveTimelineIsLoggedAndTheBoxGoesOn) {
  ForegroundBed t;
  // With its object inactive the opening timeline cannot play, and the box must take an answer
  // without it: the press comes with no timeline run before it.
  t.box->OpeningTimeline->GetGameObject().SetActive(false);
  Task<bool> tip = t.service->ShowTutorialWithConfirmOrDecline("Tip", t.service->BottomContext(), {});
  EXPECT_EQ(ErrorsContaining(t, "Tried to Play an Inactive timeline"), 1u);
  t.Press(*t.decline);
  t.RunTimeline();
  ASSERT_EQ(tip.Status(), TaskStatus::Succeeded);
  EXPECT_FALSE(tip.Result());
}

// The container's handles do not own the scene's objects: a tip or a fade that
// ends after its scene must find them gone, not touch freed ones.
TEST(TutorialService, WhatEndsAfterTheSceneTouchesNothingOfIt) {
  ForegroundBed t;
  TaskCompletionSource<void> never;
  CancellationTokenSource caller;
  // A highlight is used so that the late ending runs Hide on a zone whose scene objects are gone.
  Task<> tip = t.service->ShowTutorial("Tip", t.service->BottomContext(), Until(never), {t.target, t.menuCamera},
                                       true, caller.Token());
  TaskCompletionSource<void> call;
  Task<> busy = t.busy->BusyWhile(call.GetTask(CancellationToken::None()));
  t.RunTimeline();
  // Loads an empty scene in place of the old one while the tip and the busy call are both pending.
  t.bed.Load([](engine::scene::SceneBuilder&) {});
  caller.Cancel();
  call.SetResult();
  t.bed.RunFrames(2);
  EXPECT_EQ(tip.Status(), TaskStatus::Canceled);
  EXPECT_EQ(busy.Status(), TaskStatus::Succeeded);
  // The reference reads as null once its object has gone, which the null checks in the service and
  // the zone controller depend on.
  EXPECT_TRUE(t.service->BottomContext().targetTransform.Get() == nullptr);
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Foreground
