// Operators over several streams: Merge, CombineLatest, WithLatestFrom, Zip,
// Concat, Switch, Amb, TakeUntil.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "engine/rx/amb.h"
#include "engine/rx/basic_sources.h"
#include "engine/rx/behavior_subject.h"
#include "engine/rx/combine_latest.h"
#include "engine/rx/concat.h"
#include "engine/rx/merge.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/sample.h"
#include "engine/rx/select.h"
#include "engine/rx/subject.h"
#include "engine/rx/switch.h"
#include "engine/rx/take_until.h"
#include "engine/rx/test_kit.h"
#include "engine/rx/with_latest_from.h"
#include "engine/rx/zip.h"

namespace engine::rx {
namespace {

using testing::Recorder;

// Builds the error without throwing; the tests then match its text through the recorder's
// ErrorMessage().
std::exception_ptr Failure(const char* what) { return std::make_exception_ptr(std::runtime_error(what)); }

TEST(Merge, PassesValuesAsTheyComeAndKeepsSourceOrderOnSubscription) {
  BehaviorSubject<int> a(1);
  BehaviorSubject<int> b(2);
  Subject<int> c;
  // Both behavior subjects hand over their held value while being subscribed, so 1 and 2 arrive in
  // argument order before anything is pushed.
  Recorder<int> recorder(Merge(a, b, c));
  c.OnNext(3);
  a.OnNext(4);
  EXPECT_EQ(recorder.Values(), (std::vector<int>{1, 2, 3, 4}));
}

TEST(Merge, CompletesWhenAllSourcesHaveAndTheFirstErrorEndsEverything) {
  Subject<int> a;
  Subject<int> b;
  Recorder<int> completes(Merge(a, b));
  a.OnCompleted();
  EXPECT_FALSE(completes.Completed());
  b.OnCompleted();
  EXPECT_TRUE(completes.Completed());

  Subject<int> c;
  Subject<int> d;
  Recorder<int> fails(Merge(c, d));
  c.OnError(Failure("c failed"));
  EXPECT_EQ(fails.ErrorMessage(), "c failed");
  EXPECT_FALSE(d.HasObservers());
  // With no sources there is nothing to wait for, so the result completes during subscription.
  EXPECT_TRUE(Recorder<int>(Merge(std::vector<Observable<int>>{})).Completed());
  Subject<int> e;
  ReactiveProperty<int> f(6);
  Recorder<int> fromVector(Merge(std::vector<Observable<int>>{e, f}));  // handles convert to Observable
  EXPECT_EQ(fromVector.Values(), std::vector<int>{6});
}

TEST(CombineLatest, EmitsNothingBeforeEverySourceHasAValueThenEveryChange) {
  Subject<int> a;
  Subject<std::string> b;
  Recorder<std::string> recorder(CombineLatest(a, b, [](int x, const std::string& y) { return std::to_string(x) + y; }));
  a.OnNext(1);
  // This overwrites the 1 before b has a value. Only the latest value is kept, not a queue, so the
  // first result is "2x" and 1 is never seen.
  a.OnNext(2);
  EXPECT_TRUE(recorder.Values().empty());
  b.OnNext("x");
  a.OnNext(3);
  b.OnNext("y");
  EXPECT_EQ(recorder.Values(), (std::vector<std::string>{"2x", "3x", "3y"}));
}

TEST(CombineLatest, CombinesUpToFourSourcesAsATuple) {
  ReactiveProperty<int> a(1);
  ReactiveProperty<bool> b(true);
  BehaviorSubject<char> c('c');
  Subject<double> d;
  Recorder<std::tuple<int, bool, char, double>> recorder(CombineLatest(a, b, c, d));
  // The first three sources already gave a value at subscription, so d is the only one missing and
  // its first value releases the first tuple.
  d.OnNext(0.5);
  a.SetValue(2);
  EXPECT_EQ(recorder.Values(), (std::vector<std::tuple<int, bool, char, double>>{{1, true, 'c', 0.5},
                                                                                  {2, true, 'c', 0.5}}));
}

TEST(CombineLatest, CompletesWhenAllCompleteOrAtOnceWhenOneEndsWithoutAValue) {
  Subject<int> a;
  Subject<int> b;
  Recorder<std::tuple<int, int>> both(CombineLatest(a, b));
  a.OnNext(1);
  b.OnNext(2);
  a.OnCompleted();
  // A completed source keeps contributing its last value: a has ended, yet this still gives (1, 3)
  // as the second tuple after (1, 2).
  b.OnNext(3);
  EXPECT_EQ(both.Count(), 2u);
  b.OnCompleted();
  EXPECT_TRUE(both.Completed());

  Subject<int> c;
  Subject<int> d;
  Recorder<std::tuple<int, int>> empty(CombineLatest(c, d));
  // Having ended without a value, c can never fill its slot, so no tuple is possible. The result
  // completes at once and lets go of d, which is still open.
  c.OnCompleted();
  EXPECT_TRUE(empty.Completed());
  EXPECT_FALSE(d.HasObservers());
}

TEST(CombineLatest, AThrowingSelectorEndsTheStream) {
  Subject<int> a;
  Subject<int> b;
  Recorder<int> recorder(CombineLatest(a, b, [](int, int) -> int { throw std::runtime_error("no combination"); }));
  a.OnNext(1);
  // The selector first runs here, when both slots are filled. Its exception becomes the stream's
  // error instead of escaping from this OnNext, and both sources are released.
  b.OnNext(2);
  EXPECT_EQ(recorder.ErrorMessage(), "no combination");
  EXPECT_FALSE(a.HasObservers());
  EXPECT_FALSE(b.HasObservers());
}

TEST(WithLatestFrom, PairsEachSourceValueWithTheLatestOtherValue) {
  Subject<int> source;
  ReactiveProperty<std::string> other("ready");
  Subject<std::string> late;
  Recorder<std::string> recorder(source | WithLatestFrom(other, [](int x, const std::string& o) {
                                   return o + std::to_string(x);
                                 }));
  Recorder<std::tuple<int, std::string>> dropsEarly(source | WithLatestFrom(late));
  // `other` already holds "ready", so the first recorder gets "ready1". `late` has no value yet,
  // so the second recorder loses this 1 for good: it is not held back until "z" arrives.
  source.OnNext(1);
  other.SetValue("set");
  late.OnNext("z");
  source.OnNext(2);
  EXPECT_EQ(recorder.Values(), (std::vector<std::string>{"ready1", "set2"}));
  EXPECT_EQ(dropsEarly.Values(), (std::vector<std::tuple<int, std::string>>{{2, "z"}}));
}

TEST(WithLatestFrom, EndsWithTheSourceNotWithTheOther) {
  Subject<int> source;
  Subject<int> other;
  Recorder<std::tuple<int, int>> recorder(source | WithLatestFrom(other));
  other.OnNext(1);
  // The completed side still supplies its last value, so the 5 below is paired with 1 and the
  // result stays open until the source itself ends.
  other.OnCompleted();
  source.OnNext(5);
  EXPECT_FALSE(recorder.Completed());
  source.OnCompleted();
  EXPECT_TRUE(recorder.Completed());
  EXPECT_EQ(recorder.Count(), 1u);
}

TEST(Zip, PairsTheNthValuesAndCompletesWhenAnEndedSourceHasNothingLeft) {
  Subject<int> a;
  Subject<char> b;
  Recorder<std::string> recorder(Zip(a, b, [](int x, char y) { return std::to_string(x) + y; }));
  a.OnNext(1);
  a.OnNext(2);
  a.OnNext(3);
  b.OnNext('x');
  // At this point 2 and 3 are still waiting for partners, so the end of a must not end the result
  // yet. 'y' takes 2, then 'z' takes 3, and only that empties the queue of the ended source.
  a.OnCompleted();
  EXPECT_FALSE(recorder.Completed());
  b.OnNext('y');
  EXPECT_FALSE(recorder.Completed());
  b.OnNext('z');
  EXPECT_EQ(recorder.Values(), (std::vector<std::string>{"1x", "2y", "3z"}));
  EXPECT_TRUE(recorder.Completed());
  // b never completed by itself; the result's completion has to unsubscribe it.
  EXPECT_FALSE(b.HasObservers());
}

TEST(Concat, SubscribesEachSourceOnlyWhenThePreviousCompleted) {
  Subject<int> first;
  Subject<int> second;
  // Return completes while being subscribed, so the chain passes 0 and moves straight on to
  // `first`. In the same way, 9 is emitted inside first.OnCompleted(), and `second` is subscribed
  // before that call returns.
  Recorder<int> recorder(Concat(Return(0), first, Return(9), second));
  second.OnNext(-1);  // not subscribed yet: lost
  first.OnNext(1);
  EXPECT_FALSE(second.HasObservers());
  first.OnCompleted();
  second.OnNext(2);
  second.OnCompleted();
  EXPECT_EQ(recorder.Values(), (std::vector<int>{0, 1, 9, 2}));
  EXPECT_TRUE(recorder.Completed());
}

TEST(Concat, ManySourcesThatCompleteAtOnceRunWithoutDeepRecursion) {
  std::vector<Observable<int>> sources;
  // Each of these sources completes inside its own subscription. If every completion subscribed
  // the next source from within its own call, the stack would grow with the list, so the count is
  // large enough to expose that.
  for (int i = 0; i < 10000; ++i) sources.push_back(Return(i));
  Recorder<int> recorder(Concat(std::move(sources)));
  EXPECT_EQ(recorder.Count(), 10000u);
  EXPECT_TRUE(recorder.Completed());
}

TEST(Switch, FollowsTheNewestInnerStreamAndDropsTheOlderOne) {
  Subject<int> outer;
  Subject<std::string> a;
  Subject<std::string> b;
  Recorder<std::string> recorder(outer | Select([&](int which) { return which == 0 ? a.AsObservable() : b.AsObservable(); }) |
                                 Switch());
  outer.OnNext(0);
  a.OnNext("a1");
  // Selecting b drops the subscription to a, which is why "a2" below is lost.
  outer.OnNext(1);
  a.OnNext("a2");
  b.OnNext("b1");
  EXPECT_EQ(recorder.Values(), (std::vector<std::string>{"a1", "b1"}));
  EXPECT_FALSE(a.HasObservers());
}

TEST(Switch, CompletesOnlyWhenTheOuterAndTheCurrentInnerHave) {
  Subject<Observable<int>> outer;
  Subject<int> inner;
  Recorder<int> recorder(outer | Switch());
  outer.OnNext(inner.AsObservable());
  // The outer stream ends while an inner one is still running, so the completion is held back
  // until that inner stream ends too.
  outer.OnCompleted();
  EXPECT_FALSE(recorder.Completed());
  inner.OnNext(1);
  inner.OnCompleted();
  EXPECT_TRUE(recorder.Completed());
  EXPECT_EQ(recorder.Values(), std::vector<int>{1});

  Subject<Observable<int>> failing;
  Subject<int> failingInner;
  Recorder<int> failed(failing | Switch());
  failing.OnNext(failingInner.AsObservable());
  // An inner error needs no such wait: it ends the result although the outer stream is still open.
  failingInner.OnError(Failure("inner failed"));
  EXPECT_EQ(failed.ErrorMessage(), "inner failed");
}

TEST(Amb, TheFirstSourceToSayAnythingWinsAndTheOthersAreDropped) {
  Subject<int> a;
  Subject<int> b;
  Subject<int> c;
  Recorder<int> recorder(Amb(a, b, c));
  // b speaks first and wins, so a and c are unsubscribed here. The 1 pushed into a next has no
  // listener.
  b.OnNext(2);
  a.OnNext(1);
  b.OnNext(3);
  EXPECT_EQ(recorder.Values(), (std::vector<int>{2, 3}));
  EXPECT_FALSE(a.HasObservers());
  EXPECT_FALSE(c.HasObservers());

  Subject<int> quiet;
  Subject<int> ends;
  Recorder<int> completion(Amb(quiet, ends));
  // A completion also counts as speaking first, so `ends` wins without a value and the later 1
  // from `quiet` is ignored.
  ends.OnCompleted();
  quiet.OnNext(1);
  EXPECT_TRUE(completion.Completed());
  EXPECT_TRUE(completion.Values().empty());
}

TEST(Amb, ASourceThatEmitsWhileSubscribedWinsBeforeTheNextIsSubscribed) {
  Subject<int> never;
  // Return emits inside the sink's subscribing loop, which sets the winner and stops the loop
  // before it reaches `never`.
  Recorder<int> recorder(Amb(Return(5), never));
  EXPECT_EQ(recorder.Values(), std::vector<int>{5});
  EXPECT_FALSE(never.HasObservers());
}

TEST(TakeUntil, StopsWhenTheOtherEmitsButNotWhenItOnlyCompletes) {
  Subject<int> source;
  Subject<Unit> stop;
  Recorder<int> recorder(source | TakeUntil(stop));
  source.OnNext(1);
  stop.OnNext();
  source.OnNext(2);
  EXPECT_EQ(recorder.Values(), std::vector<int>{1});
  EXPECT_TRUE(recorder.Completed());
  EXPECT_FALSE(source.HasObservers());

  Subject<int> goesOn;
  Subject<Unit> quiet;
  Recorder<int> continues(goesOn | TakeUntil(quiet));
  // A completion of the other stream is not a stop signal; only a value from it is, so the source
  // keeps flowing.
  quiet.OnCompleted();
  goesOn.OnNext(3);
  EXPECT_EQ(continues.Values(), std::vector<int>{3});
  EXPECT_FALSE(continues.Completed());
}

TEST(TakeUntil, AnOtherThatAlreadyHoldsAValueEndsTheStreamBeforeItStarts) {
  Subject<int> source;
  BehaviorSubject<int> stopped(0);
  // The held value arrives during subscription and stops the stream. Its being 0 does not matter,
  // since any value counts as the signal.
  Recorder<int> recorder(source | TakeUntil(stopped));
  EXPECT_TRUE(recorder.Completed());
  EXPECT_FALSE(source.HasObservers());
}

// One row of the shared table: `op` joins two int subjects into an int stream, so operators with
// different signatures can run through the same checks. Those that would give tuples get a summing
// selector for that reason.
struct ManyCase {
  const char* name;
  std::function<Observable<int>(Subject<int>&, Subject<int>&)> op;
};

const std::vector<ManyCase>& ManyCases() {
  static const std::vector<ManyCase> cases = {
      {"Merge", [](auto& a, auto& b) { return Merge(a, b); }},
      {"CombineLatest", [](auto& a, auto& b) { return CombineLatest(a, b, [](int x, int y) { return x + y; }); }},
      {"Zip", [](auto& a, auto& b) { return Zip(a, b, [](int x, int y) { return x + y; }); }},
      {"WithLatestFrom", [](auto& a, auto& b) { return a | WithLatestFrom(b, [](int x, int y) { return x + y; }); }},
      {"Amb", [](auto& a, auto& b) { return Amb(a, b); }},
      {"TakeUntil", [](auto& a, auto& b) { return a | TakeUntil(b); }},
      {"Sample", [](auto& a, auto& b) { return a | Sample(b); }},
      {"Concat", [](auto& a, auto& b) { return Concat(a, b); }},
      {"Switch", [](auto& a, auto& b) {
         // The selector runs when a emits, not when the pipeline is built, and it holds b by
         // reference. The subject must therefore outlive the subscription, which the tests ensure
         // by declaring b before the recorder.
         return a | Select([&b](int) { return b.AsObservable(); }) | Switch();
       }},
  };
  return cases;
}

TEST(ManyInputOperators, AnErrorFromTheFirstSourceEndsTheStreamAndReleasesBoth) {
  for (const auto& c : ManyCases()) {
    SCOPED_TRACE(c.name);
    // The subjects are made anew for each operator, because the error below ends a for good.
    Subject<int> a;
    Subject<int> b;
    Recorder<int> recorder(c.op(a, b));
    // No value precedes the error, so Concat and Switch have not subscribed to b at all; for the
    // operators that listen to both, the check on b shows a real release.
    a.OnError(Failure("a failed"));
    EXPECT_EQ(recorder.ErrorMessage(), "a failed");
    EXPECT_FALSE(a.HasObservers());
    EXPECT_FALSE(b.HasObservers());
  }
}

TEST(ManyInputOperators, DisposingReleasesEverySource) {
  for (const auto& c : ManyCases()) {
    SCOPED_TRACE(c.name);
    Subject<int> a;
    Subject<int> b;
    Recorder<int> recorder(c.op(a, b));
    a.OnNext(1);  // Switch subscribes to b now
    // Disposal is explicit because the recorder is still in scope at the checks, so its destructor
    // cannot have released the sources yet.
    recorder.Dispose();
    EXPECT_FALSE(a.HasObservers());
    EXPECT_FALSE(b.HasObservers());
  }
}

}  // namespace
}  // namespace engine::rx
