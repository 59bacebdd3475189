#include "foundations/collections/wait_for.h"

#include <cmath>
#include <functional>
#include <unordered_map>

namespace Common {
namespace {

/// Exact float equality, except that every NaN is one key.
struct SameDuration {
  bool operator()(float a, float b) const noexcept { return a == b || (std::isnan(a) && std::isnan(b)); }
};
struct DurationHash {
  size_t operator()(float seconds) const noexcept {
    return std::isnan(seconds) ? 0x7fc00000u : std::hash<float>{}(seconds);  // 0 and -0 hash alike already
  }
};

/// The three members of WaitFor, made together at its first use.
struct WaitForState {
  WaitForState() { TimeInterval.reserve(100); }
  std::unordered_map<float, TimedWait, DurationHash, SameDuration> TimeInterval;
  EndOfFrameWait EndOfFrame;
  FixedStepWait FixedStep;
};

WaitForState& State() {
  static WaitForState state;
  return state;
}

}  // namespace

const TimedWait& WaitFor::Seconds(float seconds) {
  auto& cache = State().TimeInterval;
  // Element references survive rehashing, so handing one out is safe for good.
  return cache.try_emplace(seconds, seconds).first->second;
}

const EndOfFrameWait& WaitFor::EndOfFrame() { return State().EndOfFrame; }

const FixedStepWait& WaitFor::FixedStep() { return State().FixedStep; }

}  // namespace Common
