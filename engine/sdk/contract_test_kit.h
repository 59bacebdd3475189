#pragma once
/// Test kit for the SDK contract suites: each suite is parameterised over the
/// implementations of one interface (today the recording stand-in; a device
/// build adds its own), and every implementation must pass it. Helpers check
/// the one rule every asynchronous SDK call shares: the answer comes once, on
/// the main thread, at a dispatch after the call returned, and never after
/// the SDK object is gone.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "engine/core/frame_loop.h"
#include "engine/testing/test_bed.h"

namespace engine::sdk::testing {

template <class Interface>
struct Implementation {
  std::string name;
  std::function<std::unique_ptr<Interface>(core::FrameLoop&)> make;
};

/// Prints a case's parameter as its implementation's name.
template <class Interface>
void PrintTo(const Implementation<Interface>& implementation, std::ostream* os) {
  *os << implementation.name;
}

/// Names the parameterised cases after the implementation.
struct ImplementationName {
  template <class Interface>
  std::string operator()(const ::testing::TestParamInfo<Implementation<Interface>>& info) const {
    return info.param.name;
  }
};

/// A suite over one interface: a fresh test bed and a fresh implementation per case.
template <class Interface>
class ContractTest : public ::testing::TestWithParam<Implementation<Interface>> {
 protected:
  ContractTest() : sdk(this->GetParam().make(bed.Loop())) {}
  engine::testing::TestBed bed;
  std::unique_ptr<Interface> sdk;
};

/// Calls `start` with the callback the implementation must run once; checks
/// it did not run inside the call, ran exactly once within `frames` frames,
/// on the main thread, in the dispatch step.
inline void ExpectOneLaterAnswer(engine::testing::TestBed& bed,
                                 const std::function<void(std::function<void()> answered)>& start, int frames = 5) {
  // Shared, so a faulty second answer after this returns is counted, not a dangling write.
  struct State {
    int answers = 0;
    bool returned = false;
  };
  auto state = std::make_shared<State>();
  core::FrameLoop* frameLoop = &bed.Loop();
  start([state, frameLoop] {
    ++state->answers;
    EXPECT_TRUE(state->returned) << "answered inside the call";
    EXPECT_TRUE(frameLoop->IsMainThread());
    EXPECT_EQ(frameLoop->CurrentStep(), core::FrameStep::Dispatch);
    EXPECT_EQ(state->answers, 1) << "answered more than once";
  });
  state->returned = true;
  EXPECT_EQ(state->answers, 0);
  bed.RunFrames(frames);
  EXPECT_EQ(state->answers, 1);
}

/// Calls `start`, destroys the SDK before the next frame, and checks the
/// callback never runs (it would run into objects the caller has freed).
template <class Interface>
void ExpectNoAnswerAfterDestruction(engine::testing::TestBed& bed, std::unique_ptr<Interface>& sdk,
                                    const std::function<void(Interface&, std::function<void()> answered)>& start) {
  bool answered = false;
  start(*sdk, [&answered] { answered = true; });
  sdk.reset();
  bed.RunFrames(5);
  EXPECT_FALSE(answered);
}

}  // namespace engine::sdk::testing
