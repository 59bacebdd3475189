/*
 * Queues each answer on the frame loop behind a check that the object that posted it still exists.
 */
#include "engine/sdk/main_thread_answers.h"

#include <utility>

#include "engine/core/frame_loop.h"

namespace engine::sdk {

void MainThreadAnswers::Post(std::function<void()> answer) {
  loop_->Post([alive = std::weak_ptr<bool>(alive_), answer = std::move(answer)] {
    const auto flag = alive.lock();
    if (flag && *flag) answer();
  });
}

}  // namespace engine::sdk
