#pragma once
/// ConnectableObservable<T>: a source shared through a subject. Subscribers
/// attach to the subject; Connect() subscribes the subject to the source once
/// for all of them. Made by Publish (plain subject) and Replay (replay subject).
///
/// Connect() while connected returns another handle on the same connection;
/// disposing any handle ends it: the source is unsubscribed and subscribers
/// hear nothing more (no completion is sent). A later Connect() subscribes
/// the source again through the same subject.

#include <memory>
#include <utility>

#include "engine/rx/disposable.h"
#include "engine/rx/observable.h"
#include "engine/rx/observer.h"

namespace engine::rx {

namespace detail {

/// The connection bookkeeping of every connectable, whatever it carries
/// (compiled once).
class ConnectableCore : public std::enable_shared_from_this<ConnectableCore> {
 public:
  virtual ~ConnectableCore() = default;
  Disposable Connect();

 private:
  struct Connection;
  /// Subscribes the shared subject to the source.
  virtual Disposable SubscribeSource() = 0;

  std::weak_ptr<Connection> connection_;
};

template <class T>
class ConnectableState final : public ConnectableCore {
 public:
  template <class Core>
  ConnectableState(Observable<T> source, std::shared_ptr<Core> subject)
      : source_(std::move(source)), subjectSource_(subject), subjectObserver_(std::move(subject)) {}

  Disposable Subscribe(ObserverPtr<T> observer) { return subjectSource_->Subscribe(std::move(observer)); }
  Observable<T> Output() const { return Observable<T>(subjectSource_); }

 private:
  Disposable SubscribeSource() override { return source_.SubscribeObserver(subjectObserver_); }

  Observable<T> source_;
  std::shared_ptr<Source<T>> subjectSource_;
  ObserverPtr<T> subjectObserver_;
};

}  // namespace detail

template <class T>
class ConnectableObservable : public Subscribable<T, ConnectableObservable<T>> {
 public:
  using ValueType = T;

  explicit ConnectableObservable(std::shared_ptr<detail::ConnectableState<T>> state) : state_(std::move(state)) {}

  /// Subscribes the shared subject to the source (once while connected).
  [[nodiscard]] Disposable Connect() const { return state_->Connect(); }
  /// The subject side: what subscribers attach to.
  Observable<T> AsObservable() const { return state_->Output(); }
  operator Observable<T>() const { return AsObservable(); }
  Disposable SubscribeObserver(ObserverPtr<T> observer) const { return state_->Subscribe(std::move(observer)); }

 private:
  std::shared_ptr<detail::ConnectableState<T>> state_;
};

}  // namespace engine::rx
