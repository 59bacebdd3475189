#pragma once
/// DoAfterSubscribeObservable<T>: subscribes its observer to the source, then
/// runs an action. Values the source gives while being subscribed reach the
/// observer before the action runs.
///
///   source (emits 1 on subscribe, 2 later):  1----2--
///   DoAfterSubscribe(ok)                     1----2--
///   DoAfterSubscribe(throws e)               1#          (nothing after the error)
///
/// When the action throws, the observer receives that error and nothing more,
/// and the subscription handed back is empty. The source subscription is ended
/// too: it would forward nothing, and left open it could never be ended.

#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/rx/disposable.h"
#include "engine/rx/observable.h"
#include "engine/rx/observer.h"

namespace Common {

template <class T>
class DoAfterSubscribeObservable final : public engine::rx::Source<T>,
                                         public std::enable_shared_from_this<DoAfterSubscribeObservable<T>> {
 public:
  DoAfterSubscribeObservable(engine::rx::Observable<T> source, std::function<void()> afterSubscribe)
      : source(std::move(source)), afterSubscribe(std::move(afterSubscribe)) {}

  engine::rx::Disposable Subscribe(engine::rx::ObserverPtr<T> observer) override {
    auto inner = std::make_shared<DoAfterSubscribe>(this->shared_from_this(), std::move(observer));
    engine::rx::Disposable subscription = source.SubscribeObserver(inner);
    try {
      afterSubscribe();
    } catch (...) {
      inner->Fail(std::current_exception());
      subscription.Dispose();
      return engine::rx::Disposable();
    }
    return subscription;
  }

 private:
  /// Forwards to the downstream observer until a terminal notification, or
  /// until detached; then nothing more.
  class DoAfterSubscribe final : public engine::rx::Observer<T> {
   public:
    DoAfterSubscribe(std::shared_ptr<DoAfterSubscribeObservable> parent, engine::rx::ObserverPtr<T> down)
        : parent(std::move(parent)), down(std::move(down)) {}

    void OnNext(const T& value) override {
      if (auto d = down) d->OnNext(value);
    }
    void OnError(std::exception_ptr error) override {
      if (auto d = Detach()) d->OnError(std::move(error));
    }
    void OnCompleted() override {
      if (auto d = Detach()) d->OnCompleted();
    }
    /// The action failed: the error goes down, then the observer is detached.
    void Fail(std::exception_ptr error) { OnError(std::move(error)); }

   private:
    // Detaching first means a downstream handler that throws still leaves it detached.
    engine::rx::ObserverPtr<T> Detach() { return std::exchange(down, nullptr); }

    std::shared_ptr<DoAfterSubscribeObservable> parent;
    engine::rx::ObserverPtr<T> down;
  };

  engine::rx::Observable<T> source;
  std::function<void()> afterSubscribe;
};

}  // namespace Common
