#pragma once
/// Test kit of engine/tasks: a virtual-time loop with its scheduler, a probe
/// that tells in which phase code runs, and a counter of live coroutine frames.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/frame_loop.h"
#include "engine/tasks/scheduler.h"
#include "engine/testing/test_loop.h"

namespace engine::tasks::testkit {

/// Where a piece of code ran: the frame count and the phase.
struct Moment {
  int64_t frame = -1;
  std::string phase;
  friend bool operator==(const Moment&, const Moment&) = default;
};

/// A loop whose phases are labelled (probes run before the scheduler's pass in
/// each phase), and the scheduler, current for the life of the object. The
/// scheduler is the last member: it ends first, while the loop still lives.
class LoopWithScheduler {
 public:
  explicit LoopWithScheduler(double frameSeconds = 1.0 / 60.0)
      : loop(frameSeconds),
        probes_{Probe(core::Phase::Input, "dispatch"), Probe(core::Phase::Update, "update"),
                Probe(core::Phase::LateUpdate, "late"), Probe(core::Phase::EndOfFrame, "end"),
                Probe(core::Phase::Draw, "draw")},
        scheduler(loop.Loop()) {}

  /// The present moment: "outside" between Ticks; "dispatch" from the end of
  /// Input to Update (the probe is the first Input callback, the tests add none).
  Moment Now() { return {loop.Clocks().FrameCount(), loop.Loop().InFrame() ? phase_ : "outside"}; }

  engine::testing::TestLoop loop;

 private:
  core::FrameCallbackHandle Probe(core::Phase phase, const char* name) {
    return loop.Loop().Add(phase, [this, name] { phase_ = name; });
  }
  std::string phase_ = "dispatch";
  core::FrameCallbackHandle probes_[5];

 public:
  Scheduler scheduler;
};

/// Counts live instances; put one in a coroutine to see its frame freed.
struct LiveCounter {
  explicit LiveCounter(int& count) : count_(&count) { ++*count_; }
  LiveCounter(const LiveCounter&) = delete;
  ~LiveCounter() { --*count_; }
  int* count_;
};

}  // namespace engine::tasks::testkit
