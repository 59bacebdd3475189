/*
 * Pins down how sources, tokens and registrations behave: order and number of callback runs,
 * linking, disposal and lifetime. Callbacks run inside Cancel(), inside Register() on a cancelled
 * token or inside a source's destructor, so the tests can check plain locals straight after
 * acting, with no scheduler or frames. Tokens keep the shared state readable after their source
 * has gone, which several tests depend on.
 */
#include "engine/tasks/cancellation.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace engine::tasks {
namespace {

TEST(CancellationToken, DefaultTokenCanNeverBeCancelled) {
  CancellationToken token;
  EXPECT_FALSE(token.CanBeCanceled());
  EXPECT_FALSE(token.IsCancellationRequested());
  EXPECT_NO_THROW(token.ThrowIfCancellationRequested());
  bool ran = false;
  // With no state behind the token, Register drops the callback and returns an empty registration.
  auto registration = token.Register([&] { ran = true; });
  EXPECT_FALSE(registration.Active());
  EXPECT_EQ(token, CancellationToken::None());
  EXPECT_FALSE(ran);
}

TEST(CancellationTokenSource, CancelRunsEachCallbackOnceInRegistrationOrder) {
  CancellationTokenSource source;
  auto token = source.Token();
  std::vector<int> calls;
  auto a = token.Register([&] { calls.push_back(1); });
  auto b = token.Register([&] { calls.push_back(2); });
  auto c = token.Register([&] { calls.push_back(3); });
  EXPECT_TRUE(b.Dispose());  // never runs
  source.Cancel();
  // The second call stops at the flag already set, and b's node left the list when it was
  // disposed, so the calls are 1, 3.
  source.Cancel();
  EXPECT_EQ(calls, (std::vector<int>{1, 3}));
  EXPECT_TRUE(token.IsCancellationRequested());
  EXPECT_THROW(token.ThrowIfCancellationRequested(), OperationCanceledException);
  EXPECT_FALSE(a.Active());
  EXPECT_FALSE(a.Dispose());  // it already ran
}

TEST(CancellationTokenSource, RegisteringOnACancelledTokenRunsAtOnce) {
  CancellationTokenSource source;
  source.Cancel();
  bool ran = false;
  // Token() still works after Cancel(); it is Dispose() that makes it throw.
  auto registration = source.Token().Register([&] { ran = true; });
  EXPECT_TRUE(ran);
  EXPECT_FALSE(registration.Active());
}

TEST(CancellationTokenSource, CallbacksMayUnregisterThemselvesAndOthersWhileCancelling) {
  CancellationTokenSource source;
  auto token = source.Token();
  std::vector<std::string> calls;
  // Declared ahead of the lambda so that it can name both and end them early. Cancel() unlinks
  // self first, its callback takes later off the list, and the next head is last.
  std::optional<CancellationRegistration> self, later;
  self = token.Register([&] {
    calls.push_back("self");
    self.reset();   // destroys the registration (and its node) while it runs
    later.reset();  // a later callback that has not run yet
  });
  later = token.Register([&] { calls.push_back("later"); });
  auto last = token.Register([&] { calls.push_back("last"); });
  source.Cancel();
  EXPECT_EQ(calls, (std::vector<std::string>{"self", "last"}));
}

TEST(CancellationTokenSource, AThrowingCallbackIsLoggedAndTheOthersStillRun) {
  core::ScopedLogCapture capture;
  CancellationTokenSource source;
  bool second = false;
  auto a = source.Token().Register([] { throw std::runtime_error("callback broke"); });
  auto b = source.Token().Register([&] { second = true; });
  // The throw is caught around the single callback, so the loop in Cancel() goes on to the second.
  EXPECT_NO_THROW(source.Cancel());
  EXPECT_TRUE(second);
  EXPECT_EQ(capture->Count(core::LogLevel::Exception), 1u);
  EXPECT_TRUE(capture->Contains("callback broke"));
}

TEST(CancellationTokenSource, LinkedSourceFollowsAnyParentButNotTheOtherWay) {
  CancellationTokenSource a, b;
  auto linked = CancellationTokenSource::CreateLinkedTokenSource({a.Token(), b.Token()});
  auto child = linked.Token();
  linked.Cancel();
  EXPECT_TRUE(child.IsCancellationRequested());
  EXPECT_FALSE(a.IsCancellationRequested());

  // Cancelling the first linked source left a and b untouched, so both serve again; this time b
  // alone cancels the child.
  auto second = CancellationTokenSource::CreateLinkedTokenSource({a.Token(), b.Token()});
  bool notified = false;
  auto registration = second.Token().Register([&] { notified = true; });
  b.Cancel();
  EXPECT_TRUE(second.IsCancellationRequested());
  EXPECT_TRUE(notified);

  // b is already cancelled, so the new source is cancelled during creation and no link is made.
  auto born = CancellationTokenSource::CreateLinkedTokenSource(b.Token());
  EXPECT_TRUE(born.IsCancellationRequested());
  // A default token has no state to link to, so this source stands alone.
  auto fromNone = CancellationTokenSource::CreateLinkedTokenSource(CancellationToken{});
  EXPECT_FALSE(fromNone.IsCancellationRequested());
}

TEST(CancellationTokenSource, DisposingALinkedSourceUnlinksIt) {
  CancellationTokenSource parent;
  auto linked = CancellationTokenSource::CreateLinkedTokenSource(parent.Token());
  auto token = linked.Token();
  // Takes the link out of the parent's list, so the parent's Cancel() no longer reaches this
  // state.
  linked.Dispose();
  parent.Cancel();
  EXPECT_FALSE(token.IsCancellationRequested());
}

TEST(CancellationTokenSource, UseAfterDisposeThrowsButReadingTheFlagDoesNot) {
  CancellationTokenSource source;
  source.Dispose();
  source.Dispose();
  EXPECT_TRUE(source.IsDisposed());
  EXPECT_THROW(source.Token(), ObjectDisposedException);
  EXPECT_THROW(source.Cancel(), ObjectDisposedException);
  EXPECT_FALSE(source.IsCancellationRequested());
}

TEST(CancellationTokenSource, DestroyingALiveSourceCancelsItsToken) {
  CancellationToken live, disposed;
  {
    CancellationTokenSource a, b;
    live = a.Token();
    disposed = b.Token();
    b.Dispose();
  }
  EXPECT_TRUE(live.IsCancellationRequested());
  EXPECT_FALSE(disposed.IsCancellationRequested());  // disposed first: can no longer be cancelled
}

TEST(CancellationTokenSource, AssigningOverALiveSourceCancelsTheOldOne) {
  CancellationTokenSource source;
  auto old = source.Token();
  // The old state moves into a local source whose destructor cancels it, while the token still
  // refers to that state.
  source = CancellationTokenSource();
  EXPECT_TRUE(old.IsCancellationRequested());
  EXPECT_FALSE(source.IsCancellationRequested());
}

TEST(CancellationTokenSource, ACallbackMayDestroyTheSourceThatIsCancelling) {
  auto source = std::make_unique<CancellationTokenSource>();
  auto token = source->Token();
  bool after = false;
  // The destructor's own Cancel() returns at the flag already set, and its Dispose() does not
  // empty the callback list, so the outer loop still reaches second.
  auto first = token.Register([&] { source.reset(); });
  auto second = token.Register([&] { after = true; });
  source->Cancel();
  EXPECT_EQ(source, nullptr);
  EXPECT_TRUE(after);
  EXPECT_TRUE(token.IsCancellationRequested());
}

}  // namespace
}  // namespace engine::tasks
