#pragma once
/// Test kit of engine/tasks (on engine/testing's TestBed): where code runs
/// (frame and phase), and a counter of live coroutine frames.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/frame_loop.h"
#include "engine/tasks/scheduler.h"
#include "engine/testing/test_bed.h"

namespace engine::tasks::testkit {

/// Where a piece of code ran: the frame count and the phase.
struct Moment {
  int64_t frame = -1;
  std::string phase;
  friend bool operator==(const Moment&, const Moment&) = default;
};

/// The present moment of the bed's loop: "outside" between Ticks;
/// "dispatch" from the start of Input to Update; then "update", "late",
/// "end" and "draw".
inline Moment Now(engine::testing::TestBed& bed) {
  const char* phase = "outside";
  switch (bed.Loop().CurrentStep()) {
    case core::FrameStep::Outside: phase = "outside"; break;
    case core::FrameStep::Input:
    case core::FrameStep::Dispatch: phase = "dispatch"; break;
    case core::FrameStep::Update: phase = "update"; break;
    case core::FrameStep::LateUpdate: phase = "late"; break;
    case core::FrameStep::EndOfFrame: phase = "end"; break;
    case core::FrameStep::Draw: phase = "draw"; break;
  }
  return {bed.Clocks().FrameCount(), phase};
}

/// Counts live instances; put one in a coroutine to see its frame freed.
struct LiveCounter {
  explicit LiveCounter(int& count) : count_(&count) { ++*count_; }
  LiveCounter(const LiveCounter&) = delete;
  ~LiveCounter() { --*count_; }
  int* count_;
};

}  // namespace engine::tasks::testkit
