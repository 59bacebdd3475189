#pragma once
/// ObserveOn(pool): every notification is delivered on a worker of `pool`, in
/// order (one worker at a time per subscription). Use it to move heavy work
/// off the main thread; bring results back with ObserveOnMainThread.
///
///   main thread:  --1--2--|
///   worker:        --1--2--|
///
/// An exception escaping a handler on the worker is logged; the remaining
/// notifications are still delivered. Disposing drops what has not started.

#include <atomic>
#include <exception>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/thread_pool.h"
#include "engine/rx/detail/notification.h"
#include "engine/rx/detail/sink.h"

namespace engine::rx {

namespace detail {

template <class T>
class ObserveOnPoolSink final : public Observer<T>,
                                public IDisposable,
                                public std::enable_shared_from_this<ObserveOnPoolSink<T>> {
 public:
  ObserveOnPoolSink(ObserverPtr<T> down, core::ThreadPool& pool) : down_(std::move(down)), pool_(&pool) {}

  void OnNext(const T& value) override { Enqueue(Notification<T>::Next(value)); }
  void OnError(std::exception_ptr error) override { Enqueue(Notification<T>::Error(std::move(error))); }
  void OnCompleted() override { Enqueue(Notification<T>::Completed()); }

  void SetUpstream(Disposable upstream) {
    std::unique_lock lock(mutex_);
    if (disposed_) {
      lock.unlock();
      upstream.Dispose();
      return;
    }
    upstream_ = std::move(upstream);
  }
  /// From the thread that subscribed (the upstream is disposed there, never on a worker).
  void Dispose() override {
    Disposable upstream;
    {
      std::lock_guard lock(mutex_);
      if (disposed_) return;
      disposed_ = true;
      pending_.clear();
      upstream = std::move(upstream_);
    }
    upstream.Dispose();
  }

 private:
  void Enqueue(Notification<T> notification) {
    bool start = false;
    {
      std::lock_guard lock(mutex_);
      if (disposed_ || ended_) return;
      ended_ = notification.Terminal();
      pending_.push_back(std::move(notification));
      start = !running_;
      running_ = true;
    }
    if (start) pool_->Schedule([self = this->shared_from_this()] { self->Drain(); });
  }

  void Drain() {
    std::vector<Notification<T>> batch;
    for (;;) {
      {
        std::lock_guard lock(mutex_);
        if (pending_.empty() || disposed_) {
          running_ = false;
          return;
        }
        batch.swap(pending_);
      }
      for (auto& notification : batch) {
        if (disposed_.load()) break;
        try {
          notification.DeliverTo(*down_);
        } catch (...) {
          core::Log::Exception(std::current_exception());
        }
      }
      batch.clear();
    }
  }

  ObserverPtr<T> down_;
  core::ThreadPool* pool_;
  std::mutex mutex_;
  std::vector<Notification<T>> pending_;
  Disposable upstream_;
  bool running_ = false;
  bool ended_ = false;
  std::atomic<bool> disposed_{false};
};

}  // namespace detail

struct ObserveOnOp : detail::OperatorTag {
  core::ThreadPool* pool;

  template <class T>
  Observable<T> operator()(const Observable<T>& source) const {
    return detail::MakeObservable<T>([source, pool = pool](ObserverPtr<T> down) {
      auto sink = std::make_shared<detail::ObserveOnPoolSink<T>>(std::move(down), *pool);
      sink->SetUpstream(source.SubscribeObserver(sink));
      return Disposable(sink);
    });
  }
};

inline ObserveOnOp ObserveOn(core::ThreadPool& pool) { return {{}, &pool}; }

}  // namespace engine::rx
