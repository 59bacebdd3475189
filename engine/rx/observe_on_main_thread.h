#pragma once
/// ObserveOnMainThread(scheduler): every notification is delivered on the
/// main thread at the loop's next dispatch (never inside the call that
/// emitted it), in order. Safe to feed from any thread; disposing (on the main
/// thread) drops what has not been delivered yet.
///
///   frame N:    --1--2--|       (emitted anywhere, any thread)
///   frame N+1:  12|             (dispatch step)
///
/// An exception escaping a handler is logged as an exception entry and the
/// remaining notifications are still delivered.

#include <atomic>
#include <exception>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/rx/detail/notification.h"
#include "engine/rx/detail/sink.h"
#include "engine/rx/scheduler.h"

namespace engine::rx {

namespace detail {

template <class T>
class ObserveOnMainThreadSink final : public Observer<T>,
                                      public IDisposable,
                                      public std::enable_shared_from_this<ObserveOnMainThreadSink<T>> {
 public:
  ObserveOnMainThreadSink(ObserverPtr<T> down, std::shared_ptr<SchedulerCore> core)
      : down_(std::move(down)), core_(std::move(core)) {}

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
    bool post = false;
    {
      std::lock_guard lock(mutex_);
      if (disposed_ || ended_) return;
      ended_ = notification.Terminal();
      pending_.push_back(std::move(notification));
      post = !posted_;
      posted_ = true;
    }
    if (post) core_->Post([self = this->shared_from_this()] { self->Drain(); });
  }

  void Drain() {
    {
      std::lock_guard lock(mutex_);
      posted_ = false;
      draining_.swap(pending_);
    }
    for (auto& notification : draining_) {
      if (disposed_.load()) break;
      try {
        notification.DeliverTo(*down_);
      } catch (...) {
        core::Log::Exception(std::current_exception());
      }
    }
    draining_.clear();
  }

  ObserverPtr<T> down_;
  std::shared_ptr<SchedulerCore> core_;
  std::mutex mutex_;
  std::vector<Notification<T>> pending_;
  std::vector<Notification<T>> draining_;  // main thread only; kept for its capacity
  Disposable upstream_;
  bool posted_ = false;
  bool ended_ = false;
  std::atomic<bool> disposed_{false};
};

}  // namespace detail

struct ObserveOnMainThreadOp : detail::OperatorTag {
  std::shared_ptr<detail::SchedulerCore> core;

  template <class T>
  Observable<T> operator()(const Observable<T>& source) const {
    return detail::MakeObservable<T>([source, core = core](ObserverPtr<T> down) {
      auto sink = std::make_shared<detail::ObserveOnMainThreadSink<T>>(std::move(down), core);
      sink->SetUpstream(source.SubscribeObserver(sink));
      return Disposable(sink);
    });
  }
};

inline ObserveOnMainThreadOp ObserveOnMainThread(const MainThreadScheduler& scheduler) {
  return {{}, scheduler.Core()};
}

}  // namespace engine::rx
