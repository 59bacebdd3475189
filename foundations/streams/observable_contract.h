#pragma once
/// IObservable<T>: the observable contract of stream classes and of the
/// interfaces they are injected by.
///
/// A stream interface derives from it *virtually*, so a class that is both a
/// stream base and that interface has one contract, answered by the base:
///
///     class IMenuOpenedStream : public virtual Common::IObservable<MenuType> {};
///     class MenuOpenedStream final : public Common::AbstractHotStream<MenuType>, public IMenuOpenedStream {
///      public:
///       using Interfaces = engine::di::Interfaces<IMenuOpenedStream>;
///      ...
///
/// `Subscribe` takes an observer or lambdas; an implementation supplies only
/// `SubscribeObserver`. `AsObservable()` makes the stream an rx observable, so
/// operators apply to it (`*stream | rx::Where(f)`).
///
/// Warning: the observable from AsObservable() keeps the stream alive when the
/// stream is owned by a std::shared_ptr (as the container owns it); for a
/// stream held otherwise it refers to the object, which must outlive it.

#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/rx/disposable.h"
#include "engine/rx/observable.h"
#include "engine/rx/observer.h"

namespace Common {

namespace detail {

/// The Subscribe overloads of every stream kind; `Derived` supplies
/// SubscribeObserver(ObserverPtr<T>). Without an error handler an error is
/// thrown again to the code that emitted it, as in the reactive layer.
template <class T, class Derived>
class SubscribeOverloads {
 public:
  engine::rx::Disposable Subscribe(engine::rx::ObserverPtr<T> observer) {
    return Self().SubscribeObserver(std::move(observer));
  }
  template <class N>
    requires engine::rx::NextHandler<std::decay_t<N>, T>
  engine::rx::Disposable Subscribe(N&& onNext) {
    return Self().SubscribeObserver(engine::rx::MakeObserver<T>(std::forward<N>(onNext)));
  }
  template <class N, class E>
    requires engine::rx::NextHandler<std::decay_t<N>, T> && std::is_invocable_v<std::decay_t<E>&, std::exception_ptr>
  engine::rx::Disposable Subscribe(N&& onNext, E&& onError) {
    return Self().SubscribeObserver(engine::rx::MakeObserver<T>(std::forward<N>(onNext), std::forward<E>(onError)));
  }
  template <class N, class E, class C>
    requires engine::rx::NextHandler<std::decay_t<N>, T> &&
             std::is_invocable_v<std::decay_t<E>&, std::exception_ptr> && std::is_invocable_v<std::decay_t<C>&>
  engine::rx::Disposable Subscribe(N&& onNext, E&& onError, C&& onCompleted) {
    return Self().SubscribeObserver(engine::rx::MakeObserver<T>(std::forward<N>(onNext), std::forward<E>(onError),
                                                                std::forward<C>(onCompleted)));
  }

 protected:
  ~SubscribeOverloads() = default;

 private:
  Derived& Self() { return static_cast<Derived&>(*this); }
};

}  // namespace detail

template <class T>
class IObservable : public detail::SubscribeOverloads<T, IObservable<T>>,
                    public std::enable_shared_from_this<IObservable<T>> {
 public:
  using ValueType = T;

  virtual ~IObservable() = default;

  /// Attaches the observer; the returned handle ends the subscription.
  virtual engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<T> observer) = 0;

  /// This stream as an rx observable (each subscription goes through SubscribeObserver).
  engine::rx::Observable<T> AsObservable() const {
    auto* self = const_cast<IObservable*>(this);  // subscribing is not a change of the contract's value
    std::shared_ptr<IObservable> owner = self->weak_from_this().lock();
    // Not owned by a shared pointer: a handle that points at the stream and owns nothing.
    if (!owner) owner = std::shared_ptr<IObservable>(std::shared_ptr<void>(), self);
    return engine::rx::Observable<T>(std::make_shared<Forward>(std::move(owner)));
  }

 private:
  class Forward final : public engine::rx::Source<T> {
   public:
    explicit Forward(std::shared_ptr<IObservable> stream) : stream_(std::move(stream)) {}
    engine::rx::Disposable Subscribe(engine::rx::ObserverPtr<T> observer) override {
      return stream_->SubscribeObserver(std::move(observer));
    }

   private:
    std::shared_ptr<IObservable> stream_;
  };
};

}  // namespace Common
