#pragma once
/// Small value types of the reactive layer: Unit, Pair, and the names it uses
/// for the engine's time vocabulary (Duration, TimeKind).

#include <chrono>
#include <cstdint>
#include <iosfwd>
#include <stdexcept>

#include "engine/core/time_kind.h"

namespace engine::rx {

/// The value of a stream that only says "it happened".
struct Unit {
  friend bool operator==(Unit, Unit) { return true; }
};
std::ostream& operator<<(std::ostream& os, Unit);

/// Two neighbouring values of a stream (Pairwise).
template <class T>
struct Pair {
  T Previous;
  T Current;
  bool operator==(const Pair&) const = default;
};

/// Time spans of the time-based operators: the engine's one seconds type, so a
/// number (`Throttle(0.5, ...)`) or any std::chrono duration (`500ms`) converts.
using Duration = core::Seconds;

/// Which clock a time-based operator reads (scaled, unscaled or real time):
/// the engine's one vocabulary, engine/core/time_kind.h.
using core::TimeKind;

/// First() on a stream that completed without a value.
class EmptySequenceError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

}  // namespace engine::rx
