#pragma once

#include <exception>
#include <string_view>
#include <utility>

#include "engine/core/log.h"

namespace engine::scene::detail {

// Summed frame deltas land a hair short of round times, so the animator's exit times
// and the director's ends compare with this much room.
inline constexpr double kPlaybackTolerance = 1e-9;

/// Runs a callback of game code inside the frame loop: an exception is logged under
/// `tag` and the caller goes on.
template <class F>
void Guarded(std::string_view tag, F&& call) {
  try {
    std::forward<F>(call)();
  } catch (...) {
    core::Log::Exception(std::current_exception(), tag);
  }
}

}  // namespace engine::scene::detail
