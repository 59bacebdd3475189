#pragma once
/// Runs a TestLoop until something asynchronous has happened on the main
/// thread (a file read on the thread pool, a web answer from a local server),
/// with a frame limit so a test that waits for nothing fails instead of hanging.

#include <chrono>
#include <functional>

#include "engine/testing/test_loop.h"

namespace engine::testing {

/// Runs frames of the loop's length until `done()` holds, checking before
/// each frame; true when it held within `maxFrames` frames. Between frames the
/// thread yields for `pause` of real time so worker threads can finish real
/// I/O; virtual time still moves exactly one frame per iteration.
bool RunUntil(TestLoop& loop, const std::function<bool()>& done, int maxFrames = 2000,
              std::chrono::microseconds pause = std::chrono::microseconds(500));

}  // namespace engine::testing
