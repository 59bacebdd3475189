#pragma once
/// Small value types of the reactive layer: Unit, Pair, Duration, TimeKind.

#include <chrono>
#include <cstdint>
#include <iosfwd>
#include <stdexcept>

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

/// Time spans of the time-based operators, in seconds; any std::chrono duration converts.
using Duration = std::chrono::duration<double>;

/// Which clock a time-based operator reads: scaled game time (stands still at
/// time scale 0) or unscaled time.
enum class TimeKind : uint8_t { Scaled, Unscaled };

/// First() on a stream that completed without a value.
class EmptySequenceError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

}  // namespace engine::rx
