/*
 * Exercises the wait-all counter and the single synchronised action without a scene: the fixture
 * binds action scripts as listeners, and tests call Finish by hand to control when and in which
 * order the work ends.
 */
#include "ui/widgets/animator/animator_tools.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundations/result/argument_errors.h"

namespace Kiv::SynchronizedTasks {
namespace {

/// A wait-all with listeners bound as a scene binds them.
struct WaitAllFixture {
  std::shared_ptr<WaitAllExtentionScript> waitAll = std::make_shared<WaitAllExtentionScript>();
  std::vector<std::shared_ptr<SynchronizedActionScript>> actions;
  int finished = 0;

  // The lambda below captures `this`, so a fixture must stay where it was built and not be copied.
  explicit WaitAllFixture(int listeners) {
    waitAll->OnFinished.push_back([this] { ++finished; });
    for (int i = 0; i < listeners; ++i) {
      auto action = std::make_shared<SynchronizedActionScript>();
      actions.push_back(action);
      // Shares ownership with `actions`, so `actions[i]->Finish()` ends the very listener bound at
      // position i.
      waitAll->evt.push_back([action](std::function<void()> init, std::function<void()> fin) {
        action->Invoke(std::move(init), std::move(fin));
      });
    }
  }
};

TEST(WaitAllExtentionScript, FiresOnceAfterTheLastListenerFinishes) {
  WaitAllFixture f(2);
  f.waitAll->WaitAll();
  EXPECT_EQ(f.waitAll->Counter(), 2);
  f.actions[0]->Finish();
  EXPECT_EQ(f.finished, 0);
  f.actions[1]->Finish();
  EXPECT_EQ(f.finished, 1);
  EXPECT_EQ(f.waitAll->Counter(), 0);
  f.actions[1]->Finish();  // the kept action counts down again
  // OnFinished fires only when a decrement lands exactly on zero, so going from 0 to -1 fires
  // nothing.
  EXPECT_EQ(f.waitAll->Counter(), -1);
  EXPECT_EQ(f.finished, 1);
}

TEST(WaitAllExtentionScript, AListenerFinishingAtOnceFiresEarlyAndAgainLater) {
  WaitAllFixture f(2);
  f.waitAll->evt.insert(f.waitAll->evt.begin(), [](std::function<void()> init, std::function<void()> fin) {
    init();
    fin();  // done before the next listener is invoked: the counter is back to 0
  });
  // The inserted listener takes the counter 0 → 1 → 0 and fires once; the two others then raise it
  // to 2, and their Finish calls bring it to 0 for a second firing.
  f.waitAll->WaitAll();
  EXPECT_EQ(f.finished, 1);
  EXPECT_EQ(f.waitAll->Counter(), 2);
  f.actions[0]->Finish();
  f.actions[1]->Finish();
  EXPECT_EQ(f.finished, 2);
}

TEST(SynchronizedActionScript, FinishBeforeAnyInvokeIsANullReference) {
  SynchronizedActionScript action;
  // The kept action is still an empty function, and invoking that raises the null reference.
  EXPECT_THROW(action.Finish(), Brovik::Common::NullReferenceException);
}

TEST(WaitAllExtentionScript, WithoutListenersNeverFinishes) {
  WaitAllFixture f(0);
  // The test for zero sits inside the finalize action, so with no listener it is never made,
  // although the counter is already 0.
  f.waitAll->WaitAll();
  EXPECT_EQ(f.waitAll->Counter(), 0);
  EXPECT_EQ(f.finished, 0);
}

TEST(SynchronizedActionScript, RunsInitializeThenOnInvokeThenKeepsFinalize) {
  SynchronizedActionScript action;
  std::vector<std::string> order;
  action.OnInvoke.push_back([&] { order.push_back("OnInvoke"); });
  action.Invoke([&] { order.push_back("initialize"); }, [&] { order.push_back("finalize"); });
  action.Finish();
  EXPECT_EQ(order, (std::vector<std::string>{"initialize", "OnInvoke", "finalize"}));
}

}  // namespace
}  // namespace Kiv::SynchronizedTasks
