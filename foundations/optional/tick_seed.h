#pragma once
/// The seed of the foundations' pseudo-random generators: the system's
/// millisecond tick count (the monotonic clock) cut to 32 bits, read from one
/// process-wide tick source that tests can replace.

#include <cstdint>
#include <memory>

namespace engine::core {
class ISystemClock;
}

namespace Common {

/// The current millisecond tick count as a 32-bit seed (wrapping). Two seeds
/// taken in the same millisecond are equal.
int32_t TickCountSeed();

/// Routes TickCountSeed to another clock for the life of the scope (tests
/// freeze or step the tick with a FakeSystemClock). Nest in stack order.
class ScopedTickSource {
 public:
  explicit ScopedTickSource(std::shared_ptr<const engine::core::ISystemClock> clock);
  ~ScopedTickSource();
  ScopedTickSource(const ScopedTickSource&) = delete;
  ScopedTickSource& operator=(const ScopedTickSource&) = delete;

 private:
  std::shared_ptr<const engine::core::ISystemClock> clock_;
  const engine::core::ISystemClock* previous_;
};

}  // namespace Common
