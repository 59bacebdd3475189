#pragma once
/// Worker threads for the few jobs the game runs off the main thread (grid
/// generation, the device list, file saves, web transfers). Results go back to
/// the main thread through FrameLoop::Post; nothing here touches game state.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine::core {

/// Completion of one scheduled job. Wait() blocks until it ran and rethrows
/// what the job threw. Shared so either side may drop it first.
class JobHandle {
 public:
  JobHandle() = default;
  bool Valid() const { return state_ != nullptr; }
  bool IsCompleted() const;
  /// Blocks until the job ran; rethrows its exception.
  void Complete() const;

 private:
  friend class ThreadPool;
  struct State {
    mutable std::mutex mutex;
    std::condition_variable done;
    bool completed = false;
    std::exception_ptr error;
  };
  explicit JobHandle(std::shared_ptr<State> state) : state_(std::move(state)) {}
  std::shared_ptr<State> state_;
};

class ThreadPool {
 public:
  explicit ThreadPool(size_t threads = DefaultThreadCount());
  /// Runs the jobs already queued, then joins the workers.
  ~ThreadPool();
  ThreadPool(const ThreadPool&) = delete;
  ThreadPool& operator=(const ThreadPool&) = delete;

  JobHandle Schedule(std::function<void()> job);
  size_t ThreadCount() const { return workers_.size(); }

  /// The process-wide pool (created on first use).
  static ThreadPool& Shared();
  static size_t DefaultThreadCount();

 private:
  void WorkerMain();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::pair<std::function<void()>, std::shared_ptr<JobHandle::State>>> queue_;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace engine::core
