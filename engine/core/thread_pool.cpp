/*
 * Runs queued jobs on a fixed set of threads and reports each job's end through a state shared
 * with its handle. Schedule queues job and state under the pool's mutex; a worker pops them in
 * order, runs the job with that mutex released, then records completion and any exception under
 * the state's own mutex and wakes the waiters.
 */
#include "engine/core/thread_pool.h"

#include <algorithm>

namespace engine::core {

bool JobHandle::IsCompleted() const {
  if (!state_) return true;
  std::lock_guard lock(state_->mutex);
  return state_->completed;
}

void JobHandle::Complete() const {
  if (!state_) return;
  std::unique_lock lock(state_->mutex);
  state_->done.wait(lock, [&] { return state_->completed; });
  if (state_->error) std::rethrow_exception(state_->error);
}

ThreadPool::ThreadPool(size_t threads) {
  threads = std::max<size_t>(1, threads);
  workers_.reserve(threads);
  for (size_t i = 0; i < threads; ++i) workers_.emplace_back([this] { WorkerMain(); });
}

ThreadPool::~ThreadPool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (auto& w : workers_) w.join();
}

size_t ThreadPool::DefaultThreadCount() {
  const unsigned hw = std::thread::hardware_concurrency();
  // Leaves one hardware thread free, within 1 to 8: 4 gives 3, 16 gives 8, and an unknown count,
  // reported as 0, gives 1.
  return std::clamp<size_t>(hw > 1 ? hw - 1 : 1, 1, 8);
}

ThreadPool& ThreadPool::Shared() {
  static ThreadPool pool;
  return pool;
}

JobHandle ThreadPool::Schedule(std::function<void()> job) {
  auto state = std::make_shared<JobHandle::State>();
  {
    std::lock_guard lock(mutex_);
    queue_.emplace_back(std::move(job), state);
  }
  wake_.notify_one();
  return JobHandle(state);
}

void ThreadPool::WorkerMain() {
  for (;;) {
    std::function<void()> job;
    std::shared_ptr<JobHandle::State> state;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
      // An empty queue here means the pool is stopping; jobs still queued at that point are run
      // first.
      if (queue_.empty()) return;
      job = std::move(queue_.front().first);
      state = std::move(queue_.front().second);
      queue_.pop_front();
    }
    std::exception_ptr error;
    try {
      job();
    } catch (...) {
      error = std::current_exception();
    }
    {
      std::lock_guard lock(state->mutex);
      state->completed = true;
      state->error = error;
    }
    state->done.notify_all();
  }
}

}  // namespace engine::core
