/*
 * Checks when ending actions run for handles and for the three holders. Each action bumps a
 * counter or appends to a list, so the assertions see both how often and in what order
 * subscriptions end. Actions capture these locals by reference, so the locals are declared before
 * the handles and outlive them.
 */
#include "engine/rx/disposable.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace engine::rx {
namespace {

TEST(Disposable, RunsItsActionOnceWhenDisposedOrDestroyed) {
  int runs = 0;
  {
    Disposable d = Disposable::Create([&] { ++runs; });
    d.Dispose();
    // The first call emptied the handle, so neither this call nor the destructor at the end of the
    // block runs the action again.
    d.Dispose();
    EXPECT_TRUE(d.IsEmpty());
  }
  EXPECT_EQ(runs, 1);
  {
    Disposable d = Disposable::Create([&] { ++runs; });
    Disposable moved = std::move(d);
    EXPECT_EQ(runs, 1);  // moving hands over, it does not end
  }
  // One run comes from the first block and one from the destruction of `moved`; the moved-from `d`
  // is empty and adds none.
  EXPECT_EQ(runs, 2);
}

TEST(Disposable, AssigningOverAHandleEndsTheOldSubscription) {
  std::vector<std::string> ended;
  Disposable d = Disposable::Create([&] { ended.push_back("a"); });
  d = Disposable::Create([&] { ended.push_back("b"); });
  // Only "a" has ended: the temporary that carried "b" was emptied by the move, so its destruction
  // ends nothing.
  EXPECT_EQ(ended, std::vector<std::string>{"a"});
  d = Disposable::Empty();
  EXPECT_EQ(ended, (std::vector<std::string>{"a", "b"}));
}

TEST(Disposable, AnExceptionFromAnEndingActionInADestructorIsLogged) {
  // Must exist before the handle is destroyed, because the log entry is written during that
  // destruction.
  core::ScopedLogCapture capture;
  { Disposable d = Disposable::Create([] { throw std::runtime_error("cleanup failed"); }); }
  EXPECT_EQ(capture->Count(core::LogLevel::Exception), 1u);
  EXPECT_TRUE(capture->Contains("cleanup failed"));
}

TEST(CompositeDisposable, EndsEverythingInOrderAndEndsLaterAdditionsAtOnce) {
  std::vector<int> ended;
  CompositeDisposable composite;
  // `i` is captured by value because the actions run after the loop, when `i` no longer exists.
  for (int i = 0; i < 3; ++i) Disposable::Create([&, i] { ended.push_back(i); }).AddTo(composite);
  EXPECT_EQ(composite.Count(), 3u);
  composite.Dispose();
  EXPECT_EQ(ended, (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(composite.IsDisposed());
  composite.Add(Disposable::Create([&] { ended.push_back(9); }));
  EXPECT_EQ(ended, (std::vector<int>{0, 1, 2, 9}));
  // The late addition was ended without being stored, so the count stays at zero.
  EXPECT_EQ(composite.Count(), 0u);
}

TEST(CompositeDisposable, ClearEndsTheItemsButStaysUsable) {
  int ended = 0;
  CompositeDisposable composite;
  composite.Add(Disposable::Create([&] { ++ended; }));
  composite.Clear();
  composite.Add(Disposable::Create([&] { ++ended; }));
  // The second item is still held here; it ends when the composite is destroyed, after the
  // assertions.
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(composite.IsDisposed());
}

TEST(CompositeDisposable, AnItemThatAddsWhileBeingEndedIsEndedToo) {
  int ended = 0;
  CompositeDisposable composite;
  // Dispose marks the composite before running this action, so the nested Add ends its item at
  // once. Under Clear alone the new item would stay held.
  composite.Add(Disposable::Create([&] { composite.Add(Disposable::Create([&] { ++ended; })); }));
  composite.Dispose();
  EXPECT_EQ(ended, 1);
}

TEST(CompositeDisposable, DestructionEndsEverything) {
  int ended = 0;
  {
    CompositeDisposable composite;
    composite.Add(Disposable::Create([&] { ++ended; }));
  }
  EXPECT_EQ(ended, 1);
}

TEST(SerialDisposable, SettingEndsThePreviousAndAfterDisposeEndsTheNewAtOnce) {
  std::vector<std::string> ended;
  SerialDisposable serial;
  serial.Set(Disposable::Create([&] { ended.push_back("first"); }));
  serial.Set(Disposable::Create([&] { ended.push_back("second"); }));
  EXPECT_EQ(ended, std::vector<std::string>{"first"});
  serial.Dispose();
  EXPECT_EQ(ended, (std::vector<std::string>{"first", "second"}));
  serial.Set(Disposable::Create([&] { ended.push_back("late"); }));
  EXPECT_EQ(ended.back(), "late");
  // "late" was ended directly and never became the current subscription.
  EXPECT_FALSE(serial.HasCurrent());
}

TEST(SingleAssignmentDisposable, RefusesASecondSetAndEndsALateOneAtOnce) {
  int ended = 0;
  SingleAssignmentDisposable single;
  single.Set(Disposable::Create([&] { ++ended; }));
  // The refused handle has an empty action, so its ending leaves the counter alone and the first
  // subscription stays held until Dispose.
  EXPECT_THROW(single.Set(Disposable::Create([] {})), std::logic_error);
  single.Dispose();
  EXPECT_EQ(ended, 1);

  SingleAssignmentDisposable early;
  early.Dispose();
  early.Set(Disposable::Create([&] { ++ended; }));
  // The counter goes from 1 to 2 inside Set, while `early` is still alive.
  EXPECT_EQ(ended, 2);
}

}  // namespace
}  // namespace engine::rx
