// What happens to waiting coroutines when their owners, the scheduler or the
// frame loop go away. Run under ASan: a resume into freed memory fails here.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/tasks/channel.h"
#include "engine/tasks/completion_source.h"
#include "engine/tasks/suppress.h"
#include "engine/tasks/test_support.h"
#include "engine/tasks/waits.h"
#include "engine/tasks/when_any.h"

namespace engine::tasks {
namespace {

using testkit::LiveCounter;
using engine::testing::TestBed;

/// The controller pattern: it owns a source, hands its token to the tasks it
/// starts, and cancels it first when disposed.
class Controller {
 public:
  Controller(std::string wait, std::vector<std::string>& log) : wait_(std::move(wait)), log_(&log) {}
  ~Controller() { Dispose(); }

  void InitializeController() { Run().Forget(); }
  void Dispose() {
    if (source_.IsDisposed()) return;
    source_.Cancel();
    source_.Dispose();
    log_->push_back("disposed");
  }
  void Write(int value) { channel_.Write(value); }

 private:
  Task<> Run() {
    const auto token = source_.Token();
    try {
      for (;;) {
        if (wait_ == "Delay") co_await Delay(10, token);
        if (wait_ == "NextFrame") co_await NextFrame(token);
        if (wait_ == "WaitUntil") co_await WaitUntil([this] { return ready_; }, token);
        if (wait_ == "Completion") co_await pending_.Wait(token);
        if (wait_ == "Channel") co_await channel_.ReadAsync(token);
        if (wait_ == "WhenAny") co_await WhenAny(Delay(10, token), pending_.Wait(token));
        ++iterations_;  // touches the controller after each wait
      }
    } catch (const OperationCanceledException&) {
      // Still alive here: Dispose cancels before anything is destroyed.
      log_->push_back(wait_ + " saw cancellation after " + std::to_string(iterations_));
    }
  }

  std::string wait_;
  std::vector<std::string>* log_;
  bool ready_ = false;
  int iterations_ = 0;
  TaskCompletionSource<int> pending_;
  Channel<int> channel_;
  CancellationTokenSource source_;
};

class ControllerDisposal : public ::testing::TestWithParam<const char*> {};

TEST_P(ControllerDisposal, PendingWaitsSeeCancellationBeforeTheControllerIsGone) {
  TestBed f;
  std::vector<std::string> log;
  auto controller = std::make_unique<Controller>(GetParam(), log);
  controller->InitializeController();
  f.RunFrames(3);
  controller.reset();
  const std::string expected = std::string(GetParam()) + " saw cancellation after " +
                               (std::string(GetParam()) == "NextFrame" ? "3" : "0");
  EXPECT_EQ(log, (std::vector<std::string>{expected, "disposed"}));
  f.Advance(30);  // nothing may resume into the freed controller
  EXPECT_EQ(f.Tasks().PendingCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, ControllerDisposal,
                         ::testing::Values("Delay", "NextFrame", "WaitUntil", "Completion", "Channel", "WhenAny"));

/// A class that relies on its source's destructor: the source is declared last,
/// so it is destroyed first, while the members the coroutine touches still live.
class LeanOwner {
 public:
  explicit LeanOwner(std::vector<std::string>& log) : log_(&log) { Run().Forget(); }

 private:
  Task<> Run() {
    try {
      co_await Delay(5, source_.Token());
    } catch (const OperationCanceledException&) {
      log_->push_back("canceled with " + name_);
    }
  }
  std::vector<std::string>* log_;
  std::string name_ = "members alive";
  CancellationTokenSource source_;  // last
};

// A wait given no token takes the scope's, and a coroutine resumes in the
// scope it awaited in, so its later waits belong there too; code run outside
// the scope stays out of it.
TEST(CancellationScope, AWaitWithoutATokenTakesTheScopeAndTheCoroutineKeepsIt) {
  TestBed f;
  CancellationTokenSource scoped;
  std::vector<std::string> journal;
  auto body = [](std::vector<std::string>& out, CancellationToken explicitToken) -> Task<> {
    co_await NextFrame(explicitToken);
    out.push_back("first");
    co_await Delay(10.0);
    out.push_back("second");
  };
  Task<> inScope, outOfScope;
  {
    const CancellationScope scope(scoped.Token());
    EXPECT_EQ(CancellationScope::Current(), scoped.Token());
    inScope = body(journal, CancellationScope::Current());
  }
  EXPECT_EQ(CancellationScope::Current(), CancellationToken::None());
  outOfScope = body(journal, CancellationToken::None());
  f.RunFrames(1);
  scoped.Cancel();
  EXPECT_EQ(inScope.Status(), TaskStatus::Canceled);
  EXPECT_FALSE(outOfScope.IsCompleted());
  f.Advance(10.0);
  EXPECT_EQ(outOfScope.Status(), TaskStatus::Succeeded);
  EXPECT_EQ(journal, (std::vector<std::string>{"first", "first", "second"}));
}

// A deferred scope makes its token only when something in it asks, once, and
// then behaves as a scope of that token.
TEST(CancellationScope, ADeferredScopeMakesItsTokenOnlyWhenAWaitAsks) {
  struct Maker {
    CancellationTokenSource source;
    CancellationToken token;
    int made = 0;
    static const CancellationToken& Make(void* self) {
      auto& maker = *static_cast<Maker*>(self);
      ++maker.made;
      maker.token = maker.source.Token();
      return maker.token;
    }
  };
  enum class Ask { Nothing, OneWait, TwoWaitsAndCurrent };
  for (const Ask ask : {Ask::Nothing, Ask::OneWait, Ask::TwoWaitsAndCurrent}) {
    SCOPED_TRACE(static_cast<int>(ask));
    TestBed f;
    Maker maker;
    std::vector<Task<>> tasks;
    {
      const CancellationScope scope(CancellationScope::Deferred{}, &Maker::Make, &maker);
      if (ask != Ask::Nothing) tasks.push_back([]() -> Task<> { co_await Delay(10.0); }());
      if (ask == Ask::TwoWaitsAndCurrent) {
        tasks.push_back([]() -> Task<> { co_await NextFrame(); }());
        EXPECT_EQ(CancellationScope::Current(), maker.source.Token());
      }
    }
    EXPECT_EQ(CancellationScope::Current(), CancellationToken::None());
    EXPECT_EQ(maker.made, ask == Ask::Nothing ? 0 : 1);
    maker.source.Cancel();
    for (const Task<>& task : tasks) EXPECT_EQ(task.Status(), TaskStatus::Canceled);
  }
}

// A wait given a token of its own inside a scope still resumes in that scope,
// whether its pass ends it or its own token cancels it.
TEST(CancellationScope, AWaitWithItsOwnTokenResumesInTheScopeItBeganIn) {
  struct Case {
    const char* name;
    bool otherToken;  // else CancellationToken::None()
    bool cancelOwn;   // end the wait by cancelling its own token
  };
  for (const Case& test : {Case{"no token, ended by its pass", false, false},
                           Case{"another token, ended by its pass", true, false},
                           Case{"another token, cancelled", true, true}}) {
    TestBed f;
    CancellationTokenSource scoped;
    CancellationTokenSource own;
    std::optional<CancellationToken> seen;
    auto body = [&](CancellationToken token) -> Task<> {
      co_await SuppressCancellationThrow(NextFrame(std::move(token)));
      seen = CancellationScope::Current();
    };
    Task<> task;
    {
      const CancellationScope scope(scoped.Token());
      task = body(test.otherToken ? own.Token() : CancellationToken::None());
    }
    if (test.cancelOwn) {
      own.Cancel();
    } else {
      f.RunFrames(1);
    }
    ASSERT_TRUE(seen.has_value()) << test.name;
    EXPECT_EQ(*seen, scoped.Token()) << test.name;
    EXPECT_EQ(task.Status(), TaskStatus::Succeeded) << test.name;
  }
}

// The other way round: a coroutine that awaited outside every scope and is
// resumed from code running inside one (a result set there, a token cancelled
// there) stays outside it, whichever kind of wait it was in.
TEST(CancellationScope, ACoroutineResumedFromInsideAnotherScopeStaysOutOfIt) {
  struct Case {
    const char* name;
    bool byCancel;  // else by a completion source's result
  };
  for (const Case& test : {Case{"completion source", false}, Case{"cancelled frame wait", true}}) {
    TestBed f;
    CancellationTokenSource outer;
    CancellationTokenSource waitSource;
    TaskCompletionSource<> gate;
    std::optional<CancellationToken> seen;
    auto body = [&]() -> Task<> {
      if (test.byCancel) {
        co_await SuppressCancellationThrow(Never(waitSource.Token()));
      } else {
        co_await gate.Wait(CancellationToken::None());
      }
      seen = CancellationScope::Current();
      co_await Delay(1.0);
    };
    Task<> task = body();
    {
      const CancellationScope scope(outer.Token());
      if (test.byCancel) {
        waitSource.Cancel();  // resumes the body right here, inside `scope`
      } else {
        gate.SetResult();
      }
    }
    ASSERT_TRUE(seen.has_value()) << test.name;
    EXPECT_EQ(*seen, CancellationToken::None()) << test.name;
    outer.Cancel();
    EXPECT_FALSE(task.IsCompleted()) << test.name << ": its delay was taken into the other scope";
    f.Advance(1.0);
    EXPECT_EQ(task.Status(), TaskStatus::Succeeded) << test.name;
  }
}

Task<> AwaitBorrowed(FrameAwaiter& wait) { co_await wait; }

// A coroutine resumed in a scope mostly waits again at once, and that wait
// borrows the token of the scope its resume opened. Whatever becomes of such a
// wait (awaited, dropped, kept past another wait, copied into a combinator,
// awaited by another coroutine), the code after it still runs in the scope and
// its later waits still belong to it, down to the cancellation's token.
TEST(CancellationScope, AWaitBegunInAResumesScopeLeavesTheScopeWhole) {
  using Seen = std::vector<CancellationToken>;
  struct Case {
    const char* name;
    std::function<Task<>(Seen&)> step;  // begun in the scope of the first wait's resume
  };
  const Case cases[] = {
      {"awaited at once",
       [](Seen& seen) -> Task<> {
         co_await NextFrame();
         seen.push_back(CancellationScope::Current());
       }},
      {"dropped before its await",
       [](Seen& seen) -> Task<> {
         { const FrameAwaiter dropped = NextFrame(); }
         seen.push_back(CancellationScope::Current());
         co_return;
       }},
      {"kept past another wait",
       [](Seen& seen) -> Task<> {
         FrameAwaiter kept = NextFrame();
         co_await Yield(CancellationToken::None());
         seen.push_back(CancellationScope::Current());
         co_await kept;
         seen.push_back(CancellationScope::Current());
       }},
      {"copied into WhenAny",
       [](Seen& seen) -> Task<> {
         co_await WhenAny(NextFrame(), Never());
         seen.push_back(CancellationScope::Current());
       }},
      {"awaited by a coroutine it starts",
       [](Seen& seen) -> Task<> {
         FrameAwaiter wait = NextFrame();
         co_await AwaitBorrowed(wait);
         seen.push_back(CancellationScope::Current());
       }},
  };
  for (const Case& test : cases) {
    TestBed f;
    CancellationTokenSource scoped;
    Seen seen;
    auto body = [&]() -> Task<> {
      co_await NextFrame();
      seen.push_back(CancellationScope::Current());
      co_await test.step(seen);
      seen.push_back(CancellationScope::Current());
      try {
        co_await Delay(100.0);
      } catch (const OperationCanceledException& canceled) {
        seen.push_back(canceled.Token());
        throw;
      }
    };
    Task<> task;
    {
      const CancellationScope scope(scoped.Token());
      task = body();
    }
    f.RunFrames(4);
    EXPECT_FALSE(task.IsCompleted()) << test.name;
    scoped.Cancel();
    EXPECT_EQ(task.Status(), TaskStatus::Canceled) << test.name;
    ASSERT_GE(seen.size(), 3u) << test.name;
    for (const CancellationToken& token : seen) EXPECT_EQ(token, scoped.Token()) << test.name;
    EXPECT_EQ(CancellationScope::Current(), CancellationToken::None()) << test.name;
  }
}

// A wait dropped unawaited while the scope that lent it the token is open
// hands the token back: once the source goes, the scope's count alone keeps
// the token's state alive for the code still running in it.
TEST(CancellationScope, AWaitDroppedInTheLendingScopeGivesTheTokenBack) {
  TestBed f;
  auto source = std::make_unique<CancellationTokenSource>();
  std::optional<bool> canceledInScope;
  auto body = [&]() -> Task<> {
    co_await NextFrame();  // resumed in a scope that lends its token to the next wait
    { const FrameAwaiter dropped = NextFrame(); }
    source.reset();  // cancels, and drops the source's count
    canceledInScope = CancellationScope::Current().IsCancellationRequested();
  };
  Task<> task;
  {
    const CancellationScope scope(source->Token());
    task = body();
  }
  f.RunFrames(2);
  EXPECT_EQ(canceledInScope, true);
  EXPECT_TRUE(task.IsCompleted());
}

TEST(Lifetime, ASourceDeclaredLastCancelsWhileTheOtherMembersLive) {
  TestBed f;
  std::vector<std::string> log;
  { LeanOwner owner(log); }
  EXPECT_EQ(log, (std::vector<std::string>{"canceled with members alive"}));
}

TEST(Lifetime, EndingTheSchedulerCancelsEveryWaitAndFreesForgottenCoroutines) {
  core::ScopedLogCapture capture;
  int live = 0;
  std::vector<std::string> ends;
  auto body = [&](std::string name, std::function<Task<>()> wait) -> Task<> {
    LiveCounter counter(live);
    bool canceled = false;
    try {
      co_await wait();
    } catch (const OperationCanceledException&) {
      canceled = true;
    }
    if (canceled) {
      ends.push_back(name);
      co_await NextFrame();  // a wait begun while the scheduler ends is cancelled at once
    }
  };
  {
    TestBed f;
    auto inner = []() -> Task<> { co_await Delay(100, TimeKind::Unscaled, {}, Timing::LateUpdate); };
    body("delay", [] { return AsTask(Delay(100)); }).Forget();
    body("end of frame", [] { return AsTask(WaitForEndOfFrame()); }).Forget();
    body("never", [] { return AsTask(Never()); }).Forget();
    body("nested", inner).Forget();
    EXPECT_EQ(live, 4);
    EXPECT_EQ(f.Tasks().PendingCount(), 4u);
  }
  EXPECT_EQ(live, 0);
  EXPECT_EQ(ends.size(), 4u);
  EXPECT_EQ(capture->Count(core::LogLevel::Exception), 0u);  // cancellations are not reported
}

TEST(Lifetime, DestroyingTheFrameLoopFirstParksWaitsUntilTheSchedulerEnds) {
  int live = 0;
  bool canceled = false;
  auto loop = std::make_unique<core::FrameLoop>(std::make_shared<core::FakeSystemClock>());
  auto scheduler = std::make_unique<Scheduler>(*loop);
  auto body = [&]() -> Task<> {
    LiveCounter counter(live);
    try {
      co_await DelayFrame(5);
    } catch (const OperationCanceledException&) {
      canceled = true;
    }
  };
  body().Forget();
  loop->Tick(0.016);
  EXPECT_FALSE(canceled);
  loop.reset();
  EXPECT_FALSE(scheduler->AcceptsWaits());
  EXPECT_EQ(live, 1);  // parked: nothing resumes it any more

  auto late = []() -> Task<> { co_await Delay(1); }();
  EXPECT_TRUE(late.IsCanceled());  // begun after the loop went: cancelled at once

  scheduler.reset();
  EXPECT_TRUE(canceled);
  EXPECT_EQ(live, 0);
}

TEST(Lifetime, AWaitingTaskThatIsDroppedRunsOnAndFreesItself) {
  TestBed f;
  int live = 0;
  bool finished = false;
  auto body = [&]() -> Task<> {
    LiveCounter counter(live);
    co_await DelayFrame(2);
    finished = true;
  };
  { auto dropped = body(); }
  EXPECT_EQ(live, 1);
  f.RunFrames(2);
  EXPECT_TRUE(finished);
  EXPECT_EQ(live, 0);
}

}  // namespace
}  // namespace engine::tasks
