/*
 * Drives small controllers through Initialize and Dispose and checks the order in which their work
 * ends. The controllers with tasks write to a journal owned by the test, so the order of its lines
 * shows the order of events. The engine's test bed moves time on by frames or seconds, which
 * leaves long delays pending until Dispose cancels them. The last tests cover the static instance
 * handle and the tag text of AbstractControllerOf.
 */
#include "foundations/controllers/abstract_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/rx/subject.h"
#include "engine/tasks/task.h"
#include "engine/tasks/test_support.h"
#include "engine/tasks/waits.h"

namespace Common {
namespace {

using engine::tasks::OperationCanceledException;
using engine::tasks::Task;

/// A controller with a running task and a live subscription that write what
/// they see into a journal.
class WorkingController final : public AbstractController {
 public:
  explicit WorkingController(std::vector<std::string>& journal) : journal_(&journal) {}
  engine::rx::Subject<int> source;
  int received = 0;

 protected:
  void InitializeController() override {
    // A copy is kept because Token() throws once the source is disposed, and the callback below
    // runs after that. It is set before Wait(), which passes it to the delay.
    token_ = Token();
    task_ = Wait();
    Disposable.Add(source.Subscribe([this](int) { ++received; }));
    // Runs when the composite is disposed and records whether the token was already cancelled by
    // then.
    Disposable.Add(engine::rx::Disposable::Create([this] {
      journal_->push_back(std::string("subscription ended, token cancelled: ") +
                          (token_.IsCancellationRequested() ? "yes" : "no"));
    }));
  }

 private:
  Task<> Wait() {
    try {
      co_await engine::tasks::Delay(60.0, token_);
      journal_->push_back("task finished");
    } catch (const OperationCanceledException&) {
      journal_->push_back("task saw the cancellation");
    }
  }
  std::vector<std::string>* journal_;
  engine::tasks::CancellationToken token_;
  Task<> task_;
};

TEST(AbstractController, DisposeCancelsTheRunningTaskBeforeAnySubscriptionEnds) {
  engine::testing::TestBed world;
  // Declared before the controller, which keeps a plain pointer to it, so the journal outlives it.
  std::vector<std::string> journal;
  WorkingController controller(journal);
  controller.Initialize();
  world.RunFrames(3);
  controller.source.OnNext(1);
  // Three frames fall far short of the 60 seconds, so the task is still waiting and no
  // subscription has ended.
  EXPECT_TRUE(journal.empty());

  controller.Dispose();
  EXPECT_EQ(journal, (std::vector<std::string>{"task saw the cancellation", "subscription ended, token cancelled: yes"}));
  // The subscription is gone, so this value is not counted and received stays at the 1 from the
  // first OnNext.
  controller.source.OnNext(2);
  EXPECT_EQ(controller.received, 1);
}

/// A controller whose set-up awaits twice without a token, as much ported code does.
class UntokenedController final : public AbstractController {
 public:
  explicit UntokenedController(std::vector<std::string>& journal) : journal_(&journal) {}

 protected:
  // The journal goes in as an argument, so the coroutine frame holds its own copy of the pointer
  // and the body reads no member of the controller.
  void InitializeController() override { Run(journal_).Forget(); }

 private:
  Task<> Run(std::vector<std::string>* journal) {
    try {
      co_await engine::tasks::Delay(1.0);
      journal->push_back("first delay");
      co_await engine::tasks::Delay(60.0);  // begun after a resume, outside the set-up
      journal->push_back("second delay");
    } catch (const OperationCanceledException&) {
      journal->push_back("cancelled");
    }
  }
  std::vector<std::string>* journal_;
};

TEST(AbstractController, WaitsBegunWithoutATokenEndWithTheController) {
  engine::testing::TestBed world;
  std::vector<std::string> journal;
  UntokenedController controller(journal);
  controller.Initialize();
  // Two seconds pass the first delay of 1 second and leave the second one of 60 pending, so
  // Dispose ends that one and "second delay" is not written.
  world.Advance(2.0);
  controller.Dispose();
  EXPECT_EQ(journal, (std::vector<std::string>{"first delay", "cancelled"}));
}

/// Exposes the protected parts for the lifecycle checks below.
class PlainController final : public AbstractController {
 public:
  using AbstractController::Disposable;
  using AbstractController::Token;
  int setUps = 0;

 protected:
  void InitializeController() override { ++setUps; }
};

TEST(AbstractController, AfterDisposeTheTokenIsGoneAndAddedSubscriptionsEndAtOnce) {
  PlainController controller;
  // Taken before Dispose, this copy can still be asked for its state afterwards, while a new call
  // of Token() throws.
  const auto token = controller.Token();
  controller.Initialize();
  EXPECT_EQ(controller.setUps, 1);
  EXPECT_FALSE(token.IsCancellationRequested());
  controller.Dispose();
  EXPECT_TRUE(token.IsCancellationRequested());
  EXPECT_THROW((void)controller.Token(), engine::tasks::ObjectDisposedException);

  bool ended = false;
  // The composite is already disposed, so it disposes what it is given within Add.
  controller.Disposable.Add(engine::rx::Disposable::Create([&] { ended = true; }));
  EXPECT_TRUE(ended);
}

class PanelController final : public AbstractControllerOf<PanelController> {
 public:
  using AbstractControllerOf::Tag;
  bool failSetUp = false;

 protected:
  void InitializeController() override {
    if (failSetUp) throw std::runtime_error("set-up failed");
  }
};

TEST(AbstractControllerOf, DebugPanelInstanceFollowsTheLastInitialisedInstance) {
  EXPECT_EQ(PanelController::DebugPanelInstance(), nullptr);
  PanelController a, b;
  a.Initialize();
  EXPECT_EQ(PanelController::DebugPanelInstance(), &a);
  b.Initialize();
  EXPECT_EQ(PanelController::DebugPanelInstance(), &b);
  // The handle becomes null although b is still live, because Dispose does not compare it with the
  // instance being disposed.
  a.Dispose();  // disposing either clears it
  EXPECT_EQ(PanelController::DebugPanelInstance(), nullptr);
  b.Dispose();
  EXPECT_EQ(PanelController::DebugPanelInstance(), nullptr);

  // The handle is null at this point, and the exception leaves Initialize before the assignment,
  // so it stays null.
  PanelController failing;
  failing.failSetUp = true;
  EXPECT_THROW(failing.Initialize(), std::runtime_error);
  EXPECT_EQ(PanelController::DebugPanelInstance(), nullptr);  // a failed set-up leaves it unset
}

// PanelController sits in an unnamed namespace inside Common, so the qualifiers must be cut off.
// The tag comes from the type alone and needs no Initialize.
TEST(AbstractControllerOf, TagIsTheSimpleClassNameInBrackets) {
  EXPECT_EQ(PanelController().Tag(), "[PanelController]");
}

}  // namespace
}  // namespace Common
