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

#include "engine/rx/detail/notification.h"
#include "engine/rx/detail/sink.h"
#include "engine/rx/scheduler.h"

namespace engine::rx {

namespace detail {

/// The lock, flags and posting of ObserveOnMainThread, the same for every
/// value type (compiled once); the typed sink keeps the queue.
class MainThreadHop : public IDisposable, public std::enable_shared_from_this<MainThreadHop> {
 public:
  explicit MainThreadHop(std::shared_ptr<SchedulerCore> core) : core_(std::move(core)) {}

  void SetUpstream(Disposable upstream);
  void Dispose() final;

 protected:
  /// Queues one notification through `push` (run under the lock) and posts the drain once.
  template <class Push>
  void Enqueue(bool terminal, Push&& push) {
    {
      std::lock_guard lock(mutex_);
      if (disposed_ || ended_) return;
      ended_ = terminal;
      push();
      if (posted_) return;
      posted_ = true;
    }
    PostDrain();
  }
  bool Disposed() const { return disposed_.load(); }
  static void LogHandlerException();

 private:
  /// Under the lock: drops what has not been delivered.
  virtual void ClearPending() = 0;
  /// Under the lock: takes the queued notifications for delivery.
  virtual void TakePending() = 0;
  /// On the main thread, without the lock.
  virtual void DeliverTaken() = 0;
  void PostDrain();
  void Drain();

  std::shared_ptr<SchedulerCore> core_;
  std::mutex mutex_;
  Disposable upstream_;
  bool posted_ = false;
  bool ended_ = false;
  std::atomic<bool> disposed_{false};
};

template <class T>
class ObserveOnMainThreadSink final : public Observer<T>, public MainThreadHop {
 public:
  ObserveOnMainThreadSink(ObserverPtr<T> down, std::shared_ptr<SchedulerCore> core)
      : MainThreadHop(std::move(core)), down_(std::move(down)) {}

  void OnNext(const T& value) override {
    Enqueue(false, [&] { pending_.push_back(Notification<T>::Next(value)); });
  }
  void OnError(std::exception_ptr error) override {
    Enqueue(true, [&] { pending_.push_back(Notification<T>::Error(std::move(error))); });
  }
  void OnCompleted() override {
    Enqueue(true, [&] { pending_.push_back(Notification<T>::Completed()); });
  }

 private:
  void ClearPending() override { pending_.clear(); }
  void TakePending() override { draining_.swap(pending_); }
  void DeliverTaken() override {
    for (auto& notification : draining_) {
      if (Disposed()) break;
      try {
        notification.DeliverTo(*down_);
      } catch (...) {
        LogHandlerException();
      }
    }
    draining_.clear();
  }

  ObserverPtr<T> down_;
  std::vector<Notification<T>> pending_;
  std::vector<Notification<T>> draining_;  // main thread only; kept for its capacity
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
