#pragma once
/// SubscribeOn(pool): subscribes to the source on a worker of `pool`, and
/// disposes that subscription there too. For cold sources whose subscription
/// does the work (a Create that computes or reads a file); values then arrive
/// on the worker, so follow it with ObserveOnMainThread before game code.
///
///   Subscribe() on main  ->  source subscribed on a worker  ->  values on the worker
///
/// Nothing reaches downstream after Dispose() returns, except a notification
/// already being delivered on the worker at that moment.

#include <atomic>
#include <exception>
#include <memory>
#include <mutex>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/thread_pool.h"
#include "engine/rx/detail/sink.h"

namespace engine::rx {

namespace detail {

template <class T>
class SubscribeOnState final : public Observer<T>,
                               public IDisposable,
                               public std::enable_shared_from_this<SubscribeOnState<T>> {
 public:
  SubscribeOnState(ObserverPtr<T> down, core::ThreadPool& pool) : down_(std::move(down)), pool_(&pool) {}

  void Start(const Observable<T>& source) {
    pool_->Schedule([self = this->shared_from_this(), source] {
      if (self->disposed_.load()) return;
      Disposable upstream;
      try {
        upstream = source.SubscribeObserver(self);
      } catch (...) {
        // A handler threw during the subscription; nobody waits for this job.
        core::Log::Exception(std::current_exception());
      }
      std::unique_lock lock(self->mutex_);
      if (self->disposed_.load()) {
        lock.unlock();
        upstream.Dispose();
        return;
      }
      self->upstream_ = std::move(upstream);
    });
  }

  void OnNext(const T& value) override {
    if (!disposed_.load()) down_->OnNext(value);
  }
  void OnError(std::exception_ptr error) override {
    if (!disposed_.exchange(true)) down_->OnError(std::move(error));
  }
  void OnCompleted() override {
    if (!disposed_.exchange(true)) down_->OnCompleted();
  }

  void Dispose() override {
    auto upstream = std::make_shared<Disposable>();
    {
      std::lock_guard lock(mutex_);
      disposed_ = true;
      *upstream = std::move(upstream_);
    }
    if (!upstream->IsEmpty()) pool_->Schedule([upstream] { upstream->Dispose(); });
  }

 private:
  ObserverPtr<T> down_;
  core::ThreadPool* pool_;
  std::mutex mutex_;
  Disposable upstream_;
  std::atomic<bool> disposed_{false};
};

}  // namespace detail

struct SubscribeOnOp : detail::OperatorTag {
  core::ThreadPool* pool;

  template <class T>
  Observable<T> operator()(const Observable<T>& source) const {
    return detail::MakeObservable<T>([source, pool = pool](ObserverPtr<T> down) {
      auto state = std::make_shared<detail::SubscribeOnState<T>>(std::move(down), *pool);
      state->Start(source);
      return Disposable(state);
    });
  }
};

inline SubscribeOnOp SubscribeOn(core::ThreadPool& pool) { return {{}, &pool}; }

}  // namespace engine::rx
