/*
 * Drives ReactiveProperty through Recorder and plain handlers and compares the full list of values
 * heard, so a missing, repeated or misordered notification fails. Because subscribing delivers the
 * held value at once, the expected lists begin with the initial value unless the log is cleared
 * first. The cases cover equal, forced and silent sets, the read-only view, sets made inside a
 * handler, and disposal.
 */
#include "engine/rx/reactive_property.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/rx/test_kit.h"

namespace engine::rx {
namespace {

using testing::Recorder;

struct MenuStateLike {
  int Previous = 0;
  int Current = 0;
  // SetValue compares with this to decide whether to notify, so both fields count: {2, 2} to {2,
  // 4} is a change.
  bool operator==(const MenuStateLike&) const = default;
};

TEST(ReactiveProperty, GivesItsValueAtOnceAndNotifiesOnlyDistinctValues) {
  ReactiveProperty<MenuStateLike> property(MenuStateLike{2, 2});
  Recorder<MenuStateLike> recorder(property);
  property.SetValue({2, 2});  // equal: nothing
  property.SetValue({2, 4});
  property.SetValue({2, 4});
  property.SetValue({4, 8});
  EXPECT_EQ(recorder.Values(), (std::vector<MenuStateLike>{{2, 2}, {2, 4}, {4, 8}}));
  EXPECT_EQ(property.Value(), (MenuStateLike{4, 8}));
}

TEST(ReactiveProperty, ForcedNotificationRepeatsAndSilentSetTellsNoOne) {
  ReactiveProperty<bool> ready(false);
  Recorder<bool> recorder(ready);
  ready.SetValueAndForceNotify(false);
  ready.SetValueWithoutNotify(true);
  ready.SetValue(true);  // already held: nothing
  ready.SetValue(false);
  // The three are the value at subscription, the forced repeat, and the last set, which differs
  // from the true stored silently.
  EXPECT_EQ(recorder.Values(), (std::vector<bool>{false, false, false}));
  EXPECT_FALSE(ready.Value());
}

TEST(ReactiveProperty, AReadOnlyViewObservesButCannotSet) {
  ReactiveProperty<int> owned(1);
  const IReadOnlyReactiveProperty<int>& view = owned;
  Recorder<int> recorder(view);
  std::vector<int> direct;
  auto s = view.Subscribe([&](int v) { direct.push_back(v); });
  owned.SetValue(5);
  EXPECT_EQ(view.Value(), 5);
  EXPECT_EQ(recorder.Values(), (std::vector<int>{1, 5}));
  EXPECT_EQ(direct, (std::vector<int>{1, 5}));
}

// A handler that moves the property on while it notifies (as the menu state
// machine does) gets the new value to everyone at once; the older value is
// not delivered after it, so every subscriber ends on the held value.
TEST(ReactiveProperty, ANewValueSetDuringNotificationSupersedesTheOlderOne) {
  ReactiveProperty<int> state(0);
  std::vector<std::string> log;
  auto mover = state.Subscribe([&](int v) {
    log.push_back("mover" + std::to_string(v));
    // The nested set tells both subscribers 2 before the outer round resumes; that round then
    // finds a newer version and stops, so watcher never hears 1.
    if (v == 1) state.SetValue(2);
  });
  auto watcher = state.Subscribe([&](int v) { log.push_back("watcher" + std::to_string(v)); });
  log.clear();
  state.SetValue(1);
  EXPECT_EQ(log, (std::vector<std::string>{"mover1", "mover2", "watcher2"}));
  EXPECT_EQ(state.Value(), 2);
}

TEST(ReactiveProperty, AHandlerKeepsTheValueItWasGivenWhenItSetsTheProperty) {
  ReactiveProperty<std::string> name("a");
  std::vector<std::string> seenAfterSet;
  auto s = name.Subscribe([&](const std::string& v) {
    if (v == "b") name.SetValue("c");
    // Runs after the nested set, yet v still reads "b" since it refers to the copy taken for that
    // round; "c" is logged first because the inner call finishes first.
    seenAfterSet.push_back(v);
  });
  name.SetValue("b");
  EXPECT_EQ(seenAfterSet, (std::vector<std::string>{"a", "c", "b"}));
}

TEST(ReactiveProperty, DisposedSubscribersHearNothingAndTheDefaultIsTheTypesZero) {
  ReactiveProperty<int> count;
  Recorder<int> recorder(count);
  recorder.Dispose();
  count.SetValue(3);
  EXPECT_EQ(recorder.Values(), std::vector<int>{0});
  EXPECT_FALSE(count.HasObservers());
}

}  // namespace
}  // namespace engine::rx
