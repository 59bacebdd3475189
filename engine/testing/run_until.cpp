/*
 * Steps the loop one frame at a time, testing the condition around each frame and sleeping only
 * while it stays false.
 */
#include "engine/testing/run_until.h"

#include <thread>

namespace engine::testing {

bool RunUntil(TestLoop& loop, const std::function<bool()>& done, int maxFrames, std::chrono::microseconds pause) {
  for (int frame = 0; frame < maxFrames; ++frame) {
    if (done()) return true;
    loop.RunFrames(1);
    if (!done() && pause.count() > 0) std::this_thread::sleep_for(pause);
  }
  return done();
}

}  // namespace engine::testing
