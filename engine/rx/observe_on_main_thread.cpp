/*
 * Queued notifications reach the main thread through one posted drain, which takes them under the
 * lock and delivers them with the lock released.
 */
#include "engine/rx/observe_on_main_thread.h"

#include "engine/core/log.h"

namespace engine::rx::detail {

void MainThreadHop::SetUpstream(Disposable upstream) {
  std::unique_lock lock(mutex_);
  if (disposed_) {
    lock.unlock();
    upstream.Dispose();
    return;
  }
  upstream_ = std::move(upstream);
}

void MainThreadHop::Dispose() {
  Disposable upstream;
  {
    std::lock_guard lock(mutex_);
    if (disposed_) return;
    disposed_ = true;
    ClearPending();
    upstream = std::move(upstream_);
  }
  upstream.Dispose();
}

void MainThreadHop::LogHandlerException() { core::Log::Exception(std::current_exception()); }

void MainThreadHop::PostDrain() {
  core_->Post([self = shared_from_this()] { self->Drain(); });
}

void MainThreadHop::Drain() {
  {
    std::lock_guard lock(mutex_);
    // Cleared before delivery, so a handler that emits posts a fresh drain instead of leaving its
    // value stranded in the queue.
    posted_ = false;
    TakePending();
  }
  DeliverTaken();
}

}  // namespace engine::rx::detail
