#pragma once
/// A way back to the main thread that worker threads may hold longer than the
/// object that gave it to them: once the owner detaches it, posts are dropped
/// instead of reaching a frame loop that may be gone.

#include <functional>
#include <mutex>

#include "engine/core/frame_loop.h"

namespace engine::io {

class LoopLink {
 public:
  explicit LoopLink(core::FrameLoop& loop) : loop_(&loop) {}

  /// Queues work for the loop's next dispatch; false once detached.
  bool Post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    if (loop_ == nullptr) return false;
    loop_->Post(std::move(work));
    return true;
  }

  /// Called by the owner before it goes; later posts are dropped.
  void Detach() {
    std::lock_guard lock(mutex_);
    loop_ = nullptr;
  }

 private:
  std::mutex mutex_;
  core::FrameLoop* loop_;
};

}  // namespace engine::io
