#include "foundations/optional/tick_seed.h"

#include <atomic>

#include "engine/core/clocks.h"
#include "engine/core/random.h"

namespace Common {
namespace {

const engine::core::ISystemClock& RealClock() {
  static const engine::core::RealSystemClock clock;
  return clock;
}

// Null: the real clock. Atomic because generators may be seeded off the main thread.
std::atomic<const engine::core::ISystemClock*> gOverride{nullptr};

}  // namespace

int32_t TickCountSeed() {
  const auto* clock = gOverride.load(std::memory_order_acquire);
  return engine::core::TickCountSeed(clock ? *clock : RealClock());
}

ScopedTickSource::ScopedTickSource(std::shared_ptr<const engine::core::ISystemClock> clock)
    : clock_(std::move(clock)), previous_(gOverride.exchange(clock_.get(), std::memory_order_acq_rel)) {}

ScopedTickSource::~ScopedTickSource() { gOverride.store(previous_, std::memory_order_release); }

}  // namespace Common
