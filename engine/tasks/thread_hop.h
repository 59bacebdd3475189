#pragma once
/// Hops between the main thread and the worker pool, for the few jobs the
/// game runs off the main thread (file saves of the analytics batches).
///
///     Scheduler& main = Scheduler::Current();   // taken on the main thread
///     co_await SwitchToThreadPool();             // now on a worker
///     WriteTheFile();
///     co_await SwitchToMainThread(main);         // back, at the next Update pass
///
/// | frame | what happens                                                     |
/// |-------|------------------------------------------------------------------|
/// | N     | SwitchToThreadPool(): the coroutine goes on on a worker thread    |
/// | N..M  | the worker runs the body; SwitchToMainThread(main) queues it      |
/// | M+1   | Update pass: the coroutine goes on on the main thread             |
///
/// Nothing else of this library may be used on the worker (waits need the
/// main thread). Warning: hop back before the coroutine ends, or its awaiter
/// resumes on the worker; and keep the scheduler alive while a coroutine is
/// on a worker. A hop back that arrives while the scheduler is ending is
/// resumed at once, as cancelled, on the worker.

#include <coroutine>
#include <thread>

#include "engine/core/thread_pool.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/scheduler.h"

namespace engine::tasks {

class [[nodiscard]] ThreadPoolHop {
 public:
  explicit ThreadPoolHop(core::ThreadPool& pool) : pool_(&pool) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> awaiting) {
    // A wait the coroutine began in its resume's scope may hold that scope's
    // token; the scope closes here while the worker runs on: part them first.
    detail::ScopeLoan::EndAll();
    pool_->Schedule([awaiting] { awaiting.resume(); });
  }
  void await_resume() const noexcept {}

 private:
  core::ThreadPool* pool_;
};

class [[nodiscard]] MainThreadHop {
 public:
  explicit MainThreadHop(Scheduler& scheduler) : scheduler_(&scheduler) {}
  bool await_ready() const noexcept { return std::this_thread::get_id() == scheduler_->ThreadId(); }
  void await_suspend(std::coroutine_handle<> awaiting) noexcept {
    node_.handle = awaiting;
    scheduler_->PostFromAnyThread(node_);
  }
  void await_resume() const {
    if (node_.canceled) throw OperationCanceledException();
  }

 private:
  Scheduler* scheduler_;
  detail::HopNode node_;
};

/// Goes on on a worker of `pool`.
inline ThreadPoolHop SwitchToThreadPool(core::ThreadPool& pool = core::ThreadPool::Shared()) {
  return ThreadPoolHop(pool);
}
/// Goes on on `scheduler`'s thread at its next Update pass (at once when already there).
inline MainThreadHop SwitchToMainThread(Scheduler& scheduler) { return MainThreadHop(scheduler); }

}  // namespace engine::tasks
